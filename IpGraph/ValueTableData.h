#ifndef IPGRAPH_VALUETABLEDATA_H
#define IPGRAPH_VALUETABLEDATA_H

#include <string>

#include "IpGraph/ValueDataBase.h"

// A table of cells of type T with named rows and columns.
template <class T>
class ValueTableData : public ValueDataBase
{
public:
    virtual std::string getColumnName(int index) const = 0;
    virtual std::string getRowName(int index) const = 0;
    virtual T getValue(int row, int column) const = 0;
    virtual void setValue(int row, int column, T value) = 0;
    virtual void adjust(int rows, int columns) = 0;
    virtual void zero() = 0;
    virtual void set(const T& value) = 0;
};

#endif
