// The node scripting engine and panels built from node scripts: the script search, the wrapped
// program, the boxes and titles of missing, incomplete and throwing scripts, the globals scripts
// see and the panel classes picked by node type. Real script files in scratch directories.

#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "gui/nodematrix/ZrScriptingUtils.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QScriptEngine>

// Runs node scripts through createParameterWidget and checks the resulting panel, the globals the
// script left behind and the message boxes. A .js script is found by node type, wrapped into a
// function and evaluated to build the panel; an optional .jsn script then runs on the finished
// panel. Tests write the script files first, create a node and then ask the editor for its panel.
// Scripts report back by assigning undeclared names, which end up on the engine's global object.
// Path search, wrapping and XML queries are also tested on their own.
PANEL_TEST_ENVIRONMENT();

using scripttest::Boxes;
using Zr::ZrNodeMatrixParameterWidget;

namespace
{
// A script directory of its own for each test, the only entry of HALVARON_NODE_SCRIPTS.
class ScriptingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = scripttest::makeDir(paneltest::scratchDir(), QStringLiteral("scripts-") + info->name());
        // Set before the harness is made, so its editor does not start with a script path left
        // from the surrounding environment.
        qputenv(Zr::EnvScriptPath, dir.toLocal8Bit());
        harness.reset(new paneltest::PanelHarness);
    }
    void TearDown() override
    {
        // The harness owns the editor and the scene, so panels and nodes obtained from it are not
        // to be used after this.
        harness.reset();
        qunsetenv(Zr::EnvScriptPath);
    }

    // Overwrites a script of the same name, which lets a test change the script between two panels
    // of one node.
    void script(const QString& file, const QString& text) { scripttest::writeFile(dir + "/" + file, text); }
    Zr::ZrNode* node(const QString& name, const QString& type, Zr::NodeMode mode = Zr::ProcessingNode)
    {
        return harness->scene()->addNode(name, type, mode);
    }
    Zr::ZrNodeMatrixEditor& editor() { return *harness->editor; }
    // A name the script never assigned gives an invalid value, so isValid() tells whether a line
    // ran at all.
    QScriptValue global(const QString& name) { return editor().scriptEngine()->globalObject().property(name); }

    QString dir;
    std::unique_ptr<paneltest::PanelHarness> harness;
};

// True when the panel's signal reached the editor's slot (the connection is dropped by the test).
bool forwardsMessages(Zr::ZrNodeMatrixEditor& editor, ZrNodeMatrixParameterWidget* panel)
{
    // disconnect() returns true only when there was a connection to remove. Asking therefore uses
    // the connection up, and a second call tells whether it had been made twice.
    return QObject::disconnect(panel, &ZrNodeMatrixParameterWidget::nodeMessage, &editor,
                               &Zr::ZrNodeMatrixEditor::slotForwardNodeMessage);
}
bool forwardsActions(Zr::ZrNodeMatrixEditor& editor, ZrNodeMatrixParameterWidget* panel)
{
    return QObject::disconnect(panel, &ZrNodeMatrixParameterWidget::nodeAction, &editor,
                               &Zr::ZrNodeMatrixEditor::slotForwardNodeAction);
}

const char* const MakePanel = "var panel = new ParameterWidget();\npanel.setTitle(\"made\");\n";
} // namespace

