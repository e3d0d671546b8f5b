#ifndef IPGRAPH_VALUEDATABASE_H
#define IPGRAPH_VALUEDATABASE_H

#include <string>

// Root of the value data that value out ports carry: type name, description, text and HTML.
class ValueDataBase
{
public:
    virtual ~ValueDataBase();
    virtual std::string getType() const;
    virtual std::string getDescription() const;
    virtual std::string asText(const std::string& separator) const;
    virtual std::string asHtml() const;

    // Text made safe for HTML: & < > " ' become entities.
    static std::string escapeHtml(const std::string& text);
};

#endif
