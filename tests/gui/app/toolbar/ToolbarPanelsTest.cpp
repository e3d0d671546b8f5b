// The toolbar panels in the real main window on a first-start database: where the window mounts
// them and what it connects, and the processing favourites: storage per job database, a click
// switching the job's processing and starting live view or playback on the camera timeline, and
// the manage dialog's rows.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrStartup.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrManageProcessingFavoritesDialog.h"
#include "gui/engine/ZrNodeMatrixProcessingPanel.h"
#include "gui/engine/ZrProcessingFavoritesPanel.h"
#include "gui/engine/ZrRenderingPanel.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrProcessingDialog.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixControlPanel.h"
#include "gui/nodematrix/ZrNodeMatrixZoomPanel.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/gui/app/support/AppTestApp.h"
#include "tests/gui/engine/support/DialogScript.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSplashScreen>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

// Drives one real main window, built once and shared by the tests below, then reads back what the
// panels, the job model, the timeline and the settings hold. Where a test needs given favourites,
// it writes them straight to the settings and then builds a panel of its own, which loads them as
// it is constructed. Modal dialogs are answered by a script that has to be set up before the call
// that opens them. Because the window and its database outlive a single test, each test starts by
// clearing the favourites and putting the first job back on processing 1.
APP_TEST_ENVIRONMENT();

using paneltest::DialogScript;
using Favorite = Zr::ZrProcessingFavoritesPanel::Favorite;

namespace
{
// An empty graph, so a processing added with it brings no nodes of its own.
const QString kSimpleXml = QStringLiteral("<ip><ipgraph version=\"1.0\"/><ipgui/><ipmastercontrol/>"
                                          "<output version=\"1.0\"/></ip>");

// The window is a static member because it is built only once for the suite. Whatever a test
// changes in it, such as connections, nodes or a running timeline, stays for the next test unless
// the test undoes it; SetUp resets only the favourites and the first job's processing.
class ToolbarPanels : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Settings and settings directory have to go before the window is created, or it would
        // start on what an earlier run left behind and the first job and processing would not be
        // the expected ones with key 1.
        QSettings().clear();
        QDir(ZrStartup::settingsDirectory()).removeRecursively();
        QSplashScreen splash;
        window = new Zr::ZrApplicationWindow(*apptest::appHolder());
        const ErrorValue created = window->create(splash, false);
        ASSERT_FALSE(created.isError()) << created.getMsg();
        // Lets work queued during creation finish before the first test looks at the panels.
        QApplication::processEvents();
    }
    static void TearDownTestSuite()
    {
        delete window;
        // Cleared so that the ASSERT_TRUE in SetUp would catch a use after the suite has ended.
        window = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(window);
        // The favourites live in a settings store of their own, named by organization and
        // application, so the clear of the default QSettings at suite start is not relied on for
        // them. Cleared before each test, since panels save into it.
        QSettings(QStringLiteral("KIVO"), QStringLiteral("ProcessingsFavorites")).clear();
        // Every test starts on the first job with its first processing.
        if (jobCell(11).data().toInt() != 1)
            jobs()->setData(jobCell(11), QVariant(1), Qt::EditRole);
        // The panels follow the job editor, so pending events run before a test reads the current
        // processing from them.
        QApplication::processEvents();
    }

    static Zr::ZrJobEditorDataModel* jobs() { return window->jobEditor()->model(); }
    static Zr::ZrProcessingDataModel* library() { return window->jobEditor()->processingModel(); }
    static Zr::ZrNodeMatrixProcessingPanel* processingPanel() { return window->nodeMatrixProcessingPanel(); }
    static Zr::ZrProcessingFavoritesPanel* favoritesPanel()
    {
        return window->findChild<Zr::ZrProcessingFavoritesPanel*>();
    }
    static Zr::ZrRenderingPanel* renderingPanel() { return window->findChild<Zr::ZrRenderingPanel*>(); }

    // A cell of the first job's row.
    static QModelIndex jobCell(int column)
    {
        // The row is looked up by job key 1 on each call instead of being kept, because a plain
        // QModelIndex may go stale when the model changes. Column 11 of this row holds the key of
        // the job's processing.
        const QModelIndex row = window->jobEditor()->getJobRows().value(QVariant(1));
        return jobs()->index(row.row(), column, row.parent());
    }

    static int addProcessing(const QString& name)
    {
        // Processings stay in the library from one test to the next, so the running number keeps
        // their names apart: "plain" and "live" become, say, "plain2" and "live3". The returned
        // key is what favourites and column 11 refer to.
        return library()->addProcessing(QModelIndex(), name + QString::number(++counter), kSimpleXml);
    }

    // The labels in layout order, which is the order of the stored favourites. Items that are not
    // push buttons are passed over, as the cast gives null for them.
    static QStringList buttonLabels(Zr::ZrProcessingFavoritesPanel& panel)
    {
        QStringList labels;
        for (int i = 0; i < panel.favoritesBox()->count(); ++i)
        {
            if (auto* button = qobject_cast<KivoPushButton*>(panel.favoritesBox()->itemAt(i)->widget()))
                labels << button->label();
        }
        return labels;
    }

    // Reads the settings without going through a panel, so a test can tell what was really saved
    // from what a panel holds in memory. Each entry becomes "name/pkey/action", for example
    // "renamed/1/0"; a session with nothing stored gives an empty list.
    static QStringList storedNames(const QString& session)
    {
        QSettings settings(QStringLiteral("KIVO"), QStringLiteral("ProcessingsFavorites"));
        settings.beginGroup(session);
        QStringList names;
        const int count = settings.beginReadArray(QStringLiteral("favs"));
        for (int i = 0; i < count; ++i)
        {
            settings.setArrayIndex(i);
            names << settings.value(QStringLiteral("name")).toString() + "/" +
                         settings.value(QStringLiteral("pkey")).toString() + "/" +
                         settings.value(QStringLiteral("action")).toString();
        }
        return names;
    }

    // Writes favourites as a panel would find them. A panel that already exists does not notice;
    // only one constructed afterwards shows them.
    static void store(const QList<Favorite>& favorites)
    {
        QSettings settings(QStringLiteral("KIVO"), QStringLiteral("ProcessingsFavorites"));
        // The group must be the session id of the window's own panel, because panels built on the
        // same window look under that id.
        settings.beginGroup(favoritesPanel()->sessionId());
        settings.beginWriteArray(QStringLiteral("favs"));
        for (int i = 0; i < favorites.size(); ++i)
        {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("name"), favorites[i].name);
            settings.setValue(QStringLiteral("pkey"), favorites[i].pkey);
            settings.setValue(QStringLiteral("action"), favorites[i].action);
        }
        // Writes the array's size entry. Without it beginReadArray would not report the entries
        // just stored.
        settings.endArray();
    }

    // The action is 0 for none, 1 for live view and 2 for playback, the same numbers as the
    // positions in the dialog's action box.
    static Favorite favorite(const QString& name, int pkey, int action)
    {
        Favorite f;
        f.name = name;
        f.pkey = pkey;
        f.action = action;
        return f;
    }

    static Zr::ZrApplicationWindow* window;
    static int counter;
};