// The first listed directory that holds the file wins. If none does, the path is built from the
// first non-empty entry, and with no such entry from the scripts directory below the application.
TEST(ScriptPath, SearchRules)
{
    const QString scratch = scripttest::makeDir(paneltest::scratchDir(), QStringLiteral("search"));
    const QString a = scratch + "/a";
    const QString b = scratch + "/b";
    QDir().mkpath(a);
    QDir().mkpath(b);
    // Gain.js exists only in b, so the search has to pass over a, which comes first in the list;
    // Missing.js exists in neither and falls back to a.
    scripttest::writeFile(b + "/Gain.js", "");
    scripttest::writeFile(a + "/My Node.js", "");
    struct Case
    {
        // The entry b carries a trailing slash in the table, yet the expected path has a single
        // one. Empty entries, as in "::", are skipped and do not stand for the current directory.
        QString env, type, expected;
    } cases[] = {
        {a + ":" + b + "/", "Gain", b + "/Gain.js"},     {a + ":" + b + "/", "Missing", a + "/Missing.js"},
        {"::" + a + "::", "Missing", a + "/Missing.js"}, {a, "My Node", a + "/My Node.js"},
        {QString(), "Gain", "/opt/app/scripts/Gain.js"}, {"::", "Gain", "/opt/app/scripts/Gain.js"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zr::nodeScriptPath(c.type, c.env, "/opt/app"), c.expected) << c.env.toStdString();
}

TEST_F(ScriptingTest, DerivedPathFollowsTheVariableAndNeverTheWorkingDirectory)
{
    // No Gain.js has been written, so this is the path where the script would be, not proof that
    // it exists.
    EXPECT_EQ(editor().deriveScriptPath("Gain"), dir + "/Gain.js");
    qunsetenv(Zr::EnvScriptPath);
    const QString cwd = QDir::currentPath();
    // With the variable unset, the test's own directory is made the working directory to show that
    // it still has no part in the result.
    QDir::setCurrent(dir);
    EXPECT_EQ(editor().deriveScriptPath("Gain"), QCoreApplication::applicationDirPath() + "/scripts/Gain.js");
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(cwd);
}

TEST(ScriptWrapper, ExactProgramText)
{
    EXPECT_EQ(Zr::wrapNodeScript("Gain", "x();\n"),
              QString(" var GainObject = function() { return { \n  run : function() {\n "
                      "          var Destination = {  Node:0, Extended:1 } \n  x();\n}\n }\n    }();\n "
                      "GainObject.run()\n"));
    // The blank is dropped from the object's name, because "Color Matrix" could not be part of a
    // JavaScript identifier.
    EXPECT_TRUE(Zr::wrapNodeScript("Color Matrix", "").startsWith(" var ColorMatrixObject = function() {"));
    EXPECT_TRUE(Zr::wrapNodeScript("Color Matrix", "").endsWith(" ColorMatrixObject.run()\n"));
}

// A missing script still yields a panel, attached to the node and labelled with type and name.
// Node messages are forwarded from it, but node actions are not.
TEST_F(ScriptingTest, MissingScriptGivesAnEmptyPanelTitledMissing)
{
    Boxes boxes;
    Zr::ZrNode* n = node("g1", "Gain");
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*n);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(n->parameterWidget(), panel);
    EXPECT_EQ(panel->title(), QStringLiteral("Gain(missing)"));
    EXPECT_EQ(panel->tile(), qMakePair(QStringLiteral("Gain"), QStringLiteral("g1")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].title, QStringLiteral("ZrNodeMatrixEditor"));
    EXPECT_EQ(
        boxes.all()[0].text,
        QStringLiteral("Missing requested script file: %1/Gain.js.\nNode name 'g1', type 'Gain' is empty.").arg(dir));
    EXPECT_TRUE(forwardsMessages(editor(), panel));
    EXPECT_FALSE(forwardsActions(editor(), panel));
}

TEST_F(ScriptingTest, IncompleteScriptIsNotRun)
{
    Boxes boxes;
    // The missing line end matters: the wrapper's first closing brace lands on the comment line
    // and is swallowed by it, so the program never closes its function and counts as incomplete.
    script("Gain.js", QString(MakePanel) + "ran = true;\n// a last comment without line end");
    Zr::ZrNode* n = node("g1", "Gain");
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*n);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("Gain (insufficient)"));
    // The assignment comes before the broken end, yet it must not have run: completeness is
    // checked on the whole program before evaluation.
    EXPECT_FALSE(global("ran").isValid());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].text,
              QStringLiteral("Script %1/Gain.js has insufficient code. Cannot evaluate.").arg(dir));
    EXPECT_TRUE(boxes.all()[0].detail.isEmpty());
    // Unlike the panel for a missing script, this one is given no type and name.
    EXPECT_EQ(panel->tile(), qMakePair(QString(), QString()));
}

