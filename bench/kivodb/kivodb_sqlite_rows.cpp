// Inserts and reads back 10,000 rows of a 40-column table on SQLite.
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Sequence.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Times a full round trip through the database library: 10000 single-row inserts into a wide
// table, then one select whose every value column is read. WideTable describes the columns and
// WideDb registers that table, so both must be complete before the connection is opened. The
// benchmark fills and reads the columns through the typed pointer lists of WideTable. Opening the
// file and setting up the layout are not timed.
constexpr int kRows = 10000;

// pkey, then 13 int, 13 double and 13 string columns.
struct WideTable : dbintern::Table
{
    // Owns the 39 value columns. The typed lists below and the table's own column list only point
    // at them, and the latter also points at the pkey member, so a WideTable must stay where it
    // was built.
    std::vector<std::unique_ptr<dbintern::Column>> owned;
    std::vector<dbintern::IntColumn*> ints;
    std::vector<dbintern::DoubleColumn*> doubles;
    std::vector<dbintern::StringColumn*> strings;
    dbintern::IntColumn pkey;

    explicit WideTable(dbintern::DataBase& db)
        : Table("wide", db, ""),
          pkey("wide.pkey", *this, true, false, "", false, 10, "", new db::Sequence("auto_increment"))
    {
        columns.push_back(&pkey);
        // The column order is pkey, i0, d0, s0, i1, d1, s1 and so on. The same index i picks one
        // column of each type in the typed lists.
        for (int i = 0; i < 13; ++i)
        {
            auto* c = new dbintern::IntColumn(("wide.i" + std::to_string(i)).c_str(), *this, false, false, "", true, 10,
                                              "", nullptr);
            owned.emplace_back(c);
            ints.push_back(c);
            columns.push_back(c);
            auto* d = new dbintern::DoubleColumn(("wide.d" + std::to_string(i)).c_str(), *this, false, false, "", true,
                                                 0, "");
            owned.emplace_back(d);
            doubles.push_back(d);
            columns.push_back(d);
            auto* s = new dbintern::StringColumn(("wide.s" + std::to_string(i)).c_str(), *this, false, false, "", true,
                                                 64, false, "");
            owned.emplace_back(s);
            strings.push_back(s);
            columns.push_back(s);
        }
    }
};

struct WideDb : dbintern::DataBase
{
    WideTable wide;
    WideDb() : DataBase(dbintern::DbSqlite, "bench"), wide(*this)
    {
        addTable(&wide);
        // Runs after addTable(), when the table has already filled its columns in its constructor.
        buildColumnLists();
    }
};

void BM_InsertAndReadBack(benchmark::State& state)
{
    // mkdtemp() replaces the X characters in this array, so it must be writable; afterwards it
    // holds the real directory name that rmdir() needs.
    char dir[] = "/tmp/kivodb-bench.XXXXXX";
    const std::string path = std::string(mkdtemp(dir)) + "/bench.db";
    for (auto _ : state)
    {
        state.PauseTiming();
        unlink(path.c_str());
        WideDb db;
        if (db.connect(path.c_str(), nullptr, nullptr, 0).isError())
        {
            state.SkipWithError("cannot open the database file");
            break;
        }
        db.syncLayout(nullptr, nullptr, nullptr, 0);
        // Measure the library, not the disc's flushes: one statement per row, no transaction.
        db.executeSql("PRAGMA synchronous=OFF");
        state.ResumeTiming();

        for (int r = 0; r < kRows; ++r)
        {
            db::ColumnList values(db.wide.pkey, 0);
            for (int i = 0; i < 13; ++i)
            {
                // For r = 2 and i = 3 the values are 29, 2.1875 and "row 2 text 3". Sixteenths are
                // exact in binary, so the doubles carry no rounding error.
                values.add(*db.wide.ints[i], r * 13 + i);
                values.add(*db.wide.doubles[i], r + i / 16.0);
                const std::string text = "row " + std::to_string(r) + " text " + std::to_string(i);
                values.add(*db.wide.strings[i], text.c_str(), text.size());
            }
            db::Insert insert(db.wide);
            insert.columns(values);
            db.execute(insert);
        }
        db::ResultSet* rs = db.execute(db::Select().all(db.wide));
        // Using every value keeps the reads from being optimised away; row 2, index 3 adds 29 + 2
        // + 12 = 43. The int columns alone sum to 8449935000, too much for 32 bits.
        long long sum = 0;
        for (unsigned int r = 0; r < rs->rowCount(); ++r)
        {
            const db::Row* row = rs->getRow(r);
            for (int i = 0; i < 13; ++i)
            {
                sum += row->getData(*db.wide.ints[i]);
                sum += static_cast<long long>(row->getData(*db.wide.doubles[i]));
                sum += static_cast<long long>(row->getData(*db.wide.strings[i]).size());
            }
        }
        benchmark::DoNotOptimize(sum);
        // The results of the inserts are not looked at above, so this count is where a lost row
        // shows up.
        if (rs->rowCount() != kRows)
            state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // The database object went out of scope with the loop body. The file has to go first because
    // rmdir() removes only empty directories.
    unlink(path.c_str());
    rmdir(dir);
}

} // namespace

// One pass is enough: it already covers 10000 inserts and the reading of 400000 stored values'
// worth of rows.
BENCHMARK(BM_InsertAndReadBack)->Unit(benchmark::kMillisecond)->Iterations(1);
