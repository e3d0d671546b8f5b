/*
 * Models database columns as objects. Column holds the name, the constraints and the links to
 * neighbouring and referenced columns; the derived classes tell value types apart, with IntColumn
 * adding a sequence and EnumColumn a list of items. Table::buildColumnList() sets the neighbour
 * links once a table's list is complete. Table::enableRevisionControl() uses clone() and then
 * rebind() to place a copy under another table.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace db
{
class Sequence;
}

namespace dbintern
{

class Table;

// Schema of one column: full name "table.column", owning table, type name and constraints.
class Column
{
public:
    Column(const char* fullName, const Table& table, bool isString, std::string type, bool primary, bool unique,
           std::string defaultValue, bool nullable, unsigned int length, bool binary, std::string comment);
    // Copies member by member, so the copy points to the same table, neighbours and referenced
    // column until rebind() and the setters change that.
    Column(const Column&) = default;
    Column& operator=(const Column&) = default;
    // Virtual because clone() hands out derived objects as std::unique_ptr<Column>, which deletes
    // them through this base.
    virtual ~Column();
    virtual bool usesSequence() const { return false; }

    // bare: the part after the first '.', else the full name.
    std::string name(bool bare) const;
    const Table& table() const { return *mTable; }
    std::string type() const { return mType; }
    std::string defaultValue() const { return mDefault; }
    std::string comment() const { return mComment; }
    bool isString() const { return mIsString; }
    bool isBinary() const { return mBinary; }
    bool canBeNull() const { return mNullable; }
    unsigned int length() const { return mLength; }
    bool isPrimaryKey() const { return mPrimary; }
    // A primary key counts as unique even when mUnique is false.
    bool isUniqueKey() const { return mPrimary || mUnique; }

    // Table::buildColumnList() sets the neighbours, but leaves the first column's previous and the
    // last column's next as they were.
    Column* previousColumn() const { return mPrevious; }
    Column* nextColumn() const { return mNext; }
    void setPreviousColumn(Column* c) { mPrevious = c; }
    void setNextColumn(Column* c) { mNext = c; }
    // Non-null marks a foreign key: Table::buildColumnList() collects the column, and
    // Table::findPath() follows this pointer into the next table.
    const Column* references() const { return mReferences; }
    void setReferenceColumn(const Column* c) { mReferences = c; }

    // A secret column's values show as "***" in the statement log.
    void setSecret(bool secret) { mSecret = secret; }
    bool isSecret() const { return mSecret; }

    bool operator==(const Column& other) const;
    bool operator!=(const Column& other) const { return !(*this == other); }

    // A copy of the same class (typed members included).
    std::unique_ptr<Column> clone() const;

protected:
    friend class Table;
    void rebind(const std::string& fullName, const Table& table);

private:
    std::string mName;
    // A pointer rather than a reference, so that the defaulted assignment works and a clone can
    // move to another table. It must not be null, since table() dereferences it.
    const Table* mTable;
    bool mIsString;
    std::string mType;
    bool mPrimary;
    bool mUnique;
    std::string mDefault;
    bool mNullable;
    unsigned int mLength;
    bool mBinary;
    std::string mComment;
    Column* mPrevious;
    Column* mNext;
    const Column* mReferences;
    bool mSecret;
};

class IntColumn : public Column
{
public:
    IntColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
              bool nullable, unsigned int length, std::string comment, db::Sequence* sequence);
    IntColumn(const IntColumn& other);
    IntColumn& operator=(const IntColumn& other);
    ~IntColumn() override;
    bool usesSequence() const override { return mSequence != nullptr; }

    const char* sequenceName() const;
    int currentValue();
    int nextValue();
    std::string operator+(int n) const;
    std::string operator-(int n) const;

private:
    // Friendship with Column is not inherited, so Table needs its own grant here to call
    // dropSequence().
    friend class Table;
    void dropSequence();
    // Null for a column without a sequence, such as the revision number of a revision table.
    db::Sequence* mSequence;
};

class StringColumn : public Column
{
public:
    StringColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
                 bool nullable, unsigned int length, bool binary, std::string comment);
    ~StringColumn() override;
};

class EnumColumn : public Column
{
public:
    EnumColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
               bool nullable, unsigned int length, std::string comment, int itemCount);
    ~EnumColumn() override;

    // Items in value order: value 1 is the first item.
    void addItem(const std::string& item) { items.push_back(item); }
    // Returns the stored number, which addItem() does not change; items.size() tells how many
    // items have been added.
    int itemCount() const { return mItemCount; }
    std::string itemName(int value) const;

    std::vector<std::string> items;

private:
    int mItemCount;
};

// Adds no members to Column: the class itself marks the value type, which code can test with
// dynamic_cast.
class DoubleColumn : public Column
{
public:
    DoubleColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
                 bool nullable, unsigned int length, std::string comment);
    ~DoubleColumn() override;
};

// Also serves as the timestamp column of a revision table, built there as nullable and with length
// 0.
class DateTimeColumn : public Column
{
public:
    DateTimeColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
                   bool nullable, unsigned int length, std::string comment);
    ~DateTimeColumn() override;
};

class LongColumn : public Column
{
public:
    LongColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
               bool nullable, unsigned int length, std::string comment);
    ~LongColumn() override;
};

class FloatColumn : public Column
{
public:
    FloatColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
                bool nullable, unsigned int length, std::string comment);
    ~FloatColumn() override;
};

class DateColumn : public Column
{
public:
    DateColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
               bool nullable, unsigned int length, std::string comment);
    ~DateColumn() override;
};

class TimeColumn : public Column
{
public:
    TimeColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
               bool nullable, unsigned int length, std::string comment);
    ~TimeColumn() override;
};

} // namespace dbintern
