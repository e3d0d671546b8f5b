// The job table's record operations on a SQLite file of 100,000 jobs (45 columns each).
#include "kivodb/db/Condition.h"
#include "kivodb/dbintern/DataBase.h"
#include "zrdb/db/tbl_job.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// These give 100,000 / 100 = 1,000 jobs per reel, a count the reel benchmark checks.
constexpr int kJobs = 100000;
constexpr int kReels = 100;
constexpr int kInserted = 10000;

// A database with the job table alone. The DataBase base is constructed before job, which takes a
// reference to it, and the table is added before the column lists are built.
struct JobDb : dbintern::DataBase
{
    tbl_job job;
    JobDb() : DataBase(dbintern::DbSqlite, "zrjob"), job(*this)
    {
        addTable(&job);
        buildColumnLists();
    }
};

// Derives the varying fields from n alone, so each run writes the same data. For n = 250: reel 51,
// nrinreel 2, frames 250 to 490, oninputerror 2 and onoutputerror 3.
tbl_job::Record jobRecord(int n)
{
    tbl_job::Record r;
    r.name = "job " + std::to_string(n);
    r.reel = n % kReels + 1;
    r.nrinreel = n / kReels;
    r.sequence = "/images/aqua/aqua_2k_####.dpx";
    r.startframe = n;
    r.endframe = n + 240;
    r.scriptonstart = "/usr/local/bin/start.sh";
    r.slatenotes = "notes of job " + std::to_string(n);
    r.oninputerror = 1 + n % 3;
    r.onoutputerror = 1 + (n + 1) % 3;
    return r;
}

// A fresh database file; removed with its directory when the object goes.
class BenchFile
{
public:
    BenchFile()
    {
        char dir[] = "/tmp/zrdb-bench.XXXXXX";
        mDir = mkdtemp(dir) ? dir : "/tmp";
        mPath = mDir + "/zrjob.db";
        ErrorValue err = db.connect(mPath.c_str(), nullptr, nullptr, 0);
        if (err.isError())
            throw err;
        db.syncLayout(nullptr, nullptr, nullptr, 0);
        // Measure the table classes, not the disc's flushes.
        db.executeSql("PRAGMA synchronous=OFF");
    }
    ~BenchFile()
    {
        db.disconnect();
        unlink(mPath.c_str());
        rmdir(mDir.c_str());
    }

    JobDb db;

private:
    std::string mDir;
    std::string mPath;
};

// The 100,000 jobs, written once for all read benchmarks.
BenchFile& filled()
{
    // Filled at the first call, which the read benchmarks make ahead of their timing loops. A run
    // of the insert benchmark alone never builds it.
    static BenchFile* file = []
    {
        auto* f = new BenchFile;
        std::vector<tbl_job::Record> jobs;
        for (int n = 0; n < kJobs; ++n)
            jobs.push_back(jobRecord(n));
        // Outside a transaction SQLite commits each statement on its own; this puts the rows into
        // one commit. The error is looked at after COMMIT, so the transaction is not left open by
        // the throw.
        f->db.executeSql("BEGIN");
        ErrorValue err = f->db.job.insertRecords(jobs);
        f->db.executeSql("COMMIT");
        if (err.isError())
            throw err;
        return f;
    }();
    return *file;
}

void BM_GetAllJobs(benchmark::State& state)
{
    tbl_job& job = filled().db.job;
    for (auto _ : state)
    {
        // Declared inside the loop, so that allocating and freeing the records counts in each
        // iteration.
        std::vector<tbl_job::Record> records;
        if (job.getRecords(records).isError() || records.size() != kJobs)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
    // Frees the 100,000-row result now rather than in the next benchmark's first statement.
    filled().db.executeSql("SELECT 1");
}

void BM_GetJobsOfOneReel(benchmark::State& state)
{
    tbl_job& job = filled().db.job;
    for (auto _ : state)
    {
        std::vector<tbl_job::Record> records;
        // Reel 42 holds the jobs with n % 100 == 41, that is 41, 141 and so on up to 99,941, which
        // makes 1,000.
        if (job.getRecords(records, db::Condition(job.reel).equals(42)).isError() || records.size() != kJobs / kReels)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * (kJobs / kReels));
}

void BM_RecordHasChanged(benchmark::State& state)
{
    tbl_job& job = filled().db.job;
    std::vector<tbl_job::Record> one;
    // Read once ahead of the loop, so only the comparison is timed. jobRecord sets no pkey, so the
    // size check guards against a key that does not exist.
    if (job.getRecords(one, db::Condition(job.pkey).equals(kJobs / 2)).isError() || one.size() != 1)
    {
        state.SkipWithError("read failed");
        return;
    }
    for (auto _ : state)
    {
        // The record is passed just as it was read, so any answer but false is an error.
        const bool changed = job.recordHasChanged(one[0]);
        if (changed)
            state.SkipWithError("unchanged record reported as changed");
        benchmark::DoNotOptimize(changed);
    }
}

void BM_InsertRecords(benchmark::State& state)
{
    std::vector<tbl_job::Record> jobs;
    // The records are built once, outside the measured time.
    for (int n = 0; n < kInserted; ++n)
        jobs.push_back(jobRecord(n));
    for (auto _ : state)
    {
        // Each iteration inserts into a new, empty file; creating it and its tables is not timed.
        state.PauseTiming();
        std::unique_ptr<BenchFile> file(new BenchFile);
        state.ResumeTiming();
        if (file->db.job.insertRecords(jobs).isError())
            state.SkipWithError("insert failed");
        state.PauseTiming();
        // Released by hand while the clock is stopped; left to the end of the scope, disconnecting
        // and deleting the file would be timed.
        file.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserted);
}

} // namespace

// A fixed iteration count keeps the library from choosing its own number of repetitions for this
// slow benchmark.
BENCHMARK(BM_GetAllJobs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GetJobsOfOneReel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordHasChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertRecords)->Unit(benchmark::kMillisecond)->Iterations(1);
