/*
 * Owns its rows through raw pointers: addRow() takes over a Row made with new, copying clones each
 * row, and clear() deletes them.
 */
#include "kivodb/db/ResultSet.h"

#include <sys/types.h>

namespace db
{

ResultSet::ResultSet() : mChangedRows(0) {}

ResultSet::ResultSet(const ResultSet& other) : mChangedRows(other.mChangedRows)
{
    mRows.reserve(other.mRows.size());
    for (Row* r : other.mRows)
        mRows.push_back(new Row(*r));
}

ResultSet& ResultSet::operator=(const ResultSet& other)
{
    // Without this test, assigning a set to itself would delete the rows before they are copied.
    if (this != &other)
    {
        clear();
        for (Row* r : other.mRows)
            mRows.push_back(new Row(*r));
        mChangedRows = other.mChangedRows;
    }
    return *this;
}

ResultSet::~ResultSet()
{
    clear();
}

void ResultSet::clear()
{
    for (Row* r : mRows)
        delete r;
    mRows.clear();
}

Row* ResultSet::getRow(unsigned int index) const
{
    // An empty set reports max -1, which is why the size is made signed before the subtraction.
    if (index >= mRows.size())
        throw ErrorValue("Row number %u out of range (max %zd)", index, static_cast<ssize_t>(mRows.size()) - 1);
    return mRows[index];
}

void ResultSet::addRow(Row* row)
{
    mRows.push_back(row);
}

} // namespace db
