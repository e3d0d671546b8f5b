#ifndef PLUGINS_SENSORCURVES_NODEBASES_TONEMAPCURVEV3NODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_TONEMAPCURVEV3NODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "lut/ZRlut.h"
#include "plugins/sensorcurves/generators/ToneMapCurveV3Generator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "ToneMapCurveV3" share: the parameters, the tone-map choice
// ("Camera", "VQC" or a look LUT in "Look"), the resampling of look LUTs and the table. Unlike the
// other curve bases it regenerates the table at once when a message changed a parameter and
// publishes the display curve through the node's displayLut.
class ToneMapCurveV3NodeBase
{
public:
    explicit ToneMapCurveV3NodeBase(const ElementIdHashedString& id);
    virtual ~ToneMapCurveV3NodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Publishes the 12-bit display curve (valid) or an empty table (a failed build); throws
    // ErrorValue. Implemented by the nodes.
    virtual void displayLut(bool valid) = 0;

    // Throws ErrorValue.
    void generateLut();
    // Code 1 "insufficient data to generate lut" in "Look" mode without file and data; otherwise
    // generateLut's error or no error.
    ErrorValue tryGenerateLut();
    // Brings an outdated table up to date before the node runs. A look table file that cannot be
    // read is thrown as it is, naming the file, so that the frame's error starts with it; other
    // failures are left to the node's refresh.
    void requireReadableLookTable();
    // Resamples the look LUT data to 4096 entries of 12-bit codes; throws ErrorValue.
    void interpolateLut();
    // Writes one table per exposure index 50, 55, ..., 3200 to prefix + "ToneMapCurveV3_%04d_asa.lut".
    static ErrorValue tableLuts(const std::string& prefix);

    ToneMapCurveV3Generator m_generator;
    std::string m_preset;
    NorvaColorCore::Vexil::Param m_param;
    double m_knee;
    double m_shoulder;
    int m_asa;
    std::string m_toneMapping;
    std::string m_lookLutFile;
    ZRlut<unsigned short> m_lookLutData;
    ZRlut<unsigned short> m_interpolatedLookLut;
    int m_maxValue;
    bool m_lutChanged;
    bool m_lutToUpload;
    bool m_lutToDisplay;
    // The last generation failed on reading the look table file.
    bool m_lookTableUnreadable;
    ElementIdHashedString m_id;
    ZRlut<unsigned short> m_builtInLut;

private:
    // Takes a "lookLutData" value; true when the data changed.
    bool takeLookLutData(const boost::any& value);
};

#endif
