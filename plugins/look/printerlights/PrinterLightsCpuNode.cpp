/*
 * Adds one whole-number offset per channel to 16-bit samples, spreading the rows over stripes. For
 * each frame process() readies the output, updates the offsets, stores the images in the parallel
 * processor and starts it. Stripes read the offsets through the node pointer, so these must be
 * final before the start and stay unchanged until it returns. The row functions do the arithmetic,
 * eight samples at a time with a plain loop for the rest.
 */
#include "plugins/look/printerlights/PrinterLightsCpuNode.h"

#include "plugins/look/frame/LookThreading.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

PrinterLightsCpuNode::ParallelProcessor::ParallelProcessor(PrinterLightsCpuNode* owner)
    : node(owner), input(nullptr), output(nullptr), separateOutput(true)
{
}

PrinterLightsCpuNode::ParallelProcessor::~ParallelProcessor() {}

ErrorValue PrinterLightsCpuNode::ParallelProcessor::processStripe(int first, int count)
{
    const Ravell::img<unsigned short>& in = *input;
    Ravell::img<unsigned short>& out = *output;
    const long columns = LookCpuNodeFrame::columnsOf(in);
    // Together with the next line this cuts the stripe to the image: first = 1072 and count = 16
    // on 1080 rows gives rows 1072 to 1079. A stripe wholly outside leaves r0 >= r1, and the loops
    // do nothing.
    const long r0 = first < 0 ? 0 : first;
    const long r1 = std::min(static_cast<long>(first) + count, LookCpuNodeFrame::rowsOf(in));
    const int32_t* offsets = node->offsets;
    const bool shifted = offsets[0] != 0 || offsets[1] != 0 || offsets[2] != 0;
    const long planes = static_cast<long>(in.m_dc);
    // Planes below this number get an offset, the rest are passed on. Four planes with a non-zero
    // offset give 3, so plane 3 is only copied; with all offsets zero it is 0 and no arithmetic
    // runs.
    const long computed = shifted ? std::min(planes, 3L) : 0;
    for (long p = 0; p < computed; ++p)
    {
        // Beyond +-65536 every sample clamps alike: the narrowed offset gives the same sums as 64-bit
        // ones and cannot overflow near the 32-bit limits.
        const int32_t o = std::max<int32_t>(-65536, std::min<int32_t>(65536, offsets[p]));
        for (long r = r0; r < r1; ++r)
            addOffsetRow(in.m_planes[p][r], out.m_planes[p][r], columns, o);
    }
    // Without a separate output nothing is copied, so these planes of the output must already hold
    // the input's samples.
    if (separateOutput)
        for (long p = computed; p < planes; ++p)
            for (long r = r0; r < r1; ++r)
                std::memcpy(out.m_planes[p][r], in.m_planes[p][r],
                            static_cast<size_t>(columns) * sizeof(unsigned short));
    return ErrorValue();
}

void PrinterLightsCpuNode::addOffsetRowPlain(const unsigned short* src, unsigned short* dst, long columns,
                                             int32_t offset)
{
    const int32_t o = std::max<int32_t>(-65536, std::min<int32_t>(65536, offset));
    for (long x = 0; x < columns; ++x)
    {
        // The sum is formed in 32 bits so that it can leave the 16-bit range before being limited:
        // 65000 + 1000 = 66000 becomes 65535, and 500 - 1000 = -500 becomes 0.
        const int32_t v = static_cast<int32_t>(src[x]) + o;
        dst[x] = static_cast<unsigned short>(v < 0 ? 0 : v > 65535 ? 65535 : v);
    }
}

void PrinterLightsCpuNode::addOffsetRow(const unsigned short* src, unsigned short* dst, long columns, int32_t offset)
{
    // Unsigned saturating add or subtract of at most 65535 limits exactly like the plain loop: a
    // larger step clamps every sample to the same end.
    const int32_t step = std::min<int32_t>(65535, offset < 0 ? (offset < -65535 ? 65535 : -offset) : offset);
    // The intrinsic takes a signed short, but only the bits matter: 65535 turns into -1, which the
    // unsigned operations below read as 65535 again.
    const __m128i amount = _mm_set1_epi16(static_cast<short>(static_cast<unsigned short>(step)));
    long x = 0;
    // The step is a magnitude without sign, so the sign of the offset picks adding or subtracting.
    if (offset >= 0)
        for (; x + 8 <= columns; x += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                             _mm_adds_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), amount));
    else
        for (; x + 8 <= columns; x += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                             _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), amount));
    // Handles the last zero to seven samples: of 1923 columns the vector loop covers 1920 and
    // three remain here.
    addOffsetRowPlain(src + x, dst + x, columns - x, offset);
}

PrinterLightsCpuNode::PrinterLightsCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                           const Kivo::Memory::MemAllocator& allocator)
    : LookCpuNodeFrame(id, alignment, allocator, std::string()), PrinterLightsNodeBase(id), parallelProcessor(this),
      numCpuThreads(m_numCpuThreads), threadingModel(m_threadingModel), threadingGroupId(m_threadGroupId),
      threadingChanged(m_threadingChanged)
{
}

PrinterLightsCpuNode::~PrinterLightsCpuNode() {}

void PrinterLightsCpuNode::initialize()
{
    LookCpuNodeFrame::initialize();
    reportValues(*this);
}

Node::MsgReply PrinterLightsCpuNode::receiveMsg(const Message& msg)
{
    // The base is named explicitly because an unqualified receiveMsg would call this override
    // again without end.
    const MsgReply reply = receiveChain(msg, [this](const Message& m) { return PrinterLightsNodeBase::receiveMsg(m); });
    if (reply.dirty)
        setDirty();
    return reply;
}

ErrorValue PrinterLightsCpuNode::changeThreading()
{
    return LookThreading::apply(parallelProcessor, threadingModel, threadingGroupId, numCpuThreads);
}

void PrinterLightsCpuNode::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            startProcessing(port, state, parallelProcessor, true);
            Ravell::img<unsigned short>& in = inPort.getImg();
            Ravell::img<unsigned short> out;
            const bool separateOutput = prepareOutput(in, out);
            // Has to come before the processor starts, since the stripes read the node's offsets
            // directly.
            updateOffsets();
            parallelProcessor.setDY(static_cast<int>(rowsOf(in)));
            parallelProcessor.input = &in;
            // Points at a local image, so it is valid only until this function object returns.
            parallelProcessor.output = &out;
            parallelProcessor.separateOutput = separateOutput;
            ErrorValue e = parallelProcessor.process();
            // Throwing here skips both outPort calls, so a failed frame is not passed on.
            if (e.isError())
                throw e;
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        });
}
