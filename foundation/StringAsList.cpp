/*
 * Turns a separated text into a vector of strings and back, and offers simple set-like operations
 * on the items. setString cuts the text at the separator and remembers it, and text joins the
 * items with that same character. Items are neither escaped nor checked, so one added with the
 * separator inside it comes back as several after a round trip. Order and duplicates are kept.
 */
#include "foundation/StringAsList.h"

#include <algorithm>

namespace Kivo
{
StringAsList::StringAsList(char separator) : m_separator(separator) {}

StringAsList::StringAsList(const std::string& text, char separator) : m_separator(separator)
{
    setString(text, separator);
}

void StringAsList::setString(const std::string& text, char separator)
{
    m_items.clear();
    m_separator = separator;
    if (text.empty())
        return;
    std::string t = text;
    // With a separator at the end, each item is closed by one and the loop needs no special last
    // step. "a,b" and "a,b," both give a and b, while "a,,b" keeps an empty item in the middle.
    if (t.back() != separator)
        t += separator;
    size_t start = 0;
    for (size_t i = 0; i < t.size(); ++i)
    {
        if (t[i] == separator)
        {
            m_items.push_back(t.substr(start, i - start));
            start = i + 1;
        }
    }
}

std::string StringAsList::text() const
{
    std::string out;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (i)
            out += m_separator;
        out += m_items[i];
    }
    return out;
}

std::string StringAsList::getItem(int index) const
{
    // An index out of range gives an empty string, which a caller can't tell from an empty item.
    if (index < 0 || index >= size())
        return std::string();
    return m_items[static_cast<size_t>(index)];
}

bool StringAsList::isContained(const std::string& item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void StringAsList::addItem(const std::string& item)
{
    m_items.push_back(item);
}

void StringAsList::removeItem(const std::string& item)
{
    // Only the first of several equal items goes.
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it != m_items.end())
        m_items.erase(it);
}

void StringAsList::compare(const StringAsList& other, StringAsList& common, StringAsList& own) const
{
    // Copy first: common or own may be this list or other.
    std::vector<std::string> items = m_items;
    std::vector<std::string> otherItems = other.m_items;
    common.m_items.clear();
    own.m_items.clear();
    for (const std::string& item : items)
    {
        if (std::find(otherItems.begin(), otherItems.end(), item) != otherItems.end())
            common.m_items.push_back(item);
        else
            own.m_items.push_back(item);
    }
}

StringAsList& StringAsList::operator+=(const StringAsList& other)
{
    // The copy allows a list to be added to itself: insert must not be given iterators into the
    // vector it is growing.
    std::vector<std::string> add = other.m_items;
    m_items.insert(m_items.end(), add.begin(), add.end());
    return *this;
}

StringAsList StringAsList::operator+(const StringAsList& other) const
{
    StringAsList result(*this);
    result += other;
    return result;
}
} // namespace Kivo