TEST_F(ScriptingTest, ExceptionInFirstScriptReportsWrappedLineAndProgram)
{
    Boxes boxes;
    const QString text = QString(MakePanel) + "throw new Error(\"boom\");\n";
    script("Gain.js", text);
    Zr::ZrNode* n = node("g1", "Gain");
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*n);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(n->parameterWidget(), panel);
    EXPECT_EQ(panel->title(), QStringLiteral("Gain (exception)"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].text, QStringLiteral("Uncaught exception in %1/Gain.js, line 6:\nError: boom").arg(dir));
    // The detail holds the wrapped program, not the file's text, so the reported line number can
    // be looked up in it.
    EXPECT_EQ(boxes.all()[0].detail, Zr::wrapNodeScript("Gain", text));

    boxes.clear();
    script("Gain.js", "nosuch();\n");
    editor().createParameterWidget(*n);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].text,
              QStringLiteral("Uncaught exception in %1/Gain.js, line 4:\nReferenceError: Can't find variable: nosuch")
                  .arg(dir));
}

TEST_F(ScriptingTest, SecondScriptRunsOnTheFinishedPanel)
{
    Boxes boxes;
    script("Gain.js", MakePanel);
    script("Gain.jsn", "seenTitle = Node.title;\nseenFile = scriptFile;\nthrow new Error(\"late\");\n");
    Zr::ZrNode* n = node("g1", "Gain");
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*n);
    ASSERT_NE(panel, nullptr);
    // The late exception does not cost the panel: it keeps the title from the first script and
    // stays connected to the editor.
    EXPECT_EQ(panel->title(), QStringLiteral("made"));
    EXPECT_EQ(panel->objectName(), QStringLiteral("parameterWidget"));
    EXPECT_EQ(global("seenTitle").toString(), QStringLiteral("made"));
    // scriptFile is set anew for the second script; during the first it holds "Gain.js".
    EXPECT_EQ(global("seenFile").toString(), QStringLiteral("Gain.jsn"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].title, QStringLiteral("ZrNodeMatrixScripting / .jsn scripting "));
    EXPECT_EQ(boxes.all()[0].text, QStringLiteral("Uncaught exception in %1/Gain.jsn, line 3:\nError: late").arg(dir));
    EXPECT_EQ(boxes.all()[0].detail,
              QStringLiteral("seenTitle = Node.title;\nseenFile = scriptFile;\nthrow new Error(\"late\");\n"));
    // The panel keeps one time stamp per suffix, equal to the modification time of the file it was
    // built from.
    EXPECT_EQ(panel->timeStamp(".js"), QFileInfo(dir + "/Gain.js").lastModified());
    EXPECT_EQ(panel->timeStamp(".jsn"), QFileInfo(dir + "/Gain.jsn").lastModified());
    EXPECT_TRUE(forwardsActions(editor(), panel));
    EXPECT_TRUE(forwardsMessages(editor(), panel));
    EXPECT_FALSE(forwardsMessages(editor(), panel)); // connected once only
}

