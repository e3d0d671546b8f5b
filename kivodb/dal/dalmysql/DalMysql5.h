#pragma once

#include "foundation/ErrorValue.h"
#include "kivodb/dal/DalBase.h"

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
