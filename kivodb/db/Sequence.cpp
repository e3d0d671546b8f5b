/*
 * Asks the column's database, reached through its table, for the current or next key and turns a
 * returned ErrorValue into an exception. The name pointer is kept as given, so its characters must
 * outlive the object.
 */
#include "kivodb/db/Sequence.h"

#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"

namespace db
{

Sequence::Sequence(const char* name) : mName(name) {}

int Sequence::currentValue(const dbintern::Column& column)
{
    int value = 0;
    ErrorValue err = column.table().database().currentSequenceValue(value, column);
    // The name may be null, which %s must not receive.
    if (err.isError())
        throw err.propagate("Could not get current value of sequence %s.%s", column.name(false).c_str(),
                            mName ? mName : "");
    return value;
}

int Sequence::nextValue(const dbintern::Column& column)
{
    int value = 0;
    ErrorValue err = column.table().database().nextSequenceValue(value, column);
    if (err.isError())
        throw err.propagate("Could not get next value of sequence %s.%s", column.name(false).c_str(),
                            mName ? mName : "");
    return value;
}

} // namespace db
