#ifndef PLUGINS_SENSORCURVES_NODEBASES_VEXILNODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_VEXILNODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/VexilGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/Vexil.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "Vexil" share: the first-generation encoding parameters, the
// type's messages, the preset choice ("Norva", "R48"/"R52", "free") and the table.
class VexilNodeBase
{
public:
    explicit VexilNodeBase(const ElementIdHashedString& id);
    virtual ~VexilNodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Throws ErrorValue ("invalid preset %s").
    void generateLut();

    VexilGenerator m_generator;
    NorvaColorCoreV1::Vexil::Param m_param;
    double m_asa;
    std::string m_preset;
    int m_maxValue;
    bool m_lutChanged;
    ElementIdHashedString m_id;
};

#endif
