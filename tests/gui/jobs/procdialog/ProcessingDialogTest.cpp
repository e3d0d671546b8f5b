// The "Available Processings" dialog under Xvfb: modes, preselection, filter and pick, the
// context menu's actions, a drag from one directory to another, and the remembered geometry.
#include "../support/EditorFixture.h"
#include "../support/LibraryFixture.h"

#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrProcessingDialog.h"
#include "gui/jobs/ZrProcessingSortProxyModel.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeView>

using namespace jobstest;

JOBS_TEST_ENVIRONMENT();

namespace
{
// The same content serves every processing here, because the tests tell them apart by path and
// key.
const std::string ip = "<ip><ipgraph/><ipgui/><ipmastercontrol/></ip>";

// Stores a small library and two jobs that use it, builds the editor and opens the dialog on top.
// Tests call open() first, since entry(), pick() and action() all go through the current dialog.
// They name entries by full path; a directory ends in '/'.
class Dialog : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        // Drops remembered settings, so that a geometry saved by an earlier test can't leak into
        // this one.
        clearSettings();
        fallback = database->insertProcessing("default", ip, 1);
        // Passed without the leading '/' that the tests use when they look the entry up, as in
        // "/looks/warm".
        warm = database->insertProcessing("looks/warm", ip);
        cold = database->insertProcessing("looks/cold", ip);
        night = database->insertProcessing("night/blue", ip);
        hidden = database->insertProcessing("night/template", ip, 0, 1);
        const int p = project("P"), r = reel(p, "R", 1);
        job1 = job(r, "J1", 1);
        job2 = job(r, "J2", 2);
        // The jobs use different processings so that deleting one affects a single job. This is
        // set before build(), so the editor starts with these values.
        setJobValue(job1, &jobProcessing, warm);
        setJobValue(job2, &jobProcessing, cold);
        build();
    }
    void TearDown() override
    {
        // The dialog works on the editor's model, so it has to go before the base class takes the
        // editor down.
        dialog.reset();
        Editor::TearDown();
    }
    Zr::ZrProcessingDialog& open(int preselect, bool pickOnly)
    {
        // reset() destroys the old dialog only after the new one has been constructed. Tests that
        // open a second dialog therefore reset the first one themselves, which also makes
        // references to it invalid.
        dialog.reset(
            new Zr::ZrProcessingDialog(editor.get(), preselect, pickOnly, QStringLiteral("ZrProcessingDialog")));
        // There is no show() here: the wait relies on the constructor having shown the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }
    Zr::ZrProcessingDataModel& library() const { return *editor->processingModel(); }
    // The view index (column 0) of the entry with the path.
    QModelIndex entry(const QString& path) const
    {
        const QList<QModelIndex> found =
            library().matchingIndexes(QModelIndex(), path, Zr::ZrProcessingDataModel::PathColumn);
        // No match, or more than one, gives an invalid index, which is why the tests can use
        // isValid() to ask whether an entry exists.
        if (found.size() != 1)
            return QModelIndex();
        // The match lies in the path column, so it is moved to column 0 before mapping. An entry
        // that the filter hides also comes back invalid. mapFromSource() needs an index of the
        // proxy's own source, so dialog and editor must share one model.
        return dialog->proxyModel()->mapFromSource(found.first().sibling(found.first().row(), 0));
    }
    void pick(const QString& path)
    {
        const QModelIndex i = entry(path);
        dialog->expand(i);
        // Replaces the earlier selection and covers the whole row, as a click on the entry would.
        dialog->treeView()->selectionModel()->select(i,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QAction* action(const QString& text) const
    {
        // Compares the whole label, so callers must include a trailing " ...". Without a match the
        // result is null.
        for (QAction* a : dialog->treeView()->actions())
        {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    int fallback = 0, warm = 0, cold = 0, night = 0, hidden = 0, job1 = 0, job2 = 0;
    std::unique_ptr<Zr::ZrProcessingDialog> dialog;
};
} // namespace

TEST_P(Dialog, BrowseAndPickModes)
{
    Zr::ZrProcessingDialog& d = open(0, false);
    EXPECT_EQ(d.title(), "Available Processings");
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
    QTreeView& view = *d.treeView();
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view.dragDropMode(), QAbstractItemView::DragDrop);
    EXPECT_EQ(view.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::SelectedClicked);
    // Of columns 0 to 7 just 0, 5 and 7 remain visible; the hidden ones still hold data, such as
    // the path.
    for (int c : {1, 2, 3, 4, 6})
        EXPECT_TRUE(view.isColumnHidden(c)) << c;
    for (int c : {0, 5, 7})
        EXPECT_FALSE(view.isColumnHidden(c)) << c;
    QStringList texts;
    // Separators are written as "-", so one comparison covers the labels, their order and their
    // grouping.
    for (QAction* a : view.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, QStringList({"New Processing ...", "New Directoy ...", "Import ...", "-", "Rename", "Edit Comment",
                                  "Save", "Export ...", "-", "Copy", "Paste", "-", "Delete ..."}));
    EXPECT_EQ(action("Rename")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(action("Delete ...")->shortcut(), QKeySequence(QKeySequence::Delete));
    // Compares just the first 60 characters, so later wording of the tool tip may change freely.
    EXPECT_EQ(d.filterEdit()->toolTip().left(60), QString("<html><p>Enter a processing name or part of a processing "
                                                          "name.<br>")
                                                      .left(60));
    dialog.reset();

    Zr::ZrProcessingDialog& picker = open(0, true);
    EXPECT_EQ(picker.treeView()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(picker.treeView()->dragDropMode(), QAbstractItemView::NoDragDrop);
    EXPECT_EQ(picker.treeView()->contextMenuPolicy(), Qt::PreventContextMenu);
    // Ten commands and three separators: pick mode blocks the menu but leaves the actions on the
    // view.
    EXPECT_EQ(picker.treeView()->actions().size(), 13) << "the shortcuts still act";
}

TEST_P(Dialog, PreselectionNeedsExactlyOneMatch)
{
    Zr::ZrProcessingDialog& d = open(cold, true);
    EXPECT_EQ(d.getSelectedPkey(), cold);
    EXPECT_TRUE(d.treeView()->isExpanded(entry("/looks/cold").parent()));
    dialog.reset();
    // A key that matches nothing leaves the selection empty, and the selected key is then 0.
    Zr::ZrProcessingDialog& none = open(9999, true);
    EXPECT_EQ(none.getSelectedPkey(), 0);
    EXPECT_TRUE(none.treeView()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_P(Dialog, FilterPicksASingleMatchAndReturnAccepts)
{
    Zr::ZrProcessingDialog& d = open(0, true);
    // Only "/looks/cold" contains "co", so typing alone selects it and opens its directory.
    QTest::keyClicks(d.filterEdit(), "co");
    EXPECT_EQ(d.getSelectedPkey(), cold);
    EXPECT_TRUE(d.treeView()->isExpanded(entry("/looks/cold").parent()));
    // Several matches: their directories open, the current row stays.
    d.filterEdit()->setText("l");
    EXPECT_TRUE(d.treeView()->isExpanded(entry("/night/blue").parent()));
    EXPECT_EQ(d.getSelectedPkey(), cold);
    // Templates never show.
    d.filterEdit()->setText("templ");
    // The second half is evaluated only if the template maps to a row in the view at all.
    EXPECT_FALSE(entry("/night/template").isValid() && d.proxyModel()->rowCount(entry("/night/")) > 0);
    // keyClicks() appends to the existing text, so without this the filter would read "templblu".
    d.filterEdit()->clear();
    QTest::keyClicks(d.filterEdit(), "blu");
    EXPECT_EQ(d.getSelectedPkey(), night);
    QTest::keyClick(d.filterEdit(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_P(Dialog, DoubleClickAcceptsLeavesOnly)
{
    Zr::ZrProcessingDialog& d = open(0, false);
    // Gives the test a directory without children, which the double click treats like a leaf.
    library().addDirectory(QModelIndex(), "empty");
    pick("/looks/");
    // "/looks/" has children, so the double click must leave the dialog open.
    d.doubleClicked(entry("/looks/"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.getSelectedPkey(), 0);
    pick("/empty/");
    EXPECT_EQ(d.getSelectedPkey(), 0);
    d.doubleClicked(entry("/empty/"));
    // The empty directory closes the dialog as accepted although its key is 0, so acceptance alone
    // doesn't mean that a processing was chosen.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    dialog.reset();

    Zr::ZrProcessingDialog& again = open(0, false);
    pick("/looks/warm");
    // Goes through the view's signal instead of calling the slot, so the connection between the
    // two is tested as well.
    emit again.treeView()->doubleClicked(entry("/looks/warm"));
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.getSelectedPkey(), warm);
}

TEST_P(Dialog, CopyPasteOnceAndNewEntries)
{
    Zr::ZrProcessingDialog& d = open(0, false);
    pick("/looks/warm");
    action("Copy")->trigger();
    pick("/night/blue");
    action("Paste")->trigger();
    EXPECT_TRUE(entry("/night/warm (copy)").isValid());
    // Counted after the first paste; the second one must leave this number alone.
    const size_t rows = database->rows().size();
    action("Paste")->trigger();
    EXPECT_EQ(database->rows().size(), rows) << "one Copy allows one Paste";

    // New processing and directory by name; a '/' is refused.
    auto answers = std::make_shared<QStringList>(QStringList({"fresh", "bad/name", "subdir"}));
    auto warnings = std::make_shared<QStringList>();
    answerModals(
        [answers, warnings](QWidget* modal)
        {
            if (auto* input = qobject_cast<QInputDialog*>(modal))
            {
                // Each input dialog takes the next name: "fresh", then "bad/name", which brings up
                // the warning, then "subdir".
                if (!answers->isEmpty())
                    input->setTextValue(answers->takeFirst());
                input->accept();
            }
            else if (qobject_cast<KivoMessageBox*>(modal) || qobject_cast<QMessageBox*>(modal))
                *warnings << closeBox(modal);
            // True keeps the callback waiting for further dialogs. It ends once all three names
            // are used up and the warning has been seen.
            return !answers->isEmpty() || warnings->isEmpty();
        });
    // Adding resets the library, which clears the view's selection: each action picks again.
    pick("/looks/");
    action("New Processing ...")->trigger();
    pick("/looks/");
    action("New Processing ...")->trigger();
    pick("/looks/");
    action("New Directoy ...")->trigger();
    QTest::qWait(100);
    EXPECT_TRUE(entry("/looks/fresh").isValid());
    EXPECT_TRUE(entry("/looks/subdir/").isValid());
    EXPECT_EQ(warnings->join("\n").toStdString(), "Add Processing|Name contains invalid character '/'");
    (void)d;
}

TEST_P(Dialog, DeleteResetsTheJobsOfTheEditor)
{
    ASSERT_FALSE(editor->expandToJob(job1).isError());
    // Both jobs have to be selected in the editor, so that its job table holds a row for each when
    // the processing is deleted.
    select(at(2, job1));
    select(at(2, job2), QItemSelectionModel::Select);
    ASSERT_EQ(data().rowCount(), 2);
    Zr::ZrProcessingDialog& d = open(0, false);
    pick("/looks/warm");
    auto boxes = std::make_shared<QStringList>();
    answerModals(
        [boxes](QWidget* modal)
        {
            if (!qobject_cast<KivoMessageBox*>(modal) && !qobject_cast<QMessageBox*>(modal))
                return true;
            *boxes << closeBox(modal);
            // Deleting brings up two boxes, so the callback stops after the second.
            return boxes->size() < 2;
        });
    action("Delete ...")->trigger();
    EXPECT_EQ(boxes->size(), 2);
    EXPECT_TRUE(database->rows(warm).empty());
    const QPersistentModelIndex row1 = editor->getJobRows().value(QVariant(job1));
    const QPersistentModelIndex row2 = editor->getJobRows().value(QVariant(job2));
    ASSERT_TRUE(row1.isValid()) << "the row hash follows the job data model";
    // Column 11 holds the processing key. The job that used the deleted entry falls back to 1
    // while the other keeps its own; the database check below confirms that the fallback was
    // stored too.
    EXPECT_EQ(data().index(row1.row(), 11).data().toInt(), 1);
    EXPECT_EQ(data().index(row2.row(), 11).data().toInt(), cold);
    EXPECT_EQ(jobRow(job1).processing, 1);
    // No remote-change question on the next edit of that job.
    auto questions = std::make_shared<QStringList>();
    answerModals(
        [questions](QWidget* modal)
        {
            if (!qobject_cast<KivoMessageBox*>(modal) && !qobject_cast<QMessageBox*>(modal))
                return true;
            *questions << closeBox(modal);
            return false;
        });
    // Column 7 is the start frame. Writing it goes through the check for remote changes, which
    // would ask if the reset had left the editor with an outdated processing key.
    data().setData(data().index(row1.row(), 7), 5, Qt::EditRole);
    QTest::qWait(100);
    EXPECT_TRUE(questions->isEmpty()) << questions->join("\n").toStdString();
    EXPECT_EQ(jobRow(job1).startframe, 5);
    (void)d;
}

TEST_P(Dialog, DragFromOneDirectoryToAnother)
{
    Zr::ZrProcessingDialog& d = open(0, false);
    d.treeView()->expandAll();
    pick("/looks/warm");
    // Takes the data from the proxy as the view does at the start of a drag. The caller owns the
    // object, hence the delete at the end.
    QMimeData* dragged = d.proxyModel()->mimeData(d.treeView()->selectionModel()->selectedIndexes());
    const QPoint target = d.treeView()->visualRect(entry("/night/")).center();
    // Item views receive drags on their viewport, and visualRect() uses its coordinates. Enter,
    // move and drop are sent in the order of a real drag, without starting the blocking drag loop.
    QDragEnterEvent enter(target, Qt::MoveAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.treeView()->viewport(), &enter);
    QDragMoveEvent move(target, Qt::MoveAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.treeView()->viewport(), &move);
    QDropEvent drop(target, Qt::MoveAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.treeView()->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Moving an entry rewrites its path under the same key.
    EXPECT_EQ(database->row(warm).name, "/night/warm");
    EXPECT_TRUE(entry("/night/warm").isValid());
    EXPECT_FALSE(entry("/looks/warm").isValid());
    delete dragged;
}

TEST_P(Dialog, GeometryIsSharedByName)
{
    Zr::ZrProcessingDialog& d = open(0, true);
    d.setGeometry(100, 120, 640, 480);
    const QRect kept = d.geometry();
    // Destroys the dialog before the settings are read, so its geometry must have been stored by
    // then.
    dialog.reset();
    QSettings settings;
    EXPECT_TRUE(settings.contains("ZrProcessingDialog/geometry"));
    // Opened in the other mode but under the same name, so it must find the stored size. The
    // position is not compared.
    Zr::ZrProcessingDialog& again = open(0, false);
    EXPECT_EQ(again.geometry().size(), kept.size());
}

TEST_P(Dialog, ShortcutsActInPickModeToo)
{
    Zr::ZrProcessingDialog& d = open(warm, true);
    // Key events reach the view's shortcuts only if its window is active and the view has the
    // focus.
    QApplication::setActiveWindow(&d);
    d.treeView()->setFocus();
    QTRY_VERIFY(d.treeView()->hasFocus());
    QTest::keyClick(d.treeView(), Qt::Key_F2);
    QLineEdit* line = nullptr;
    // F2 opens an editor as a child of the viewport. The assignment inside the condition repeats
    // the search until the line edit appears.
    QTRY_VERIFY((line = d.treeView()->viewport()->findChild<QLineEdit*>()) != nullptr);
    line->setText("hot");
    QTest::keyClick(line, Qt::Key_Return);
    // Only the last part of the path is edited, so the entry stays in "/looks/". The explicit
    // std::string gives both sides the same type, which QTRY_COMPARE needs.
    QTRY_COMPARE(database->row(warm).name, std::string("/looks/hot"));
}

// Runs the dialog tests on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Jobs, Dialog, ::testing::Values(dbintern::DbSqlite), backendName);
