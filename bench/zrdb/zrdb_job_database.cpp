// Copying the connected job database object on SQLite (every operation of the program starts
// with one), and one LUT pack row of four 1 MB LUTs written and read back.
#include "kivodb/db/Condition.h"
#include "zrdb/db/zrjob.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// A job database on a fresh SQLite file with every table; removed when the object goes.
class BenchFile
{
public:
    BenchFile()
    {
        char dir[] = "/tmp/zrdb-bench.XXXXXX";
        // mkdtemp replaces the X's in dir itself, so dir then holds the real name.
        mDir = mkdtemp(dir) ? dir : "/tmp";
        mPath = mDir + "/zrjob.db";
        db.setType(dbintern::DbSqlite);
        ErrorValue err = db.connect(mPath.c_str(), nullptr, nullptr, 0);
        if (err.isError())
            throw err;
        db.syncLayout(nullptr, nullptr, nullptr, 0);
    }
    ~BenchFile()
    {
        // The order matters: the connection is closed before its file goes, and rmdir only removes
        // an empty directory.
        db.disconnect();
        unlink(mPath.c_str());
        rmdir(mDir.c_str());
    }

    db::zrjob db;

private:
    std::string mDir;
    std::string mPath;
};

// Fills the string from a linear congruential generator, so equal seeds give equal bytes in every
// run. The shift by 16 skips the low bits, which repeat after short periods; the unsigned
// multiplication may wrap.
std::string lutBytes(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 16);
    }
    return bytes;
}

void BM_CopyConnectedJobDatabase(benchmark::State& state)
{
    BenchFile file;
    for (auto _ : state)
    {
        // The copy is also destroyed within the iteration, so the time covers both construction
        // and destruction.
        db::zrjob copy(file.db);
        benchmark::DoNotOptimize(&copy);
        if (!copy.isConnected())
            state.SkipWithError("copy not connected");
    }
}

void BM_WriteAndReadLutPack(benchmark::State& state)
{
    BenchFile file;
    tbl_processinglutpacks3d& packs = file.db.processinglutpacks3d;
    tbl_processinglutpacks3d::Record pack;
    pack.pkey = 1;
    pack.name = "print film";
    pack.recordinglut = lutBytes(1 << 20, 1);
    pack.prooflut = lutBytes(1 << 20, 2);
    pack.previewlut = lutBytes(1 << 20, 3);
    pack.gamutlut = lutBytes(1 << 20, 4);
    for (auto _ : state)
    {
        // Empties the table so that key 1 is free again for the insert. This delete is part of the
        // measured time.
        file.db.executeSql("DELETE FROM processinglutpacks3d");
        if (packs.insertRecord(pack).isError())
            state.SkipWithError("insert failed");
        std::vector<tbl_processinglutpacks3d::Record> back;
        // The gamut LUT stands for the whole row here: its full 1 MB is compared, zero bytes
        // included, as std::string compares by length.
        if (packs.getRecords(back, db::Condition(packs.pkey).equals(1)).isError() || back.size() != 1 ||
            back[0].gamutlut != pack.gamutlut)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.data());
    }
    // Two directions times four LUTs of 1,048,576 bytes make 8,388,608 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * 2 * 4 * (1 << 20));
}

} // namespace

BENCHMARK(BM_CopyConnectedJobDatabase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAndReadLutPack)->Unit(benchmark::kMillisecond);
