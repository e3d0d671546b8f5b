#pragma once
// Declares a job database table class from its schema description.
//
// A table header describes its table with one macro taking three callbacks, called in this
// order: TABLE once, then COLUMN once per column in column order, then INDEX per named index.
//
//   TABLE(name literal, comment literal)
//   COLUMN(KIND, identifier, length, KEY, can be null, default literal, comment literal, items...)
//   INDEX(index name literal, unique flag, first column, second column)
//
// KIND: INT, STRING, BINARY, SECRET (a text column whose values the statement log hides),
// ENUM, ENUM_NAMED (an enum column that also maps values back to names), DOUBLE, DATETIME.
// KEY: NONE, UNIQUE, PRIMARY, PRIMARY_SEQ (primary key with the sequence "auto_increment").
// items: the enumeration item names in value order (enum kinds only).
//
// ZRDB_TABLE_CLASS_BODY(cls, SCHEMA) declares the column classes, the column members, the
// Record and the ten record operations; TableGenImpl.h defines them.

#include "foundation/ErrorValue.h"
#include "kivodb/db/DateTime.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/Table.h"

#include <map>
#include <string>
#include <vector>

class TiXmlHandle;

namespace db
{
class ColumnList;
class Condition;
class Row;
class Select;
} // namespace db

namespace dbintern
{
class DataBase;
}

#define ZRDB_IGNORE(...)

// Column base class and record field type by kind.
#define ZRDB_BASE_INT dbintern::IntColumn
#define ZRDB_BASE_STRING dbintern::StringColumn
#define ZRDB_BASE_BINARY dbintern::StringColumn
#define ZRDB_BASE_SECRET dbintern::StringColumn
#define ZRDB_BASE_ENUM dbintern::EnumColumn
#define ZRDB_BASE_ENUM_NAMED dbintern::EnumColumn
#define ZRDB_BASE_DOUBLE dbintern::DoubleColumn
#define ZRDB_BASE_DATETIME dbintern::DateTimeColumn

#define ZRDB_FIELD_INT int
#define ZRDB_FIELD_STRING std::string
#define ZRDB_FIELD_BINARY std::string
#define ZRDB_FIELD_SECRET std::string
#define ZRDB_FIELD_ENUM int
#define ZRDB_FIELD_ENUM_NAMED int
#define ZRDB_FIELD_DOUBLE double
#define ZRDB_FIELD_DATETIME db::DateTime

// Static name mapping of the enum kinds.
#define ZRDB_MAPPING_INT
#define ZRDB_MAPPING_STRING
#define ZRDB_MAPPING_BINARY
#define ZRDB_MAPPING_SECRET
#define ZRDB_MAPPING_ENUM static int toEnum(const std::string& text);
#define ZRDB_MAPPING_ENUM_NAMED                                                                                        \
    static int toEnum(const std::string& text);                                                                        \
    static std::string toString(int value);
#define ZRDB_MAPPING_DOUBLE
#define ZRDB_MAPPING_DATETIME

#define ZRDB_D_COLUMN_CLASS(KIND, ident, ...)                                                                          \
    class col_##ident : public ZRDB_BASE_##KIND                                                                        \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit col_##ident(const dbintern::Table& table);                                                            \
        ZRDB_MAPPING_##KIND                                                                                            \
    };

#define ZRDB_D_COLUMN_MEMBER(KIND, ident, ...) col_##ident ident;
#define ZRDB_D_RECORD_FIELD(KIND, ident, ...) ZRDB_FIELD_##KIND ident;

#define ZRDB_TABLE_CLASS_BODY(cls, SCHEMA)                                                                             \
public:                                                                                                                \
    SCHEMA(ZRDB_IGNORE, ZRDB_D_COLUMN_CLASS, ZRDB_IGNORE)                                                              \
                                                                                                                       \
    /* One row as plain values, in column order. */                                                                    \
    struct Record                                                                                                      \
    {                                                                                                                  \
        Record();                                                                                                      \
        SCHEMA(ZRDB_IGNORE, ZRDB_D_RECORD_FIELD, ZRDB_IGNORE)                                                          \
    };                                                                                                                 \
                                                                                                                       \
    explicit cls(dbintern::DataBase& database);                                                                        \
    ~cls() override;                                                                                                   \
    cls(const cls&) = delete;                                                                                          \
    cls& operator=(const cls&) = delete;                                                                               \
                                                                                                                       \
    ErrorValue getRecords(std::vector<Record>& records, const db::Condition& condition, const db::ColumnList& order,   \
                          bool ascending);                                                                             \
    ErrorValue getRecords(std::vector<Record>& records, const db::Condition& condition);                               \
    ErrorValue getRecords(std::vector<Record>& records, const db::ColumnList& order, bool ascending);                  \
    ErrorValue getRecords(std::vector<Record>& records);                                                               \
    ErrorValue insertRecord(const Record& record);                                                                     \
    ErrorValue insertRecords(std::vector<Record>& records);                                                            \
    ErrorValue updateRecord(const Record& record);                                                                     \
    bool recordHasChanged(const Record& record);                                                                       \
    ErrorValue importXml(std::vector<Record>& records, TiXmlHandle handle);                                            \
    ErrorValue importXml(std::vector<Record>& records, TiXmlHandle handle,                                             \
                         std::map<std::string, std::vector<std::string>> references);                                  \
                                                                                                                       \
    SCHEMA(ZRDB_IGNORE, ZRDB_D_COLUMN_MEMBER, ZRDB_IGNORE)                                                             \
                                                                                                                       \
private:                                                                                                               \
    ErrorValue readRecords(std::vector<Record>& records, const db::Select& select);                                    \
    void fillRecord(Record& record, const db::Row& row) const;
