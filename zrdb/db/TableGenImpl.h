#pragma once
// Defines a job database table class declared with ZRDB_TABLE_CLASS_BODY. Included by the one
// source of each table after it has defined ZRDB_CLASS as the class name:
//
//   #define ZRDB_CLASS tbl_job
//   #include "zrdb/db/TableGenImpl.h"
//   ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_job)
//
// Every value reaches SQL through the library's column lists and conditions; no statement
// text is written here.

#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Sequence.h"
#include "kivodb/db/Update.h"
#include "kivodb/dbintern/DataBase.h"
#include "zrdb/db/RecordValues.h"

#include <cstddef>
#include <memory>
#include <tinyxml.h>

namespace zrdb
{

// The value of an enumeration item: its position from 1; any other text gives the count plus 1.
template <std::size_t N>
int enumValue(const char* const (&items)[N], const std::string& text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == items[i])
            return static_cast<int>(i) + 1;
    return static_cast<int>(N) + 1;
}

// The item name of a value from 1 to the count; the empty text for any other value.
template <std::size_t N>
std::string enumName(const char* const (&items)[N], int value)
{
    return value >= 1 && value <= static_cast<int>(N) ? std::string(items[value - 1]) : std::string();
}

} // namespace zrdb

// Key flags by KEY.
#define ZRDB_PRIMARY_NONE false
#define ZRDB_PRIMARY_UNIQUE false
#define ZRDB_PRIMARY_PRIMARY true
#define ZRDB_PRIMARY_PRIMARY_SEQ true
#define ZRDB_UNIQUE_NONE false
#define ZRDB_UNIQUE_UNIQUE true
#define ZRDB_UNIQUE_PRIMARY false
#define ZRDB_UNIQUE_PRIMARY_SEQ false
#define ZRDB_SEQUENCE_NONE nullptr
#define ZRDB_SEQUENCE_UNIQUE nullptr
#define ZRDB_SEQUENCE_PRIMARY nullptr
#define ZRDB_SEQUENCE_PRIMARY_SEQ new db::Sequence("auto_increment")

#define ZRDB_FULL_NAME(ident) (table.name() + "." #ident).c_str()

