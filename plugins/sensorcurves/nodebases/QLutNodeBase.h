#ifndef PLUGINS_SENSORCURVES_NODEBASES_QLUTNODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_QLUTNODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/QLutGenerator.h"

#include <string>
#include <utility>
#include <vector>

// What the CPU and GPU nodes of "QLut16to12" and "QLut12to16" share: the quantisation settings
// as texts, their parsing and the table of the node's direction.
class QLutNodeBase
{
public:
    QLutNodeBase(const ElementIdHashedString& id, bool is16to12);
    virtual ~QLutNodeBase();

    // Comma-separated integers 0..65535 (empty tokens skipped, "dump" sets the flag); throws
    // ErrorValue "invalid Q-Lut parameter string '%s' ('%s' is not an integer)" or "... out of
    // bounds)".
    static std::vector<int> translate(const std::string& text, bool& dump);
    // As translate, but a level of 0 (a segment step of nothing) is out of bounds too.
    static std::vector<int> translateLevels(const std::string& text, bool& dump);

    // Type 0 handled (dirty when a text changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);

    // Parses both texts and builds the table; throws ErrorValue. Dump tells whether either text
    // asked for the table file.
    void generateLut(bool& dump);
    // "/tmp/" + points text + "-16to12" or "-12to16" + ".lut".
    std::string dumpFileName() const;
    // Writes the table to dumpFileName(), created anew without following a link standing there;
    // false when it could not be written.
    bool dumpLut();

    QLutGenerator m_generator;
    std::string m_quantizationPoints;
    std::string m_quantizationLevels;
    bool m_lutChanged;
    bool m_is16to12;
    ElementIdHashedString m_id;
};

#endif
