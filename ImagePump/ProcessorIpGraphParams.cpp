// Parameter texts to typed values, and the defaults every new node starts with.

#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImagePump/CLocaleNumbers.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/ProcessorIpGraph.h"

// Converts parameter texts into the typed values that nodes receive as messages, and fills a new
// node with its type's defaults. convertParamValue has three outcomes: true with a value, false
// with an error set, and false with no error for a type code it does not handle. Callers have to
// test the error to tell the last two apart, as insertDefaultNodeParameterValues does before it
// throws.
bool ProcessorIpGraph::convertParamValue(int typeCode, const std::string& text, boost::any& value, ErrorValue& error)
{
    value = boost::any();
    switch (typeCode)
    {
        case NodePluginInterface::ParamInt:
            value = CLocaleNumbers::toInt(text.c_str());
            return true;
        case NodePluginInterface::ParamDouble:
            value = CLocaleNumbers::toDouble(text.c_str());
            return true;
        case NodePluginInterface::ParamBool:
            value = text == "true";
            return true;
        case NodePluginInterface::ParamString:
            value = text;
            return true;
        case NodePluginInterface::ParamLumalu:
        {
            ImageLuMaLu lumalu;
            if (lumaluFactory)
                error = lumaluFactory->getLuMaLu(text, lumalu);
            // The error must come in clear: without a factory nothing resets it, and an error left
            // from earlier would be taken for a failed lookup here.
            if (error.isError())
                return false;
            value = lumalu;
            return true;
        }
        default:
            return false;
    }
}

void ProcessorIpGraph::insertDefaultNodeParameterValues(ElementIdHashedString id)
{
    NodeProperty* entry = findEntry(id);
    if (!entry)
        return;
    const NodeTypeInfo info = nodeFactory->getNodeInfo(id.type());
    for (const NodeTypeInfo::Param& p : info.params)
    {
        Param record;
        record.name = p.name;
        record.type = NodePluginInterface::typeAsText(p.type);
        // Each declared parameter gets a record, with an empty text when it has no default. Only
        // those with a default also put a message in the store, so a node is not sent a value
        // nobody chose.
        record.value = p.defaultValue ? p.defaultValue : "";
        entry->params.push_back(record);
        if (!p.defaultValue)
            continue;
        boost::any value;
        ErrorValue error;
        if (convertParamValue(p.type, p.defaultValue, value, error))
            parameterStore->add(id, Message(p.name, value));
        else if (error.isError())
            throw error;
    }
}
