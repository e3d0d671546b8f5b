#include "RenderOutput/RenderOutput.h"

RenderOutput::RenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                           const DataType& dataType, const MetaDataMap& metaData)
    : m_nodeId(nodeId), m_outPortName(outPortName), m_dataType(dataType), m_metaData(metaData)
{
}

RenderOutput::~RenderOutput() {}