Zr::ZrApplicationWindow* ToolbarPanels::window = nullptr;
int ToolbarPanels::counter = 0;
} // namespace

TEST_F(ToolbarPanels, WindowMountsThePanelsAndConnectsThem)
{
    Zr::ZrNodeMatrixProcessingPanel* processing = processingPanel();
    ASSERT_TRUE(processing);
    ASSERT_TRUE(favoritesPanel());
    ASSERT_TRUE(renderingPanel());
    // The hidden container holds them; nothing of it shows.
    EXPECT_EQ(processing->parentWidget(), favoritesPanel()->parentWidget());
    // isVisibleTo asks whether the panel would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(processing->isVisibleTo(window));
    EXPECT_FALSE(renderingPanel()->isVisibleTo(window));
    // The panels follow the job editor: the first job and its processing are current.
    EXPECT_EQ(1, processing->currentJobId());
    EXPECT_EQ(1, processing->currentProcessingId());
    // The library is searched for key 1 in column 7, and the name is read from column 0.
    EXPECT_EQ(library()->matchingIndexes(QModelIndex(), QVariant(1), 7).first().sibling(0, 0).data().toString(),
              processing->currentProcessingName());
    EXPECT_EQ(1, renderingPanel()->processingId());

    // The rendering panel's signals reach the facade and the window.
    Zr::ZrImagePump* pump = window->imagePump();
    using Panel = Zr::ZrRenderingPanel;
    using Window = Zr::ZrApplicationWindow;
    // disconnect returns true only if there was such a connection to break, which makes it a probe
    // for connections that cannot be asked for from outside.
    EXPECT_TRUE(QObject::disconnect(renderingPanel(), &Panel::renderToDisk, pump, &Zr::ZrImagePump::renderToDisk));
    EXPECT_TRUE(QObject::disconnect(renderingPanel(), &Panel::saveRenderTargetsOutput, pump,
                                    &Zr::ZrImagePump::saveRenderTargetsOutput));
    EXPECT_TRUE(QObject::disconnect(renderingPanel(), &Panel::saveUpdate, window, &Window::slotSaveRenderJobUpdate));
    EXPECT_TRUE(
        QObject::disconnect(renderingPanel(), &Panel::cancelUpdate, window, &Window::slotCancelRenderJobUpdate));
    // The probe has cut the four connections, and the window is shared, so they are made again for
    // the tests that follow.
    QObject::connect(renderingPanel(), &Panel::renderToDisk, pump, &Zr::ZrImagePump::renderToDisk);
    QObject::connect(renderingPanel(), &Panel::saveRenderTargetsOutput, pump,
                     &Zr::ZrImagePump::saveRenderTargetsOutput);
    QObject::connect(renderingPanel(), &Panel::saveUpdate, window, &Window::slotSaveRenderJobUpdate);
    QObject::connect(renderingPanel(), &Panel::cancelUpdate, window, &Window::slotCancelRenderJobUpdate);

    // A new processing for the job reaches the panel.
    const int other = addProcessing(QStringLiteral("mounted"));
    jobs()->setData(jobCell(11), QVariant(other), Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(other, processing->currentProcessingId());
    EXPECT_EQ(other, renderingPanel()->processingId());
    // The engine facade has to follow as well, not only the two panels; otherwise they would show
    // one processing while another is worked on.
    EXPECT_EQ(other, pump->currentProcessingId());
}

TEST_F(ToolbarPanels, ZoomPanelSitsInTheRightColumnAndZoomsTheEditorsView)
{
    auto* zoom = window->findChild<Zr::ZrNodeMatrixZoomPanel*>();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(1, window->findChildren<Zr::ZrNodeMatrixZoomPanel*>().size());
    // The right column is the widget of the narrow scroll area beside the left column.
    QWidget* column = zoom->parentWidget();
    ASSERT_TRUE(column);
    // QScrollArea puts its widget inside a viewport, so the scroll area is two parents up from the
    // column. The inner check keeps the second step from being taken on a null parent.
    auto* scroll =
        qobject_cast<QScrollArea*>(column->parentWidget() ? column->parentWidget()->parentWidget() : nullptr);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(column, scroll->widget());
    EXPECT_EQ(32, scroll->width());
    auto* box = qobject_cast<QBoxLayout*>(column->layout());
    ASSERT_TRUE(box);
    ASSERT_GE(box->count(), 1);
    EXPECT_EQ(zoom, box->itemAt(0)->widget());
    // The editor's control panel follows the zoom panel.
    auto* control = window->findChild<Zr::ZrNodeMatrixControlPanel*>();
    ASSERT_TRUE(control);
    ASSERT_GE(box->count(), 2);
    EXPECT_EQ(control, box->itemAt(1)->widget());
    EXPECT_NE(column, processingPanel()->parentWidget());
    // The scroll area and the hidden container of the processing panel share one parent, so the
    // two are siblings and the zoom panel is not inside that container.
    EXPECT_EQ(scroll->parentWidget(), processingPanel()->parentWidget()->parentWidget());
    EXPECT_FALSE(zoom->isVisibleTo(window));

    // Its buttons act on the editor's own view.
    Zr::ZrNodeMatrixGraphicsView* view = window->nodeMatrixEditor()->view();
    ASSERT_TRUE(view);
    // Sets a known scale first, as the shared view may come in with another one. m11 is the
    // horizontal scale factor, so 1.0 means 100 percent.
    zoom->zoom100Button()->click();
    EXPECT_DOUBLE_EQ(1.0, view->transform().m11());
    zoom->zoomOutButton()->click();
    EXPECT_LT(view->transform().m11(), 1.0);
    zoom->zoom100Button()->click();
    EXPECT_DOUBLE_EQ(1.0, view->transform().m11());
}

TEST_F(ToolbarPanels, FavoritesLayoutAndSessionId)
{
    Zr::ZrProcessingFavoritesPanel panel(*window, processingPanel());
    // The session id is the host of the database login followed by "--1", so a host "db" would
    // give "db--1".
    const QString session =
        QStringLiteral("%1--1").arg(window->credentials()->getEntry(Zr::ZrCredentials::Host).toString());
    EXPECT_EQ(session, panel.sessionId());
    QStringList items;
    QBoxLayout* layout = panel.mainLayout();
    EXPECT_EQ(QBoxLayout::LeftToRight, layout->direction());
    for (int i = 1; i < layout->count(); ++i)
    {
        // Each item becomes one line of text, so that a single comparison covers kind, order,
        // width and stretch: "space 5 0" is a spacer 5 wide without stretch, "favorites 1" the
        // nested button layout with stretch 1, and "button Add current 9" a label with its button
        // type.
        QLayoutItem* item = layout->itemAt(i);
        if (auto* label = qobject_cast<QLabel*>(item->widget()))
            items << "label " + label->text();
        else if (auto* button = qobject_cast<KivoPushButton*>(item->widget()))
            items << "button " + button->label() + " " + QString::number(button->type());
        else if (item->layout() == panel.favoritesBox())
            items << "favorites " + QString::number(layout->stretch(i));
        else if (item->spacerItem())
            items << "space " + QString::number(item->spacerItem()->sizeHint().width()) + " " +
                         QString::number(layout->stretch(i));
    }
    EXPECT_EQ((QStringList{"space 5 0", "label Favorite Processings", "space 5 0", "favorites 1", "space 5 0",
                           "space 0 1", "button Add current 9", "button Manage... 9"}),
              items);
    EXPECT_TRUE(panel.favorites().isEmpty());
}

TEST_F(ToolbarPanels, AddCurrentStoresOneFavoritePerProcessing)
{
    Zr::ZrProcessingFavoritesPanel panel(*window, processingPanel());
    const QString name = processingPanel()->currentProcessingName();
    panel.add();
    // The second call finds the current processing already listed and must not add it again.
    panel.add();
    ASSERT_EQ(1, panel.favorites().size());
    EXPECT_EQ(name, panel.favorites()[0].name);
    EXPECT_EQ(1, panel.favorites()[0].pkey);
    EXPECT_EQ(0, panel.favorites()[0].action);
    EXPECT_EQ(QStringList{name}, buttonLabels(panel));
    EXPECT_EQ(QStringList{name + "/1/0"}, storedNames(panel.sessionId()));

    // Another panel of the same database reads them.
    Zr::ZrProcessingFavoritesPanel again(*window, processingPanel());
    ASSERT_EQ(1, again.favorites().size());
    EXPECT_EQ(name, again.favorites()[0].name);

    // A shorter list written later hides the longer one's tail.
    store({favorite("a", 5, 1), favorite("b", 6, 2), favorite("c", 7, 0)});
    Zr::ZrProcessingFavoritesPanel three(*window, processingPanel());
    EXPECT_EQ((QStringList{"a", "b", "c"}), buttonLabels(three));
    // Saves the three entries, then lets the older panel save its one. That panel was built before
    // the store and still holds only the first favourite, so the list goes from three entries to
    // one and a new reader must see just that one.
    three.save();
    panel.save();
    Zr::ZrProcessingFavoritesPanel one(*window, processingPanel());
    EXPECT_EQ(QStringList{name}, buttonLabels(one));

    // An entry without "action" reads as 0.
    {
        QSettings settings(QStringLiteral("KIVO"), QStringLiteral("ProcessingsFavorites"));
        settings.beginGroup(panel.sessionId());
        // QSettings numbers array entries from 1 in its keys, so "favs/1" is the first favourite,
        // the one setArrayIndex(0) addresses.
        settings.remove(QStringLiteral("favs/1/action"));
    }
    Zr::ZrProcessingFavoritesPanel read(*window, processingPanel());
    ASSERT_EQ(1, read.favorites().size());
    EXPECT_EQ(0, read.favorites()[0].action);
}

TEST_F(ToolbarPanels, ClickSwitchesTheJobsProcessingWithoutAction)
{
    const int other = addProcessing(QStringLiteral("plain"));
    // The second favourite has key 0, no processing, but action 1, so a click that looked only at
    // the action would be noticed.
    store({favorite("plain", other, 0), favorite("none", 0, 1)});
    Zr::ZrProcessingFavoritesPanel panel(*window, processingPanel());
    QSignalSpy selected(&panel, SIGNAL(favoriteProcessingSelected(int)));
    ASSERT_EQ(2, panel.favoritesBox()->count());
    // Buttons stand in stored order, so item 1 is the favourite "none". The job must stay on
    // processing 1.
    qobject_cast<KivoPushButton*>(panel.favoritesBox()->itemAt(1)->widget())->click();
    EXPECT_EQ(1, jobCell(11).data().toInt());

    qobject_cast<KivoPushButton*>(panel.favoritesBox()->itemAt(0)->widget())->click();
    QApplication::processEvents();
    EXPECT_EQ(other, jobCell(11).data().toInt());
    EXPECT_EQ(other, processingPanel()->currentProcessingId());
    // Covers both clicks: the favourite without a processing sends nothing in spite of its action,
    // and the one with action 0 switches the job but sends nothing either.
    EXPECT_TRUE(selected.isEmpty());

    // An unknown key does nothing.
    panel.clicked(424242);
    EXPECT_EQ(other, jobCell(11).data().toInt());
}

TEST_F(ToolbarPanels, ClickStartsLiveViewOrPlaybackOnTheTimeline)
{
    NorvaTimelinePanel* timeline = window->viewer()->timelinePanel();
    ASSERT_TRUE(timeline);
    // Two nodes in the editor, the first wired into the second: the second is the one to view.
    Zr::ZrNodeMatrixEditor* editor = window->nodeMatrixEditor();
    const QString type = QStringLiteral("Gain");
    // The editor shows the current processing's nodes; the favourites act on these two alone.
    editor->reset();
    QList<Zr::ZrNode*> added;
    for (const QString& name : {QStringLiteral("favA"), QStringLiteral("favB")})
    {
        // A node exists twice, in the engine's graph and in the scene, and both are made under the
        // same name. The clean-up further down has to remove both again.
        ASSERT_FALSE(editor->ipGraphCreateNode(type, name).isError());
        Zr::ZrNode* node = editor->scene()->addNode(name, type, Zr::ProcessingNode);
        ASSERT_TRUE(node);
        node->addInputPort(QStringLiteral("in"), Zr::NormalPort);
        node->addOutputPort(QStringLiteral("out"), Zr::NormalPort);
        ASSERT_FALSE(node->outputPorts(Zr::NormalPort).isEmpty());
        ASSERT_FALSE(node->inputPorts(Zr::NormalPort).isEmpty());
        added << node;
    }
    // favA's output feeds favB's input, which leaves favB as the only node whose output goes
    // nowhere.
    ASSERT_TRUE(editor->scene()->addWire(added[0]->outputPorts(Zr::NormalPort).first(),
                                         added[1]->inputPorts(Zr::NormalPort).first(), true, QStringLiteral("favW")));

    const int other = addProcessing(QStringLiteral("live"));
    // The last two share a key but differ in action, 2 and 1, so the timeline's mode shows which
    // of them a click has run.
    store({favorite("first", 1, 1), favorite("other", other, 2), favorite("twice", other, 1)});
    Zr::ZrProcessingFavoritesPanel panel(*window, processingPanel());
    QSignalSpy selected(&panel, SIGNAL(favoriteProcessingSelected(int)));

    // The current processing already: no switch, live view starts and the unwired node is viewed.
    panel.clicked(1);
    EXPECT_EQ(1, jobCell(11).data().toInt());
    EXPECT_EQ(NorvaTimelinePanel::ModeLiveView, timeline->mode());
    ASSERT_EQ(1, selected.size());
    // The signal carries the processing's key, as the second click below confirms with its own
    // key.
    EXPECT_EQ(1, selected.last().at(0).toInt());
    EXPECT_FALSE(added[0]->selectedForViewing());
    EXPECT_TRUE(added[1]->selectedForViewing());
    // The selection, the wire and the nodes are undone before the second click, which switches the
    // processing. The wire goes first, while both nodes it joins still exist.
    added[1]->selectForViewing(false);
    editor->scene()->removeWire(editor->scene()->wiring(QStringLiteral("favW")));
    for (Zr::ZrNode* node : added)
    {
        editor->scene()->removeNode(node);
        // The engine's node is destroyed by name, and the name is read from the scene's node, so
        // this has to come before the delete. After removeNode the scene no longer owns the node
        // and the test deletes it.
        editor->ipGraphDestroyNode(type, node->nodeName());
        delete node;
    }

    // Two favourites with one key: both run the first, with its action (playback).
    panel.clicked(other);
    QApplication::processEvents();
    EXPECT_EQ(other, jobCell(11).data().toInt());
    EXPECT_EQ(NorvaTimelinePanel::ModePlayback, timeline->mode());
    EXPECT_EQ(2, selected.size());
    EXPECT_EQ(other, selected.last().at(0).toInt());
    // Playback would otherwise run on in the shared window during the next test.
    timeline->stop();
}

TEST_F(ToolbarPanels, ManageDialogRowsAndResult)
{
    const int other = addProcessing(QStringLiteral("managed"));
    const QString otherName =
        library()
            ->matchingIndexes(QModelIndex(), QVariant(other), 7)
            .first()
            .sibling(library()->matchingIndexes(QModelIndex(), QVariant(other), 7).first().row(), 0)
            .data()
            .toString();
    // The second favourite names a processing that is not in the library and an action outside 0
    // to 2, which shows how the dialog treats entries that no longer fit.
    Zr::ZrManageProcessingFavoritesDialog dialog({favorite("one", other, 2), favorite("gone", 999999, 7)},
                                                 window->jobEditor(), QStringLiteral("Manage Processing Favorites"));
    EXPECT_EQ(QStringLiteral("Manage Processing Favorites"), dialog.title());
    EXPECT_TRUE(dialog.isModal());
    QTableWidget* table = dialog.table();
    // Two favourites and the entry row at the bottom.
    ASSERT_EQ(3, table->rowCount());
    ASSERT_EQ(4, table->columnCount());
    EXPECT_EQ(QStringLiteral("Name"), table->horizontalHeaderItem(0)->text());
    EXPECT_EQ(QStringLiteral("Processing"), table->horizontalHeaderItem(1)->text());
    EXPECT_EQ(QStringLiteral("Action"), table->horizontalHeaderItem(2)->text());
    EXPECT_EQ(QString(), table->horizontalHeaderItem(3)->text());
    EXPECT_FALSE(table->showGrid());

    EXPECT_EQ(QStringLiteral("one"), table->item(0, 0)->text());
    EXPECT_EQ(otherName, table->item(0, 1)->text());
    // The cell shows the name, but the key kept in the user role is what identifies the
    // processing.
    EXPECT_EQ(other, table->item(0, 1)->data(Qt::UserRole).toInt());
    // Enabled and nothing else: the cell can be clicked, but not selected or typed over.
    EXPECT_EQ(Qt::ItemIsEnabled, table->item(0, 1)->flags());
    auto* box = qobject_cast<QComboBox*>(table->cellWidget(0, 2));
    ASSERT_TRUE(box);
    EXPECT_EQ(QStringLiteral("Start Playback"), box->currentText());
    EXPECT_EQ(QStringLiteral("1"), box->property("kivouistyle").toString());
    EXPECT_EQ(QStringLiteral("<Delete>"), table->item(0, 3)->text());
    EXPECT_EQ(Qt::ItemIsEnabled, table->item(0, 3)->flags());
    // A processing that is gone: no processing cell, and no current action for an unknown one.
    EXPECT_EQ(nullptr, table->item(1, 1));
    // Action 7 has no position in the box, so nothing is selected instead of the action quietly
    // becoming "None".
    EXPECT_EQ(-1, qobject_cast<QComboBox*>(table->cellWidget(1, 2))->currentIndex());
    // The entry row.
    EXPECT_EQ(QStringLiteral("Enter name..."), table->item(2, 0)->text());
    EXPECT_EQ(QStringLiteral("Select processing..."), table->item(2, 1)->text());
    EXPECT_EQ(QStringLiteral("None"), qobject_cast<QComboBox*>(table->cellWidget(2, 2))->currentText());
    EXPECT_EQ(QStringLiteral("<Add>"), table->item(2, 3)->text());

    // <Add> inserts above the entry row, <Delete> removes at once.
    dialog.manage(2, 3);
    ASSERT_EQ(4, table->rowCount());
    EXPECT_EQ(QStringLiteral("<Delete>"), table->item(2, 3)->text());
    // Unlike the rows loaded at the start, a row made by <Add> has a <Delete> cell that is not
    // restricted to being enabled.
    EXPECT_NE(Qt::ItemIsEnabled, table->item(2, 3)->flags());
    EXPECT_EQ(QStringLiteral("<Add>"), table->item(3, 3)->text());
    // The rows are now "one", "gone", the new row and the entry row. Deleting row 1 takes out
    // "gone" and moves the new row up to 1, where the steps below edit it.
    dialog.manage(1, 3);
    ASSERT_EQ(3, table->rowCount());
    EXPECT_EQ(QStringLiteral("Enter name..."), table->item(1, 0)->text());

    // Picking the processing of the new row in the library dialog.
    DialogScript script({[&](QDialog& shown)
                         {
                             auto* chooser = qobject_cast<Zr::ZrProcessingDialog*>(&shown);
                             ASSERT_TRUE(chooser);
                             const QModelIndex source =
                                 library()->matchingIndexes(QModelIndex(), QVariant(1), 7).first();
                             const QModelIndex cell = library()->index(source.row(), 0, source.parent());
                             // The tree shows a sorting and filtering proxy, so the library's
                             // index has to be mapped before the view can make it current. An
                             // index of the source model would not belong to the view.
                             const QModelIndex view =
                                 static_cast<QSortFilterProxyModel*>(chooser->treeView()->model())->mapFromSource(cell);
                             chooser->treeView()->setCurrentIndex(view);
                             // Ends the modal dialog; only then does the manage call below return
                             // with the choice taken over.
                             chooser->accept();
                         }});
    dialog.manage(1, 1);
    EXPECT_EQ(1, table->item(1, 1)->data(Qt::UserRole).toInt());
    // Position 1 is live view, and it comes back as action 1 in the result.
    qobject_cast<QComboBox*>(table->cellWidget(1, 2))->setCurrentIndex(1);
    table->item(1, 0)->setText(QStringLiteral("new one"));

    // The table has three rows but gives two favourites, because the entry row is not one of them.
    const QList<Favorite> result = dialog.favorites();
    ASSERT_EQ(2, result.size());
    EXPECT_EQ(QStringLiteral("one"), result[0].name);
    EXPECT_EQ(other, result[0].pkey);
    EXPECT_EQ(2, result[0].action);
    EXPECT_EQ(QStringLiteral("new one"), result[1].name);
    EXPECT_EQ(1, result[1].pkey);
    EXPECT_EQ(1, result[1].action);
}

TEST_F(ToolbarPanels, ManageReplacesTheListOnlyWhenDone)
{
    store({favorite("kept", 1, 0)});
    Zr::ZrProcessingFavoritesPanel panel(*window, processingPanel());
    {
        // The row is deleted in the dialog before it is rejected, so there is a change that the
        // panel must drop. The block ends this script before the next one is set up.
        DialogScript script({[](QDialog& dialog)
                             {
                                 auto* manage = qobject_cast<Zr::ZrManageProcessingFavoritesDialog*>(&dialog);
                                 ASSERT_TRUE(manage);
                                 manage->manage(0, 3);
                                 dialog.reject();
                             }});
        panel.manage();
        // Proves that the dialog came up at all. Otherwise the unchanged list below would say
        // nothing.
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(QStringList{"kept"}, buttonLabels(panel));

    DialogScript script({[](QDialog& dialog)
                         {
                             auto* manage = qobject_cast<Zr::ZrManageProcessingFavoritesDialog*>(&dialog);
                             ASSERT_TRUE(manage);
                             EXPECT_EQ(QStringLiteral("Manage Processing Favorites"), manage->title());
                             manage->table()->item(0, 0)->setText(QStringLiteral("renamed"));
                             for (QPushButton* button : manage->findChildren<QPushButton*>())
                             {
                                 // The button is found by its exact text, including the spaces and
                                 // the mnemonic sign. If none matches, nothing closes the dialog
                                 // from here.
                                 if (button->text() == QStringLiteral(" &Done "))
                                 {
                                     EXPECT_TRUE(button->isDefault());
                                     button->click();
                                 }
                             }
                         }});
    panel.manage();
    EXPECT_TRUE(script.done());
    // First the list in memory, then the settings: Done has to change both. Key and action stay 1
    // and 0, as only the name was edited.
    EXPECT_EQ(QStringList{"renamed"}, buttonLabels(panel));
    EXPECT_EQ(QStringList{"renamed/1/0"}, storedNames(panel.sessionId()));
    // The dialog keeps its window geometry in the default settings, apart from the store for the
    // favourites.
    EXPECT_FALSE(
        QSettings().value(QStringLiteral("ZrManageProcessingFavoritesDialog/window geometry")).toByteArray().isEmpty());
}
