// Table XML import: the input is an XML document whose root holds rows of the small job database
// (projects, reels, jobs); each table imports its rows, with natural keys for the references,
// into a fresh in-memory SQLite database.

#include "foundation/XmlInput.h"
#include "fuzz/FuzzSupport.h"
#include "tests/kivodb/support/TestSchema.h"

#include <cstdint>
#include <tinyxml.h>

using namespace kivotest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument doc;
    XmlInput::parse(doc, text);
    TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root)
        return 0;

    JobDb db(DbSqlite, "jobs");
    try
    {
        if (db.connect(":memory:", nullptr, nullptr, 0).isError())
            return 0;
        db.syncLayout(nullptr, nullptr, nullptr, 0);
    }
    catch (const ErrorValue&)
    {
        return 0;
    }
    struct Import
    {
        Table* table;
        std::map<std::string, std::vector<std::string>> keys;
    };
    Import imports[] = {
        {&db.project, {}},
        {&db.reel, {{"reel.project", {"project.name"}}}},
        {&db.job, {{"job.reel", {"project.name", "reel.name"}}}},
        {&db.job, {}},
    };
    for (Import& import : imports)
    {
        try
        {
            (void)import.table->importXml(TiXmlHandle(root->FirstChildElement(import.table->name().c_str())),
                                          import.keys);
        }
        catch (const ErrorValue&)
        {
        }
    }
    return 0;
}
