// Master-control plug-ins through the editor's loader: the built colour-temperature plug-in copied
// into temporary ZAV_MASTERCONTROL_PLUGINS directories, duplicates, files that are no plug-in,
// names beside the pattern, and master-control nodes made from the registered type.
#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QDir>
#include <QFile>
#include <QToolBar>

#include <filesystem>
#include <fstream>

NODEMATRIX_SCENE_TEST_ENVIRONMENT();

using namespace Zr;

namespace
{
const std::string PluginFile = "libNorvaColorTemperatureControl_ZrNodeMatrixMasterControl.so";

std::string builtPlugin()
{
    return std::string(TINTWERK_BINARY_DIR) + "/bin/mastercontrolplugins/" + PluginFile;
}

class MasterControlLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(builtPlugin())) << builtPlugin();
        const char* before = std::getenv("ZAV_MASTERCONTROL_PLUGINS");
        m_previous = before ? before : "";
    }
    void TearDown() override
    {
        harness.reset();
        setenv("ZAV_MASTERCONTROL_PLUGINS", m_previous.c_str(), 1);
    }
    // A fresh directory, optionally with a copy of the plug-in under that name.
    std::string directory(const std::string& copyName = PluginFile)
    {
        dirs.emplace_back(new testsupport::ScratchDir("mastercontrol-plugins"));
        const std::string dir = dirs.back()->path();
        if (!copyName.empty())
            std::filesystem::copy_file(builtPlugin(), dir + "/" + copyName);
        return dir;
    }
    void makeEditor(const std::string& pluginPath)
    {
        setenv("ZAV_MASTERCONTROL_PLUGINS", pluginPath.c_str(), 1);
        harness.reset(new nmscene::EditorHarness);
    }

    std::vector<std::unique_ptr<testsupport::ScratchDir>> dirs;
    std::unique_ptr<nmscene::EditorHarness> harness;

private:
    std::string m_previous;
};
} // namespace

TEST_F(MasterControlLoaderTest, RegistersTheColourTemperatureType)
{
    nmscene::BoxAnswerer boxes;
    makeEditor(directory());
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_EQ(harness->editor->getMasterControlSet(), QStringList{"NorvaColorTemperatureControl"});
}

TEST_F(MasterControlLoaderTest, MasterControlNodeGetsItsPortsAndControl)
{
    makeEditor(directory());
    ZrNode* node = harness->editor->addMasterControlNode(QPoint(2, 1), "NorvaColorTemperatureControl", "{master}");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mode(), MasterControlNode);
    EXPECT_EQ(node->getIndex(), QPoint(2, 1));
    ASSERT_NE(node->masterControl(), nullptr);
    EXPECT_EQ(node->masterControl()->masterControlTypeName(), "NorvaColorTemperatureControl");
    EXPECT_NE(node->masterControl()->masterControlGui(), nullptr);
    EXPECT_TRUE(node->inputPorts(NormalPort).isEmpty());
    QStringList names;
    for (ZrNodePort* port : node->outputPorts(MasterPort))
    {
        names << port->portName();
        EXPECT_FALSE(port->isVisible());
        EXPECT_EQ(port->wiringLimit(), 100u);
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"CCT", "ColorBalance", "ColorMatrix", "ColorSpace"}));
    EXPECT_EQ(node->outputPort("CCT", MasterPort)->wiringConstraints(), QSet<QString>{"KivoRawSDK"});
    EXPECT_EQ(node->outputPort("ColorSpace", MasterPort)->wiringConstraints(),
              (QSet<QString>{"ColorMatrix", "ColorMatrixAdaptive", "ColorMatrixAdaptiveGainOffs"}));

    // An occupied tile sends the next node to an empty one.
    ZrNode* second = harness->editor->addMasterControlNode(QPoint(2, 1), "NorvaColorTemperatureControl", "{second}");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getIndex(), QPoint(2, 1));

    // The control is deleted with the scene's full reset.
    QObject* control = dynamic_cast<QObject*>(node->masterControl());
    ASSERT_NE(control, nullptr);
    QPointer<QObject> watched(control);
    harness->editor->reset();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(MasterControlLoaderTest, UnregisteredTypeMakesANodeWithoutControlOrPorts)
{
    nmscene::BoxAnswerer boxes;
    makeEditor(directory());
    ZrNode* node = harness->editor->addMasterControlNode(QPoint(0, 0), "Missing", "{m}");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->masterControl(), nullptr);
    EXPECT_TRUE(node->outputPorts(MasterPort).isEmpty());
    harness->editor->createMasterControl(node, "Missing");
    EXPECT_EQ(node->masterControl(), nullptr);
    EXPECT_EQ(boxes.seen.count, 0);
}

TEST_F(MasterControlLoaderTest, SecondPluginWithTheSameTypeIsRefused)
{
    nmscene::BoxAnswerer boxes;
    const std::string dir = directory();
    std::filesystem::copy_file(builtPlugin(), dir + "/libCopy_ZrNodeMatrixMasterControl.so");
    makeEditor(dir);
    EXPECT_EQ(boxes.seen.count, 1);
    EXPECT_EQ(boxes.seen.title, "ZrNodeMatrixEditor");
    EXPECT_EQ(boxes.seen.text, "Error loading master control plugin");
    EXPECT_EQ(boxes.seen.detail,
              "Skipping master control plugin [NorvaColorTemperatureControl]. Plugin identifier is already used up.");
    EXPECT_EQ(harness->editor->getMasterControlSet(), QStringList{"NorvaColorTemperatureControl"});
}

