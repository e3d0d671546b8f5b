#ifndef IPGRAPH_STDVALUETABLEDATA_H
#define IPGRAPH_STDVALUETABLEDATA_H

#include <string>
#include <vector>

#include <boost/variant.hpp>

#include "IpGraph/ValueTableData.h"

// A table stored row by row: cell (r, c) is values[c + r * columns].
// Instances exist for double and boost::variant<int, double, std::string>.
template <class T>
class StdValueTableData : public ValueTableData<T>
{
public:
    StdValueTableData();

    std::string getType() const override;
    std::string getDescription() const override;
    std::string asText(const std::string& separator) const override;
    std::string asHtml() const override;

    // Empty when the index is past the end of the names.
    std::string getColumnName(int index) const override;
    std::string getRowName(int index) const override;
    T getValue(int row, int column) const override;
    void setValue(int row, int column, T value) override;
    // Another size discards every cell and fills with 0; the same size keeps them.
    void adjust(int rows, int columns) override;
    void zero() override;
    void set(const T& value) override;

    std::vector<std::string> rowNames;
    std::vector<std::string> columnNames;
    std::vector<T> values;
    std::string description;
    int columns;
    int rows;
};

typedef boost::variant<int, double, std::string> ValueTableVariant;

#endif
