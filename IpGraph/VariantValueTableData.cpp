/*
 * Reads single cells out of typed columns and renders the whole table as separated text or as
 * HTML. Both renderers loop over columnCount and rowCount and fetch each cell through getValue,
 * which visits the column's variant. Names and formats come through getters that return empty
 * strings for missing entries, so those lists may be shorter than the counts. The columns
 * themselves must cover the counts, because cell reads are not checked.
 */
#include "IpGraph/VariantValueTableData.h"

#include <sstream>

namespace
{
// One call operator template serves the int, double and string vectors; the shared result type
// Value lets the caller ignore which one the column holds.
struct CellAt : public boost::static_visitor<VariantValueTableData::Value>
{
    explicit CellAt(int row) : row(row) {}
    template <class T>
    VariantValueTableData::Value operator()(const std::vector<T>& column) const
    {
        // The element keeps its type inside Value: an int column yields an int, not a double.
        return VariantValueTableData::Value(column[row]);
    }
    int row;
};

std::string fontTag(const char* colour)
{
    return std::string("<font color=\"") + colour + "\">";
}
} // namespace

VariantValueTableData::VariantValueTableData() : columnCount(0), rowCount(0) {}

VariantValueTableData::VariantValueTableData(const VariantValueTableData& other) = default;

VariantValueTableData& VariantValueTableData::operator=(const VariantValueTableData& other) = default;

VariantValueTableData::~VariantValueTableData() {}

VariantValueTableData::Value VariantValueTableData::getValue(int row, int column) const
{
    return boost::apply_visitor(CellAt(row), columns[column]);
}

std::string VariantValueTableData::getRowName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= rowNames.size())
        return std::string();
    return rowNames[index];
}

std::string VariantValueTableData::getColumnName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= columnNames.size())
        return std::string();
    return columnNames[index];
}

std::pair<std::string, std::string> VariantValueTableData::getColumnHtmlFormat(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= columnHtmlFormats.size())
        return std::pair<std::string, std::string>();
    return columnHtmlFormats[index];
}

void VariantValueTableData::clear()
{
    description.clear();
    columnHtmlFormats.clear();
    columnNames.clear();
    rowNames.clear();
    columns.clear();
    rowCount = 0;
    columnCount = 0;
    error = ErrorValue();
}

std::string VariantValueTableData::asText(const std::string& separator) const
{
    std::ostringstream out;
    // The error line comes first and does not replace the table, which is still written below it.
    if (error.isError())
        out << "Error: " << error.getMsg() << "\n";
    // This separator stands for the empty corner above the row names. With ";" and columns a and b
    // the heading is ";a;b", and a row reads "r0;1;2".
    out << separator;
    for (int c = 0; c < columnCount; ++c)
    {
        if (c)
            out << separator;
        out << getColumnName(c);
    }
    out << "\n";
    for (int r = 0; r < rowCount; ++r)
    {
        out << getRowName(r) << separator;
        for (int c = 0; c < columnCount; ++c)
        {
            if (c)
                out << separator;
            out << getValue(r, c);
        }
        out << "\n";
    }
    return out.str();
}

std::string VariantValueTableData::asHtml() const
{
    return asColorizedHtml();
}

std::string VariantValueTableData::asColorizedHtml() const
{
    std::ostringstream out;
    if (error.isError())
        out << "<h4>" << fontTag("#FFFF00") << "Error: " << escapeHtml(error.getMsg()) << "</font></h4>\n";
    // Error and description are written before the size test, so a table without cells still shows
    // them.
    if (!description.empty())
        out << "<h3>" << escapeHtml(description) << "</h3>";
    if (columnCount * rowCount <= 0)
        return out.str();

    // Tags are prepared once per column, not once per cell. The names red, green and blue colour
    // only the heading, while a column format wraps only the cells.
    std::vector<std::pair<std::string, std::string>> headers(columnCount);
    std::vector<std::pair<std::string, std::string>> cells(columnCount);
    for (int c = 0; c < columnCount; ++c)
    {
        const std::string name = getColumnName(c);
        if (name == "red")
            headers[c] = {fontTag("#C80014"), "</font>"};
        else if (name == "green")
            headers[c] = {fontTag("#1EAA1E"), "</font>"};
        else if (name == "blue")
            headers[c] = {fontTag("#2222D5"), "</font>"};
        std::pair<std::string, std::string> format = getColumnHtmlFormat(c);
        if (!format.first.empty() || !format.second.empty())
            cells[c] = format;
    }

    out << "<html>\n<table border='0' width='100%'><tr><th></th>";
    for (int c = 0; c < columnCount; ++c)
        out << "<th>" << headers[c].first << escapeHtml(getColumnName(c)) << headers[c].second << "</th>";
    out << "</tr>\n";
    for (int r = 0; r < rowCount; ++r)
    {
        out << "<tr><td>" << escapeHtml(getRowName(r)) << "</td>";
        for (int c = 0; c < columnCount; ++c)
        {
            // The cell is first printed into its own stream, because the variant has to become
            // text before it can be escaped. The format around it is HTML and is written
            // unescaped.
            std::ostringstream value;
            value << getValue(r, c);
            out << "<td>" << cells[c].first << escapeHtml(value.str()) << cells[c].second << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n</html>\n";
    return out.str();
}