// Column class definitions by kind.
#define ZRDB_COLDEF_INT(ident, length, KEY, nullable, dflt, comment, ...)                                              \
    ZRDB_CLASS::col_##ident::col_##ident(const dbintern::Table& table)                                                 \
        : dbintern::IntColumn(ZRDB_FULL_NAME(ident), table, ZRDB_PRIMARY_##KEY, ZRDB_UNIQUE_##KEY, dflt, nullable,     \
                              length, comment, ZRDB_SEQUENCE_##KEY)                                                    \
    {                                                                                                                  \
    }

#define ZRDB_COLDEF_TEXT(ident, length, KEY, nullable, dflt, comment, binary, secret)                                  \
    ZRDB_CLASS::col_##ident::col_##ident(const dbintern::Table& table)                                                 \
        : dbintern::StringColumn(ZRDB_FULL_NAME(ident), table, ZRDB_PRIMARY_##KEY, ZRDB_UNIQUE_##KEY, dflt, nullable,  \
                                 length, binary, comment)                                                              \
    {                                                                                                                  \
        setSecret(secret);                                                                                             \
    }
#define ZRDB_COLDEF_STRING(ident, length, KEY, nullable, dflt, comment, ...)                                           \
    ZRDB_COLDEF_TEXT(ident, length, KEY, nullable, dflt, comment, false, false)
#define ZRDB_COLDEF_BINARY(ident, length, KEY, nullable, dflt, comment, ...)                                           \
    ZRDB_COLDEF_TEXT(ident, length, KEY, nullable, dflt, comment, true, false)
#define ZRDB_COLDEF_SECRET(ident, length, KEY, nullable, dflt, comment, ...)                                           \
    ZRDB_COLDEF_TEXT(ident, length, KEY, nullable, dflt, comment, false, true)

// An enum column's item list, named after its table too (several tables may share a unit).
#define ZRDB_ITEMS_NAME_(cls, ident) zrdbItems_##cls##_##ident
#define ZRDB_ITEMS_NAME(cls, ident) ZRDB_ITEMS_NAME_(cls, ident)
#define ZRDB_COLDEF_ENUM(ident, length, KEY, nullable, dflt, comment, ...)                                             \
    static const char* const ZRDB_ITEMS_NAME(ZRDB_CLASS, ident)[] = {__VA_ARGS__};                                     \
    ZRDB_CLASS::col_##ident::col_##ident(const dbintern::Table& table)                                                 \
        : dbintern::EnumColumn(ZRDB_FULL_NAME(ident), table, ZRDB_PRIMARY_##KEY, ZRDB_UNIQUE_##KEY, dflt, nullable,    \
                               length, comment,                                                                        \
                               static_cast<int>(sizeof ZRDB_ITEMS_NAME(ZRDB_CLASS, ident) / sizeof(const char*)))      \
    {                                                                                                                  \
        for (const char* item : ZRDB_ITEMS_NAME(ZRDB_CLASS, ident))                                                    \
            addItem(item);                                                                                             \
    }                                                                                                                  \
    int ZRDB_CLASS::col_##ident::toEnum(const std::string& text)                                                       \
    {                                                                                                                  \
        return zrdb::enumValue(ZRDB_ITEMS_NAME(ZRDB_CLASS, ident), text);                                              \
    }
#define ZRDB_COLDEF_ENUM_NAMED(ident, length, KEY, nullable, dflt, comment, ...)                                       \
    ZRDB_COLDEF_ENUM(ident, length, KEY, nullable, dflt, comment, __VA_ARGS__)                                         \
    std::string ZRDB_CLASS::col_##ident::toString(int value)                                                           \
    {                                                                                                                  \
        return zrdb::enumName(ZRDB_ITEMS_NAME(ZRDB_CLASS, ident), value);                                              \
    }

#define ZRDB_COLDEF_PLAIN(base, ident, length, KEY, nullable, dflt, comment)                                           \
    ZRDB_CLASS::col_##ident::col_##ident(const dbintern::Table& table)                                                 \
        : base(ZRDB_FULL_NAME(ident), table, ZRDB_PRIMARY_##KEY, ZRDB_UNIQUE_##KEY, dflt, nullable, length, comment)   \
    {                                                                                                                  \
    }
#define ZRDB_COLDEF_DOUBLE(ident, length, KEY, nullable, dflt, comment, ...)                                           \
    ZRDB_COLDEF_PLAIN(dbintern::DoubleColumn, ident, length, KEY, nullable, dflt, comment)
#define ZRDB_COLDEF_DATETIME(ident, length, KEY, nullable, dflt, comment, ...)                                         \
    ZRDB_COLDEF_PLAIN(dbintern::DateTimeColumn, ident, length, KEY, nullable, dflt, comment)

// Record field from the column's default text.
#define ZRDB_DEFAULT_INT(ident, dflt) zrdb::textToInt(dflt)
#define ZRDB_DEFAULT_STRING(ident, dflt) std::string(dflt)
#define ZRDB_DEFAULT_BINARY(ident, dflt) std::string(dflt)
#define ZRDB_DEFAULT_SECRET(ident, dflt) std::string(dflt)
#define ZRDB_DEFAULT_ENUM(ident, dflt) col_##ident::toEnum(dflt)
#define ZRDB_DEFAULT_ENUM_NAMED(ident, dflt) col_##ident::toEnum(dflt)
#define ZRDB_DEFAULT_DOUBLE(ident, dflt) zrdb::textToDouble(dflt)
#define ZRDB_DEFAULT_DATETIME(ident, dflt) db::DateTime(std::string(dflt))

// Field from a result row (record, row, this table's column member).
#define ZRDB_READ_INT(ident) zrdb::readInt(row, ident)
#define ZRDB_READ_STRING(ident) zrdb::readText(row, ident)
#define ZRDB_READ_BINARY(ident) zrdb::readText(row, ident)
#define ZRDB_READ_SECRET(ident) zrdb::readText(row, ident)
#define ZRDB_READ_ENUM(ident) col_##ident::toEnum(zrdb::readEnumText(row, ident))
#define ZRDB_READ_ENUM_NAMED(ident) col_##ident::toEnum(zrdb::readEnumText(row, ident))
#define ZRDB_READ_DOUBLE(ident) zrdb::readDouble(row, ident)
#define ZRDB_READ_DATETIME(ident) zrdb::readDateTime(row, ident)

// Field into a column list: text up to its first zero byte, binary with all its bytes.
#define ZRDB_ADD_INT(list, ident, value) list.add(static_cast<const dbintern::IntColumn&>(ident), value);
#define ZRDB_ADD_STRING(list, ident, value) list.add(static_cast<const dbintern::Column&>(ident), value.c_str(), 0);
#define ZRDB_ADD_BINARY(list, ident, value)                                                                            \
    list.add(static_cast<const dbintern::Column&>(ident), value.data(), value.size());
#define ZRDB_ADD_SECRET(list, ident, value) ZRDB_ADD_STRING(list, ident, value)
#define ZRDB_ADD_ENUM(list, ident, value) list.add(static_cast<const dbintern::EnumColumn&>(ident), value);
#define ZRDB_ADD_ENUM_NAMED(list, ident, value) ZRDB_ADD_ENUM(list, ident, value)
#define ZRDB_ADD_DOUBLE(list, ident, value) list.add(static_cast<const dbintern::DoubleColumn&>(ident), value);
#define ZRDB_ADD_DATETIME(list, ident, value) list.add(static_cast<const dbintern::DateTimeColumn&>(ident), value);

// Equality of a condition with a field, compared as it is written.
#define ZRDB_EQUALS_INT(condition, value) condition.equals(static_cast<int>(value));
#define ZRDB_EQUALS_STRING(condition, value) condition.equals(zrdb::textUpToNul(value));
#define ZRDB_EQUALS_BINARY(condition, value) condition.equals(std::string(value));
#define ZRDB_EQUALS_SECRET(condition, value) ZRDB_EQUALS_STRING(condition, value)
#define ZRDB_EQUALS_ENUM(condition, value) condition.equals(static_cast<int>(value));
#define ZRDB_EQUALS_ENUM_NAMED(condition, value) ZRDB_EQUALS_ENUM(condition, value)
#define ZRDB_EQUALS_DOUBLE(condition, value) condition.equals(static_cast<double>(value));
#define ZRDB_EQUALS_DATETIME(condition, value) condition.equals(static_cast<const db::DateTime&>(value));

// Field from the text of an XML attribute.
#define ZRDB_PARSE_INT(ident, text) zrdb::textToInt(text)
#define ZRDB_PARSE_STRING(ident, text) std::string(text)
#define ZRDB_PARSE_BINARY(ident, text) std::string(text)
#define ZRDB_PARSE_SECRET(ident, text) std::string(text)
#define ZRDB_PARSE_ENUM(ident, text) col_##ident::toEnum(text)
#define ZRDB_PARSE_ENUM_NAMED(ident, text) col_##ident::toEnum(text)
#define ZRDB_PARSE_DOUBLE(ident, text) zrdb::textToDouble(text)
#define ZRDB_PARSE_DATETIME(ident, text) db::DateTime(std::string(text))

// Schema callbacks.
#define ZRDB_I_COLUMN_DEFINITION(KIND, ident, length, KEY, nullable, dflt, comment, ...)                               \
    ZRDB_COLDEF_##KIND(ident, length, KEY, nullable, dflt, comment, __VA_ARGS__)
#define ZRDB_I_TABLE_BASE(tableName, tableComment) dbintern::Table(tableName, database, tableComment)
#define ZRDB_I_MEMBER_INIT(KIND, ident, ...) , ident(*this)
#define ZRDB_I_APPEND_COLUMN(KIND, ident, ...) columns.push_back(&ident);
#define ZRDB_I_NAMED_INDEX(indexName, unique, firstColumn, secondColumn)                                               \
    {                                                                                                                  \
        auto& entry = indexes[indexName];                                                                              \
        entry.first = unique;                                                                                          \
        entry.second.push_back(&firstColumn);                                                                          \
        entry.second.push_back(&secondColumn);                                                                         \
    }
#define ZRDB_I_DEFAULT_FIELD(KIND, ident, length, KEY, nullable, dflt, ...) ident = ZRDB_DEFAULT_##KIND(ident, dflt);
#define ZRDB_I_READ_FIELD(KIND, ident, ...) record.ident = ZRDB_READ_##KIND(ident);
#define ZRDB_I_INSERT_FIELD(KIND, ident, ...) ZRDB_ADD_##KIND(list, ident, record.ident)
#define ZRDB_I_UPDATE_FIELD(KIND, ident, length, KEY, ...) ZRDB_UPDATE_##KEY(KIND, ident)
#define ZRDB_UPDATE_NONE(KIND, ident) ZRDB_ADD_##KIND(list, ident, record.ident)
#define ZRDB_UPDATE_UNIQUE(KIND, ident) ZRDB_ADD_##KIND(list, ident, record.ident)
#define ZRDB_UPDATE_PRIMARY(KIND, ident)                                                                               \
    key.reset(new db::Condition(ident));                                                                               \
    ZRDB_EQUALS_##KIND((*key), record.ident)
#define ZRDB_UPDATE_PRIMARY_SEQ(KIND, ident) ZRDB_UPDATE_PRIMARY(KIND, ident)
#define ZRDB_I_MATCH_FIELD(KIND, ident, ...)                                                                           \
    {                                                                                                                  \
        db::Condition equal(ident);                                                                                    \
        ZRDB_EQUALS_##KIND(equal, record.ident) if (all) * all&& equal;                                                \
        else all.reset(new db::Condition(equal));                                                                      \
    }
#define ZRDB_I_PARSE_FIELD(KIND, ident, ...)                                                                           \
    if (const char* text = element->Attribute(#ident))                                                                 \
        record.ident = ZRDB_PARSE_##KIND(ident, text);

#define ZRDB_TABLE_DEFINITION(SCHEMA)                                                                                  \
    SCHEMA(ZRDB_IGNORE, ZRDB_I_COLUMN_DEFINITION, ZRDB_IGNORE)                                                         \
                                                                                                                       \
    ZRDB_CLASS::Record::Record(){SCHEMA(ZRDB_IGNORE, ZRDB_I_DEFAULT_FIELD, ZRDB_IGNORE)}                               \
                                                                                                                       \
    ZRDB_CLASS::ZRDB_CLASS(dbintern::DataBase& database)                                                               \
        : SCHEMA(ZRDB_I_TABLE_BASE, ZRDB_I_MEMBER_INIT, ZRDB_IGNORE){SCHEMA(                                           \
              ZRDB_IGNORE, ZRDB_I_APPEND_COLUMN, ZRDB_IGNORE) SCHEMA(ZRDB_IGNORE, ZRDB_IGNORE, ZRDB_I_NAMED_INDEX)}    \
                                                                                                                       \
          ZRDB_CLASS::~ZRDB_CLASS() = default;                                                                         \
                                                                                                                       \
    void ZRDB_CLASS::fillRecord(Record& record, const db::Row& row)                                                    \
        const {SCHEMA(ZRDB_IGNORE, ZRDB_I_READ_FIELD, ZRDB_IGNORE)}                                                    \
                                                                                                                       \
    ErrorValue                                                                                                         \
    ZRDB_CLASS::readRecords(std::vector<Record>& records, const db::Select& select)                                    \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::ResultSet* result = database().execute(select);                                                        \
            for (unsigned int i = 0; i < result->rowCount(); ++i)                                                      \
            {                                                                                                          \
                Record record;                                                                                         \
                fillRecord(record, *result->getRow(i));                                                                \
                records.push_back(record);                                                                             \
            }                                                                                                          \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
        return ErrorValue();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::getRecords(std::vector<Record>& records, const db::Condition& condition,                    \
                                      const db::ColumnList& order, bool ascending)                                     \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::Select select(false);                                                                                  \
            select.where(condition).orderBy(order, ascending);                                                         \
            return readRecords(records, select);                                                                       \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::getRecords(std::vector<Record>& records, const db::Condition& condition)                    \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::Select select(false);                                                                                  \
            select.where(condition);                                                                                   \
            return readRecords(records, select);                                                                       \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::getRecords(std::vector<Record>& records, const db::ColumnList& order, bool ascending)       \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::Select select(false);                                                                                  \
            select.all(*this).orderBy(order, ascending);                                                               \
            return readRecords(records, select);                                                                       \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::getRecords(std::vector<Record>& records)                                                    \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::Select select(false);                                                                                  \
            select.all(*this);                                                                                         \
            return readRecords(records, select);                                                                       \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::insertRecord(const Record& record)                                                          \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::ColumnList list;                                                                                       \
            SCHEMA(ZRDB_IGNORE, ZRDB_I_INSERT_FIELD, ZRDB_IGNORE)                                                      \
            db::Insert insert(*this);                                                                                  \
            insert.columns(list);                                                                                      \
            database().execute(insert);                                                                                \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
        return ErrorValue();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::insertRecords(std::vector<Record>& records)                                                 \
    {                                                                                                                  \
        ErrorValue result;                                                                                             \
        for (const Record& record : records)                                                                           \
        {                                                                                                              \
            result = insertRecord(record);                                                                             \
            if (result.isError())                                                                                      \
                break;                                                                                                 \
        }                                                                                                              \
        return result;                                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::updateRecord(const Record& record)                                                          \
    {                                                                                                                  \
        try                                                                                                            \
        {                                                                                                              \
            db::ColumnList list;                                                                                       \
            std::unique_ptr<db::Condition> key;                                                                        \
            SCHEMA(ZRDB_IGNORE, ZRDB_I_UPDATE_FIELD, ZRDB_IGNORE)                                                      \
            db::Update update(list);                                                                                   \
            if (key)                                                                                                   \
                update.where(*key);                                                                                    \
            database().execute(update);                                                                                \
        }                                                                                                              \
        catch (ErrorValue & e)                                                                                         \
        {                                                                                                              \
            return e;                                                                                                  \
        }                                                                                                              \
        return ErrorValue();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
    bool ZRDB_CLASS::recordHasChanged(const Record& record)                                                            \
    {                                                                                                                  \
        std::unique_ptr<db::Condition> all;                                                                            \
        SCHEMA(ZRDB_IGNORE, ZRDB_I_MATCH_FIELD, ZRDB_IGNORE)                                                           \
        db::SelectCount count(*this);                                                                                  \
        count.where(*all);                                                                                             \
        return database().execute(count) == 0;                                                                         \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::importXml(std::vector<Record>& records, TiXmlHandle handle)                                 \
    {                                                                                                                  \
        const std::string elementName = dbintern::Table::name();                                                       \
        for (TiXmlElement* element = handle.ToElement(); element;                                                      \
             element = element->NextSiblingElement(elementName.c_str()))                                               \
        {                                                                                                              \
            Record record;                                                                                             \
            SCHEMA(ZRDB_IGNORE, ZRDB_I_PARSE_FIELD, ZRDB_IGNORE)                                                       \
            records.push_back(record);                                                                                 \
        }                                                                                                              \
        return ErrorValue();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
    ErrorValue ZRDB_CLASS::importXml(std::vector<Record>& records, TiXmlHandle handle,                                 \
                                     std::map<std::string, std::vector<std::string>> references)                       \
    {                                                                                                                  \
        ErrorValue err = dbintern::Table::importXml(handle, references);                                               \
        if (err.isError())                                                                                             \
            return err;                                                                                                \
        return importXml(records, handle);                                                                             \
    }
