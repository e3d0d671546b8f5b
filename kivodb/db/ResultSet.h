#pragma once

#include "kivodb/db/Row.h"

#include <vector>

namespace db
{

// The rows one statement returned and the number of rows it changed.
class ResultSet
{
public:
    ResultSet();
    ResultSet(const ResultSet& other);
    ResultSet& operator=(const ResultSet& other);
    virtual ~ResultSet();

    unsigned int rowCount() const { return static_cast<unsigned int>(mRows.size()); }
    Row* getRow(unsigned int index) const;
    void addRow(Row* row);
    int changedRows() const { return mChangedRows; }
    void setChangedRows(int rows) { mChangedRows = rows; }

private:
    void clear();
    std::vector<Row*> mRows;
    int mChangedRows;
};

} // namespace db
