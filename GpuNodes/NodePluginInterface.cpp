/*
 * Supplies the neutral answers for the optional plug-in operations, so a plug-in overrides only
 * those it supports, and turns parameter type numbers into text.
 */
#include "GpuNodes/NodePluginInterface.h"

std::vector<std::string> NodePluginInterface::enumerateValues(const std::string&, const std::string&)
{
    return std::vector<std::string>();
}

boost::any NodePluginInterface::queryAttribute(const std::string&)
{
    // An empty any tells the caller that the attribute has no value here.
    return boost::any();
}

ErrorValue NodePluginInterface::setAttribute(const std::string&, boost::any)
{
    // Name and value are ignored, and the result is the error-free ErrorValue.
    return ErrorValue();
}

std::vector<std::string> NodePluginInterface::getCategories(const std::string&) const
{
    return std::vector<std::string>();
}

bool NodePluginInterface::canBeDisabled(const std::string&) const
{
    return false;
}

const char* NodePluginInterface::typeAsText(int type)
{
    // Takes an int because NodeMessageMapping stores the type as one; numbers outside the enum end
    // in "unknown".
    switch (type)
    {
        case ParamInt:
            return "int";
        case ParamDouble:
            return "double";
        case ParamBool:
            return "bool";
        case ParamString:
            return "string";
        case ParamLumalu:
            return "lumalu";
        case ParamLut16Int:
            return "lut16int";
        case ParamCustom:
            return "custom";
        default:
            return "unknown";
    }
}
