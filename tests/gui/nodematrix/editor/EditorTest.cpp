#include "tests/gui/nodematrix/editor/EditorFixture.h"
#include "tests/gui/nodematrix/editor/EngineImagePump.h"
#include "tests/gui/toolkit/SilentImagePump.h"
#include "tests/gui/jobs/support/MessageCapture.h"

#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"

#include <QSignalSpy>
#include <QTest>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
class CountingViewer : public Zr::ZrNodeMatrixViewerInterface
{
public:
    void setNodePort(Zr::ZrNodePort* port) override { m_port = port; }
    Zr::ZrNodePort* nodePort() override { return m_port; }
    void updateZebraSettings() override {}

private:
    Zr::ZrNodePort* m_port = nullptr;
};

QList<QVariantList> take(QSignalSpy& spy)
{
    QList<QVariantList> calls;
    for (const QVariantList& call : spy)
        calls << call;
    spy.clear();
    return calls;
}
} // namespace

TEST_F(EditorTest, FreshEditorHasItsDefaults)
{
    EXPECT_EQ(editor->objectName(), "ZrNodeMatrixEditor");
    EXPECT_TRUE(editor->isHidden());
    EXPECT_TRUE(editor->editingAllowed());
    EXPECT_TRUE(editor->isNodeDisablingFeatureEnabled());
    EXPECT_TRUE(editor->isNodeRenamingFeatureEnabled());
    EXPECT_TRUE(editor->isNodeExportFeatureEnabled());
    EXPECT_FALSE(editor->hasPermanentViewerNode());
    EXPECT_TRUE(editor->applicationContext().isEmpty());
    EXPECT_EQ(editor->imagePump(), nullptr);
    EXPECT_EQ(editor->viewer(), nullptr);
    EXPECT_EQ(editor->secondaryView(), nullptr);
    EXPECT_EQ(editor->messageBox(), nullptr);
    EXPECT_TRUE(editor->lastMetaData().isEmpty());
    EXPECT_TRUE(editor->exportedNodes().isEmpty());
    EXPECT_EQ(&editor->credentials(), credentials.get());
    EXPECT_EQ(&editor->mainWindow(), mainWindow.get());
    EXPECT_EQ(editor->lookup(), Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName);
    ASSERT_NE(editor->localDataSource(), nullptr);
    EXPECT_NE(dynamic_cast<Zr::ZrNodeMatrixProvaDataSource*>(editor->localDataSource()), nullptr);
    EXPECT_EQ(editor->settingsKey(0), "NodeSelectedForViewing");
    EXPECT_EQ(editor->settingsKey(1), "PortSelectedForViewing");
    EXPECT_EQ(editor->settingsKey(2), "VisibleScene");
    EXPECT_FALSE(editor->nodeTypesLoaded());
    EXPECT_TRUE(editor->nodeParamMap().isEmpty());
    EXPECT_EQ(editor->nodeCategories().name, "Root");
}

TEST_F(EditorTest, FeatureSwitchesToggle)
{
    editor->enableNodeDisablingFeature(false);
    editor->enableNodeRenamingFeature(false);
    editor->enableNodeExportFeature(false);
    EXPECT_FALSE(editor->isNodeDisablingFeatureEnabled());
    EXPECT_FALSE(editor->isNodeRenamingFeatureEnabled());
    EXPECT_FALSE(editor->isNodeExportFeatureEnabled());
    editor->enableNodeExportFeature(true);
    EXPECT_TRUE(editor->isNodeExportFeatureEnabled());
}

