// The reader node against the reader facade on the same 2048x1556 10-bit DPX frames (the node
// should add nothing measurable), and the S.two unpacking of one 2880x2160 frame against a plain
// copy of its bytes.

#include "ImageInput/ImgReader.h"
#include "IpGraph/NodePortImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "plugins/frameintake/CpuReaderNode.h"
#include "plugins/frameintake/GpuReaderNode.h"
#include "tests/plugins/frameintake/support/ReaderFixtures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Sets two pairs of timings side by side: a reader node against a direct ImgReader call, and the
// unpacking of a packed frame against memcpy of its bytes. The reader pair shares a short DPX
// sequence that sequence() has an external tool write on first use; if that fails, both report an
// error instead of a time. The unpacking pair works in memory on identical data from stwoFrame(),
// and both count source bytes, so their rates compare directly.
const int frames = 4;

// The sequence, written once per process and removed at its end.
struct Sequence
{
    Sequence()
    {
        LoggerSingleton::Instance()->enableAll(false);
        std::vector<std::vector<std::string>> writes;
        // The checker width grows with the frame number, 16 to 64, so the frames differ. The fixed
        // "000" gives four digits only up to frame 9, and the four # signs of the pattern rely on
        // that.
        for (int f = 1; f <= frames; ++f)
            writes.push_back({"--pattern", "checker:width=" + std::to_string(16 * f) + ":height=64", "2048x1556", "3",
                              "-d", "uint10", "-o", dir.file("seq_000" + std::to_string(f) + ".dpx")});
        ok = testsupport::runToolInChunks({"oiiotool"}, writes) == 0;
        pattern = dir.file("seq_####.dpx");
    }
    // Must be declared with its initialiser, since the constructor body already writes into this
    // directory.
    testsupport::ScratchDir dir{"frameintake-bench"};
    std::string pattern;
    bool ok = true;
};

Sequence& sequence()
{
    static Sequence s;
    return s;
}

// Lives at namespace scope, so it outlasts the nodes and images that the benchmarks create with
// it.
Kivo::Memory::StandardMemAllocator allocator;

void BM_CpuReaderNodeProcess(benchmark::State& state)
{
    Sequence& s = sequence();
    if (!s.ok)
    {
        state.SkipWithError("oiiotool could not write the sequence");
        return;
    }
    CpuReaderNode node(ElementIdHashedString("filein", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(Node::Message("setImgFileName", s.pattern));
    int f = 0;
    for (auto _ : state)
    {
        // The numbers run 1, 2, 3, 4, 1 and so on, because % binds tighter than +. Two passes in a
        // row never ask for the same frame, so an unchanged request cannot hide the cost of
        // reading.
        node.receiveMsg(Node::Message("setNumberInSequence", 1 + f++ % frames));
        node.process(node.getOutPort("out"), nullptr);
        benchmark::DoNotOptimize(static_cast<NodePortOutImg*>(node.getOutPort("out"))->getImg().m_planes[0][0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CpuReaderNodeProcess)->Unit(benchmark::kMillisecond);

void BM_ImgReaderDirect(benchmark::State& state)
{
    Sequence& s = sequence();
    if (!s.ok)
    {
        state.SkipWithError("oiiotool could not write the sequence");
        return;
    }
    ImgReader reader;
    int f = 0;
    for (auto _ : state)
    {
        // Steps through the frames in the same order as the node benchmark. The image is released
        // at the end of each pass, inside the timing.
        Ravell::img<unsigned short> image =
            reader.readImage(s.pattern, ImgReader::READ_BY_MAGIC, 1 + f++ % frames, Ravell::Alignment(), allocator);
        benchmark::DoNotOptimize(image.m_planes[0][0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImgReaderDirect)->Unit(benchmark::kMillisecond);

std::vector<uint32_t> stwoFrame()
{
    // 5120 bytes per row, divided by 4 to count 32-bit words.
    std::vector<uint32_t> words(static_cast<size_t>(GpuReaderNode::stwoHeight) * 5120 / 4);
    // Start of a xorshift generator. It must not be 0, which the shifts would leave at 0 for ever;
    // a fixed start gives the same data on every run.
    uint32_t x = 88172645u;
    for (uint32_t& w : words)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        w = x;
    }
    return words;
}

void BM_UnpackDPXData(benchmark::State& state)
{
    const std::vector<uint32_t> source = stwoFrame();
    // One 16-bit value for each pixel.
    std::vector<uint16_t> target(static_cast<size_t>(GpuReaderNode::stwoWidth) * GpuReaderNode::stwoHeight);
    for (auto _ : state)
    {
        GpuReaderNode::unpackDPXData(reinterpret_cast<const uint16_t*>(source.data()), target.data(),
                                     GpuReaderNode::stwoWidth, GpuReaderNode::stwoHeight);
        // Makes the compiler assume memory is read here, so the stores cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size() * 4));
}
BENCHMARK(BM_UnpackDPXData)->Unit(benchmark::kMillisecond);

void BM_MemcpyStwoFrame(benchmark::State& state)
{
    const std::vector<uint32_t> source = stwoFrame();
    std::vector<uint32_t> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size() * 4));
}
BENCHMARK(BM_MemcpyStwoFrame)->Unit(benchmark::kMillisecond);
} // namespace
