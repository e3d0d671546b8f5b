// The processing filter proxy, and the processing export file written and read back as real
// files, from one job database into another, on SQLite and on the MariaDB server.
#include "../support/LibraryFixture.h"
#include "../support/MessageCapture.h"

#include "gui/jobs/ZrProcessingSortProxyModel.h"

#include <QFile>
#include <QPushButton>

#include <fstream>
#include <sstream>

using namespace jobstest;

// Checks the processing list from two sides: what its filter proxy shows, hides and sorts, and how
// processings travel through an XML file into a job database. The tests seed the database, call
// load() to bring the rows into the model, and only then export, import or filter. An import asks
// about names that clash and closes with a summary box, so an ImportAnswers object is set up
// before importFromXml where boxes are expected. Results are read from the recorded box texts, the
// file's raw text and the stored rows.
JOBS_TEST_ENVIRONMENT();

namespace
{
// The text holds tags, double quotes and an ampersand, so it comes back unchanged only if the
// export escapes it and the import undoes exactly that.
const std::string ip = "<ip><ipgraph><node name=\"a&b\"/></ipgraph><ipgui/><ipmastercontrol/></ip>";

// Binary mode keeps the bytes as they are on disk, so the searches see the real line ends and
// encoding. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary and closes at the end of the statement; the file is complete before
// the next line imports it. An existing file is overwritten.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Answers the import's clash questions with the buttons named, then the summary box.
struct ImportAnswers
{
    explicit ImportAnswers(QStringList clashButtons) : buttons(std::make_shared<QStringList>(clashButtons))
    {
        // The handler gets copies of the shared pointers and not this, so it does not depend on
        // the object's lifetime. Both members are already initialised when the constructor body
        // runs.
        auto left = buttons;
        auto seen = texts;
        answerModals(
            [left, seen](QWidget* modal)
            {
                // A QMessageBox is taken for a clash question and any other modal widget for the
                // summary.
                if (auto* question = qobject_cast<QMessageBox*>(modal))
                {
                    QStringList labels;
                    for (QAbstractButton* b : question->buttons())
                        labels << b->text();
                    *seen << question->text() + "|" + labels.join(",");
                    const QString wanted = left->isEmpty() ? QStringLiteral("Skip") : left->takeFirst();
                    for (QAbstractButton* b : question->buttons())
                    {
                        // The whole label is compared, so Skip does not press Skip All. Returning
                        // true afterwards keeps the handler waiting for the next question or the
                        // summary.
                        if (b->text() == wanted)
                        {
                            b->click();
                            break;
                        }
                    }
                    return true;
                }
                *seen << closeBox(modal);
                return false; // the summary ends the import
            });
    }
    std::shared_ptr<QStringList> buttons;
    std::shared_ptr<QStringList> texts = std::make_shared<QStringList>();
};

// googletest builds a new fixture for each test, so each one gets its own scratch directory object
// and file names can be reused between tests.
class ExportFile : public Library
{
protected:
    std::string file(const std::string& name) const { return scratch.file(name); }
    testsupport::ScratchDir scratch{"processing-export"};
};

using Proxy = Zr::ZrProcessingDataModel::SortProxyModel;

// Flattens the visible rows depth first. A directory's visible children follow its name as one
// entry in brackets: lib with other and xabcy gives "lib", "(other xabcy)". A directory with
// nothing visible below it gets no brackets, which is how tpl appears when its template is hidden.
QStringList shown(const Proxy& proxy, const QModelIndex& parent = QModelIndex())
{
    QStringList names;
    for (int r = 0; r < proxy.rowCount(parent); ++r)
    {
        const QModelIndex i = proxy.index(r, 0, parent);
        names << i.data().toString();
        const QStringList below = shown(proxy, i);
        if (!below.isEmpty())
            names << "(" + below.join(" ") + ")";
    }
    return names;
}
} // namespace

