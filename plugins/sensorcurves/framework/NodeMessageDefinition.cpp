/*
 * Keeps a message's default as text, whatever type it was given in, and turns it back into a value
 * on request. The constructors convert to text; the getDefault overloads check the declared type
 * and then parse.
 */
#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

#include "plugins/sensorcurves/util/CurveText.h"

// Needed by the descriptor's map, whose operator[] creates an empty definition before the real one
// is assigned.
NodeMessageDefinition::NodeMessageDefinition() : type(NodePluginInterface::ParamCustom) {}

NodeMessageDefinition::NodeMessageDefinition(const std::string& name_, NodePluginInterface::NodeParamType type_,
                                             const std::string& defaultValue_)
    : name(name_), type(type_), defaultValue(defaultValue_)
{
}

// A null pointer becomes the empty text, because building a std::string from null is undefined.
NodeMessageDefinition::NodeMessageDefinition(const std::string& name_, NodePluginInterface::NodeParamType type_,
                                             const char* defaultValue_)
    : name(name_), type(type_), defaultValue(defaultValue_ ? defaultValue_ : "")
{
}

NodeMessageDefinition::NodeMessageDefinition(const std::string& name_, NodePluginInterface::NodeParamType type_,
                                             int defaultValue_)
    : name(name_), type(type_), defaultValue(CurveText::decimal(defaultValue_))
{
}

// Six decimals are kept, so 0.5 is stored as 0.500000 and 0.0000001 reads back as 0.
NodeMessageDefinition::NodeMessageDefinition(const std::string& name_, NodePluginInterface::NodeParamType type_,
                                             double defaultValue_)
    : name(name_), type(type_), defaultValue(CurveText::fixed6(defaultValue_))
{
}

// The declared type decides which reader works, not the constructor used: an int 5 declared as
// ParamDouble is stored as 5 and is refused here, but the double reader accepts it.
ErrorValue NodeMessageDefinition::getDefault(int& value) const
{
    if (type != NodePluginInterface::ParamInt)
        return ErrorValue("Message type declared as INT, but used as '%s'", NodePluginInterface::typeAsText(type));
    value = CurveText::parseInt(defaultValue.c_str());
    return ErrorValue();
}

ErrorValue NodeMessageDefinition::getDefault(double& value) const
{
    if (type != NodePluginInterface::ParamDouble)
        return ErrorValue("Message type declared as DOUBLE, but used as '%s'", NodePluginInterface::typeAsText(type));
    value = CurveText::parseDouble(defaultValue.c_str());
    return ErrorValue();
}

ErrorValue NodeMessageDefinition::getDefault(std::string& value) const
{
    // The string reader reports a mismatch with the text of the int reader.
    if (type != NodePluginInterface::ParamString)
        return ErrorValue("Message type declared as INT, but used as '%s'", NodePluginInterface::typeAsText(type));
    value = defaultValue;
    return ErrorValue();
}
