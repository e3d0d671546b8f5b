#ifndef IPGRAPH_VARIANTVALUETABLEDATA_H
#define IPGRAPH_VARIANTVALUETABLEDATA_H

#include <string>
#include <utility>
#include <vector>

#include <boost/variant.hpp>

#include "IpGraph/ValueDataBase.h"
#include "foundation/ErrorValue.h"

// A table stored column by column, each column a vector of ints, doubles or strings; filled
// directly by the producing node.
class VariantValueTableData : public ValueDataBase
{
public:
    typedef boost::variant<std::vector<int>, std::vector<double>, std::vector<std::string>> Column;
    typedef boost::variant<int, double, std::string> Value;

    VariantValueTableData();
    VariantValueTableData(const VariantValueTableData& other);
    VariantValueTableData& operator=(const VariantValueTableData& other);
    ~VariantValueTableData() override;

    std::string asText(const std::string& separator) const override;
    // The colourized rendering.
    std::string asHtml() const override;
    // Texts from the producer (error, description, names, string cells) are HTML-escaped;
    // the column formats are HTML by design and go in as they are.
    std::string asColorizedHtml() const;

    // Null when the column holds another type.
    template <class T>
    std::vector<T>* getColumnAs(int column)
    {
        return boost::get<std::vector<T>>(&columns[column]);
    }
    template <class T>
    const std::vector<T>* getColumnAs(int column) const
    {
        return boost::get<std::vector<T>>(&columns[column]);
    }
    template <class T>
    bool columnTypeIs(int column) const
    {
        return getColumnAs<T>(column) != nullptr;
    }

    // Row and column are not checked against the counts.
    Value getValue(int row, int column) const;

    // Empty when the index is past the end of the list.
    std::string getRowName(int index) const;
    std::string getColumnName(int index) const;
    std::pair<std::string, std::string> getColumnHtmlFormat(int index) const;

    // Back to a new table: no names, formats or columns, counts 0, no description, no error.
    void clear();

    std::vector<std::string> columnNames;
    std::vector<std::string> rowNames;
    // Per column: HTML written before and after each cell value.
    std::vector<std::pair<std::string, std::string>> columnHtmlFormats;
    ErrorValue error;
    int columnCount;
    int rowCount;
    std::string description;
    std::vector<Column> columns;
};

#endif
