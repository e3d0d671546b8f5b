#ifndef TESTS_GUI_APP_SUPPORT_PROFILEATWORK_H
#define TESTS_GUI_APP_SUPPORT_PROFILEATWORK_H

// The real main window on a profile of each test's own, first-started as a colourist's first start
// does, quit as a colourist quits (window closed or SIGTERM) and started again on the same profile;
// what its viewer, title and preview buttons show.
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrStartup.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/gui/app/support/ViewedPictures.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/ProcessingRows.h"
#include "zrdb/db/zrjob.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>

namespace profiletest
{
using viewedpictures::Picture;
using windowtest::window;

enum class Quit
{
    Close,
    Sigterm
};

inline const char* quitName(Quit how)
{
    return how == Quit::Close ? "close" : "SIGTERM";
}

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        forgetProfile();
        start();
    }

    void TearDown() override
    {
        windowtest::windowHolder().reset();
        forgetProfile();
    }

    // Builds and shows the window on the profile as the program does at its start.
    void start()
    {
        ASSERT_FALSE(windowtest::windowHolder()) << "a window is open";
        QSplashScreen splash;
        windowtest::windowHolder().reset(new Zr::ZrApplicationWindow(*apptest::appHolder()));
        const ErrorValue created = window().create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        window().show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        QApplication::processEvents();
    }

    // Quits as a colourist or the system does: the window's close handling stores the processing.
    void quit(Quit how)
    {
        Zr::ZrApplicationWindow& shown = window();
        if (how == Quit::Close)
            ASSERT_TRUE(static_cast<QWidget&>(shown).close());
        else
            Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.isVisible(); }, 10000)) << quitName(how);
        windowtest::windowHolder().reset();
    }

    void restart(Quit how)
    {
        quit(how);
        if (!HasFatalFailure())
            start();
    }

private:
    static void forgetProfile()
    {
        QSettings().clear();
        QDir(ZrStartup::settingsDirectory()).removeRecursively();
    }
};

using viewedpictures::writeClip;

// Loads the image as File > Load Image does, the exposure question cancelled; the boxes shown.
inline QList<windowtest::Box> loadImage(const QString& image)
{
    windowtest::ModalScript script;
    script.then(viewedpictures::cancelExposure);
    window().loadImageFile(image);
    EXPECT_EQ(0u, script.pending()) << "the exposure question was asked";
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    return script.boxes;
}

inline Picture shownPicture(size_t pixels)
{
    return viewedpictures::shownPicture(window(), pixels);
}

inline bool showsPicture(const Picture& expected)
{
    return viewedpictures::showsPicture(window(), expected);
}

// Stores a processing in the library; its key.
inline int storeProcessing(const QString& name, const QString& xml)
{
    int key = 0;
    const ErrorValue stored = window().jobEditor()->processingModel()->addOrReplaceProcessing(name, xml, key);
    EXPECT_FALSE(stored.isError()) << stored.getMsg();
    return key;
}

// Makes the stored processing the current job's processing, as a remote activation does.
inline void activate(int key)
{
    Zr::ZrJobEditorDataModel* jobs = window().jobEditor()->model();
    Zr::ZrImagePump* pump = window().imagePump();
    const QList<QModelIndex> job = jobs->matchingIndexes(QModelIndex(), pump->currentJobId(), 0);
    ASSERT_EQ(1, job.size());
    const QList<QModelIndex> cell =
        jobs->matchingIndexes(job.first(), pump->currentProcessingId(), Zr::ZrJobEditorDataModel::ProcessingColumn);
    ASSERT_EQ(1, cell.size());
    ASSERT_TRUE(jobs->setData(cell.first(), key, Qt::EditRole));
    ASSERT_EQ(key, pump->currentProcessingId());
}

// The processing row as the SQLite file holds it, read over a connection of its own.
inline std::string storedRow(int key)
{
    Zr::ZrCredentials credentials(ZrStartup::settingsDirectory() + QStringLiteral("ZRC_GUI.sqlite"), QString(),
                                  QString(), QString(), 0, 1);
    db::zrjob jobs(*credentials.getDBConnection());
    return testsupport::processingData(jobs, key);
}

// The line edit of a node's parameter on its panel; null without one.
inline QLineEdit* parameterField(const QString& type, const QString& node, const QString& parameter)
{
    for (Zr::ZrNode* candidate : window().nodeMatrixEditor()->scene()->nodes(type))
    {
        if (candidate->nodeName() == node)
            return dynamic_cast<QLineEdit*>(Zr::ZrLookNodes::control(candidate, parameter));
    }
    return nullptr;
}

// A node's parameter on its panel, by the node's type and name.
struct PanelField
{
    const char* type;
    const char* node;
    const char* parameter;
};

inline QLineEdit* parameterField(const PanelField& field)
{
    return parameterField(QString::fromLatin1(field.type), QString::fromLatin1(field.node),
                          QString::fromLatin1(field.parameter));
}

// Where the row holds the parameter's value: the value text of its param in the node's section.
inline QRegularExpressionMatch storedParameter(const std::string& row, const PanelField& field)
{
    const QRegularExpression param(
        QStringLiteral("<node id=\"%1\"(?:(?!</node>).)*?<param name=\"%2\" value=\"([^\"]*)\"")
            .arg(QRegularExpression::escape(QString::fromLatin1(field.node)),
                 QRegularExpression::escape(QString::fromLatin1(field.parameter))),
        QRegularExpression::DotMatchesEverythingOption);
    return param.match(QString::fromStdString(row));
}

// What the engine holds for the field's parameter.
inline QVariant heldValue(const PanelField& field)
{
    return window().imagePump()->getNodeParameter(QString::fromLatin1(field.type), QString::fromLatin1(field.node),
                                                  QString::fromLatin1(field.parameter));
}

// Texts are compared as std::string, which failure messages print as text.
inline std::string title()
{
    return window().topPanel()->title().toStdString();
}

inline std::string viewedNodeName()
{
    Zr::ZrNodePort* port = window().viewer()->nodePort();
    return port && port->node() ? port->node()->nodeName().toStdString() : "(none)";
}
} // namespace profiletest

#endif
