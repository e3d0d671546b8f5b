/*
 * Neutral defaults for value data: a fixed type name and empty description, text and HTML until a
 * derived class overrides them; escapeHtml delegates to the foundation's string helper.
 */
#include "IpGraph/ValueDataBase.h"

#include "foundation/StringUtil.h"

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
    return as_strhtmlescape(text);
}
