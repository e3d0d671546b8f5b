#ifndef RENDEROUTPUT_VALUERENDEROUTPUTS_H
#define RENDEROUTPUT_VALUERENDEROUTPUTS_H

#include <utility>
#include <vector>

#include "IpGraph/VariantValueTableData.h"
#include "RenderOutput/RenderOutput.h"

// Value results: copies of the port's value, independent of later frames.

class BooleanRenderOutput : public RenderOutput
{
public:
    BooleanRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName, bool value,
                        const MetaDataMap& metaData);
    ~BooleanRenderOutput() override;
    bool getBoolean() const { return m_value; }

private:
    bool m_value;
};

class DoubleRenderOutput : public RenderOutput
{
public:
    DoubleRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName, double value,
                       const MetaDataMap& metaData);
    ~DoubleRenderOutput() override;
    double getDouble() const { return m_value; }

private:
    double m_value;
};

class DoubleVecRenderOutput : public RenderOutput
{
public:
    DoubleVecRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                          const std::vector<double>& value, const MetaDataMap& metaData);
    ~DoubleVecRenderOutput() override;
    std::vector<double> getDoubleVec() const { return m_value; }

private:
    std::vector<double> m_value;
};

class DoublePairVecRenderOutput : public RenderOutput
{
public:
    DoublePairVecRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                              const std::vector<std::pair<double, double>>& value, const MetaDataMap& metaData);
    ~DoublePairVecRenderOutput() override;
    std::vector<std::pair<double, double>> getDoublePairVec() const { return m_value; }

private:
    std::vector<std::pair<double, double>> m_value;
};

class DataTableRenderOutput : public RenderOutput
{
public:
    DataTableRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                          const VariantValueTableData& value, const MetaDataMap& metaData);
    ~DataTableRenderOutput() override;
    VariantValueTableData getDataTable() const { return m_value; }

private:
    VariantValueTableData m_value;
};

#endif
