/*
 * Turns the text that the server sends into typed cells and rows, and reads the layout of a
 * database. cellValue and cellName do the conversion both for getResult and for the prepared
 * statements of DalMysql::executeBound. The two dataBaseLayout methods send their queries through
 * DalMysql::execute, so the answers pass through the same conversion before text and number pick
 * out cells by name. A successful execute deletes the result set returned before it, so rows must
 * be used up before the next query. For that reason the index queries wait until all columns have
 * been read.
 */
#include "kivodb/dal/dalmysql/DalMysql5.h"

#include "kivodb/dal/dalmysql/DalMysql.h"
#include "kivodb/dal/dalmysql/DalMysqlPrivate.h"
#include "kivodb/db/DateTime.h"
#include "kivodb/db/ResultSet.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <set>

namespace dal
{
namespace
{

// The server's number text, read in the C locale whatever the process locale.
template <typename T>
T cNumber(const char* text)
{
    // from_chars leaves the value alone if the text holds no number, so the result is then 0.
    T value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// Reading stops at the first character that is not part of the number: "12.75" gives 12, "05
// 10:20:30" gives 5, and text without a leading number gives 0. The date and time parsers rely on
// this.
int toInt(const char* text)
{
    return static_cast<int>(std::strtoll(text, nullptr, 10));
}

int atoiAt(const std::string& s, size_t pos, size_t count = std::string::npos)
{
    // substr throws for a position beyond the end, so a text that is too short yields 0 here.
    if (pos >= s.size())
        return 0;
    return toInt(s.substr(pos, count).c_str());
}

// Finds the first dash and takes the rest at fixed distances from it. In "2024-01-05 10:20:30" the
// dash is at 4, so the year is the first 4 characters, the month the 2 at position 5, and the day
// starts at 8, where number reading stops at the blank. Without a dash it returns false and leaves
// f unchanged.
bool parseDate(const std::string& s, uint32_t* f)
{
    const size_t dash = s.find('-');
    if (dash == std::string::npos)
        return false;
    f[0] = static_cast<uint32_t>(atoiAt(s, 0, dash));
    f[1] = static_cast<uint32_t>(atoiAt(s, dash + 1, 2));
    f[2] = static_cast<uint32_t>(atoiAt(s, dash + 4));
    return true;
}

// Hours are every digit before the colon: TIME values reach 838 hours.
bool parseTime(const std::string& s, uint32_t* f)
{
    const size_t colon = s.find(':');
    if (colon == std::string::npos)
        return false;
    // Looks backwards from the colon for a blank, so a time works with or without a date before
    // it. In "2024-01-05 10:20:30" the colon is at 13 and the blank at 10, so the hour is the 2
    // characters from 11. In "838:59:59" there is no blank and the hour starts at 0.
    const size_t blank = s.rfind(' ', colon);
    const size_t start = blank == std::string::npos ? 0 : blank + 1;
    f[0] = static_cast<uint32_t>(atoiAt(s, start, colon - start));
    f[1] = static_cast<uint32_t>(atoiAt(s, colon + 1, 2));
    f[2] = static_cast<uint32_t>(atoiAt(s, colon + 4));
    return true;
}

// A cell by its reported name, or by "." and its bare name.
const boost::any& cellOf(const db::Row& row, const std::string& name)
{
    const boost::any* cell = row.findCell(name);
    if (!cell)
    {
        // The table name reported for a column may be missing, so "STATISTICS.Key_name" is tried
        // again as ".Key_name". cellName builds just that form when a field has no table.
        const size_t dot = name.find('.');
        cell = row.findCell("." + (dot == std::string::npos ? name : name.substr(dot + 1)));
    }
    if (!cell)
        throw ErrorValue("Could not find a Column with name '%s'.", name.c_str());
    return *cell;
}

// An int cell is written out as digits; an empty cell or one of another type gives an empty
// string. A missing column is an error, thrown by cellOf.
std::string text(const db::Row& row, const std::string& name)
{
    const boost::any* cell = &cellOf(row, name);
    if (cell->empty())
        return std::string();
    if (const std::string* s = boost::any_cast<std::string>(cell))
        return *s;
    if (const int* i = boost::any_cast<int>(cell))
        return std::to_string(*i);
    return std::string();
}

// Takes an int cell as it is and parses a string cell with toInt. Any other content gives 0.
int number(const db::Row& row, const std::string& name)
{
    const boost::any* cell = &cellOf(row, name);
    if (const int* i = boost::any_cast<int>(cell))
        return *i;
    if (const std::string* s = boost::any_cast<std::string>(cell))
        return toInt(s->c_str());
    return 0;
}

// Collects the texts between pairs of single quotes, so "enum('red','blue')" gives red and blue.
// An opening quote without a closing one ends the search.
std::vector<std::string> quotedTexts(const std::string& s)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (true)
    {
        const size_t open = s.find('\'', pos);
        if (open == std::string::npos)
            break;
        const size_t close = s.find('\'', open + 1);
        if (close == std::string::npos)
            break;
        out.push_back(s.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return out;
}

// Table names read from the server may hold any character.
std::string mysqlQuotedIdentifier(const std::string& name)
{
    // A backtick inside the name is doubled, as MySQL requires within a quoted name: a`b becomes
    // `a``b`.
    std::string out = "`";
    for (char c : name)
        out += c == '`' ? std::string("``") : std::string(1, c);
    return out + "`";
}

bool contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

// To be called right after DalMysql::execute, which leaves the client result in priv until the
// next statement. It is null if the statement returned no columns.
void checkResult(DalMysqlPrivate& priv)
{
    if (!priv.result)
        throw ErrorValue("Database returned no result.");
}

// The server sends one row for each column of an index. Rows with the same Key_name collect in one
// entry, in the order they arrive, so an index over a and b gives two rows and the list a, b.
void readIndexes(DalMysql* backEnd, DalMysqlPrivate& priv, DalBase::TableLayout& table, const std::string& sql)
{
    db::ResultSet* rs = backEnd->execute(sql);
    checkResult(priv);
    for (unsigned int r = 0; r < rs->rowCount(); ++r)
    {
        const db::Row& row = *rs->getRow(r);
        const std::string key = text(row, "STATISTICS.Key_name");
        // MySQL gives the primary key this fixed name. It is left out because the column layouts
        // already carry a primaryKey flag.
        if (key == "PRIMARY")
            continue;
        auto& entry = table.indexes[key];
        entry.first = number(row, "STATISTICS.Non_unique") == 0;
        entry.second.push_back(text(row, "STATISTICS.Column_name"));
    }
}

} // namespace

// Chooses the C++ type of a cell by the column type and parses the server's text into it. A null v
// stands for SQL NULL and gives the zero value of that type, such as 0, an empty string or a date
// of three zeros, so the cell keeps its type. Text that cannot be read as a date or time, and
// column types without a case, return an error.
ErrorValue DalMysql5::cellValue(const MYSQL_FIELD& field, const char* v, unsigned long length, bool hasLength,
                                boost::any& value)
{
    const std::string fieldName = field.name ? field.name : "";
    switch (field.type)
    {
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_INT24:
            value = v ? toInt(v) : 0;
            break;
        case MYSQL_TYPE_FLOAT:
            value = v ? cNumber<float>(v) : 0.0f;
            break;
        case MYSQL_TYPE_DOUBLE:
            value = v ? cNumber<double>(v) : 0.0;
            break;
        case MYSQL_TYPE_DATE:
        {
            uint32_t f[3] = {0, 0, 0};
            if (v && !parseDate(v, f))
                return ErrorValue("Unexpected Date format found ('%s')", v);
            value = db::Date(f[0], f[1], f[2]);
            break;
        }
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIME:
        {
            uint32_t f[3] = {0, 0, 0};
            if (v && !parseTime(v, f))
                return ErrorValue("Unexpected Time format found ('%s')", v);
            value = db::Time(f[0], f[1], f[2]);
            break;
        }
        case MYSQL_TYPE_DATETIME:
        {
            uint32_t d[3] = {0, 0, 0};
            uint32_t t[3] = {0, 0, 0};
            // Both parsers get the whole text, as each finds its part by its own separator.
            if (v && (!parseDate(v, d) || !parseTime(v, t)))
                return ErrorValue("Unexpected DateTime format found ('%s')", v);
            value = db::DateTime(d[0], d[1], d[2], t[0], t[1], t[2]);
            break;
        }
        case MYSQL_TYPE_YEAR:
            value = std::string(v ? v : "");
            break;
        case MYSQL_TYPE_BLOB:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_STRING:
            // Character set 63 marks binary data. Such bytes may include zeros, so the string is
            // built from the given length, while other text ends at its terminator.
            if (field.charsetnr == 63)
            {
                if (!hasLength)
                    return ErrorValue("internal Error: Could not determine the size of binary data in column '%s'.",
                                      fieldName.c_str());
                value = v ? std::string(v, length) : std::string();
            }
            else
            {
                value = std::string(v ? v : "");
            }
            break;
        default:
            return ErrorValue("internal Error (mysql5 client): Unsupported data type %d for column '%s'.",
                              static_cast<int>(field.type), fieldName.c_str());
    }
    return ErrorValue();
}

// Joins table and column as "table.column"; an expression has no table and starts with the dot. A
// name such as ".COUNT(*)" becomes plain "count", so that callers can find it whatever was
// counted.
std::string DalMysql5::cellName(const MYSQL_FIELD& field)
{
    std::string name = std::string(field.table ? field.table : "") + "." + (field.name ? field.name : "");
    if (name.find(".COUNT(") != std::string::npos)
        name = "count";
    return name;
}

// Converts the stored client result into rows of resultSet. priv.result must not be null, which
// DalMysql::execute checks first. After an error the rows converted so far stay in the set.
ErrorValue DalMysql5::getResult(db::ResultSet* resultSet, DalMysqlPrivate& priv, db::Logger*)
{
    MYSQL_RES* res = priv.result;
    const my_ulonglong rows = mysql_num_rows(res);
    const unsigned int fieldCount = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (my_ulonglong r = 0; r < rows; ++r)
    {
        MYSQL_ROW values = mysql_fetch_row(res);
        if (!values)
            continue;
        // The lengths belong to the row just fetched, so they are asked for again in each round.
        unsigned long* lengths = mysql_fetch_lengths(res);
        // Frees the half-filled row if a cell fails; release hands it to the result set once it is
        // complete.
        std::unique_ptr<db::Row> row(new db::Row);
        for (unsigned int i = 0; i < fieldCount; ++i)
        {
            boost::any value;
            ErrorValue err = cellValue(fields[i], values[i], lengths ? lengths[i] : 0, lengths != nullptr, value);
            if (err.isError())
                return err;
            row->addData(cellName(fields[i]), value);
        }
        resultSet->addRow(row.release());
    }
    return ErrorValue();
}

ErrorValue DalMysql5::dataBaseLayout(DalMysql* backEnd, DalBase::DataBaseLayout* layout, db::ResultSet*&,
                                     DalMysqlPrivate& priv, db::Logger*)
{
    try
    {
        // layout->name must be filled in by the caller. The escaped literal brings its own quotes
        // and is used for both schema conditions.
        const std::string schema = backEnd->escapeString(layout->name.data(), layout->name.size(), false);
        db::ResultSet* rs =
            backEnd->execute("SELECT TABLE_COMMENT, COLUMN_COMMENT, cs.TABLE_NAME, COLUMN_NAME, COLUMN_DEFAULT, "
                             "IS_NULLABLE, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, COLUMN_KEY, "
                             "COLUMN_TYPE, EXTRA "
                             "FROM information_schema.`COLUMNS` AS cs, information_schema.`TABLES` AS ts "
                             "WHERE cs.TABLE_SCHEMA=" +
                             schema + " AND ts.TABLE_SCHEMA=" + schema +
                             " "
                             "AND cs.TABLE_NAME = ts.TABLE_NAME "
                             "ORDER BY ORDINAL_POSITION");
        checkResult(priv);
        std::vector<std::string> indexTables;
        for (unsigned int r = 0; r < rs->rowCount(); ++r)
        {
            const db::Row& row = *rs->getRow(r);
            const std::string tableName = text(row, "cs.TABLE_NAME");
            // The rows are sorted by column position and not by table, so the tables come mixed:
            // first the first columns of all tables, then the second ones. Each row therefore
            // looks up its table, and each table still gets its columns in order.
            auto t = std::find(layout->tables.begin(), layout->tables.end(), tableName);
            if (t == layout->tables.end())
            {
                DalBase::TableLayout tl;
                tl.name = tableName;
                tl.comment = text(row, "ts.TABLE_COMMENT");
                layout->tables.push_back(tl);
                // Adding to the vector may move its elements, so the iterator is taken anew.
                t = layout->tables.end() - 1;
            }
            DalBase::ColumnLayout c;
            c.name = text(row, "cs.COLUMN_NAME");
            c.comment = text(row, "cs.COLUMN_COMMENT");
            c.defaultValue = text(row, "cs.COLUMN_DEFAULT");
            // The numeric precision serves as the length unless a text or binary branch below
            // replaces it. It is 0 for columns without one, such as dates.
            c.length = static_cast<uint32_t>(number(row, "cs.NUMERIC_PRECISION"));
            const std::string dataType = text(row, "cs.DATA_TYPE");
            // Searching for a part of the name covers a whole family, such as tinyint and bigint.
            // Decimal columns count as int as well.
            if (contains(dataType, "int") || contains(dataType, "decimal"))
            {
                c.type = "int";
            }
            else if (contains(dataType, "double") || contains(dataType, "float"))
            {
                c.type = "double";
            }
            else if (contains(dataType, "char") || contains(dataType, "text"))
            {
                c.type = "string";
                // A longtext reports 4294967295, which number returns as -1; the cast to uint32_t
                // turns it back into 4294967295.
                c.length = static_cast<uint32_t>(number(row, "cs.CHARACTER_MAXIMUM_LENGTH"));
            }
            else if (dataType == "date" || dataType == "datetime" || dataType == "time")
            {
                c.type = dataType;
            }
            else if (dataType == "enum")
            {
                c.type = "enum";
                c.enumValues = quotedTexts(text(row, "cs.COLUMN_TYPE"));
            }
            else if (contains(dataType, "blob") || contains(dataType, "binary"))
            {
                c.type = "binary";
                c.binary = true;
                c.length = static_cast<uint32_t>(number(row, "cs.CHARACTER_MAXIMUM_LENGTH"));
            }
            else
            {
                // A type that no branch takes, such as timestamp, ends the whole reading with an
                // error; tables read so far stay in the layout.
                return ErrorValue("Unkown type '%s' of column '%s' found in table '%s'.", dataType.c_str(),
                                  c.name.c_str(), tableName.c_str());
            }
            const std::string key = text(row, "cs.COLUMN_KEY");
            c.primaryKey = key == "PRI";
            c.unique = key == "UNI";
            // MUL marks a column that leads an index whose values may repeat. The table is noted
            // once, and only noted tables are asked for their indexes.
            if (key == "MUL" && std::find(indexTables.begin(), indexTables.end(), tableName) == indexTables.end())
                indexTables.push_back(tableName);
            c.nullable = text(row, "cs.IS_NULLABLE") == "YES";
            c.autoIncrement = contains(text(row, "cs.EXTRA"), "auto_increment");
            c.sequenceName = c.autoIncrement ? "auto_increment" : "";
            t->columns.push_back(c);
        }
        // Runs after the column loop because readIndexes calls execute, which deletes the set that
        // rs and row refer to.
        for (const std::string& name : indexTables)
        {
            auto t = std::find(layout->tables.begin(), layout->tables.end(), name);
            readIndexes(backEnd, priv, *t,
                        "SHOW INDEX FROM " + mysqlQuotedIdentifier(name) + " WHERE Key_name != 'PRIMARY'");
        }
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

ErrorValue DalMysql41::getResult(db::ResultSet*, DalMysqlPrivate&, db::Logger*)
{
    return ErrorValue();
}

// Fills the layout with SHOW commands instead of information_schema. A first pass copies the names
// and comments of all tables, so that its result set may be replaced by the column queries of the
// second pass.
ErrorValue DalMysql41::dataBaseLayout(DalMysql* backEnd, DalBase::DataBaseLayout* layout, db::ResultSet*&,
                                      DalMysqlPrivate& priv, db::Logger*)
{
    try
    {
        db::ResultSet* rs = backEnd->execute("SHOW TABLE STATUS");
        checkResult(priv);
        for (unsigned int r = 0; r < rs->rowCount(); ++r)
        {
            DalBase::TableLayout t;
            // These names start with a dot because they carry no table, the form that cellName
            // gives such columns.
            t.name = text(*rs->getRow(r), ".Name");
            t.comment = text(*rs->getRow(r), ".Comment");
            layout->tables.push_back(t);
        }
        std::vector<std::string> indexTables;
        for (DalBase::TableLayout& t : layout->tables)
        {
            rs = backEnd->execute("SHOW FULL COLUMNS FROM " + mysqlQuotedIdentifier(t.name));
            checkResult(priv);
            for (unsigned int r = 0; r < rs->rowCount(); ++r)
            {
                const db::Row& row = *rs->getRow(r);
                DalBase::ColumnLayout c;
                c.name = text(row, ".Field");
                c.comment = text(row, ".Comment");
                const std::string type = text(row, ".Type");
                const size_t open = type.rfind('(');
                if (open != std::string::npos)
                {
                    const size_t close = type.rfind(')');
                    // Takes the number between the parentheses: "varchar(40)" gives 40. An enum
                    // has quoted texts there, which toInt reads as 0.
                    c.length = static_cast<uint32_t>(toInt(type.substr(open + 1, close - open - 1).c_str()));
                }
                // Only the first characters are searched, as the type text goes on with length and
                // attributes, as in "int(10) unsigned".
                if (contains(type.substr(0, 3), "int") || contains(type.substr(0, 9), "smallint") ||
                    contains(type.substr(0, 9), "tinyint") || contains(type.substr(0, 9), "mediumint"))
                {
                    c.type = "int";
                }
                else if (startsWith(type, "double") || startsWith(type, "float"))
                {
                    c.type = "double";
                }
                else if (startsWith(type, "varchar") || startsWith(type, "char") || contains(type, "text"))
                {
                    c.type = "string";
                    // These types are reported without a length, so the largest size of each is
                    // filled in. The blob types below are handled likewise.
                    if (type == "text")
                        c.length = 65535;
                    else if (type == "mediumtext")
                        c.length = 16777215;
                    else if (type == "longtext")
                        c.length = 4294967295u;
                }
                else if (type == "date" || type == "datetime" || type == "time")
                {
                    c.type = type;
                }
                else if (startsWith(type, "enum"))
                {
                    c.type = "enum";
                    c.enumValues = quotedTexts(type);
                }
                else if (type == "blob" || type == "mediumblob" || type == "longblob")
                {
                    c.type = "binary";
                    c.binary = true;
                    c.length = type == "blob" ? 65535u : type == "mediumblob" ? 16777215u : 4294967295u;
                }
                else
                {
                    return ErrorValue("Unkown type '%s' of column '%s' in table '%s' found.", type.c_str(),
                                      c.name.c_str(), t.name.c_str());
                }
                const std::string key = text(row, ".Key");
                c.primaryKey = key == "PRI";
                c.unique = key == "UNI";
                if (key == "MUL" && std::find(indexTables.begin(), indexTables.end(), t.name) == indexTables.end())
                    indexTables.push_back(t.name);
                c.nullable = text(row, ".Null") == "YES";
                c.defaultValue = text(row, ".Default");
                c.autoIncrement = contains(text(row, ".Extra"), "auto_increment");
                c.sequenceName = c.autoIncrement ? "auto_increment" : "";
                t.columns.push_back(c);
            }
        }
        for (const std::string& name : indexTables)
        {
            auto t = std::find(layout->tables.begin(), layout->tables.end(), name);
            // This query returns the primary key too; readIndexes skips it.
            readIndexes(backEnd, priv, *t, "SHOW INDEX FROM " + mysqlQuotedIdentifier(name));
        }
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

} // namespace dal
