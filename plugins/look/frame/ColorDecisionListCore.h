#ifndef PLUGINS_LOOK_FRAME_COLORDECISIONLISTCORE_H
#define PLUGINS_LOOK_FRAME_COLORDECISIONLISTCORE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "lut/ZRlut.h"
#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

#include <cxxabi.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>


// The logic of the two colour-decision-list bases ("ColorDecisionList" with one message per channel,
// "ColorDecisionListZRC" with triplet texts and limited ranges), which keep their state under their
// own member names; each hands this body a view of its members.
namespace ColorDecisionListCore
{
// A default-made triplet is all zeros.
struct Triplet
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

// The messages both types answer alike, from the type's own definitions.
struct SharedMessages
{
    const NodeMessageDefinition& sourceMode;
    const NodeMessageDefinition& applySaturation;
    const NodeMessageDefinition& globalOffset;
    const NodeMessageDefinition& cdlFile;
};

// A message that stores one double (`field`) or, as text, three (`field` to `field` + 2).
struct DoubleMessage
{
    const NodeMessageDefinition& definition;
    double* field;
};

// How a type builds its tables: entries per channel, code values, and the ZRC limits.
struct TableShape
{
    long size;
    uint32_t range;
    bool limitRanges;
    bool invertPower;
};

// The members of a base, under whatever names it gives them.
template <class Mode>
struct State
{
    Mode& sourceMode;
    bool& sourceModeChanged;
    std::map<Mode, Triplet>& savedSlope;
    std::map<Mode, Triplet>& savedOffset;
    std::map<Mode, Triplet>& savedPower;
    double* slope;
    double* offset;
    double* power;
    bool& lutDirty;
    bool& applySaturation;
    std::string& cdlFile;
    bool& cdlFilePending;
    int32_t* globalOffset;
    const ElementIdHashedString& id;
};

// Message handling before the guard: true when the name is a shared, double or triplet message.
bool knows(const std::string& name, const SharedMessages& shared, std::initializer_list<DoubleMessage> doubles,
           std::initializer_list<DoubleMessage> triplets);
// The "sourceMode" text as mode 0 ("Node") or 1 ("Header"); throws ErrorValue for any other text.
int sourceModeOf(const boost::any& value);
// The other messages, true when the stored values changed (the tables are then outdated): a double
// that is less or greater (a value that is not a number never is), a triplet text with one such
// number, a changed flag, global offset (one value for the three) or file name (load pending).
bool storeValue(const Node::Message& msg, const SharedMessages& shared, std::initializer_list<DoubleMessage> doubles,
                std::initializer_list<DoubleMessage> triplets, bool& applySaturation, int32_t globalOffset[3],
                std::string& cdlFile, bool& cdlFilePending);

// Fills the three tables from slope, offset and power; a value that is not finite (from a header)
// is replaced by its neutral value with a warning.
void computeTables(ZRlut<unsigned short>& lut, const TableShape& shape, const double slope[3], const double offset[3],
                   const double power[3], const ElementIdHashedString& id);
// The luma-weighted saturation step on one pixel normalised to 0..1, in place, limited to 0..1.
void saturate(double& red, double& green, double& blue, const double weights[3], double saturation);
// Slope, offset and power from the colour decision list of a camera header.
void takeHeaderValues(const Kivo::KivoFileHeaderV3& header, double slope[3], double offset[3], double power[3]);
// The camera header held by the datum into slope, offset and power; nothing without one. A failure
// is logged by the node ("setHEaderValues failed: %s") and thrown with "Processing failed in node %s".
void setHeaderValues(const Node& node, const MetaDatum& datum, const ElementIdHashedString& id, double slope[3],
                     double offset[3], double power[3]);
// After a reply that changed the node: the pending source-mode switch (`doSwitch`), then the output
// marked dirty. A failed switch becomes the reply (type 2, "<node id>: <error>"); the mode stays
// stored and the switch pending.
Node::MsgReply afterChange(Node& node, const Node::MsgReply& reply, bool switchPending,
                           const std::function<void()>& doSwitch);
// The placeholder of a CDL file load.
void loadCDLFile();
// The one action, "cdlFileName", sets the load pending; another name is an error value.
ErrorValue executeAction(const std::pair<std::string, boost::any>& action, bool& cdlFilePending,
                         const ElementIdHashedString& id);

// Runs an action's handler: what it throws becomes an error value naming the node and the action,
// except a thread cancellation, which goes on unwinding.
template <class Handler>
ErrorValue guardedAction(const ElementIdHashedString& id, const std::pair<std::string, boost::any>& action,
                         Handler&& handler)
{
    try
    {
        handler();
        return ErrorValue();
    }
    catch (const ErrorValue& e)
    {
        return ErrorValue("%s: cannot execute action: %s", id.asText().c_str(), e.getMsg().c_str());
    }
    catch (const boost::bad_any_cast& e)
    {
        return ErrorValue("%s: invalid data type %s in action '%s' (%s).", id.asText().c_str(),
                          action.second.type().name(), action.first.c_str(), e.what());
    }
    catch (abi::__forced_unwind&)
    {
        throw;
    }
    catch (...)
    {
        return ErrorValue("%s: unknown data type %s in action '%s'.", id.asText().c_str(), action.second.type().name(),
                          action.first.c_str());
    }
}

template <class Mode>
void saveModeState(State<Mode> state, Mode mode)
{
    const double* values[3] = {state.slope, state.offset, state.power};
    std::map<Mode, Triplet>* saved[3] = {&state.savedSlope, &state.savedOffset, &state.savedPower};
    for (int t = 0; t < 3; ++t)
    {
        Triplet& triplet = (*saved[t])[mode];
        triplet.red = values[t][0];
        triplet.green = values[t][1];
        triplet.blue = values[t][2];
    }
}

// Restores and forgets the values saved for the mode. Nothing saved (the header was missing when
// its mode began): the values in effect stay, a zero triplet would replace the user's values.
template <class Mode>
bool restoreModeState(State<Mode> state, Mode mode)
{
    if (state.savedSlope.count(mode) == 0 || state.savedOffset.count(mode) == 0 || state.savedPower.count(mode) == 0)
        return false;
    double* values[3] = {state.slope, state.offset, state.power};
    std::map<Mode, Triplet>* saved[3] = {&state.savedSlope, &state.savedOffset, &state.savedPower};
    for (int t = 0; t < 3; ++t)
    {
        const Triplet& triplet = (*saved[t])[mode];
        values[t][0] = triplet.red;
        values[t][1] = triplet.green;
        values[t][2] = triplet.blue;
    }
    // Used once: a later way back without a new save keeps what was set meanwhile.
    for (int t = 0; t < 3; ++t)
        saved[t]->erase(mode);
    return true;
}

// The switch after an effective "sourceMode" message: into "Header" when the metadata holds the
// camera header (the node values are saved first), back to "Node" with the saved values; the values
// in effect are then reported. Clears sourceModeChanged; throws ErrorValue.
template <class Mode>
void switchSourceMode(State<Mode> state, const MetaDataMap& metadata,
                      const std::function<void(const MetaDatum&)>& setHeaderValues,
                      const std::function<void()>& sendSettings)
{
    if (static_cast<int>(state.sourceMode) == 1)
    {
        if (metadata.count(LookSettingsReport::headerKey) > 0)
        {
            saveModeState(state, static_cast<Mode>(0));
            state.lutDirty = true;
            setHeaderValues(metadata.get(LookSettingsReport::headerKey));
            sendSettings();
        }
    }
    else
    {
        restoreModeState(state, static_cast<Mode>(0));
        state.lutDirty = true;
        sendSettings();
    }
    state.sourceModeChanged = false;
}

// The type's messages: an unknown name is type 1 with its text; failures are the curve replies of
// type 2. A "sourceMode" change only sets sourceModeChanged, every other change the tables outdated.

template <class Mode>
Node::MsgReply receiveMsg(State<Mode> state, const Node::Message& msg, const SharedMessages& shared,
                          std::initializer_list<DoubleMessage> doubles, std::initializer_list<DoubleMessage> triplets)
{
    const std::string& name = msg.first;
    if (!knows(name, shared, doubles, triplets))
    {
        Node::MsgReply reply;
        reply.setType(Node::MsgUnknown, "%s: unknown message type '%s'", state.id.asText().c_str(), name.c_str());
        return reply;
    }
    return CurveMessageReplies::guarded(state.id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            bool changed;
                                            if (name == shared.sourceMode.name)
                                            {
                                                const Mode mode = static_cast<Mode>(sourceModeOf(msg.second));
                                                changed = mode != state.sourceMode;
                                                if (changed)
                                                {
                                                    state.sourceMode = mode;
                                                    state.sourceModeChanged = true;
                                                }
                                            }
                                            else
                                            {
                                                changed =
                                                    storeValue(msg, shared, doubles, triplets, state.applySaturation,
                                                               state.globalOffset, state.cdlFile, state.cdlFilePending);
                                                if (changed)
                                                    state.lutDirty = true;
                                            }
                                            if (changed)
                                                reply.dirty = true;
                                        });
}
} // namespace ColorDecisionListCore

#endif
