/*
 * A job list that turns the context menu, the Delete key and row drops into signals, and leaves
 * the changes to the queue to the receiver. The lock state runs through all of it: while locked,
 * the Delete key and drops are ignored and the menu for a single job offers only its log.
 * createContextMenu() records the item under the cursor before an entry can fire, so receivers can
 * ask for it with triggeredItem().
 */
#include "gui/engine/ZrJobListView.h"

#include "gui/engine/ZrJobControlMonitorWidget.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

namespace Zr
{
// Starts locked. Code that sets another selection mode afterwards has to call lock() again, so
// that the mode is saved and single selection applies.
ZrJobListView::ZrJobListView(ZrJobControlMonitorWidget* monitor)
    : QTreeView(monitor), m_monitor(monitor), m_locked(false), m_unlockedSelectionMode(selectionMode())
{
    QShortcut* del = new QShortcut(QKeySequence(QKeySequence::Delete), this);
    // Limits the shortcut to when the view or one of its children has the focus, so Delete keeps
    // its meaning elsewhere in the window.
    del->setContext(Qt::WidgetWithChildrenShortcut);
    connect(del, &QShortcut::activated, this, &ZrJobListView::shortCutDel);
    lock();
}

// A view made this way has no monitor and no Delete shortcut, and starts unlocked.
ZrJobListView::ZrJobListView(const QString& objectName, QWidget* parent)
    : QTreeView(parent), m_monitor(nullptr), m_locked(false), m_unlockedSelectionMode(selectionMode())
{
    setObjectName(objectName);
}

ZrJobListView::~ZrJobListView() {}

// Saves the current selection mode for unlock(). A second call with no mode change in between
// saves SingleSelection, and unlock() then no longer brings back multiple selection.
void ZrJobListView::lock()
{
    m_locked = true;
    m_unlockedSelectionMode = selectionMode();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ZrJobListView::unlock()
{
    m_locked = false;
    setSelectionMode(m_unlockedSelectionMode);
    setEditTriggers(QAbstractItemView::DoubleClicked);
}

void ZrJobListView::shortCutDel()
{
    if (!m_locked && selectionModel() && !selectionModel()->selectedIndexes().isEmpty())
        emit deleteItem();
}

// Without a monitor the answer is 0, the value for which the menu offers to remove or reset a
// finished job.
int ZrJobListView::recorderState() const
{
    return m_monitor ? static_cast<int>(m_monitor->getRecorderState()) : 0;
}

// Returns null when there is no item at the position or no row is selected. Otherwise the caller
// owns the menu and deletes it.
QMenu* ZrJobListView::createContextMenu(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return nullptr;
    m_triggeredItem = index;

    const int selected = selectionModel() ? selectionModel()->selectedRows(0).size() : 0;
    if (selected == 0)
        return nullptr;

    QMenu* menu = new QMenu(this);
    if (selected == 1)
    {
        if (m_locked)
        {
            menu->addAction(tr("Rendering Queue is locked"));
            menu->addSeparator();
            connect(menu->addAction(tr("Show job log")), &QAction::triggered, this, &ZrJobListView::showJobLog);
            return menu;
        }
        // The status is taken from column 0 of the row, because the click may have hit another
        // column.
        const int status = model()->data(model()->index(index.row(), 0), Qt::UserRole).toInt();
        switch (status)
        {
            case 0:
                connect(menu->addAction(QIcon(QStringLiteral(":mc_delete")), tr("Remove this job")),
                        &QAction::triggered, this, &ZrJobListView::deleteItem);
                connect(menu->addAction(QIcon(QStringLiteral(":mc_skip")), tr("Skip this job")), &QAction::triggered,
                        this, &ZrJobListView::switchSkipState);
                connect(menu->addAction(tr("Edit job")), &QAction::triggered, this, &ZrJobListView::selectJobInEditor);
                menu->addSeparator();
                break;
            case 5:
                connect(menu->addAction(QIcon(QStringLiteral(":mc_delete")), tr("Remove this job")),
                        &QAction::triggered, this, &ZrJobListView::deleteItem);
                connect(menu->addAction(QIcon(QStringLiteral(":mc_skip")), tr("Do not skip this job")),
                        &QAction::triggered, this, &ZrJobListView::switchSkipState);
                menu->addSeparator();
                break;
            case 1:
                menu->addAction(tr("This job is currently running"));
                menu->addSeparator();
                menu->addSeparator();
                break;
            default:
                menu->addAction(tr("This job has already been rendered"));
                menu->addSeparator();
                // Removing or resetting a finished job is offered only while the recorder state is
                // 0.
                if (recorderState() == 0)
                {
                    connect(menu->addAction(QIcon(QStringLiteral(":mc_delete")), tr("Remove this job")),
                            &QAction::triggered, this, &ZrJobListView::deleteItem);
                    connect(menu->addAction(QIcon(QStringLiteral(":icoJobControlReset")), tr("Reset this job")),
                            &QAction::triggered, this, &ZrJobListView::resetItem);
                }
                menu->addSeparator();
                break;
        }
        connect(menu->addAction(tr("Show job log")), &QAction::triggered, this, &ZrJobListView::showJobLog);
        return menu;
    }

    // With several rows selected, a locked list gives an empty menu, which contextMenuEvent()
    // deletes without showing.
    if (m_locked)
        return menu;
    connect(menu->addAction(QIcon(QStringLiteral(":mc_delete")), tr("Remove not yet begun jobs")), &QAction::triggered,
            this, &ZrJobListView::deleteItem);
    connect(menu->addAction(QIcon(QStringLiteral(":mc_skip")), tr("Skip not yet begun jobs")), &QAction::triggered,
            this, &ZrJobListView::skipJobs);
    connect(menu->addAction(QIcon(QStringLiteral(":mc_skip")), tr("Unskip skipped jobs")), &QAction::triggered, this,
            &ZrJobListView::unskipJobs);
    connect(menu->addAction(QIcon(QStringLiteral(":icoJobControlReset")), tr("Reset already rendered jobs")),
            &QAction::triggered, this, &ZrJobListView::resetItem);
    return menu;
}

void ZrJobListView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu(event->pos());
    if (!menu)
        return;
    if (!menu->isEmpty())
        menu->exec(event->globalPos());
    delete menu;
}

void ZrJobListView::dropEvent(QDropEvent* event)
{
    if (m_locked || !event->mimeData() || !event->mimeData()->hasFormat(QStringLiteral("JobListModel/index")))
    {
        event->ignore();
        return;
    }
    QByteArray data = event->mimeData()->data(QStringLiteral("JobListModel/index"));
    QDataStream stream(&data, QIODevice::ReadOnly);
    // An invalid index has row -1, so a drop on empty space gives a negative target.
    int d = indexAt(event->pos()).row();
    // Below the last item the drop goes to the last row.
    if (d < 0 && model())
        d = model()->rowCount() - 1;
    bool first = true;
    int s = -1;
    bool upwards = false;
    int t = d + 1;
    while (!stream.atEnd())
    {
        int row = 0;
        int column = 0;
        QString a;
        int b = 0;
        QString c;
        int e = 0;
        QString f;
        // All seven fields are read although only the row is used, since the stream must end up at
        // the next record. A truncated record ends the loop; moves already emitted stand.
        stream >> row >> column >> a >> b >> c >> e >> f;
        if (stream.status() != QDataStream::Ok)
            break;
        if (first)
        {
            first = false;
            s = row;
            // Upwards, later rows keep their numbers and the target advances: rows 4 and 5 dropped
            // on 1 emit (4, 1) and (5, 2). Downwards, each move shifts the next row into the
            // source place: rows 1 and 2 dropped on 4 emit (1, 4) twice. This counts on the
            // receiver carrying out each move at once.
            upwards = d < s;
            emit moveItem(s, d);
        }
        else if (upwards)
            emit moveItem(row, t++);
        else
            emit moveItem(s, d);
    }
    event->accept();
}
} // namespace Zr