TEST_F(EditorTest, EditingLockTogglesWithoutSignal)
{
    QSignalSpy spy(editor.get(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    editor->setEditingAllowed(false);
    EXPECT_FALSE(editor->editingAllowed());
    editor->slotToggleEditing();
    EXPECT_TRUE(editor->editingAllowed());
    editor->slotToggleEditing();
    EXPECT_FALSE(editor->editingAllowed());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(EditorTest, DispatchContextStoresAndEmitsOnce)
{
    QSignalSpy spy(editor.get(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    editor->dispatchContext("StartupSequence", QStringLiteral("/shots/a"), true);
    editor->dispatchContext("StartupSequence", QStringLiteral("/shots/b"), false);
    const QList<QVariantList> calls = take(spy);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1][0].toString(), "StartupSequence");
    EXPECT_EQ(calls[1][1].toString(), "/shots/b");
    EXPECT_FALSE(calls[1][2].toBool());
    EXPECT_TRUE(calls[0][2].toBool());
    ASSERT_EQ(editor->applicationContext().size(), 1);
    EXPECT_EQ(editor->applicationContext().value("StartupSequence").toString(), "/shots/b");
}

TEST_F(EditorTest, PublishSendsEveryEntryInKeyOrderRenderingOnlyOnTheLast)
{
    QSignalSpy spy(editor.get(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    editor->publishApplicationContext();
    EXPECT_EQ(spy.count(), 0);

    editor->dispatchContext("reel", 7, true);
    editor->dispatchContext("StartupSequence", QStringLiteral("/shots/a"), true);
    editor->dispatchContext("job", QStringLiteral("grade"), true);
    spy.clear();
    editor->publishApplicationContext();
    const QList<QVariantList> calls = take(spy);
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0][0].toString(), "StartupSequence");
    EXPECT_EQ(calls[1][0].toString(), "job");
    EXPECT_EQ(calls[2][0].toString(), "reel");
    EXPECT_EQ(calls[2][1].toInt(), 7);
    EXPECT_FALSE(calls[0][2].toBool());
    EXPECT_FALSE(calls[1][2].toBool());
    EXPECT_TRUE(calls[2][2].toBool());
}

TEST_F(EditorTest, ShowMessageReusesOneBoxWithTheLastContent)
{
    editor->showMessage(KivoMessageBox::Warning, "first title", "first text", "first detail");
    KivoMessageBox* box = editor->messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->parent(), nullptr);

    editor->showMessage(KivoMessageBox::Information, "second title", "second text", "second detail");
    EXPECT_EQ(editor->messageBox(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->title(), "second title");
    EXPECT_EQ(box->textLabel()->text(), "second text");
    EXPECT_EQ(box->detailLabel()->text(), "second detail");
    int visibleBoxes = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        visibleBoxes += (qobject_cast<KivoMessageBox*>(top) && top->isVisible()) ? 1 : 0;
    EXPECT_EQ(visibleBoxes, 1);
    box->close();
    delete box;
}

TEST_F(EditorTest, WrappersWithoutEngineNameThemselves)
{
    editor->setImagePump(nullptr);
    EXPECT_EQ(editor->imagePump(), nullptr);
    ErrorValue e = editor->ipGraphCreateNode("Gain", "{a}");
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "ZrNodeMatrixEditor::ipGraphCreateNode has NULL ImagePump.");
    e = editor->ipGraphDestroyNode("Gain", "{a}");
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "ZrNodeMatrixEditor::ipGraphDestroyNode has NULL ImagePump.");
    e = editor->ipGraphGetAvailableNodeTypes();
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "ZrNodeMatrixEditor::ipGraphGetAvailableNodeTypes has NULL ImagePump.");
    // Nothing to render with.
    editor->slotRenderCurrentImage();
}

TEST_F(EditorTest, ViewerIsOnlyStored)
{
    CountingViewer viewer;
    editor->setViewer(&viewer);
    EXPECT_EQ(editor->viewer(), &viewer);
    EXPECT_EQ(viewer.nodePort(), nullptr);
    editor->setViewer(nullptr);
    EXPECT_EQ(editor->viewer(), nullptr);
}

