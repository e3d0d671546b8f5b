#include "IpGraph/ValueDataBase.h"

ValueDataBase::~ValueDataBase() {}

std::string ValueDataBase::getType() const
{
    return "ValueDataBase";
}

std::string ValueDataBase::getDescription() const
{
    return std::string();
}

std::string ValueDataBase::asText(const std::string&) const
{
    return std::string();
}

std::string ValueDataBase::asHtml() const
{
    return std::string();
}

std::string ValueDataBase::escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
