#ifndef RENDEROUTPUT_RENDEROUTPUT_H
#define RENDEROUTPUT_RENDEROUTPUT_H

#include <string>

#include "IpGraph/DataType.h"
#include "foundation/ElementId.h"

class MetaDataMap;

// The typed result of one out port after a graph pass. It refers to the port's own metadata, so it
// is only valid during the signal call that delivers it.
class RenderOutput
{
public:
    RenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName, const DataType& dataType,
                 const MetaDataMap& metaData);
    virtual ~RenderOutput();

    ElementIdHashedString nodeId() const { return m_nodeId; }
    std::string outPortName() const { return m_outPortName; }
    DataType dataType() const { return m_dataType; }
    const MetaDataMap& metaData() const { return m_metaData; }

private:
    RenderOutput(const RenderOutput&) = delete;
    RenderOutput& operator=(const RenderOutput&) = delete;

    ElementIdHashedString m_nodeId;
    std::string m_outPortName;
    DataType m_dataType;
    const MetaDataMap& m_metaData;
};

#endif
