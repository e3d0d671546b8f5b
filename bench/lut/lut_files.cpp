// Reading and writing a 3 x 65536 16-bit LUT in each file form.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/LoggerSingleton.h"
#include "lut/ZRlut.h"

namespace
{

// Compares the cost of loading and saving one 16-bit table as plain text, as binary and inside two
// XML layouts. BenchFiles fills the table and writes the input files once, on the first call of
// files(). The read benchmarks pass a path, a type and the adjust choice to read(), which repeats
// the load into one table. The write benchmarks save the same shared table under separate names,
// so the input files stay as they were.
typedef ZRlut<unsigned short> Lut16;

// One entry for each value a 16-bit input can take.
const unsigned long kDepth = 65536;

class BenchFiles
{
public:
    BenchFiles()
    {
        // one debug line per read would swamp the timings
        LoggerSingleton::Instance()->enableLogDbg(false);
        std::string templ = (std::filesystem::temp_directory_path() / "lut-bench-XXXXXX").string();
        m_dir = ::mkdtemp(&templ[0]) ? templ : std::string(".");
        // The channels rise by 3, 4 and 5 per entry and wrap at 16 bits, so they differ from each
        // other: entry 30000 of channel 0 is 90000 - 65536 = 24464.
        for (unsigned long i = 0; i < kDepth; ++i)
            for (unsigned long c = 0; c < 3; ++c)
                m_lut.setValue(c, i, (unsigned short)((i * (c + 3)) & 0xFFFF));

        m_lut.writeFile(text(), Lut16::LUT_TEXT);
        m_lut.writeFile(binary(), Lut16::LUT_BINARY);

        std::string table;
        m_lut.writeToString(table, false);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file.
        std::ofstream(xml()) << "<?xml version=\"1.0\"?>\n<luts><section><table><lut><![CDATA[" << table
                             << "]]></lut></table></section></luts>\n";

        std::ofstream look(lookFile());
        look << "<?xml version=\"1.0\"?>\n<tolvex><ToneMapLut rows=\"" << kDepth << "\" cols=\"3\">\n";
        // Here the values are written entry by entry with the three channels side by side, so
        // entry 1 becomes the line "3 4 5". The rows and cols attributes must match this loop.
        for (unsigned long i = 0; i < kDepth; ++i)
            look << m_lut.getValue(0, i) << ' ' << m_lut.getValue(1, i) << ' ' << m_lut.getValue(2, i) << '\n';
        look << "</ToneMapLut></tolvex>\n";
    }
    ~BenchFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::string text() const { return m_dir + "/bench.lut"; }
    std::string binary() const { return m_dir + "/bench.binlut"; }
    std::string xml() const { return m_dir + "/bench.xml"; }
    std::string lookFile() const { return m_dir + "/bench.look"; }
    std::string scratch(const char* name) const { return m_dir + "/" + name; }
    const Lut16& lut() const { return m_lut; }

private:
    std::string m_dir;
    Lut16 m_lut{3, kDepth};
};

BenchFiles& files()
{
    static BenchFiles f;
    return f;
}

void read(benchmark::State& state, const std::string& file, Lut16::ZRLutFiletype_t type, bool adjust)
{
    // Already has the size of the stored tables and is reused, so building it is not timed.
    Lut16 lut(3, kDepth);
    for (auto _ : state)
    {
        ErrorValue err = adjust ? lut.readFileAndAdjust(file, type, Lut16::LUT_FROM_DISK)
                                : lut.readFile(file, type, Lut16::LUT_FROM_DISK);
        if (err.isError())
        {
            state.SkipWithError(err.getMsg().c_str());
            // A range-based benchmark loop does not end by itself after SkipWithError(), so it has
            // to be left here.
            break;
        }
        benchmark::DoNotOptimize(lut.getValue(0));
    }
}

void BM_ReadText(benchmark::State& state)
{
    read(state, files().text(), Lut16::LUT_TEXT, false);
}
void BM_ReadTextAdjust(benchmark::State& state)
{
    // Reads the same file as BM_ReadText, but differs in two ways: the type is left to the reader
    // and the adjusting call is used. The arguments are evaluated before read() starts timing, so
    // a first call of files() does not count.
    read(state, files().text(), Lut16::LUT_AUTO, true);
}
void BM_ReadBinary(benchmark::State& state)
{
    read(state, files().binary(), Lut16::LUT_AUTO, false);
}
void BM_ReadXml(benchmark::State& state)
{
    read(state, files().xml(), Lut16::LUT_AUTO, false);
}
void BM_ReadLookXml(benchmark::State& state)
{
    read(state, files().lookFile(), Lut16::LUT_AUTO, true);
}

void BM_WriteText(benchmark::State& state)
{
    // Building the path also makes sure the shared table exists before the loop starts.
    const std::string file = files().scratch("out.lut");
    for (auto _ : state)
        benchmark::DoNotOptimize(files().lut().writeFile(file, Lut16::LUT_TEXT));
}
void BM_WriteBinary(benchmark::State& state)
{
    const std::string file = files().scratch("out.rawlut");
    // With LUT_AUTO the call does not name the form, so changing the file name above may change
    // what is measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(files().lut().writeFile(file, Lut16::LUT_AUTO));
}

} // namespace

BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextAdjust)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLookXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);
