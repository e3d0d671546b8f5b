#pragma once

#include "foundation/ErrorValue.h"
#include "kivodb/dal/DalBase.h"

#include <boost/any.hpp>
#include <mysql.h>

#include <string>

namespace dal
{

class DalMysql;
struct DalMysqlPrivate;

// Layout reader (information schema) and result conversion for servers other than 4.1.
class DalMysql5
{
public:
    static ErrorValue dataBaseLayout(DalMysql* backEnd, DalBase::DataBaseLayout* layout, db::ResultSet*& resultSet,
                                     DalMysqlPrivate& priv, db::Logger* logger);
    static ErrorValue getResult(db::ResultSet* resultSet, DalMysqlPrivate& priv, db::Logger* logger);
    // One cell's value from the server's text of it (null for NULL); the length is needed for binary data.
    static ErrorValue cellValue(const MYSQL_FIELD& field, const char* text, unsigned long length, bool hasLength,
                                boost::any& value);
    // The name a result row keeps a cell under.
    static std::string cellName(const MYSQL_FIELD& field);
};

// Layout reader for servers of version 4.1.
class DalMysql41
{
public:
    static ErrorValue dataBaseLayout(DalMysql* backEnd, DalBase::DataBaseLayout* layout, db::ResultSet*& resultSet,
                                     DalMysqlPrivate& priv, db::Logger* logger);
    static ErrorValue getResult(db::ResultSet* resultSet, DalMysqlPrivate& priv, db::Logger* logger);
};

} // namespace dal
