/*
 * Describes table columns by name, type, constraints and links to their neighbours, with a
 * subclass for each value type. The type text a subclass passes to Column is what Row::getData()
 * and sqlValue() branch on, so a change here has to be made there too. IntColumn also owns an
 * optional db::Sequence, through which currentValue() and nextValue() ask the database for keys.
 * clone() copies a column by its real class.
 */
#include "kivodb/dbintern/Column.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/Sequence.h"

namespace dbintern
{

// Keeps only the address of table, which has to outlive the column or be replaced by rebind(). A
// null fullName gives an empty name.
Column::Column(const char* fullName, const Table& table, bool isString, std::string type, bool primary, bool unique,
               std::string defaultValue, bool nullable, unsigned int length, bool binary, std::string comment)
    : mName(fullName ? fullName : ""), mTable(&table), mIsString(isString), mType(std::move(type)), mPrimary(primary),
      mUnique(unique), mDefault(std::move(defaultValue)), mNullable(nullable), mLength(length), mBinary(binary),
      mComment(std::move(comment)), mPrevious(nullptr), mNext(nullptr), mReferences(nullptr), mSecret(false)
{
}

Column::~Column() = default;

// "persons.id" gives "id" when bare; the cut is at the first dot, and a name without a dot comes
// back whole.
std::string Column::name(bool bare) const
{
    if (!bare)
        return mName;
    std::string::size_type dot = mName.find('.');
    return dot == std::string::npos ? mName : mName.substr(dot + 1);
}

// Neighbours are compared by address, so equal definitions with different neighbours are unequal.
// mTable, mUnique, mReferences and mSecret take no part.
bool Column::operator==(const Column& o) const
{
    return mName == o.mName && mIsString == o.mIsString && mType == o.mType && mPrimary == o.mPrimary &&
           mDefault == o.mDefault && mNullable == o.mNullable && mLength == o.mLength && mComment == o.mComment &&
           mBinary == o.mBinary && mPrevious == o.mPrevious && mNext == o.mNext;
}

// The neighbour and reference pointers are left as they were.
void Column::rebind(const std::string& fullName, const Table& table)
{
    mName = fullName;
    mTable = &table;
}

std::unique_ptr<Column> Column::clone() const
{
// A copy made as a plain Column would lose what the subclass adds, such as the sequence or the
// enum items, so the classes are tried in turn. A new subclass needs its own line here, or it ends
// in the plain copy below.
#define KIVODB_CLONE_AS(T)                                                                                             \
    if (auto c = dynamic_cast<const T*>(this))                                                                         \
        return std::unique_ptr<Column>(new T(*c));
    KIVODB_CLONE_AS(IntColumn)
    KIVODB_CLONE_AS(StringColumn)
    KIVODB_CLONE_AS(EnumColumn)
    KIVODB_CLONE_AS(DoubleColumn)
    KIVODB_CLONE_AS(DateTimeColumn)
    KIVODB_CLONE_AS(LongColumn)
    KIVODB_CLONE_AS(FloatColumn)
    KIVODB_CLONE_AS(DateColumn)
    KIVODB_CLONE_AS(TimeColumn)
#undef KIVODB_CLONE_AS
    return std::unique_ptr<Column>(new Column(*this));
}

// Takes over sequence, which has to come from new or be null.
IntColumn::IntColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
                     bool nullable, unsigned int length, std::string comment, db::Sequence* sequence)
    : Column(fullName, table, false, "int", primary, unique, std::move(defaultValue), nullable, length, false,
             std::move(comment)),
      mSequence(sequence)
{
}

// Each column deletes its own sequence, so the copy gets a new one; both point at the same name
// characters.
IntColumn::IntColumn(const IntColumn& o)
    : Column(o), mSequence(o.mSequence ? new db::Sequence(o.mSequence->name()) : nullptr)
{
}

