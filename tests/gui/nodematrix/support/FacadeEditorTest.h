#ifndef TESTS_GUI_NODEMATRIX_SUPPORT_FACADEEDITORTEST_H
#define TESTS_GUI_NODEMATRIX_SUPPORT_FACADEEDITORTEST_H

// For scene suites whose gestures reach editing operations: the editor on the real engine facade
// with the node plug-ins of the build tree and node scripts written per test. The facade's test
// window lives on the scene tests' application (one per program); its dialogs are answered by the
// answerers of ModalAnswerers.h.

#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/nodematrix/support/ModalAnswerers.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"
#include "tests/support/TestFiles.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "tests/support/UniqueName.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFont>

#include <memory>

namespace nmfacade
{
// The facade's test window, made at first use so that suites which do not need it stay light.
inline facadetest::TestWindow& window()
{
    if (!facadetest::windowHolder())
    {
        // The engine renders through contexts made current in its worker threads.
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        facadetest::windowHolder().reset(new facadetest::TestWindow(nmscene::app()));
    }
    return facadetest::window();
}

// The scene tests' environment that also drops the facade's window before the application goes.
class Environment : public nmscene::Environment
{
public:
    void TearDown() override
    {
        facadetest::windowHolder().reset();
        nmscene::Environment::TearDown();
    }
};

class FacadeEditorTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        window();
        facadetest::FacadeTest::SetUp();
        ASSERT_TRUE(pump);
        scratch.reset(new testsupport::ScratchDir("facade-editor"));
        scripts = QString::fromStdString(scratch->path()) + "/scripts";
        QDir().mkpath(scripts);
        savedScriptPath = qgetenv(Zr::EnvScriptPath);
        hadScriptPath = qEnvironmentVariableIsSet(Zr::EnvScriptPath);
        qputenv(Zr::EnvScriptPath, scripts.toLocal8Bit());
        script("Gain", "var panel = new ParameterWidget();\npanel.addDouble(\"gain\", 4, -10.0, 10.0);\n");
        script("Saturation", "var panel = new ParameterWidget();\npanel.addDouble(\"saturation\", 4, 0.0, 4.0);\n");

        Zr::ZrCredentials& credentials = *window().credentials();
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(window(), credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
        editor->setNodeTypesLoaded(true);
    }
    void TearDown() override
    {
        editor.reset();
        if (hadScriptPath)
            qputenv(Zr::EnvScriptPath, savedScriptPath);
        else
            qunsetenv(Zr::EnvScriptPath);
        scratch.reset();
        facadetest::FacadeTest::TearDown();
    }

    void script(const QString& type, const QString& text)
    {
        testsupport::writeFile((scripts + "/" + type + ".js").toStdString(), text.toStdString());
    }

    // A node in the engine and its tile with its type's ports and the panel of its node script.
    Zr::ZrNode* node(const QString& name, const QString& type, const QPoint& index)
    {
        EXPECT_FALSE(editor->ipGraphCreateNode(type, name).isError());
        Zr::ZrNode* n = editor->scene()->addNode(name, type, Zr::ProcessingNode);
        EXPECT_NE(editor->createParameterWidget(*n), nullptr);
        editor->addPorts(n, type);
        editor->addStandardSlavePort(n);
        n->moveToIndex(index);
        editor->slotNodeHasNewPosition(n);
        return n;
    }

    QStringList engineNodes()
    {
        GraphInfo info;
        pump->renderManager()->getGraphInfo(info);
        QStringList names;
        for (const auto& n : info.nodes)
            names << QString::fromStdString(n.first);
        names.sort();
        return names;
    }

    std::unique_ptr<testsupport::ScratchDir> scratch;
    QString scripts;
    QByteArray savedScriptPath;
    bool hadScriptPath = false;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};
} // namespace nmfacade

// In place of NODEMATRIX_SCENE_TEST_ENVIRONMENT in a program that uses FacadeEditorTest.
#define NODEMATRIX_FACADE_TEST_ENVIRONMENT()                                                                           \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(nodeMatrixFacadeEnvironment) =                           \
        ::testing::AddGlobalTestEnvironment(new nmfacade::Environment)

#endif
