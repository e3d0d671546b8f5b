/*
 * Keeps the schema of a table in memory and moves its rows to and from XML. The XML code walks the
 * public column list directly and reaches the back end through the owning database object. Mapped
 * export and import both rely on findPath to follow foreign keys into other tables: export
 * replaces a key by a readable value from the referenced table, and import turns that value back
 * into a key.
 */
#pragma once

#include "foundation/ErrorValue.h"
#include "kivodb/dal/DalBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TiXmlHandle;
class TiXmlElement;

namespace db
{
class Condition;
class Row;
} // namespace db

namespace dbintern
{

class Column;
class DataBase;
class IntColumn;
class DateTimeColumn;
class StringColumn;

// Schema of one table: columns in declaration order, named indexes, keys.
class Table
{
public:
    // A natural column, written as table.column in name, with the findPath result that links its
    // table to the mapped foreign key.
    struct Path
    {
        std::string name;
        std::vector<const Column*> path;
    };

    Table(const char* name, DataBase& database, std::string comment);
    Table(const Table& other);
    Table& operator=(const Table& other);
    virtual ~Table();

    std::string name() const { return mName; }
    std::string comment() const { return mComment; }
    DataBase& database() const { return *mDatabase; }

    void buildColumnList();
    // The XML code reads the result from the back: the last entry stands for start, the one before
    // it is the key column that start refers to, and earlier entries pair up as joins towards the
    // target table.
    bool findPath(std::string target, const Column* start, std::vector<const Column*>& path) const;
    void syncLayout(const dal::DalBase::DataBaseLayout& layout);

    ErrorValue enableRevisionControl();
    bool revisionControlEnabled() const { return revisionTable != nullptr; }

    // Table XML export and import.
    ErrorValue insertColumnIntoXml(const Column* column, db::Row* row, TiXmlElement* element, bool skipSequence);
    ErrorValue exportXml(TiXmlHandle& handle);
    ErrorValue exportXml(TiXmlHandle& handle, const db::Condition& condition);
    ErrorValue exportXml(TiXmlHandle& handle, std::map<std::string, std::vector<std::string>> keyMap,
                         std::set<std::string> exclude);
    ErrorValue importXml(TiXmlHandle handle, const std::map<std::string, std::vector<std::string>>& keyMap);

    std::vector<Column*> columns;
    std::map<std::string, std::pair<bool, std::vector<Column*>>> indexes;
    std::vector<Column*> foreignKeys;
    std::vector<Column*> primaryKeys;

    Table* revisionTable;
    IntColumn* revisionColumn;
    DateTimeColumn* revisionTimestampColumn;
    StringColumn* revisionCommentColumn;

private:
    struct Revision;
    ErrorValue exportRows(TiXmlHandle& handle, const db::Condition* condition);

    DataBase* mDatabase;
    std::string mName;
    std::string mComment;
    // Shared by copies: the revision objects, and the columns a revision table owns.
    std::shared_ptr<Revision> mRevision;
    std::shared_ptr<std::vector<std::unique_ptr<Column>>> mOwnedColumns;
};

} // namespace dbintern
