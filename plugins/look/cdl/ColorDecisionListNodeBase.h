#ifndef PLUGINS_LOOK_CDL_COLORDECISIONLISTNODEBASE_H
#define PLUGINS_LOOK_CDL_COLORDECISIONLISTNODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "lut/ZRlut.h"
#include "plugins/look/frame/ColorDecisionListCore.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MetaDataMap;
class MetaDatum;
namespace Kivo
{
struct KivoFileHeaderV3;
}

// The state of the node type "ColorDecisionList": slope, offset and power per channel, from the
// node's messages or from the camera header, turned into three 65536-entry 16-bit tables; the
// luma-weighted saturation step; the code offset subtracted before the tables.
class ColorDecisionListNodeBase
{
public:
    enum SourceMode
    {
        SourceNode = 0,
        SourceHeader = 1
    };

    typedef ColorDecisionListCore::Triplet Triplet;

    explicit ColorDecisionListNodeBase(const ElementIdHashedString& id);
    virtual ~ColorDecisionListNodeBase();

    virtual ErrorValue executeAction(const std::pair<std::string, boost::any>& action);
    // Fills the three tables from slope, offset and power.
    virtual void computeCDLLut();
    // The saturation step on one pixel normalised to 0..1, in place.
    virtual void applySaturation(double& r, double& g, double& b);

    // Never throws: failures are replies.
    Node::MsgReply receiveMsg(const Node::Message& msg);
    void saveModeState(SourceMode mode);
    // Restores and forgets the values saved for the mode; a mode without saved values keeps the
    // values in effect. True when values were restored.
    bool restoreModeState(SourceMode mode);
    void loadCDLFile();
    // The switch after an effective "sourceMode" message: into "Header" when the metadata holds
    // "KivoFileHeaderV3" (the node values are saved first), back to "Node" with the saved values;
    // the values in effect are then reported. Clears m_sourceModeChanged; throws ErrorValue.
    void switchSourceMode(const MetaDataMap& metadata, const std::function<void(const MetaDatum&)>& setHeaderValues,
                          const std::function<void()>& sendSettings);
    // Slope, offset and power from the colour decision list of a camera header.
    void takeHeaderValues(const Kivo::KivoFileHeaderV3& header);
    // The nine values in effect as texts, in the order of their report.
    std::vector<std::pair<std::string, std::string>> settingsTexts() const;

    SourceMode m_sourceMode;
    bool m_sourceModeChanged;
    std::map<SourceMode, Triplet> m_savedSlope;
    std::map<SourceMode, Triplet> m_savedOffset;
    std::map<SourceMode, Triplet> m_savedPower;
    double m_slope[3];
    double m_offset[3];
    double m_power[3];
    double m_saturationWeight[3];
    double m_saturationParameter;
    ZRlut<unsigned short> m_cdlLut;
    bool m_lutDirty;
    bool m_applySaturation;
    std::string m_cdlFile;
    bool m_cdlFileLoadPending;
    int m_globalOffset[3];
    ElementIdHashedString m_id;

private:
    ColorDecisionListCore::State<SourceMode> state();

    ColorDecisionListNodeBase(const ColorDecisionListNodeBase&) = delete;
    ColorDecisionListNodeBase& operator=(const ColorDecisionListNodeBase&) = delete;
};

#endif
