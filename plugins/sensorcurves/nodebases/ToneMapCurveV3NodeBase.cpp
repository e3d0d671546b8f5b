/*
 * Builds a tone-map table, optionally shaped by a look table, and keeps it current as messages
 * arrive. receiveMsg stores a value and, while m_lutChanged is set, tries a build at once through
 * tryGenerateLut. generateLut picks the source of the look table, has interpolateLut bring a look
 * from file or message to 4096 entries, and hands it with the preset's parameters to m_generator.
 * A look file that cannot be read is only noted in m_lookTableUnreadable; requireReadableLookTable
 * tries again later and throws if it still fails.
 */
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "foundation/StringUtil.h"
#include "lut/KivoLook.h"
#include "lut/LookTableSize.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/ToneMapCurveV3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

namespace ToneMapCurveV3Msg = ToneMapCurveV3NodeMessages;

typedef ZRlut<unsigned short> Lut16;

// The flags for change, upload and display start true, so the first message that does not fail
// attempts a build even if it changes no field. m_param keeps the Norva values until messages
// replace them.
ToneMapCurveV3NodeBase::ToneMapCurveV3NodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCore::gNorvaVexilparam), m_knee(0.0), m_shoulder(0.0), m_asa(0), m_lookLutData(0, 0),
      m_interpolatedLookLut(0, 0), m_maxValue(0), m_lutChanged(true), m_lutToUpload(true), m_lutToDisplay(true),
      m_lookTableUnreadable(false), m_id(id), m_builtInLut(0, 0)
{
    // A definition of another type than the member leaves the member as it is.
    ToneMapCurveV3Msg::msgUsePreset.getDefault(m_preset);
    ToneMapCurveV3Msg::msgKnee.getDefault(m_knee);
    ToneMapCurveV3Msg::msgShoulder.getDefault(m_shoulder);
    ToneMapCurveV3Msg::msgAsa.getDefault(m_asa);
    ToneMapCurveV3Msg::msgToneMapping.getDefault(m_toneMapping);
    ToneMapCurveV3Msg::msgLookLut.getDefault(m_lookLutFile);
    ToneMapCurveV3Msg::msgMaxValue.getDefault(m_maxValue);
}

ToneMapCurveV3NodeBase::~ToneMapCurveV3NodeBase() {}

bool ToneMapCurveV3NodeBase::takeLookLutData(const boost::any& value)
{
    // The pointer form of any_cast yields null for another type instead of throwing, so a mismatch
    // here does not become a failed reply as it does for the bound fields.
    const Lut16* lut = boost::any_cast<Lut16>(&value);
    if (!lut)
    {
        m_lookLutData.clear();
        return false;
    }
    // A table without channels or entries is ignored, and the data taken earlier stays.
    if (lut->getNoOfChan() == 0 || lut->getDepth() == 0)
        return false;
    if (lut->getNoOfChan() != m_lookLutData.getNoOfChan() || lut->getDepth() != m_lookLutData.getDepth())
    {
        ErrorValue err = m_lookLutData.adjust(lut->getNoOfChan(), lut->getDepth());
        if (err.isError())
            throw err.propagate("failed to adjust lut to %lu channels of depth %lu", lut->getNoOfChan(),
                                lut->getDepth());
    }
    ErrorValue err = m_lookLutData.copy(lut);
    if (err.isError())
        throw err;
    // The contents are not compared with the former ones, so sending the same table again also
    // causes a rebuild.
    return true;
}