IntColumn& IntColumn::operator=(const IntColumn& o)
{
    if (this != &o)
    {
        Column::operator=(o);
        // Made before the old one is deleted: if new throws, mSequence still points at a live
        // object.
        db::Sequence* seq = o.mSequence ? new db::Sequence(o.mSequence->name()) : nullptr;
        delete mSequence;
        mSequence = seq;
    }
    return *this;
}

IntColumn::~IntColumn()
{
    delete mSequence;
}

// The null keeps the destructor from deleting twice and makes currentValue() and nextValue()
// throw.
void IntColumn::dropSequence()
{
    delete mSequence;
    mSequence = nullptr;
}

const char* IntColumn::sequenceName() const
{
    return mSequence ? mSequence->name() : nullptr;
}

int IntColumn::currentValue()
{
    if (!mSequence)
        throw ErrorValue("Column '%s' does not have a sequence", name(false).c_str());
    return mSequence->currentValue(*this);
}

int IntColumn::nextValue()
{
    if (!mSequence)
        throw ErrorValue("Column '%s' does not have a sequence", name(false).c_str());
    return mSequence->nextValue(*this);
}

// Gives SQL text, not a sum: column t.id plus 5 is "t.id+5".
std::string IntColumn::operator+(int n) const
{
    return name(false) + "+" + std::to_string(n);
}

std::string IntColumn::operator-(int n) const
{
    return name(false) + "-" + std::to_string(n);
}

// Passes isString as true, so sqlValue() hands the values to escapeString().
StringColumn::StringColumn(const char* fullName, const Table& table, bool primary, bool unique,
                           std::string defaultValue, bool nullable, unsigned int length, bool binary,
                           std::string comment)
    : Column(fullName, table, true, "string", primary, unique, std::move(defaultValue), nullable, length, binary,
             std::move(comment))
{
}
StringColumn::~StringColumn() = default;

EnumColumn::EnumColumn(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue,
                       bool nullable, unsigned int length, std::string comment, int itemCount)
    : Column(fullName, table, true, "enum", primary, unique, std::move(defaultValue), nullable, length, false,
             std::move(comment)),
      mItemCount(itemCount)
{
}
EnumColumn::~EnumColumn() = default;

std::string EnumColumn::itemName(int value) const
{
    // Values count from 1, so value 1 is items[0] and 0 throws.
    if (value < 1 || value > mItemCount)
        throw ErrorValue("Enum value %d for column %s is out of range (valid range: 1-%d)", value, name(false).c_str(),
                         mItemCount);
    // The count comes from the constructor, while items is a separate list: with a count of 3 and
    // two items, value 3 gets this far and throws.
    if (static_cast<size_t>(value) > items.size())
        throw ErrorValue("Enum column %s has no item for value %d", name(false).c_str(), value);
    return items[value - 1];
}

// Defines the constructor and destructor of a class that adds only its type text; its values are
// neither string nor binary.
#define KIVODB_PLAIN_COLUMN(T, typeName)                                                                               \
    T::T(const char* fullName, const Table& table, bool primary, bool unique, std::string defaultValue, bool nullable, \
         unsigned int length, std::string comment)                                                                     \
        : Column(fullName, table, false, typeName, primary, unique, std::move(defaultValue), nullable, length, false,  \
                 std::move(comment))                                                                                   \
    {                                                                                                                  \
    }                                                                                                                  \
    T::~T() = default;

KIVODB_PLAIN_COLUMN(DoubleColumn, "double")
KIVODB_PLAIN_COLUMN(DateTimeColumn, "datetime")
KIVODB_PLAIN_COLUMN(LongColumn, "long")
KIVODB_PLAIN_COLUMN(FloatColumn, "float")
KIVODB_PLAIN_COLUMN(DateColumn, "date")
KIVODB_PLAIN_COLUMN(TimeColumn, "time")
#undef KIVODB_PLAIN_COLUMN

} // namespace dbintern
