/*
 * Holds the parameters of a tone-map table and builds the table from them, either by the curve
 * generator or from a LUT file. receiveMsg only stores a parameter and sets m_lutChanged; the
 * owning node sees the flag, calls generateLut and clears it. After that, getCurrentLut and
 * sendLutForDisplay work on the result. m_currentLut owns nothing: it points to the generator's
 * table or to m_workLut, or is null when no build has succeeded.
 */
#include "plugins/look/tonemaplut/NorvaLookToneMapLutNodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "lut/LookTableSize.h"
#include "plugins/look/messages/NorvaLookToneMapLutNodeMessages.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace NorvaLookToneMapLutMsg = NorvaLookToneMapLutNodeMessages;

namespace
{
// One entry for each 16-bit code 0 to 65535, so a sample can serve directly as an index.
const unsigned long kEntries = 65536;

// Reads the value as text: a value of another type is refused like a wrong "Asa" type.
bool updateText(std::string& field, const boost::any& value)
{
    return CurveMessageReplies::update(field, value);
}
} // namespace

// m_lutChanged starts as true so that the first frame builds a table even if no message has
// arrived.
NorvaLookToneMapLutNodeBase::NorvaLookToneMapLutNodeBase(const ElementIdHashedString& id)
    : m_mode(), m_generator(), m_asa(0), m_lutFile(), m_fileLut(), m_workLut(), m_lutChanged(true),
      m_currentLut(nullptr), m_id(id)
{
    NorvaLookToneMapLutMsg::msgMode.getDefault(m_mode);
    NorvaLookToneMapLutMsg::msgAsa.getDefault(m_asa);
}

NorvaLookToneMapLutNodeBase::~NorvaLookToneMapLutNodeBase() {}

Node::MsgReply NorvaLookToneMapLutNodeBase::receiveMsg(const Node::Message& msg)
{
    const std::string& name = msg.first;
    // Other names get the unknown reply, which the nodes take as the sign to offer the message to
    // their next receiver.
    if (name != NorvaLookToneMapLutMsg::msgMode.name && name != NorvaLookToneMapLutMsg::msgAsa.name &&
        name != NorvaLookToneMapLutMsg::msgLutFile.name)
        return CurveMessageReplies::unknownMessage();
    return CurveMessageReplies::guarded(m_id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            bool changed = false;
                                            if (name == NorvaLookToneMapLutMsg::msgMode.name)
                                                changed = updateText(m_mode, msg.second);
                                            else if (name == NorvaLookToneMapLutMsg::msgAsa.name)
                                                changed = CurveMessageReplies::update(m_asa, msg.second);
                                            else
                                                changed = updateText(m_lutFile, msg.second);
                                            // Sending the current value again costs no rebuild. A
                                            // changed value asks for one even if the mode does not
                                            // use it, such as a new m_asa in mode "File".
                                            if (changed)
                                            {
                                                m_lutChanged = true;
                                                reply.dirty = true;
                                            }
                                        });
}

// Chooses the source by m_mode and sets m_currentLut as the last step of each branch, so a
// half-built table is never handed out.
void NorvaLookToneMapLutNodeBase::generateLut()
{
    // Cleared first: after a failed build getCurrentLut throws instead of returning the table of
    // the earlier parameters.
    m_currentLut = nullptr;
    if (m_mode == "CameraDefault")
    {
        LoggerSingleton::Instance()->logDbg(
            "NorvaLookToneMapLutNodeBase::generateLut: Using preset 'CameraDefault %d ASA'", m_asa);
        m_generator.setParameter(NorvaColorCore::norvaDefaultKnee, NorvaColorCore::norvaDefaultRoll, m_asa,
                                 NorvaColorCore::gNorvaVexilparam, 65535, nullptr);
        m_generator.generateLut();
        // The table stays the property of m_generator, so the pointer must not be freed and is
        // fetched again after each build.
        m_currentLut = m_generator.getLut();
        return;
    }
    if (m_mode == "File")
    {
        if (m_lutFile.empty())
            throw ErrorValue("not lut file specified");
        // A file larger than any table's is refused before it is read.
        ErrorValue e = LookTableSize::sizeRefusal(m_lutFile);
        if (!e.isError())
            e = m_fileLut.readFileAndAdjust(m_lutFile, ZRlut<unsigned short>::LUT_AUTO,
                                            ZRlut<unsigned short>::LUT_FROM_CACHE);
        if (e.isError())
            throw e;
        const unsigned long n = m_fileLut.getDepth();
        // A file of full length is taken over with its values unscaled. Shorter ones need two
        // steps: more entries by interpolation, then larger values.
        if (n == kEntries)
        {
            e = m_workLut.copyAndAdjust(m_fileLut);
            if (e.isError())
                throw e;
        }
        // One entry gives no scale (its divisor n - 1 would be zero).
        else if (n <= 1 || n > kEntries)
            throw ErrorValue("luts with %d values are not supported", static_cast<int>(n));
        else
        {
            // Interpolation stretches the positions but leaves the values in the range of the
            // file, so the scaling has to follow.
            e = m_workLut.interpolate(m_fileLut, kEntries, ZRlut<unsigned short>::LUT_LINEAR);
            if (e.isError())
                throw e;
            // A table of n entries holds the codes 0 .. n - 1.
            const double f = 65535.0 / static_cast<double>(n - 1);
            // With 256 entries the factor is 65535 / 255 = 257, so 128 becomes 32896 and 255
            // becomes 65535. With 4096 entries 2048 becomes 32775.5, cut to 32775. A value above n
            // - 1 would pass 65535 and is limited, since the cast would not hold it.
            for (unsigned long c = 0; c < m_workLut.getNoOfChan(); ++c)
            {
                unsigned short* values = m_workLut.getValue(c);
                for (unsigned long i = 0; i < kEntries; ++i)
                {
                    const double v = static_cast<double>(values[i]) * f;
                    values[i] = v >= 65535.0 ? 65535 : v <= 0.0 ? 0 : static_cast<unsigned short>(v);
                }
            }
        }
        m_currentLut = &m_workLut;
        return;
    }
    // receiveMsg accepts any text as the mode, so a wrong one shows up only here, at the next
    // build.
    throw ErrorValue("invalid preset %s", m_mode.c_str());
}

ZRlut<unsigned short>* NorvaLookToneMapLutNodeBase::getCurrentLut()
{
    if (!m_currentLut)
        throw ErrorValue("no lut");
    return m_currentLut;
}

void NorvaLookToneMapLutNodeBase::sendLutForDisplay(Node& node)
{
    ErrorValue e = node.openChannel();
    if (e.isError())
        throw e;
    // The message carries its own table object, not the pointer, because m_workLut and the
    // generator's table are written again by later builds.
    const std::pair<std::string, boost::any> msg("lutForDisplay", boost::any(ZRlut<unsigned short>(*getCurrentLut())));
    e = node.sendMsg(msg, NodeComChannel::DeliverAndSave);
    if (e.isError())
    {
        // A channel left open would refuse every later report.
        node.closeChannel();
        // Throws the error of the send, not that of the closing, whose result is dropped.
        throw e;
    }
    e = node.closeChannel();
    if (e.isError())
        throw e;
}