Node::MsgReply ToneMapCurveV3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    // guarded is used directly instead of receiveBound because the look data needs more than an
    // assignment and the build happens within the same call, where its errors must become replies
    // too.
    return CurveMessageReplies::guarded(
        m_id, msg,
        [&](Node::MsgReply& reply)
        {
            bool changed = false;
            if (!CurveMessageReplies::storeBound(msg,
                                                 {{ToneMapCurveV3Msg::msgUsePreset, m_preset},
                                                  {ToneMapCurveV3Msg::msgKnee, m_knee},
                                                  {ToneMapCurveV3Msg::msgShoulder, m_shoulder},
                                                  {ToneMapCurveV3Msg::msgNominalSpeed, m_param.nominalSpeed},
                                                  {ToneMapCurveV3Msg::msgBlackSignal, m_param.blackSignal},
                                                  {ToneMapCurveV3Msg::msgMidGraySignal, m_param.midGraySignal},
                                                  {ToneMapCurveV3Msg::msgEncodingOffset, m_param.encodingOffset},
                                                  {ToneMapCurveV3Msg::msgEncodingGain, m_param.encodingGain},
                                                  {ToneMapCurveV3Msg::msgEncodingBlack, m_param.encodingBlack},
                                                  {ToneMapCurveV3Msg::msgCutPoint, m_param.cutPoint},
                                                  {ToneMapCurveV3Msg::msgAsa, m_asa},
                                                  {ToneMapCurveV3Msg::msgToneMapping, m_toneMapping},
                                                  {ToneMapCurveV3Msg::msgLookLut, m_lookLutFile},
                                                  {ToneMapCurveV3Msg::msgMaxValue, m_maxValue}},
                                                 changed))
            {
                if (msg.first == ToneMapCurveV3Msg::msgLookLutData.name)
                    changed = takeLookLutData(msg.second);
                else
                    reply = CurveMessageReplies::unknownMessage();
            }
            if (changed)
            {
                m_lutChanged = true;
                reply.dirty = true;
            }

            // Unlike the other curves, any message that did not fail (an unknown one
            // too) catches up an outdated table at once.
            if (!m_lutChanged)
                return;
            // Both are raised before the attempt, so they remain set when the build fails.
            m_lutToUpload = true;
            m_lutToDisplay = true;
            ErrorValue err = tryGenerateLut();
            if (!err.isError())
            {
                // Lowered only after a successful build; after any failure the table stays
                // outdated and the next message tries again.
                m_lutChanged = false;
                displayLut(true);
                m_lutToDisplay = false;
            }
            else if (m_lookTableUnreadable)
            {
                // Not this message's fault: a message after it may name another table, and
                // failing here would keep that message from the node. The node's run says it.
                reply.dirty = true;
            }
            else if (err.getCode() != 1)
            {
                // Code 1 does not come here: it is tryGenerateLut's answer when "Look" has neither
                // file nor data. Such a message still succeeds, since a later one may supply what
                // is needed.
                displayLut(false);
                throw err.propagate("failed to generate tone map lut");
            }
        });
}