TEST_F(EditorTest, IpGraphErrorsAreShownAndAllKept)
{
    EngineImagePump pump;
    editor->setImagePump(&pump);
    EXPECT_EQ(editor->imagePump(), &pump);

    auto first = captureNextBox();
    emit pump.IpGraphError("{n1}", "first failure");
    EXPECT_TRUE(first->shown);
    EXPECT_EQ(first->title, "ZrNodeMatrixEditor");
    EXPECT_EQ(first->text, "IpGraphError in Node: {n1}");
    EXPECT_EQ(first->detail, "first failure");

    auto second = captureNextBox();
    emit pump.IpGraphError("{n1}", "second failure");
    EXPECT_TRUE(second->shown);
    EXPECT_EQ(second->detail, "second failure");

    const QMultiMap<QString, QString> errors = editor->ipGraphErrors();
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors.values("{n1}").contains("first failure"));
    EXPECT_TRUE(errors.values("{n1}").contains("second failure"));
}

TEST_F(EditorTest, RenderCurrentImageReachesTheEngine)
{
    EngineImagePump pump;
    editor->setImagePump(&pump);
    editor->slotRenderCurrentImage();
    EXPECT_EQ(pump.renderCalls, 1);
}

TEST_F(EditorTest, WrappersCreateAndDestroyRealNodes)
{
    EngineImagePump pump;
    ASSERT_TRUE(pump.ready()) << pump.setupError().getMsg();
    editor->setImagePump(&pump);
    const std::vector<NodeTypeInfo> types = pump.engineNodeTypes();
    ASSERT_FALSE(types.empty());
    const QString type = QString::fromStdString(types.front().type);

    ErrorValue e = editor->ipGraphCreateNode(type, "{node-1}");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(pump.nodeCount(type.toStdString()), 1u);

    e = editor->ipGraphCreateNode(type, "{node-1}");
    EXPECT_TRUE(e.isError());
    EXPECT_NE(e.getMsg().find("is not unique"), std::string::npos) << e.getMsg();

    e = editor->ipGraphDestroyNode(type, "{node-1}");
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE((pump.nodeCount(type.toStdString()) == 0u));
    EXPECT_TRUE(editor->ipGraphDestroyNode(type, "{node-1}").isError());
}

TEST_F(EditorTest, EngineInterfaceThatIsNoQObjectIsKeptWithAWarning)
{
    struct NoObject : SilentImagePump
    {
        ErrorValue createNode(std::string, std::string) override { return ErrorValue("refused"); }
        ErrorValue destroyNode(std::string, std::string) override { throw ErrorValue("engine gone"); }
    } plain;

    auto box = captureNextBox();
    editor->setImagePump(&plain);
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->title, "ZrNodeMatrixEditor");
    EXPECT_EQ(box->text, "Failed to connect w/ ImagePump.");
    EXPECT_TRUE(box->detail.isEmpty());
    EXPECT_EQ(editor->imagePump(), &plain);

    // The engine's own refusal, and a thrown error returned as the result.
    EXPECT_EQ(editor->ipGraphCreateNode("Gain", "{x}").getMsg(), "refused");
    EXPECT_EQ(editor->ipGraphDestroyNode("Gain", "{x}").getMsg(), "engine gone");
}

