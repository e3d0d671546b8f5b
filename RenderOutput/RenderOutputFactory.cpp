#include "RenderOutput/RenderOutputFactory.h"

#include "GpuNodes/NodePortTexture.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodePortImg.h"
#include "IpGraph/NodePortOutValue.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/TextureRenderOutput.h"
#include "RenderOutput/ValueRenderOutputs.h"

namespace
{
template <class T>
T* valuePort(NodePortOut* port)
{
    NodePortOutValue<T>* typed = dynamic_cast<NodePortOutValue<T>*>(port);
    return typed ? &typed->getData() : nullptr;
}
} // namespace

RenderOutput* RenderOutputFactory::create(NodePortOut* port) const
{
    if (!port)
        return nullptr;
    const DataType type = port->getDataType();
    const ElementIdHashedString nodeId = port->owner ? port->owner->getId() : ElementIdHashedString();
    const std::string portName = port->name();
    const MetaDataMap& metaData = *port->getMetaData();

    switch (type.dataType())
    {
        case DataType::Image:
            if (NodePortOutImg* image = dynamic_cast<NodePortOutImg*>(port))
                return new ImageRenderOutput(nodeId, portName, image->getImg(), metaData);
            return nullptr;
        case DataType::Texture:
            if (NodePortOutTexture* texture = dynamic_cast<NodePortOutTexture*>(port))
                return new TextureRenderOutput(nodeId, portName, texture->getTexture(), metaData);
            return nullptr;
        case DataType::Value:
            break;
        default:
            return nullptr;
    }

    switch (type.valueDataType())
    {
        case DataType::Boolean:
            if (bool* value = valuePort<bool>(port))
                return new BooleanRenderOutput(nodeId, portName, *value, metaData);
            break;
        case DataType::Double:
            if (double* value = valuePort<double>(port))
                return new DoubleRenderOutput(nodeId, portName, *value, metaData);
            break;
        case DataType::DoubleVector:
            if (std::vector<double>* value = valuePort<std::vector<double>>(port))
                return new DoubleVecRenderOutput(nodeId, portName, *value, metaData);
            break;
        case DataType::DoublePairVector:
            if (std::vector<std::pair<double, double>>* value = valuePort<std::vector<std::pair<double, double>>>(port))
                return new DoublePairVecRenderOutput(nodeId, portName, *value, metaData);
            break;
        case DataType::DataTable:
            if (VariantValueTableData* value = valuePort<VariantValueTableData>(port))
                return new DataTableRenderOutput(nodeId, portName, *value, metaData);
            break;
        default:
            break;
    }
    return nullptr;
}
