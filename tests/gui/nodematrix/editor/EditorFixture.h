#ifndef TESTS_GUI_NODEMATRIX_EDITOR_EDITORFIXTURE_H
#define TESTS_GUI_NODEMATRIX_EDITOR_EDITORFIXTURE_H

// One editor per test on a real main window, credentials of an unused SQLite file and a Prova data
// source, as the main window builds it.

#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixProvaDataSource.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/dbintern/DataBase.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QLabel>

#include <memory>
#include <vector>

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        toolkittest::app();
        mainWindow.reset(new KivoMainWindow(toolkittest::app()));
        credentials.reset(new Zr::ZrCredentials(QString::fromStdString(dir.file("zrjob.sqlite")), QString(), QString(),
                                                QString(), 0, dbintern::DbSqlite));
        editor.reset(makeEditor(QStringLiteral("ZrNodeMatrixEditor")));
    }
    void TearDown() override
    {
        boxAnswers.clear();
        editor.reset();
        mainWindow.reset();
    }

    Zr::ZrNodeMatrixEditor* makeEditor(const QString& name, Zr::ZrNodeMatrixNodeExportInterface* nodeExport = nullptr)
    {
        return new Zr::ZrNodeMatrixEditor(*mainWindow, *credentials, name, nodeExport, nullptr,
                                          Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName,
                                          new Zr::ZrNodeMatrixProvaDataSource(*credentials));
    }

    // Text and detail of the next modal box, which is closed.
    struct Box
    {
        QString title, text, detail;
        bool shown = false;
    };
    // The answer belongs to the test: it ends with it, answered or not.
    std::shared_ptr<Box> captureNextBox()
    {
        auto box = std::make_shared<Box>();
        boxAnswers.push_back(toolkittest::whenModalShows(
            [box](QWidget* modal)
            {
                box->shown = true;
                box->title = modal->windowTitle();
                if (auto* kivo = qobject_cast<KivoMessageBox*>(modal))
                {
                    box->title = kivo->title();
                    box->text = kivo->textLabel()->text();
                    box->detail = kivo->detailLabel()->text();
                }
                modal->close();
            }));
        return box;
    }
    std::vector<std::unique_ptr<testsupport::ModalAnswers>> boxAnswers;

    testsupport::ScratchDir dir{"nodematrix-editor"};
    std::unique_ptr<KivoMainWindow> mainWindow;
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};

#endif