TEST_F(MasterControlLoaderTest, FileThatIsNoPluginGivesAnError)
{
    nmscene::BoxAnswerer boxes;
    const std::string dir = directory("");
    std::ofstream(dir + "/libJunk_ZrNodeMatrixMasterControl.so") << "not a library";
    makeEditor(dir);
    EXPECT_EQ(boxes.seen.count, 1);
    EXPECT_EQ(boxes.seen.text, "Error loading master control plugin");
    EXPECT_TRUE(
        boxes.seen.detail.startsWith("Failed to create [libJunk_ZrNodeMatrixMasterControl.so] plugin instance: "))
        << boxes.seen.detail.toStdString();
    EXPECT_GT(boxes.seen.detail.size(),
              QString("Failed to create [libJunk_ZrNodeMatrixMasterControl.so] plugin instance: ").size());
    EXPECT_TRUE(harness->editor->getMasterControlSet().isEmpty());
}

TEST_F(MasterControlLoaderTest, NamesBesideThePatternAreNotLoaded)
{
    nmscene::BoxAnswerer boxes;
    const std::string dir = directory("libNorva_ZrNodeMatrixMasterControl.so.1");
    std::filesystem::copy_file(builtPlugin(), dir + "/Norva_ZrNodeMatrixMasterControl.so");
    std::filesystem::create_directory(dir + "/libDir_ZrNodeMatrixMasterControl.so");
    makeEditor(dir);
    EXPECT_EQ(boxes.seen.count, 0);
    EXPECT_TRUE(harness->editor->getMasterControlSet().isEmpty());
}

TEST_F(MasterControlLoaderTest, EveryListedDirectoryIsScannedInOrder)
{
    nmscene::BoxAnswerer boxes;
    const std::string first = directory("");
    const std::string second = directory();
    makeEditor(first + "::" + second);
    EXPECT_EQ(harness->editor->getMasterControlSet(), QStringList{"NorvaColorTemperatureControl"});
    EXPECT_EQ(boxes.seen.count, 0);

    // The first directory that holds the type wins; the later copy is reported.
    harness.reset();
    const std::string third = directory("libLater_ZrNodeMatrixMasterControl.so");
    makeEditor(second + ":" + third);
    EXPECT_EQ(boxes.seen.count, 1);
}

TEST_F(MasterControlLoaderTest, WithoutTheVariableOnlyTheProgramsFolderIsScanned)
{
    nmscene::BoxAnswerer boxes;
    // A working folder whose "mastercontrolplugins" holds a file that would fail to load.
    const std::string work = directory("");
    std::filesystem::create_directory(work + "/mastercontrolplugins");
    std::ofstream(work + "/mastercontrolplugins/libJunk_ZrNodeMatrixMasterControl.so") << "not a library";
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(work)));
    unsetenv("ZAV_MASTERCONTROL_PLUGINS");
    harness.reset(new nmscene::EditorHarness);
    QDir::setCurrent(before);
    EXPECT_EQ(boxes.seen.count, 0);
    // The tests live beside the program, where the build puts the plug-in.
    EXPECT_EQ(QCoreApplication::applicationDirPath(), QString(TINTWERK_BINARY_DIR) + "/bin");
    EXPECT_EQ(harness->editor->getMasterControlSet(), QStringList{"NorvaColorTemperatureControl"});
}

TEST_F(MasterControlLoaderTest, ToolBarIsMadeOnce)
{
    makeEditor(directory(""));
    QToolBar* bar = harness->editor->masterControlToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), "Node Matrix MasterControls");
    EXPECT_EQ(harness->editor->masterControlToolBar(), bar);
    EXPECT_TRUE(bar->actions().isEmpty());
}

TEST_F(MasterControlLoaderTest, NoPluginNoMenu)
{
    makeEditor(directory(""));
    QTimer probe;
    bool menuShown = false;
    QObject::connect(&probe, &QTimer::timeout,
                     [&menuShown]()
                     {
                         if (QWidget* popup = QApplication::activePopupWidget())
                         {
                             menuShown = true;
                             popup->close();
                         }
                     });
    probe.start(10);
    harness->editor->slotRaiseMasterControlSelection(QPoint(0, 0), QStringList());
    EXPECT_FALSE(menuShown);
    EXPECT_TRUE(harness->scene()->nodes().isEmpty());
}

TEST_F(MasterControlLoaderTest, EditorsSideBySideShareTheRootObject)
{
    const std::string dir = directory();
    makeEditor(dir);
    auto second = std::make_unique<nmscene::EditorHarness>();
    EXPECT_EQ(second->editor->getMasterControlSet(), QStringList{"NorvaColorTemperatureControl"});
    // The first editor to go leaves the root to the other one.
    harness.reset();
    ZrNode* node = second->editor->addMasterControlNode(QPoint(0, 0), "NorvaColorTemperatureControl", "{m}");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->masterControl(), nullptr);
    second.reset();
}
