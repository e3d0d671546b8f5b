#ifndef DATASOURCEPLUGINS_DATASOURCE_H
#define DATASOURCEPLUGINS_DATASOURCE_H

#include "foundation/ErrorValue.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

// Stands behind one message of one node type and supplies its values from outside the graph.
// Made only by data-source plug-ins.
class DataSource
{
public:
    DataSource(const std::string& nodeType, std::string messageName);
    virtual ~DataSource();

    // One configuration parameter.
    virtual ErrorValue sendMessage(const std::string& name, const std::string& value) = 0;
    // The values a user may choose.
    virtual std::vector<std::string> enumerateValues() = 0;
    // The node's value for a chosen text; throws ErrorValue when the text is not acceptable.
    virtual boost::any translateValue(const std::string& value) = 0;
    // Not used by the host; free for the plug-in.
    virtual boost::any queryAttribute(const std::string& name);

    std::string nodeType() const { return m_nodeType; }
    std::string messageName() const { return m_messageName; }

private:
    std::string m_nodeType;
    std::string m_messageName;
};

#endif