TEST_F(ScriptingTest, NoSecondScriptLeavesAnInvalidStamp)
{
    Boxes boxes;
    script("Gain.js", MakePanel);
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*node("g1", "Gain"));
    ASSERT_NE(panel, nullptr);
    // A missing second script is normal: it raises no box, while a missing .js file does, and only
    // the invalid stamp shows its absence.
    EXPECT_FALSE(panel->timeStamp(".jsn").isValid());
    EXPECT_TRUE(panel->timeStamp(".js").isValid());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ScriptingTest, ScriptWithoutPanelKeepsTheNodesPanel)
{
    Boxes boxes;
    script("Gain.js", MakePanel);
    Zr::ZrNode* n = node("g1", "Gain");
    ZrNodeMatrixParameterWidget* first = editor().createParameterWidget(*n);
    // The new script runs without error but creates no ParameterWidget, so there is nothing to
    // return and the node keeps the panel it had.
    script("Gain.js", "var nothing = 1;\n");
    EXPECT_EQ(editor().createParameterWidget(*n), nullptr);
    EXPECT_EQ(n->parameterWidget(), first);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ScriptingTest, MasterControlNodeGetsItsTypeAsTitleWithoutScript)
{
    // The script is there and would set the title "made", so the title "Gain" and the unset "ran"
    // show that it was passed over for this node mode.
    script("Gain.js", QString(MakePanel) + "ran = true;\n");
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*node("m1", "Gain", Zr::MasterControlNode));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("Gain"));
    EXPECT_FALSE(global("ran").isValid());
}

