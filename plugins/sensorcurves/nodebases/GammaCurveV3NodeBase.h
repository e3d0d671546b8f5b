#ifndef PLUGINS_SENSORCURVES_NODEBASES_GAMMACURVEV3NODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_GAMMACURVEV3NODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/GammaCurveV3Generator.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "GammaCurveV3" share: colour space or free power and offset, the
// type's messages and the table.
class GammaCurveV3NodeBase
{
public:
    explicit GammaCurveV3NodeBase(const ElementIdHashedString& id);
    virtual ~GammaCurveV3NodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Throws ErrorValue ("invalid colour space %s" for an unknown colour space).
    void generateLut();
    // Writes the tables of "ITU709" and "P3" to prefix + "GammaCurveV3_<name>.lut".
    static ErrorValue tableLuts(const std::string& prefix);

    GammaCurveV3Generator m_generator;
    std::string m_colorSpace;
    int m_maxValue;
    double m_power;
    double m_offset;
    bool m_lutChanged;
    ElementIdHashedString m_id;
};

#endif
