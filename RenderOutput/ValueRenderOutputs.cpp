#include "RenderOutput/ValueRenderOutputs.h"

BooleanRenderOutput::BooleanRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                                         bool value, const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Value, DataType::Boolean), metaData), m_value(value)
{
}

BooleanRenderOutput::~BooleanRenderOutput() {}

DoubleRenderOutput::DoubleRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                                       double value, const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Value, DataType::Double), metaData), m_value(value)
{
}

DoubleRenderOutput::~DoubleRenderOutput() {}

DoubleVecRenderOutput::DoubleVecRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                                             const std::vector<double>& value, const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Value, DataType::DoubleVector), metaData), m_value(value)
{
}

DoubleVecRenderOutput::~DoubleVecRenderOutput() {}

DoublePairVecRenderOutput::DoublePairVecRenderOutput(const ElementIdHashedString& nodeId,
                                                     const std::string& outPortName,
                                                     const std::vector<std::pair<double, double>>& value,
                                                     const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Value, DataType::DoublePairVector), metaData), m_value(value)
{
}

DoublePairVecRenderOutput::~DoublePairVecRenderOutput() {}

DataTableRenderOutput::DataTableRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                                             const VariantValueTableData& value, const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Value, DataType::DataTable), metaData), m_value(value)
{
}

DataTableRenderOutput::~DataTableRenderOutput() {}
