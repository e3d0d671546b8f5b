#ifndef PLUGINS_SENSORCURVES_NODEBASES_VEXILV3NODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_VEXILV3NODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/Vexilv3Generator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "Vexilv3" share: the curve parameters, the type's messages, the
// preset choice and the table. A changing message only marks the table outdated; the owning node
// calls generateLut before it processes while m_lutChanged is set and clears the flag afterwards.
class Vexilv3NodeBase
{
public:
    explicit Vexilv3NodeBase(const ElementIdHashedString& id);
    virtual ~Vexilv3NodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Has the generator build the table for the current preset; throws ErrorValue.
    void generateLut();
    // Writes one table per exposure index 50, 55, ..., 3200 to prefix + "Vexilv3_%04d_asa.lut".
    static ErrorValue tableLuts(const std::string& prefix);

    Vexilv3Generator m_generator;
    NorvaColorCore::Vexil::Param m_param;
    double m_asa;
    std::string m_preset;
    int m_maxValue;
    bool m_lutChanged;
    ElementIdHashedString m_id;
};

#endif
