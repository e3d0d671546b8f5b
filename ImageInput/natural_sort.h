#ifndef IMAGEINPUT_NATURAL_SORT_H
#define IMAGEINPUT_NATURAL_SORT_H

#include <functional>
#include <regex>
#include <string>
#include <vector>

// Digit-aware ordering: texts are split into runs of digits and runs of other characters, and
// digit runs compare by value (9 < 10, 01 equals 1). When either text runs out of tokens the two
// are equivalent.
template <typename StringOrdering = std::less<std::string>, int PadWidth = 10>
class natural_sort
{
public:
    explicit natural_sort(const char* expression = "(\\d+)|([^\\d]+)")
        : m_expression(expression), m_regex(expression), m_digitRuns(m_expression == "(\\d+)|([^\\d]+)")
    {
    }

    bool operator()(const std::string& a, const std::string& b) const
    {
        const std::vector<std::string> ta = tokens(a);
        const std::vector<std::string> tb = tokens(b);
        for (size_t i = 0; i < ta.size() && i < tb.size(); ++i)
        {
            if (compare(ta[i], tb[i]))
                return true;
            if (compare(tb[i], ta[i]))
                return false;
        }
        return false;
    }

    bool compare(const std::string& a, const std::string& b) const
    {
        if (isDigits(a) && isDigits(b))
        {
            // Padding to PadWidth, extended to any length: value first, by length of the
            // significant digits, then by the digits.
            const std::string va = significant(a);
            const std::string vb = significant(b);
            if (va.size() != vb.size())
                return va.size() < vb.size();
            return m_ordering(va, vb);
        }
        return m_ordering(a, b);
    }

private:
    static bool isDigits(const std::string& s)
    {
        if (s.empty())
            return false;
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return true;
    }

    static std::string significant(const std::string& s)
    {
        size_t i = 0;
        while (i + 1 < s.size() && s[i] == '0')
            ++i;
        return s.substr(i);
    }

    std::vector<std::string> tokens(const std::string& s) const
    {
        std::vector<std::string> out;
        if (m_digitRuns)
        {
            size_t i = 0;
            while (i < s.size())
            {
                const bool digit = s[i] >= '0' && s[i] <= '9';
                size_t j = i + 1;
                while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') == digit))
                    ++j;
                out.push_back(s.substr(i, j - i));
                i = j;
            }
            return out;
        }
        for (std::sregex_iterator it(s.begin(), s.end(), m_regex), end; it != end; ++it)
            out.push_back(it->str());
        return out;
    }

    std::string m_expression;
    std::regex m_regex;
    bool m_digitRuns;
    StringOrdering m_ordering;
};

#endif
