#ifndef IMAGEPUMP_DATASOURCEV2_H
#define IMAGEPUMP_DATASOURCEV2_H

#include <boost/any.hpp>

#include <string>

// A master control that drives parameters of other nodes through its ports.
class DataSourceV2
{
public:
    virtual ~DataSourceV2() {}

    // The parameter of a node of that type which the port drives; empty when none.
    virtual std::string nodeMessage(const std::string& masterPort, const std::string& nodeType) = 0;
    // The value to send to the node for the master's text value.
    virtual boost::any translateValue(const std::string& masterPort, const std::string& nodeType,
                                      const std::string& parameterName, const std::string& value) = 0;
};

#endif
