// Storing a large processing by the remote control leaves the program's memory where it was: the
// program itself with "-rc", a client on 127.0.0.1 storing the first-start processing with a
// 3 MB comment under one name again and again, and the resident size read from /proc after each
// store. Each store makes tens of megabytes of short-lived copies; what they took must go back.
#include "tests/remote/support/ProgramAtWork.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace programtest;

using LargeStores = ProgramTest;

namespace
{
const int stores = 10;
const size_t commentBytes = 3u * 1024u * 1024u;
// Held copies would grow the program by about 20 MB with each store; what the tree, the saved row
// and the allocator's own slack hold is a few megabytes whatever the number of stores.
const double growthBoundMB = 25.0;

// VmRSS of the process in MB (10^6 bytes); 0 when it cannot be read.
double residentMB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::strtod(line.c_str() + 6, nullptr) * 1024.0 / 1e6;
    }
    return 0.0;
}

// The resident size once the program is done with the request: the request thread gives its
// memory back after it has answered, so the size is read when two readings in a row agree.
double settledResidentMB(qint64 pid)
{
    double last = residentMB(pid);
    for (int i = 0; i < 100; ++i)
    {
        QThread::msleep(50);
        const double now = residentMB(pid);
        if (now == last)
            break;
        last = now;
    }
    return last;
}

// The processing with a comment of the given size: plain text, every byte as it is stored.
std::string withLargeComment(const std::string& xml, size_t bytes)
{
    const std::string empty = "<Comment> </Comment>";
    const size_t at = xml.find(empty);
    EXPECT_NE(std::string::npos, at) << xml;
    if (at == std::string::npos)
        return xml;
    const std::string line = "A long note on the grade, kept with the processing; it's stored as written.\n";
    std::string comment;
    comment.reserve(bytes + line.size());
    while (comment.size() < bytes)
        comment += line;
    return std::string(xml).replace(at, empty.size(), "<Comment>" + comment + "</Comment>");
}
} // namespace

TEST_F(LargeStores, TenLargeStoresLeaveTheMemoryWhereItWas)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    const qint64 pid = program.process.processId();
    JobDatabase database(program.find(QStringLiteral("ZRC_GUI.sqlite")));
    const std::string large = withLargeComment(database.processings().at(1), commentBytes);
    ASSERT_GT(large.size(), commentBytes);

    // The first store puts the processing into the library; those copies are held on purpose.
    const Reply first = storeProcessing(program, "large/notes", large);
    ASSERT_EQ(SOAP_OK, first.code) << first.detail;
    const double before = settledResidentMB(pid);
    ASSERT_GT(before, 0.0);

    std::ostringstream figures;
    double highest = before;
    for (int i = 0; i < stores; ++i)
    {
        const Reply stored = storeProcessing(program, "large/notes", large);
        ASSERT_EQ(SOAP_OK, stored.code) << stored.detail;
        const double now = settledResidentMB(pid);
        highest = std::max(highest, now);
        figures << " " << static_cast<int>(now + 0.5);
    }
    const double after = settledResidentMB(pid);
    std::printf("resident MB after the first store: %.1f; after each of %d more:%s\n", before, stores,
                figures.str().c_str());
    RecordProperty("rss_before_MB", static_cast<int>(before + 0.5));
    RecordProperty("rss_after_MB", static_cast<int>(after + 0.5));
    RecordProperty("rss_highest_MB", static_cast<int>(highest + 0.5));
    EXPECT_LT(after - before, growthBoundMB) << "resident MB:" << figures.str();
    EXPECT_LT(highest - before, growthBoundMB) << "resident MB:" << figures.str();

    // What is stored is what the client sent, byte for byte.
    const int key = database.key("/large/notes");
    ASSERT_GT(key, 0);
    EXPECT_TRUE(database.processings().at(key) == large);
    EXPECT_TRUE(program.terminate());
}
