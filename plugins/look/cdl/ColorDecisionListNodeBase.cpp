#include "plugins/look/cdl/ColorDecisionListNodeBase.h"

#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/messages/ColorDecisionListNodeMessages.h"

namespace ColorDecisionListMsg = ColorDecisionListNodeMessages;
namespace core = ColorDecisionListCore;

namespace
{
const unsigned long kLutLength = 65536;
// The fixed table of the type: no limits, the power as given.
const core::TableShape kTable = {static_cast<long>(kLutLength), static_cast<uint32_t>(kLutLength), false, false};
const core::SharedMessages kShared = {ColorDecisionListMsg::msgSetSourceMode, ColorDecisionListMsg::msgApplySaturation,
                                      ColorDecisionListMsg::msgSetGlobalOffset, ColorDecisionListMsg::msgLoadCdlFile};
} // namespace

ColorDecisionListNodeBase::ColorDecisionListNodeBase(const ElementIdHashedString& id)
    : m_sourceMode(SourceNode),
      m_sourceModeChanged(false), m_slope{1.0, 1.0, 1.0}, m_offset{0.0, 0.0, 0.0}, m_power{1.0, 1.0, 1.0},
      m_saturationWeight{0.2126, 0.7152, 0.0722}, m_saturationParameter(1.0), m_cdlLut(), m_lutDirty(true),
      m_applySaturation(false), m_cdlFile(), m_cdlFileLoadPending(false), m_globalOffset{0, 0, 0}, m_id(id)
{
    m_cdlLut.adjust(3, kLutLength);
}

ColorDecisionListNodeBase::~ColorDecisionListNodeBase() {}

core::State<ColorDecisionListNodeBase::SourceMode> ColorDecisionListNodeBase::state()
{
    return {m_sourceMode,   m_sourceModeChanged,
            m_savedSlope,   m_savedOffset,
            m_savedPower,   m_slope,
            m_offset,       m_power,
            m_lutDirty,     m_applySaturation,
            m_cdlFile,      m_cdlFileLoadPending,
            m_globalOffset, m_id};
}

Node::MsgReply ColorDecisionListNodeBase::receiveMsg(const Node::Message& msg)
{
    return core::receiveMsg(state(), msg, kShared,
                            {{ColorDecisionListMsg::msgSetRedSlope, &m_slope[0]},
                             {ColorDecisionListMsg::msgSetGreenSlope, &m_slope[1]},
                             {ColorDecisionListMsg::msgSetBlueSlope, &m_slope[2]},
                             {ColorDecisionListMsg::msgSetRedOffset, &m_offset[0]},
                             {ColorDecisionListMsg::msgSetGreenOffset, &m_offset[1]},
                             {ColorDecisionListMsg::msgSetBlueOffset, &m_offset[2]},
                             {ColorDecisionListMsg::msgSetRedPower, &m_power[0]},
                             {ColorDecisionListMsg::msgSetGreenPower, &m_power[1]},
                             {ColorDecisionListMsg::msgSetBluePower, &m_power[2]},
                             {ColorDecisionListMsg::msgSetRedSaturation, &m_saturationWeight[0]},
                             {ColorDecisionListMsg::msgSetGreenSaturation, &m_saturationWeight[1]},
                             {ColorDecisionListMsg::msgSetBlueSaturation, &m_saturationWeight[2]},
                             {ColorDecisionListMsg::msgSetSaturationParameter, &m_saturationParameter}},
                            {});
}

ErrorValue ColorDecisionListNodeBase::executeAction(const std::pair<std::string, boost::any>& action)
{
    return core::executeAction(action, m_cdlFileLoadPending, m_id);
}

void ColorDecisionListNodeBase::computeCDLLut()
{
    core::computeTables(m_cdlLut, kTable, m_slope, m_offset, m_power, m_id);
}

void ColorDecisionListNodeBase::applySaturation(double& r, double& g, double& b)
{
    core::saturate(r, g, b, m_saturationWeight, m_saturationParameter);
}

void ColorDecisionListNodeBase::saveModeState(SourceMode mode)
{
    core::saveModeState(state(), mode);
}

bool ColorDecisionListNodeBase::restoreModeState(SourceMode mode)
{
    return core::restoreModeState(state(), mode);
}

void ColorDecisionListNodeBase::loadCDLFile()
{
    core::loadCDLFile();
}

void ColorDecisionListNodeBase::switchSourceMode(const MetaDataMap& metadata,
                                                 const std::function<void(const MetaDatum&)>& setHeaderValues,
                                                 const std::function<void()>& sendSettings)
{
    core::switchSourceMode(state(), metadata, setHeaderValues, sendSettings);
}

std::vector<std::pair<std::string, std::string>> ColorDecisionListNodeBase::settingsTexts() const
{
    const NodeMessageDefinition* const names[] = {
        &ColorDecisionListMsg::msgSetRedSlope,    &ColorDecisionListMsg::msgSetGreenSlope,
        &ColorDecisionListMsg::msgSetBlueSlope,   &ColorDecisionListMsg::msgSetRedOffset,
        &ColorDecisionListMsg::msgSetGreenOffset, &ColorDecisionListMsg::msgSetBlueOffset,
        &ColorDecisionListMsg::msgSetRedPower,    &ColorDecisionListMsg::msgSetGreenPower,
        &ColorDecisionListMsg::msgSetBluePower};
    const double values[] = {m_slope[0],  m_slope[1], m_slope[2], m_offset[0], m_offset[1],
                             m_offset[2], m_power[0], m_power[1], m_power[2]};
    std::vector<std::pair<std::string, std::string>> texts;
    for (size_t i = 0; i < 9; ++i)
        texts.emplace_back(names[i]->name, LookSettingsReport::format(values[i]));
    return texts;
}

void ColorDecisionListNodeBase::takeHeaderValues(const Kivo::KivoFileHeaderV3& header)
{
    core::takeHeaderValues(header, m_slope, m_offset, m_power);
}