TEST_F(EditorTest, NodeMatrixConstantsAreSharedOnce)
{
    using namespace Zr::ZrNodeMatrix;
    EXPECT_STREQ(STANDARD_SLAVE_PORT_NAME, "slaveport");
    EXPECT_STREQ(SCRIPT_EXTENSION, ".js");
    EXPECT_EQ(BASETILE_LABEL_COLOR, QColor(194, 192, 17));
    EXPECT_EQ(NODETILE_TYPE_LABEL_COLOR, QColor(190, 190, 210));
    EXPECT_EQ(NODETILE_NAME_LABEL_COLOR, QColor(150, 150, 160));
    EXPECT_EQ(CANVAS_BACKGROUND_COLOR, QColor(67, 65, 75));
    EXPECT_EQ(BASETILE_FILL_COLOR, QColor(53, 52, 58));
    EXPECT_EQ(NODETILE_FILL_COLOR, QColor(32, 32, 34));
    EXPECT_EQ(INPORT_INNER_FILL_COLOR, QColor(239, 154, 0));
    EXPECT_EQ(INPORT_LABEL_COLOR, QColor(194, 192, 17));
    EXPECT_EQ(MASTER_INPORT_INNER_FILL_COLOR, QColor(192, 192, 192));
    EXPECT_EQ(SLAVE_INPORT_INNER_FILL_COLOR, QColor(192, 192, 192));
    EXPECT_EQ(OUTPORT_INNER_FILL_COLOR, QColor(194, 192, 17));
    EXPECT_EQ(OUTPORT_LABEL_COLOR, QColor(150, 150, 160));
    EXPECT_EQ(MASTER_OUTPORT_INNER_FILL_COLOR, QColor(108, 199, 255));
    EXPECT_EQ(SLAVE_OUTPORT_INNER_FILL_COLOR, QColor(108, 199, 255));
    EXPECT_EQ(SELECTED_OUTER_FILL_COLOR, QColor(64, 64, 0));
    EXPECT_EQ(WIRE_LABEL_COLOR, QColor(194, 192, 17));
    EXPECT_EQ(HIGHLIGHTING_COLOR, QColor(187, 193, 255));
    EXPECT_EQ(VIEWER_HIGHLIGHTING_COLOR, QColor(197, 194, 19));
    EXPECT_EQ(RENDERTARGET_HIGHLIGHTING_COLOR, QColor(0, 15, 159));
    for (const QColor& outer :
         {INPORT_OUTER_FILL_COLOR, MASTER_INPORT_OUTER_FILL_COLOR, SLAVE_INPORT_OUTER_FILL_COLOR,
          OUTPORT_OUTER_FILL_COLOR, MASTER_OUTPORT_OUTER_FILL_COLOR, SLAVE_OUTPORT_OUTER_FILL_COLOR})
        EXPECT_EQ(outer, NODETILE_FILL_COLOR);
    EXPECT_EQ(RENDERTARGET_HIGHLIGHTING_COLOR.alpha(), 255);
}

TEST_F(EditorTest, DestructionDeletesTheDataSource)
{
    struct Watched : Zr::ZrNodeMatrixProvaDataSource
    {
        Watched(Zr::ZrCredentials& c, bool& flag) : Zr::ZrNodeMatrixProvaDataSource(c), deleted(flag) {}
        ~Watched() override { deleted = true; }
        bool& deleted;
    };
    bool deleted = false;
    auto* other = new Zr::ZrNodeMatrixEditor(*mainWindow, *credentials, "second", nullptr, nullptr,
                                             Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeType,
                                             new Watched(*credentials, deleted));
    EXPECT_EQ(other->lookup(), Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeType);
    EXPECT_FALSE(deleted);
    delete other;
    EXPECT_TRUE(deleted);
}

TEST_F(EditorTest, EngineSignalsThatDoNotResolveAreReported)
{
    // A QObject without meta-object code of its own: none of the interface's signals can be found.
    struct NoSignals : QObject, SilentImagePump
    {
    } plain;
    {
        jobstest::MessageCapture messages;
        editor->setImagePump(&plain);
        EXPECT_EQ(editor->imagePump(), &plain);
        const QStringList warnings = messages.warnings();
        for (const QPair<QByteArray, QByteArray>& link : Zr::ZrNodeMatrixEditor::imagePumpConnections())
        {
            const QString expected = QString("Engine signal '%1' of QObject does not reach the editor's '%2'.")
                                         .arg(QString::fromLatin1(link.first), QString::fromLatin1(link.second));
            EXPECT_TRUE(warnings.contains(expected)) << expected.toStdString();
        }
        EXPECT_EQ(warnings.filter("Engine signal").size(), 6);
    }
    // The test engine declares them all: nothing to report.
    EngineImagePump pump;
    {
        jobstest::MessageCapture messages;
        editor->setImagePump(&pump);
        EXPECT_TRUE(messages.warnings().filter("Engine signal").isEmpty());
    }
}
