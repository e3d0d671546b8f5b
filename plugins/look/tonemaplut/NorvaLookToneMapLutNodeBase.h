#ifndef PLUGINS_LOOK_TONEMAPLUT_NORVALOOKTONEMAPLUTNODEBASE_H
#define PLUGINS_LOOK_TONEMAPLUT_NORVALOOKTONEMAPLUTNODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "lut/ZRlut.h"
#include "plugins/sensorcurves/generators/ToneMapCurveV3Generator.h"

#include <string>

// The state of the node type "NorvaLookToneMapLut": the camera's default tone curve for an
// exposure index, or a tone-map table read from a LUT file and brought to 65536 16-bit entries.
class NorvaLookToneMapLutNodeBase
{
public:
    explicit NorvaLookToneMapLutNodeBase(const ElementIdHashedString& id);
    virtual ~NorvaLookToneMapLutNodeBase();

    // "mode", "Asa" and "LutFile"; type 1 for other names. Never throws.
    virtual Node::MsgReply receiveMsg(const Node::Message& msg);

    // Builds the table from the current parameters; throws ErrorValue.
    void generateLut();
    // Throws ErrorValue "no lut" until a build succeeded.
    ZRlut<unsigned short>* getCurrentLut();
    // Sends a copy of the current table to the host as "lutForDisplay"; throws ErrorValue.
    void sendLutForDisplay(Node& node);

    std::string m_mode;
    ToneMapCurveV3Generator m_generator;
    int m_asa;
    std::string m_lutFile;
    ZRlut<unsigned short> m_fileLut;
    ZRlut<unsigned short> m_workLut;
    bool m_lutChanged;
    ZRlut<unsigned short>* m_currentLut;
    ElementIdHashedString m_id;

private:
    NorvaLookToneMapLutNodeBase(const NorvaLookToneMapLutNodeBase&) = delete;
    NorvaLookToneMapLutNodeBase& operator=(const NorvaLookToneMapLutNodeBase&) = delete;
};

#endif
