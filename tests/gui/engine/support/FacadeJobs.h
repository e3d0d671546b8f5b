/*
 * Lets a test fill the window's database with rows and then work on them through a live job editor
 * connected to the pump. Rows go in first through processing() and job(), because build() makes
 * the editor over what is stored at that moment. jobCell() looks rows up in that editor, so it
 * needs build() before it. Teardown takes the pump away first, then the editor, then what the
 * editor was built on.
 */
#ifndef TESTS_GUI_ENGINE_SUPPORT_FACADEJOBS_H
#define TESTS_GUI_ENGINE_SUPPORT_FACADEJOBS_H

// The real job editor on the test window's SQLite file, wired to the facade as the main window
// wires it, with helpers that add processings, projects, reels and jobs.

#include "tests/gui/engine/support/FacadeFixture.h"

#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"

#include <QTest>

namespace facadetest
{
class JobsTest : public FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        // The database belongs to the window that all tests of the program share, so a number per
        // process keeps the row names of one test apart from those of another. The first test gets
        // the tag "1", the second "2".
        static int counter = 0;
        m_tag = std::to_string(++counter);
    }
    void TearDown() override
    {
        // The pump was given the editor in build(), so it is shut down while the editor still
        // exists. The base TearDown() calls dropPump() again, which then returns at once because
        // the pointer is empty.
        dropPump();
        window().editor = nullptr;
        // Goes before the parent widget and the context it was constructed with. A parent widget
        // deletes its children, and m_editor would then delete the editor a second time.
        m_editor.reset();
        m_parent.reset();
        m_context.reset();
        FacadeTest::TearDown();
    }

    // Builds the editor over what the database holds now and connects it to the facade.
    Zr::ZrJobEditor& build()
    {
        m_parent.reset(new QWidget);
        m_context.reset(new Zr::ZrContext(QStringLiteral("Global")));
        m_editor.reset(
            new Zr::ZrJobEditor(*window().credentials(), *m_context, QStringLiteral("ZrJobEditor"), m_parent.get()));
        window().editor = m_editor.get();
        pump->setJobEditor(m_editor.get());
        // The SIGNAL and SLOT texts are matched at run time: after a rename this still compiles,
        // and Qt only prints a warning and leaves the connection out.
        QObject::connect(m_editor.get(), SIGNAL(currentJob(QModelIndex)), pump.get(), SLOT(jobChanged(QModelIndex)));
        QObject::connect(m_editor->model(), SIGNAL(dataChanged(QModelIndex, QModelIndex)), pump.get(),
                         SLOT(jobDataChanged(QModelIndex, QModelIndex)));
        QObject::connect(m_editor->processingModel(), SIGNAL(dataChanged(QModelIndex, QModelIndex)), pump.get(),
                         SLOT(processingDataChanged(QModelIndex, QModelIndex)));
        return *m_editor;
    }

    int processing(const std::string& xml)
    {
        return window().database.insertProcessing("facade-" + m_tag + "-" + std::to_string(++m_count), xml);
    }

    int job(int processingKey, const std::string& sequence, int start, int end)
    {
        auto db = window().database.other();
        // A job takes two numbers from m_count, which processing() uses too. After one
        // processing() call in the first test, "facade-1-1", the project is "p1_2" and the job
        // "job1_3".
        db::ColumnList project(db->project.projectname, ("p" + m_tag + "_" + std::to_string(++m_count)).c_str(), 0);
        db::Insert insertProject(db->project);
        insertProject.columns(project);
        db->execute(insertProject);
        // Read right after the insert, since the reel row refers to this key, just as the job row
        // refers to the reel's.
        int projectKey = db->project.pkey.currentValue();
        // The project is new in each call, so the fixed reel name and number 1 meet no other reel
        // in it.
        db::ColumnList reel(db->reel.reelname, "reel", 0);
        reel.add(db->reel.project, projectKey);
        reel.add(db->reel.nrinproject, 1);
        db::Insert insertReel(db->reel);
        insertReel.columns(reel);
        db->execute(insertReel);
        int reelKey = db->reel.pkey.currentValue();
        db::ColumnList columns(db->job.name, ("job" + m_tag + "_" + std::to_string(++m_count)).c_str(), 0);
        columns.add(db->job.reel, reelKey);
        columns.add(db->job.nrinreel, 1);
        columns.add(db->job.sequence, sequence.c_str(), 0);
        columns.add(db->job.startframe, start);
        columns.add(db->job.endframe, end);
        columns.add(db->job.processing, processingKey);
        db::Insert insert(db->job);
        insert.columns(columns);
        db->execute(insert);
        return db->job.pkey.currentValue();
    }

    // The job's row in the job data model, cell of the given column.
    QModelIndex jobCell(int jobKey, int column)
    {
        Zr::ZrJobEditorDataModel* model = m_editor->model();
        // A row number counts only within its parent item, so the cell is addressed with the
        // parent of the index found here.
        const QModelIndex row = m_editor->getJobRows().value(QVariant(jobKey));
        return model->index(row.row(), column, row.parent());
    }

    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<Zr::ZrContext> m_context;
    std::unique_ptr<Zr::ZrJobEditor> m_editor;
    std::string m_tag;
    int m_count = 0;
};
} // namespace facadetest

#endif
