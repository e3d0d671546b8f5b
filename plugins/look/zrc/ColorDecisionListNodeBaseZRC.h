#ifndef PLUGINS_LOOK_ZRC_COLORDECISIONLISTNODEBASEZRC_H
#define PLUGINS_LOOK_ZRC_COLORDECISIONLISTNODEBASEZRC_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "lut/ZRlut.h"
#include "plugins/look/frame/ColorDecisionListCore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class MetaDataMap;
class MetaDatum;
namespace Kivo
{
struct KivoFileHeaderV3;
}

// The state of the node type "ColorDecisionListZRC": slope, offset and power triplets from the
// node's messages or from the camera header, turned into a three-channel 16-bit table with the
// ranges limited and the power inverted; the luma-weighted saturation step; the code offsets
// subtracted before the table.
class ColorDecisionListNodeBaseZRC
{
public:
    enum SourceMode : int32_t
    {
        SourceNode = 0,
        SourceHeader = 1
    };

    typedef ColorDecisionListCore::Triplet Triplet;

    explicit ColorDecisionListNodeBaseZRC(const ElementIdHashedString& id);
    virtual ~ColorDecisionListNodeBaseZRC();

    virtual ErrorValue executeAction(const std::pair<std::string, boost::any>& action);
    virtual void computeCDLLut();
    virtual void applySaturation(double& red, double& green, double& blue);

    // Never throws: failures are replies.
    Node::MsgReply receiveMsg(const Node::Message& msg);
    void saveModeState(SourceMode mode);
    // Restores and forgets the triplets saved for the mode; without saved triplets the values in
    // effect stay. True when values were restored.
    bool restoreModeState(SourceMode mode);
    void loadCDLFile();

    // The switch after an effective "sourceMode" message (the node's own steps as hooks); clears
    // sourceModeChanged when done, throws ErrorValue otherwise.
    void switchSourceMode(const MetaDataMap& metadata, const std::function<void(const MetaDatum&)>& setHeaderValues,
                          const std::function<void()>& sendSettings);
    // The three triplets of a camera header's colour decision list.
    void takeHeaderValues(const Kivo::KivoFileHeaderV3& header);
    // The settings report: "setRgbSlope", "setRgbOffset", "setRgbPower" with the stored triplets as
    // text, sent with message policy 1; errors are logged by `node` and thrown.
    void reportSettings(Node& node);

    SourceMode sourceMode;
    bool sourceModeChanged;
    std::map<SourceMode, Triplet> savedSlopes;
    std::map<SourceMode, Triplet> savedOffsets;
    std::map<SourceMode, Triplet> savedPowers;
    double slope[3];
    double offset[3];
    double power[3];
    double redSaturationWeight;
    double greenSaturationWeight;
    double blueSaturationWeight;
    double saturationParameter;
    ZRlut<unsigned short> cdlLut;
    int32_t lutSize;
    uint32_t lutRange;
    bool lutDirty;
    bool saturationEnabled;
    std::string cdlFile;
    bool cdlFilePending;
    int32_t globalOffset[3];
    bool limitRanges;
    bool invertPower;
    ElementIdHashedString nodeId;

private:
    ColorDecisionListCore::State<SourceMode> state();

    ColorDecisionListNodeBaseZRC(const ColorDecisionListNodeBaseZRC&) = delete;
    ColorDecisionListNodeBaseZRC& operator=(const ColorDecisionListNodeBaseZRC&) = delete;
};

#endif
