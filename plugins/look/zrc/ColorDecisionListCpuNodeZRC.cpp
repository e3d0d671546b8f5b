#include "plugins/look/zrc/ColorDecisionListCpuNodeZRC.h"

#include "OstraIP/OstraMatcopy.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/frame/LookTableRow.h"
#include "plugins/look/frame/LookThreading.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
long rowsOf(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DY()) : 0;
}

long columnsOf(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DX()) : 0;
}
} // namespace

ColorDecisionListCpuNodeZRC::ParallelProcessor::ParallelProcessor(ColorDecisionListCpuNodeZRC* owner)
    : node(owner), input(nullptr), output(nullptr), lut(nullptr)
{
}

ColorDecisionListCpuNodeZRC::ParallelProcessor::~ParallelProcessor() {}

ErrorValue ColorDecisionListCpuNodeZRC::ParallelProcessor::processStripe(int first, int count)
{
    const Ravell::img<unsigned short>& in = *input;
    Ravell::img<unsigned short>& out = *output;
    const long columns = columnsOf(in);
    const long r0 = first < 0 ? 0 : first;
    const long r1 = std::min(static_cast<long>(first) + count, rowsOf(in));
    const unsigned short* table[3] = {lut->getValue(0), lut->getValue(1), lut->getValue(2)};
    const int32_t* offsets = node->globalOffset;
    const bool saturation = node->saturationEnabled;
    const double m = static_cast<double>(lut->getDepth() - 1);
    const double reciprocal = 1.0 / m;
    for (long r = r0; r < r1; ++r)
    {
        const unsigned short* src[3] = {in.m_planes[0][r], in.m_planes[1][r], in.m_planes[2][r]};
        unsigned short* dst[3] = {out.m_planes[0][r], out.m_planes[1][r], out.m_planes[2][r]};
        for (int c = 0; c < 3; ++c)
            LookTableRow::lookup(src[c], dst[c], columns, table[c], offsets[c]);
        if (!saturation)
            continue;
        for (long x = 0; x < columns; ++x)
        {
            double red = dst[0][x] * reciprocal;
            double green = dst[1][x] * reciprocal;
            double blue = dst[2][x] * reciprocal;
            node->applySaturation(red, green, blue);
            dst[0][x] = static_cast<unsigned short>(std::lround(m * red));
            dst[1][x] = static_cast<unsigned short>(std::lround(m * green));
            dst[2][x] = static_cast<unsigned short>(std::lround(m * blue));
        }
    }
    return ErrorValue();
}

ColorDecisionListCpuNodeZRC::ColorDecisionListCpuNodeZRC(ElementIdHashedString id, Ravell::Alignment alignment,
                                                         const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProcMonadic(id, alignment, allocator), ColorDecisionListNodeBaseZRC(id), threadingChanged(true),
      numCpuThreads(0), parallelProcessor(this),
      threadingModel(ColorDecisionListNodeMessagesZRC::msgSetThreadingModel.defaultValue), threadingGroupId("default"),
      separateOutput(false)
{
    canBeDisabled = true;
    inPort.dataAccessPolicy = currentDataAccessPolicy();
}

ColorDecisionListCpuNodeZRC::~ColorDecisionListCpuNodeZRC() {}

int ColorDecisionListCpuNodeZRC::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessWrite;
}

void ColorDecisionListCpuNodeZRC::initialize()
{
    Node::initialize();
    sendSettings();
}

Node::MsgReply ColorDecisionListCpuNodeZRC::receiveMsg(const Message& msg)
{
    MsgReply reply;
    bool threading = false;
    if (LookThreading::receive(*this, msg, numCpuThreads, threadingModel, threadingGroupId, threading, reply))
    {
        if (threading)
        {
            threadingChanged = true;
            reply.dirty = true;
        }
    }
    else
    {
        reply = ColorDecisionListNodeBaseZRC::receiveMsg(msg);
        if (reply.type == MsgUnknown)
        {
            reply = NodeImgProcMonadic::receiveMsg(msg);
            if (reply.policyChanged && !disabled)
                inPort.dataAccessPolicy = currentDataAccessPolicy();
        }
    }
    if (!reply.dirty)
        return reply;
    if (sourceModeChanged)
    {
        try
        {
            switchSourceMode(
                *inPort.getMetaData(), [this](const MetaDatum& d) { setHeaderValues(d); }, [this] { sendSettings(); });
        }
        catch (const ErrorValue& e)
        {
            // The mode stays stored and the switch pending; nothing leaves the message handling.
            MsgReply failed;
            failed.setType(MsgFailed, "%s: %s", id.asText().c_str(), e.getMsg().c_str());
            setDirty();
            return failed;
        }
    }
    setDirty();
    return reply;
}

void ColorDecisionListCpuNodeZRC::setHeaderValues(const MetaDatum& datum)
{
    try
    {
        const std::shared_ptr<Kivo::KivoFileHeaderV3> header = LookSettingsReport::headerRecord(datum);
        if (header)
            takeHeaderValues(*header);
    }
    catch (ErrorValue& e)
    {
        logError("setHEaderValues failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", nodeId.asText().c_str());
    }
}

void ColorDecisionListCpuNodeZRC::sendSettings()
{
    reportSettings(*this);
}

ErrorValue ColorDecisionListCpuNodeZRC::changeThreading()
{
    return LookThreading::apply(parallelProcessor, threadingModel, threadingGroupId, numCpuThreads);
}

void ColorDecisionListCpuNodeZRC::process(NodePortOut* port, RenderState* state)
{
    try
    {
        try
        {
            if (disabled)
            {
                processIfDisabled();
                return;
            }
            // The first processing initialises the node, which reports its settings.
            Node::process(port, state);
            if (threadingChanged)
            {
                ErrorValue e = changeThreading();
                if (e.isError())
                    throw e;
                threadingChanged = false;
            }
            Ravell::img<unsigned short>& in = inPort.getImg();
            // Planes 0 to 2 are red, green and blue: an image without them cannot be read.
            if (in.m_dc < 3)
                throw ErrorValue("Minimum 3 color channels required (input image has only %d)",
                                 static_cast<int>(in.m_dc));
            Ravell::img<unsigned short> out;
            separateOutput = inPort.copyOnWrite || currentDataAccessPolicy() == DataAccessRead;
            if (separateOutput)
                out.adjust(in.m_dc, rowsOf(in), columnsOf(in), Ravell::Alignment(alignment), *allocator);
            else
                out.map(in);
            parallelProcessor.setDY(static_cast<int>(rowsOf(in)));
            parallelProcessor.input = &in;
            parallelProcessor.output = &out;
            parallelProcessor.setNumThreads(numCpuThreads);
            if (cdlFilePending)
            {
                loadCDLFile();
                cdlFilePending = false;
                lutDirty = true;
            }
            if (lutDirty)
            {
                computeCDLLut();
                lutDirty = false;
            }
            parallelProcessor.lut = &cdlLut;
            ErrorValue e = parallelProcessor.process();
            if (e.isError())
                throw e;
            // Planes after blue pass unchanged, copied once per image.
            if (separateOutput)
                for (long p = 3; p < static_cast<long>(in.m_dc); ++p)
                    Ravell::matcopy(out.m_planes[p], in.m_planes[p]);
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        }
        catch (const std::exception& e)
        {
            // Only ErrorValue leaves a node's processing.
            throw ErrorValue("%s", e.what());
        }
    }
    catch (ErrorValue& e)
    {
        logError("process failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", id.asText().c_str());
    }
}