TEST_P(ExportFile, ProxyFiltersKeepsDirectoriesAndRemembersMatches)
{
    database->insertProcessing("lib/xabcy", ip);
    database->insertProcessing("lib/other", ip);
    database->insertProcessing("abcdir/inner", ip);
    database->insertProcessing("abcdir/abcinner", ip);
    // The last argument makes this a template. The proxy hides it under every pattern used here,
    // while its directory can still be kept because of it.
    database->insertProcessing("tpl/abctemplate", ip, 0, 1);
    load();
    Proxy proxy;
    proxy.setSourceModel(model.get());
    proxy.setDynamicSortFilter(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(0);
    proxy.sort(0);

    // An empty pattern lets every name through except the template and remembers no match.
    proxy.setFilterWildcard(QString());
    EXPECT_EQ(shown(proxy), QStringList({"abcdir", "(abcinner inner)", "lib", "(other xabcy)", "tpl"}));
    EXPECT_TRUE(proxy.filteredIndices().isEmpty());

    // The pattern is found inside a name and regardless of case, so ABC matches xabcy. A matching
    // directory does not carry its children along: abcdir stays, inner goes.
    proxy.setFilterWildcard("ABC");
    EXPECT_EQ(shown(proxy), QStringList({"abcdir", "(abcinner)", "lib", "(xabcy)", "tpl"}))
        << "a directory whose only match is a template stays; the template stays hidden";
    // The remembered matches are the names that fit by themselves. The hidden abctemplate is among
    // them; lib and tpl, kept just for their children, are not.
    QStringList remembered;
    for (const QModelIndex& i : proxy.filteredIndices())
        remembered << i.data().toString();
    // The order of the remembered matches is not part of the check.
    remembered.sort();
    EXPECT_EQ(remembered, QStringList({"abcdir", "abcinner", "abctemplate", "xabcy"}));

    // A question mark stands for one character, which any name here contains, so the tree equals
    // the unfiltered one.
    proxy.setFilterWildcard("?");
    EXPECT_EQ(shown(proxy), QStringList({"abcdir", "(abcinner inner)", "lib", "(other xabcy)", "tpl"}));
    // Of all names just xabcy has an x with a y after it. This time tpl goes too, as its template
    // does not match either.
    proxy.setFilterWildcard("x*y");
    EXPECT_EQ(shown(proxy), QStringList({"lib", "(xabcy)"}));
}

TEST_P(ExportFile, ProxySortsDirectoriesThenReadOnlyThenTheRest)
{
    database->insertProcessing("d/A", ip);
    // The 1 makes B read-only, which puts it before A; by name alone it would come after it.
    database->insertProcessing("d/B", ip, 1);
    database->insertProcessing("d/a", ip);
    // Creates a directory b beside the processings B, A and a. It comes first because directories
    // precede processings, whatever the name.
    database->insertProcessing("d/b/inside", ip);
    load();
    Proxy proxy;
    proxy.setSourceModel(model.get());
    proxy.sort(0);
    EXPECT_EQ(shown(proxy, proxy.index(0, 0)), QStringList({"b", "(inside)", "B", "A", "a"}));
}

TEST_P(ExportFile, ExportWritesTheRowsAndAnotherDatabaseImportsThem)
{
    const int first = database->insertProcessing("dir/one", ip, 1, 0);
    // A control character, a template flag of 1 and a persistent flag of 0, the reverse of
    // dir/one, so that swapped flags would show after the import.
    database->insertProcessing("dir/two", "<ip>\x01</ip>", 0, 1);
    load();
    const std::string path = file("export.xml");
    // With no index chosen nothing is exported, and not even an empty file may be left behind.
    model->exportToXml({}, QString::fromStdString(path));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    model->exportToXml({at("/dir/")}, QString::fromStdString(path));
    const std::string text = readFile(path);
    // Searching backwards from position 0 can match at the very start alone, so this tests that
    // the file begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>", 0), 0u) << text;
    EXPECT_NE(text.find("<processings version=\"1\">"), std::string::npos);
    // The control character has to appear as the character reference &#x01;, while the tags around
    // it are escaped as entities.
    const size_t two = text.find("<processing name=\"dir/two\" data=\"&lt;ip&gt;&#x01;&lt;/ip&gt;\" persistent=\"0\" "
                                 "istemplate=\"1\" />");
    // A value holding a double quote goes in single quotes, as TinyXML writes it.
    const size_t one = text.find("<processing name=\"dir/one\" data='&lt;ip&gt;&lt;ipgraph&gt;&lt;node "
                                 "name=&quot;a&amp;b&quot;/&gt;");
    ASSERT_NE(two, std::string::npos) << text;
    ASSERT_NE(one, std::string::npos) << text;
    EXPECT_LT(two, one) << "the directory's last row first";
    // The database key stays out of the file, since the importing database gives out keys of its
    // own.
    EXPECT_EQ(text.find("pkey"), std::string::npos);
    (void)first;

    // A second job database of the same back end takes them at its root.
    JobDatabase second(GetParam());
    Model other(*second.credentials, QStringLiteral("ZrProcessingDataModel"));
    ASSERT_TRUE(other.importData());
    {
        // No button is named, as the second database is empty and no name can clash; just the
        // summary is expected.
        ImportAnswers answers({});
        other.importFromXml(QModelIndex(), QString::fromStdString(path));
        EXPECT_EQ(answers.texts->last().toStdString(), "Import Processings|Inserted 2 new processings, skipped 0 and updated 0");
    }
    ASSERT_EQ(second.rows().size(), 2u);
    QStringList names;
    // Writes a row as its name, then the persistent and the template digit: dir/one:10 is
    // persistent and no template.
    for (const auto& r : second.rows())
        names << QString::fromStdString(r.name) + ":" + QString::number(r.persistent) + QString::number(r.istemplate);
    names.sort();
    EXPECT_EQ(names, QStringList({"dir/one:10", "dir/two:01"}));
    bool sameData = false;
    // The rows are searched without relying on their order. One of them must hold the text of
    // dir/one exactly as it was before the export.
    for (const auto& r : second.rows())
        sameData = sameData || r.data == ip;
    EXPECT_TRUE(sameData);
}

TEST_P(ExportFile, WrongFilesAreReportedAndChangeNothing)
{
    load();
    // Set up before the first import, so that the three reports arrive in the order of the three
    // calls.
    MessageCapture capture;
    const std::string wrongRoot = file("wrong.xml");
    // Well-formed XML, but its root is a single processing and not the list element. The next file
    // has a declaration and no root at all, and gets the same message.
    writeFile(wrongRoot, "<?xml version=\"1.0\" ?><processing name=\"x\" data=\"\"/>");
    model->importFromXml(QModelIndex(), QString::fromStdString(wrongRoot));
    const std::string declaration = file("declaration.xml");
    writeFile(declaration, "<?xml version=\"1.0\" ?>\n");
    model->importFromXml(QModelIndex(), QString::fromStdString(declaration));
    model->importFromXml(QModelIndex(), QString::fromStdString(file("missing.xml")));
    const QStringList critical = capture.critical();
    ASSERT_EQ(critical.size(), 3);
    EXPECT_EQ(critical[0], "XML contains no processings");
    EXPECT_EQ(critical[1], "XML contains no processings");
    // The comparison stops at the colon; the reason that follows is left open.
    EXPECT_TRUE(critical[2].startsWith(QString::fromStdString("Could not load file '" + file("missing.xml") + "':")))
        << critical[2].toStdString();
    EXPECT_TRUE(database->rows().empty());
}

TEST_P(ExportFile, ImportPrefixesTheTargetDirectory)
{
    const int inDir = database->insertProcessing("a/present", ip);
    load();
    const std::string path = file("plain.xml");
    // The unknown element between the two processings is passed over and counted nowhere. y
    // carries neither flag and is still imported, so both attributes may be missing.
    writeFile(path, "<?xml version=\"1.0\" ?><processings version=\"1\"><processing name=\"x\" data=\"&lt;ip/&gt;\" "
                    "persistent=\"0\" istemplate=\"0\"/><other/><processing name=\"y\" data=\"&lt;ip/&gt;\"/>"
                    "</processings>");
    {
        ImportAnswers answers({});
        model->importFromXml(at("/a/"), QString::fromStdString(path));
        EXPECT_EQ(answers.texts->last().toStdString(), "Import Processings|Inserted 2 new processings, skipped 0 and updated 0");
    }
    EXPECT_TRUE(at("/a/x").isValid());
    EXPECT_TRUE(at("/a/y").isValid());
    bool named = false;
    // The stored name is the target's path plus the name in the file: /a/ and x give /a/x, with
    // the leading slash that the seeded a/present does not have.
    for (const auto& r : database->rows())
        named = named || r.name == "/a/x";
    EXPECT_TRUE(named);

    // Onto a processing inside /a/: the same directory; the names clash now.
    {
        // Both names were inserted by the first import, so the same file now leads to two
        // questions and no new row.
        ImportAnswers answers({"Skip", "Skip"});
        model->importFromXml(at("/a/present"), QString::fromStdString(path));
        EXPECT_EQ(answers.texts->last().toStdString(), "Import Processings|Inserted 0 new processings, skipped 2 and updated 0");
        EXPECT_EQ(answers.texts->first(), "Processing '/a/x' already exists in the job database.<br>Replace "
                                          "processing in the job database or skip processing?|Replace All,Replace,"
                                          "Skip All,Skip");
    }
    (void)inDir;
}

TEST_P(ExportFile, EveryClashAnswer)
{
    const int one = database->insertProcessing("one", "<ip>old</ip>");
    database->insertProcessing("two", "<ip>old</ip>");
    database->insertProcessing("three", "<ip>old</ip>");
    load();
    const std::string path = file("clash.xml");
    // One of the four names is new, and it stands between clashing ones. The import has to go on
    // after a skipped element, and an answer must not spill over to the wrong name.
    writeFile(path, "<?xml version=\"1.0\" ?><processings version=\"1\">"
                    "<processing name=\"one\" data=\"&lt;ip&gt;new&lt;/ip&gt;\" persistent=\"0\" istemplate=\"0\"/>"
                    "<processing name=\"fresh\" data=\"&lt;ip/&gt;\"/>"
                    "<processing name=\"two\" data=\"&lt;ip&gt;new&lt;/ip&gt;\"/>"
                    "<processing name=\"three\" data=\"&lt;ip&gt;new&lt;/ip&gt;\"/></processings>");
    {
        // One answer for three clashes: it goes to one, and two and three fall back to the
        // default. That makes 1 inserted and 3 skipped, together the 4 elements of the file.
        ImportAnswers answers({"Skip"});
        model->importFromXml(QModelIndex(), QString::fromStdString(path));
        // one skipped, fresh inserted, two and three: the default Skip again
        EXPECT_EQ(answers.texts->last().toStdString(), "Import Processings|Inserted 1 new processings, skipped 3 and updated 0");
    }
    {
        // By now fresh exists as well, so all four names clash. The single Replace goes to one,
        // the first in the file, and the others are skipped.
        ImportAnswers answers({"Replace"});
        model->importFromXml(QModelIndex(), QString::fromStdString(path));
        EXPECT_EQ(database->row(one).data, "<ip>new</ip>");
        // The model's cell has to follow the database without another load.
        EXPECT_EQ(cell(one, Model::XmlColumn).toString(), "<ip>new</ip>");
    }
    database->setData(one, "<ip>old</ip>");
    {
        ImportAnswers answers({"Replace All"});
        model->importFromXml(QModelIndex(), QString::fromStdString(path));
        EXPECT_EQ(answers.texts->size(), 2) << "one question, then the summary";
        // The back ends count the matched row, also when its data stays the same ("fresh").
        EXPECT_EQ(answers.texts->last().toStdString(),
                  "Import Processings|Inserted 0 new processings, skipped 0 and updated 4");
    }
    {
        // One answer covers the four clashes, so texts holds a single question and the summary.
        ImportAnswers answers({"Skip All"});
        model->importFromXml(QModelIndex(), QString::fromStdString(path));
        EXPECT_EQ(answers.texts->size(), 2);
        EXPECT_EQ(answers.texts->last().toStdString(), "Import Processings|Inserted 0 new processings, skipped 4 and updated 0");
    }
    // A root without processing elements.
    const std::string empty = file("empty.xml");
    // A list without entries is a valid file: the import ends with a summary of zeros and not with
    // the message about missing processings.
    writeFile(empty, "<processings version=\"1\"/>");
    ImportAnswers answers({});
    model->importFromXml(QModelIndex(), QString::fromStdString(empty));
    EXPECT_EQ(answers.texts->last().toStdString(), "Import Processings|Inserted 0 new processings, skipped 0 and updated 0");
}

TEST_P(ExportFile, ClashQuestionShowsNamesAsWritten)
{
    // The question is rich text, as its line break tag shows. An unescaped name would have its <b
    // read as the start of a tag, so the name must reach the box escaped.
    database->insertProcessing("a<b&c", "<ip/>");
    load();
    const std::string path = file("escaped.xml");
    writeFile(path, "<processings><processing name=\"a&lt;b&amp;c\" data=\"&lt;ip/&gt;\"/></processings>");
    ImportAnswers answers({"Skip"});
    model->importFromXml(QModelIndex(), QString::fromStdString(path));
    EXPECT_TRUE(answers.texts->first().startsWith("Processing 'a&lt;b&amp;c' already exists"));
}

// Each test runs once per back end, which holds both databases to the same counts, texts and
// stored names.
INSTANTIATE_TEST_SUITE_P(Jobs, ExportFile, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql), backendName);