TEST_F(ScriptingTest, GlobalsSeenByScripts)
{
    Boxes boxes;
    // Each line copies something the script can see into a global, because names such as
    // Destination exist only inside the wrapped function.
    script("Gain.js", QString(MakePanel) +
                          "editing = ZrEditor.editingAllowed();\n"
                          "exportable = ZrNode.exportAllowed();\n"
                          "extended = Destination.Extended;\n"
                          "file = scriptFile;\n"
                          "box = new QMessageBox();\nboxTitle = box.windowTitle;\n"
                          "job = jobID;\n"
                          "hasDate = (typeof when != \"undefined\");\n"
                          "parentless = (panel.parentWidget == undefined || panel.parent() == null);\n");
    QList<QPair<QString, QVariant>> context;
    // The context must be set before the panel is created. Number and string values reach the
    // script as globals, while the date is left out, so "when" stays undefined.
    context << qMakePair(QStringLiteral("when"), QVariant(QDate(2020, 1, 2)))
            << qMakePair(QStringLiteral("jobID"), QVariant(12)) << qMakePair(QStringLiteral("jobName"), QVariant("J"));
    editor().slotSetScriptingContext(context);
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*node("g1", "Gain"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(global("editing").toBool());
    EXPECT_FALSE(global("exportable").toBool());
    EXPECT_EQ(global("extended").toInt32(), 1);
    EXPECT_EQ(global("file").toString(), QStringLiteral("Gain.js"));
    // A box created by a script gets a title naming the script file, without the script setting
    // one.
    EXPECT_EQ(global("boxTitle").toString(), QStringLiteral("ZrNodeMatrixScripting: Gain.js"));
    EXPECT_EQ(global("job").toInt32(), 12);
    EXPECT_TRUE(global("jobID").isNumber());
    EXPECT_EQ(global("jobName").toString(), QStringLiteral("J"));
    EXPECT_FALSE(global("hasDate").toBool());
    EXPECT_EQ(panel->parentWidget(), nullptr);
    // Node refers to the panel, not to the scene's node, which scripts reach as ZrNode.
    EXPECT_EQ(global("Node").toQObject(), panel);
    EXPECT_EQ(global("ZrEditor").toQObject(), &editor());
}

TEST_F(ScriptingTest, ValuePanelsByNodeType)
{
    Boxes boxes;
    // Pairs of node type and expected panel class; the last row stands for a type without a
    // special panel.
    const char* const types[][2] = {{"ValueViewer", "Zr::ZrNodeMatrixValueWidget"},
                                    {"ValueVectorViewer", "Zr::ZrNodeMatrixValueVectorWidget"},
                                    {"ValueDataViewer", "Zr::ZrNodeMatrixValueDataWidget"},
                                    {"Gain", "Zr::ZrNodeMatrixParameterWidget"}};
    int i = 0;
    for (const auto& t : types)
    {
        script(QString(t[0]) + ".js", MakePanel);
        // The counter gives each node a name of its own, n0 to n3, in the one scene they share.
        ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*node(QString("n%1").arg(i++), t[0]));
        ASSERT_NE(panel, nullptr) << t[0];
        // The exact class name is compared, so a more derived panel for Gain would not pass as the
        // plain one.
        EXPECT_STREQ(panel->metaObject()->className(), t[1]);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ScriptingTest, TypeWithBlankRunsItsScript)
{
    // The file name keeps the blank while the wrapper's object loses it. When run() is called, the
    // outer function has already returned, so the variable holds an object and typeof answers
    // "object".
    script("Color Matrix.js", QString(MakePanel) + "ran = (typeof ColorMatrixObject == \"object\");\n");
    ZrNodeMatrixParameterWidget* panel = editor().createParameterWidget(*node("c1", "Color Matrix"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("made"));
    EXPECT_TRUE(global("ran").toBool());
}

TEST_F(ScriptingTest, UnknownNodeTypeWarnsPerOwnControl)
{
    Boxes boxes;
    // Each of the two controls looks up the node type by itself, so one unknown type gives two
    // equal boxes.
    script("Gain.js", QString(MakePanel) + "panel.addInteger(\"a\");\npanel.addDouble(\"b\");\n");
    editor().createParameterWidget(*node("g1", "Gain"));
    EXPECT_EQ(boxes.texts(), QStringList({"Node type \"Gain\" was not available from ImagePump",
                                          "Node type \"Gain\" was not available from ImagePump"}));
}

TEST_F(ScriptingTest, XmlQueryOverAFileAndAnInvalidQuery)
{
    const QString file = dir + "/doc.xml";
    scripttest::writeFile(file, "<root><a>one</a><a>two</a></root>");
    Boxes boxes;
    Zr::ScriptingUtils utils;
    // The result ends with a line break the query did not ask for; that is why the count further
    // down is trimmed before comparing.
    EXPECT_EQ(utils.XmlQuery(QStringLiteral("string-join(doc('%1')//a/string(), ',')").arg(file)),
              QStringLiteral("one,two\n"));
    EXPECT_EQ(boxes.count(), 0);

    // The path sits in single quotes within the query and the query in double quotes within the
    // script, so neither ends the other early.
    script("Gain.js", QString(MakePanel) + "found = new Util().XmlQuery(\"count(doc('" + file + "')//a)\");\n");
    editor().createParameterWidget(*node("g1", "Gain"));
    EXPECT_EQ(global("found").toString().trimmed(), QStringLiteral("2"));

    // A query that fails is one box, in the query engine's words.
    struct Failing
    {
        const char* what;
        QString query;
        QString says;
    };
    // One query is rejected before it starts, the other compiles and fails on opening its
    // document; both have to arrive in the same kind of box.
    const Failing failing[] = {
        {"does not compile", QStringLiteral("for $x in"), QStringLiteral("syntax error")},
        {"fails when it runs", QStringLiteral("doc('%1/missing.xml')").arg(dir), QStringLiteral("missing.xml")},
    };
    for (const Failing& f : failing)
    {
        SCOPED_TRACE(f.what);
        // Without this the box of the first query would still be counted for the second.
        boxes.clear();
        // Callers get an empty string from a failed query, so the box is where the failure shows.
        EXPECT_TRUE(utils.XmlQuery(f.query).isEmpty());
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(boxes.all()[0].title, QStringLiteral("Error in node script"));
        // The box repeats the query ahead of the engine's own message, so a script author can tell
        // which query failed.
        EXPECT_TRUE(boxes.all()[0].text.startsWith("<html><h3>Error in XQuery : </h3><p>" + f.query + "<p>"))
            << boxes.all()[0].text.toStdString();
        EXPECT_TRUE(boxes.all()[0].text.contains(f.says)) << boxes.all()[0].text.toStdString();
    }
}
