// The script data source over the real facade with the node plug-ins of the build tree and the test
// data-source plug-in (it serves "Lut" and "Filter", lists "low", "high" and its configuration and
// logs what it releases).

#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixDS.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"

#include <QDir>
#include <QFile>
#include <QScriptEngine>

// Exercises ZrNodeMatrixDS, first directly from C++ and then from a node script through the
// panel's dataSource(). SetUp gathers the plug-ins in a directory of the test's own, points the
// environment at it and only then makes the pump and the editor. A source is opened by node type
// and message name, used, and given back by close() or by the next open(). The plug-in writes its
// releases to a log file, which is how the tests see when a source was really returned.
FACADE_WINDOW_ENVIRONMENT();

using scripttest::Boxes;

namespace
{
class ScriptDataSourceTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        dropPump();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so plug-in links, scripts and log of one test do not mix
        // with those of another.
        dir = scripttest::makeDir(facadetest::settingsDir(), QStringLiteral("ds-") + info->name());
        const QString plugins = dir + "/plugins";
        QDir().mkpath(plugins);
        // Links instead of copies put the build tree's plug-ins next to the test plug-in, so one
        // directory serves both.
        for (const QFileInfo& so : QDir(QString::fromStdString(facadetest::pluginDirectory())).entryInfoList({"*.so"}))
            QFile::link(so.absoluteFilePath(), plugins + "/" + so.fileName());
        QFile::link(TDS_VALID_PLUGIN, plugins + "/libtds_valid.so");
        log = dir + "/plugin.log";
        qputenv("TINTWERK_TEST_PLUGIN_LOG", log.toLocal8Bit());
        qputenv("HALVARON_NODE_PLUGINS", plugins.toLocal8Bit());
        // Both variables have to be set before this call, so that the new pump and its plug-ins
        // start with them.
        makePump();
        qputenv(Zr::EnvScriptPath, dir.toLocal8Bit());
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), *facadetest::window().credentials(),
                                                "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName, nullptr));
        editor->setImagePump(pump.get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the editor holds the pump's raw pointer, and the pump goes
        // before the log variable is unset.
        editor.reset();
        dropPump();
        qunsetenv("TINTWERK_TEST_PLUGIN_LOG");
        qunsetenv(Zr::EnvScriptPath);
        facadetest::FacadeTest::TearDown();
    }
    // Reads the whole log again on each call, so the result grows during a test. A log that does
    // not exist yet gives an empty list.
    QStringList released()
    {
        QFile file(log);
        file.open(QIODevice::ReadOnly);
        QStringList out;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
        {
            if (line.contains("released"))
                out << line;
        }
        return out;
    }

    QString dir;
    QString log;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};
} // namespace

TEST_F(ScriptDataSourceTest, ClosedObjectAnswersEmpty)
{
    Boxes boxes;
    // A new object starts closed. Queries then give empty or invalid values, and sendMessage() and
    // close() do nothing; none of them raises a box.
    Zr::ZrNodeMatrixDS ds(editor.get(), nullptr);
    EXPECT_EQ(ds.objectName(), QStringLiteral("ZrNodeMatrixDS"));
    EXPECT_TRUE(ds.enumerateValues().isEmpty());
    EXPECT_FALSE(ds.translateValue("low").isValid());
    EXPECT_TRUE(ds.nodeType().isEmpty());
    EXPECT_TRUE(ds.messageName().isEmpty());
    ds.sendMessage("a", "b");
    ds.close();
    // A type no data source serves leaves it closed.
    ds.open("Saturation", "saturation");
    EXPECT_TRUE(ds.nodeType().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ScriptDataSourceTest, OpenTrimsEnumeratesTranslatesAndReturnsTheSource)
{
    Boxes boxes;
    Zr::ZrNodeMatrixDS ds(editor.get(), nullptr);
    // The blanks are deliberate: type and message name are trimmed before the lookup and read back
    // trimmed.
    ds.open("  Lut ", " lut3d  ");
    EXPECT_EQ(ds.nodeType(), QStringLiteral("Lut"));
    EXPECT_EQ(ds.messageName(), QStringLiteral("lut3d"));
    // Key and value are trimmed too. The plug-in lists its configuration as the third value, so
    // the message can be seen there as "mode=fast;".
    ds.sendMessage(" mode ", " fast ");
    // The engine configured the source first from its data-source settings.
    const QStringList values = ds.enumerateValues();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values.mid(0, 2), QStringList({"low", "high"}));
    EXPECT_TRUE(values[2].endsWith(";mode=fast;")) << values[2].toStdString();
    // Translation gives 2 for "high" and, in the script test below, 1 for "low": the position in
    // the list counted from one.
    EXPECT_EQ(ds.translateValue(" high "), QVariant(2));
    EXPECT_EQ(boxes.count(), 0);

    // The editor's text quotes the argument as given, with its blank, while the plug-in's detail
    // names the trimmed value that was looked up.
    EXPECT_FALSE(ds.translateValue(" nope").isValid());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].title, QStringLiteral("ZrNodeMatrixDS (data source)"));
    EXPECT_EQ(boxes.all()[0].text, QStringLiteral("Translating value [ nope] failed."));
    EXPECT_TRUE(boxes.all()[0].detail.contains("value 'nope' is not offered")) << boxes.all()[0].detail.toStdString();
    EXPECT_EQ(ds.nodeType(), QStringLiteral("Lut")); // still open

    // A second open gives the first source back before asking for the next.
    EXPECT_TRUE(released().isEmpty());
    ds.open("Filter", "kernel");
    // Only lut3d is in the log at this point; the release of kernel follows with close(), which
    // makes two lines.
    EXPECT_EQ(released(), QStringList({"tds_valid released lut3d"}));
    EXPECT_EQ(ds.messageName(), QStringLiteral("kernel"));
    ds.close();
    EXPECT_EQ(released().size(), 2);
    EXPECT_TRUE(ds.nodeType().isEmpty());
}

TEST_F(ScriptDataSourceTest, ScriptsReachThePanelsDataSource)
{
    Boxes boxes;
    // The script runs inside a function, so panel and ds, declared with var, stay local. Names
    // assigned without var, such as count and second, become globals that the test can read
    // afterwards.
    scripttest::writeFile(dir + "/Saturation.js", "var panel = new ParameterWidget();\n"
                                                  "var ds = panel.dataSource();\n"
                                                  "ds.open(\"Lut\", \"lut\");\n"
                                                  "values = ds.enumerateValues();\n"
                                                  "count = values.length;\n"
                                                  "second = values[1];\n"
                                                  "low = ds.translateValue(\"low\");\n"
                                                  "ds.close();\n");
    ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
    Zr::ZrNode* node = editor->scene()->addNode("sat", "Saturation", Zr::ProcessingNode);
    // Creating the panel runs the script, so the globals below are filled once this returns.
    ASSERT_NE(editor->createParameterWidget(*node), nullptr);
    QScriptValue global = editor->scriptEngine()->globalObject();
    EXPECT_EQ(global.property("count").toInt32(), 3);
    EXPECT_EQ(global.property("second").toString(), QStringLiteral("high"));
    EXPECT_EQ(global.property("low").toInt32(), 1);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
}
