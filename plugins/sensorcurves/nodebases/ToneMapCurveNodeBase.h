#ifndef PLUGINS_SENSORCURVES_NODEBASES_TONEMAPCURVENODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_TONEMAPCURVENODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/ToneMapCurveGenerator.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "ToneMapCurve" share: gamma, knee and roll, the preset choice and
// the table.
class ToneMapCurveNodeBase
{
public:
    explicit ToneMapCurveNodeBase(const ElementIdHashedString& id);
    virtual ~ToneMapCurveNodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Throws ErrorValue ("invalid preset %s").
    void generateLut();

    ToneMapCurveGenerator m_generator;
    std::string m_preset;
    double m_gamma;
    double m_knee;
    double m_roll;
    int m_maxValue;
    bool m_lutChanged;
    ElementIdHashedString m_id;
};

#endif
