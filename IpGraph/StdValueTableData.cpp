/*
 * Keeps a table as one flat vector of cells, row after row, with column and row names held
 * separately, and renders it as delimited text or HTML. The table starts empty, so adjust must set
 * its size before cells are read or written. Both renderers fetch cells and names through the
 * getters.
 */
#include "IpGraph/StdValueTableData.h"

#include <sstream>

namespace
{
template <class T>
T zeroValue();

template <>
double zeroValue<double>()
{
    return 0.0;
}

template <>
ValueTableVariant zeroValue<ValueTableVariant>()
{
    return ValueTableVariant(0);
}
} // namespace

template <class T>
StdValueTableData<T>::StdValueTableData() : columns(0), rows(0)
{
}

template <class T>
std::string StdValueTableData<T>::getType() const
{
    return "StdValueTableData";
}

template <class T>
std::string StdValueTableData<T>::getDescription() const
{
    return description;
}

template <class T>
std::string StdValueTableData<T>::getColumnName(int index) const
{
    // The negative test comes first, so the cast sees only valid indexes. Names are not resized
    // with the cells, so a column may lack one and then gets an empty string.
    if (index < 0 || static_cast<size_t>(index) >= columnNames.size())
        return std::string();
    return columnNames[index];
}

template <class T>
std::string StdValueTableData<T>::getRowName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= rowNames.size())
        return std::string();
    return rowNames[index];
}

template <class T>
T StdValueTableData<T>::getValue(int row, int column) const
{
    // With 4 columns, row 2 and column 1 give cell 1 + 2 * 4 = 9. Nothing checks the range here,
    // so the caller must keep both indexes inside the table.
    return values[column + row * columns];
}

template <class T>
void StdValueTableData<T>::setValue(int row, int column, T value)
{
    values[column + row * columns] = value;
}

template <class T>
void StdValueTableData<T>::adjust(int newRows, int newColumns)
{
    // An unchanged size keeps the cell values. Any other size resets them, even when the cell
    // count is equal, as from 2 x 3 to 3 x 2.
    if (newRows == rows && newColumns == columns)
        return;
    values.clear();
    // The cast makes the multiplication run in long rather than int. A product of zero or less
    // yields an empty vector.
    long cells = static_cast<long>(newRows) * newColumns;
    values.assign(cells > 0 ? static_cast<size_t>(cells) : 0, zeroValue<T>());
    rows = newRows;
    columns = newColumns;
}

template <class T>
void StdValueTableData<T>::zero()
{
    set(zeroValue<T>());
}

template <class T>
void StdValueTableData<T>::set(const T& value)
{
    for (T& v : values)
        v = value;
}

template <class T>
std::string StdValueTableData<T>::asText(const std::string& separator) const
{
    std::ostringstream out;
    // The leading separator fills the place above the row names. With ";" as separator, columns a
    // and b, and a row r holding 1 and 2, the lines are ";a;b" and "r;1;2".
    out << separator;
    for (int c = 0; c < columns; ++c)
    {
        if (c)
            out << separator;
        out << getColumnName(c);
    }
    out << "\n";
    for (int r = 0; r < rows; ++r)
    {
        out << getRowName(r) << separator;
        for (int c = 0; c < columns; ++c)
        {
            if (c)
                out << separator;
            out << getValue(r, c);
        }
        out << "\n";
    }
    return out.str();
}

template <class T>
std::string StdValueTableData<T>::asHtml() const
{
    std::ostringstream out;
    out << "<html>\n<table border='0'><tr><th></th>";
    for (int c = 0; c < columns; ++c)
        out << "<th>" << ValueDataBase::escapeHtml(getColumnName(c)) << "</th>";
    out << "</tr>\n";
    for (int r = 0; r < rows; ++r)
    {
        out << "<tr><td>" << ValueDataBase::escapeHtml(getRowName(r)) << "</td>";
        for (int c = 0; c < columns; ++c)
        {
            // The value is turned into text on its own first, so that it can be escaped before it
            // joins the markup.
            std::ostringstream cell;
            cell << getValue(r, c);
            out << "<td>" << ValueDataBase::escapeHtml(cell.str()) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n</html>\n";
    return out.str();
}

// The member bodies are visible only here, so each cell type in use needs its own line.
template class StdValueTableData<double>;
template class StdValueTableData<ValueTableVariant>;