ErrorValue ToneMapCurveV3NodeBase::tryGenerateLut()
{
    if (m_toneMapping == "Look" && m_lookLutFile.empty() && m_lookLutData.empty())
        return ErrorValue(1, "insufficient data to generate lut");
    // Makes an ErrorValue a return value, so that both callers can tell the kinds of failure apart
    // before deciding whether to throw. Other exceptions pass through.
    try
    {
        generateLut();
    }
    catch (const ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

void ToneMapCurveV3NodeBase::requireReadableLookTable()
{
    if (!m_lutChanged)
        return;
    // Tries once more, because the file may have become readable since the last message.
    ErrorValue err = tryGenerateLut();
    if (!err.isError())
    {
        // Uploaded and displayed by the node's refresh.
        m_lutChanged = false;
        return;
    }
    // Other failures end quietly here, since receiveMsg deals with them itself; only the
    // unreadable table was held back for this point.
    if (!m_lookTableUnreadable)
        return;
    displayLut(false);
    throw err;
}

void ToneMapCurveV3NodeBase::generateLut()
{
    // Reset first because the flag must describe this attempt: a leftover true would make
    // receiveMsg treat, say, an invalid preset as an unreadable file.
    m_lookTableUnreadable = false;
    Lut16* lookLut = nullptr;
    if (m_toneMapping == "Camera")
        lookLut = nullptr;
    else if (m_toneMapping == "Look")
    {
        // A file name takes precedence over data sent by message. Both use m_lookLutData, so
        // reading the file replaces such data.
        if (!m_lookLutFile.empty())
        {
            // The file is named whatever failed: the reader's own text does not always say which
            // file holds too few values or none at all.
            // A file larger than any table's is refused before it is read.
            ErrorValue err = LookTableSize::sizeRefusal(m_lookLutFile);
            // The reader may return an error or throw one. Both end up in err, so a single place
            // below sets the flag and adds the names of file and node.
            try
            {
                if (!err.isError())
                    err = m_lookLutData.readFileAndAdjust(m_lookLutFile, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE);
            }
            catch (const ErrorValue& thrown)
            {
                err = thrown;
            }
            if (err.isError())
            {
                // Must be set before the throw, as it is how the callers recognise this failure.
                // An error from interpolateLut leaves it false and therefore fails the message.
                m_lookTableUnreadable = true;
                throw err.propagate("Tone map table '%s' of %s cannot be read", m_lookLutFile.c_str(),
                                    m_id.asText().c_str());
            }
        }
        else if (m_lookLutData.empty())
            throw ErrorValue("no look lut file specified and no LUT data set");
        interpolateLut();
        lookLut = &m_interpolatedLookLut;
    }
    else if (m_toneMapping == "VQC")
    {
        // The built-in table is copied on first use and kept for later builds. It goes to the
        // generator without interpolateLut.
        if (m_builtInLut.empty())
        {
            ErrorValue err = m_builtInLut.copyAndAdjust(KivoLook::getCopyOfVQCLut());
            if (err.isError())
                throw err;
        }
        lookLut = &m_builtInLut;
    }
    else
        throw ErrorValue("invalid tonemapping %s", m_toneMapping.c_str());

    // m_asa, m_maxValue and the look table count with both presets; only knee, roll or shoulder
    // and the encoding parameters differ. "R48" is not known here and throws.
    if (m_preset == "Norva")
    {
        LoggerSingleton::Instance()->logDbg("ToneMapCurveV3NodeBase::generateLut: Using preset 'Norva'");
        m_generator.setParameter(NorvaColorCore::norvaDefaultKnee, NorvaColorCore::norvaDefaultRoll, m_asa,
                                 NorvaColorCore::gNorvaVexilparam, m_maxValue, lookLut);
    }
    else if (m_preset == "free")
    {
        LoggerSingleton::Instance()->logDbg("ToneMapCurveV3NodeBase::generateLut: Using preset 'free'");
        m_generator.setParameter(m_knee, m_shoulder, m_asa, m_param, m_maxValue, lookLut);
    }
    else
        throw ErrorValue("invalid preset %s", m_preset.c_str());
    // lookLut is null or points to a member, so the table it names outlives this call.
    m_generator.generateLut();
}

void ToneMapCurveV3NodeBase::interpolateLut()
{
    const unsigned long n = m_lookLutData.getDepth();
    // At this depth the factor below would be 4095 / 4095 = 1, so the table is copied as it is.
    if (n == 4096)
    {
        ErrorValue err = m_interpolatedLookLut.copyAndAdjust(m_lookLutData);
        if (err.isError())
            throw err;
        return;
    }
    const ErrorValue refused = LookTableSize::refusal(n);
    if (refused.isError())
        throw refused;
    // A smaller table is stretched linearly, for example from 1024 entries; a larger one, for
    // example of 65536, is reduced by taking nearest entries.
    ErrorValue err =
        m_interpolatedLookLut.interpolate(m_lookLutData, 4096, n <= 4096 ? Lut16::LUT_LINEAR : Lut16::LUT_NEAREST);
    if (err.isError())
        throw err;
    // Interpolation changes the number of entries but the values still span 0 to n - 1, so they
    // are scaled as well. For n = 1024 the factor is 4095 / 1023, about 4.003, and 1023 becomes
    // 4095; for n = 65536 it is about 0.0625, and 65535 becomes 4095. Larger results are clamped
    // to 4095.
    const double factor = 4095.0 / static_cast<double>(n - 1);
    for (unsigned long c = 0; c < m_interpolatedLookLut.getNoOfChan(); ++c)
    {
        unsigned short* values = m_interpolatedLookLut.getValue(c);
        // A channel without values ends the loop at once.
        for (unsigned long i = 0; values && i < m_interpolatedLookLut.getDepth(); ++i)
            values[i] = static_cast<unsigned short>(
                CurveConvert::toIntClamped(static_cast<double>(values[i]) * factor, 0, 4095));
    }
}

ErrorValue ToneMapCurveV3NodeBase::tableLuts(const std::string& prefix)
{
    return CurvePresets::writeTables<ToneMapCurveV3Generator>(
        CurvePresets::tableExposureIndices(),
        [&prefix](ToneMapCurveV3Generator& generator, int asa)
        {
            // The null look table matches the "Camera" mapping of generateLut, so these files hold
            // the Norva curve alone. Index 50 gives "ToneMapCurveV3_0050_asa.lut" after the
            // prefix.
            generator.setParameter(NorvaColorCore::norvaDefaultKnee, NorvaColorCore::norvaDefaultRoll, asa,
                                   NorvaColorCore::gNorvaVexilparam, 65535, nullptr);
            return asprintf("%sToneMapCurveV3_%04d_asa.lut", prefix.c_str(), asa);
        });
}
