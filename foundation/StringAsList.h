#ifndef FOUNDATION_STRINGASLIST_H
#define FOUNDATION_STRINGASLIST_H

#include <string>
#include <vector>

namespace Kivo
{
// A list of strings that travels as one text with a separator character.
class StringAsList
{
public:
    explicit StringAsList(char separator);
    StringAsList(const std::string& text, char separator);

    void setString(const std::string& text, char separator);
    std::string text() const;

    int size() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    std::string getItem(int index) const;
    bool isContained(const std::string& item) const;

    void addItem(const std::string& item);
    void removeItem(const std::string& item);
    void clear() { m_items.clear(); }

    // Sorts each item of this list into common (also in other) or own (not in other).
    void compare(const StringAsList& other, StringAsList& common, StringAsList& own) const;

    StringAsList& operator+=(const StringAsList& other);
    StringAsList operator+(const StringAsList& other) const;

private:
    std::vector<std::string> m_items;
    char m_separator;
};
} // namespace Kivo

#endif
