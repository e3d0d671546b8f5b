/*
 * Turns mouse, drag and menu events into signals for the editor and handles one case itself, the
 * modal job log opened from a state icon. The model set on the view decides what is possible: icon
 * content comes from a ZrTreeModel, and the context menu depends on which of two model classes is
 * found. The indexes remembered in members carry the clicked item from the event handler to the
 * slot that runs later, while the dialog or menu is still open.
 */
#include "gui/jobs/ZrJobEditorTreeView.h"

#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "gui/jobs/ZrJobLogDialog.h"
#include "gui/jobs/ZrTreeModelMimeData.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

namespace Zr
{
namespace
{
const char* const JobListFormat = "JobListModel/index";

// The state icon's place at indentation levels 0, 1 and 2, whatever the item's own level.
bool inIconZone(int x)
{
    // Each zone is 17 pixels wide with both ends included, and each level shifts it by 20: x = 50
    // hits the second zone, x = 42 falls in the gap between the first two.
    return (x >= 24 && x <= 40) || (x >= 44 && x <= 60) || (x >= 64 && x <= 80);
}
} // namespace

ZrJobEditorTreeView::ZrJobEditorTreeView(ZrJobEditor* editor, QWidget* parent) : QTreeView(parent), editor(editor) {}

ZrJobEditorTreeView::~ZrJobEditorTreeView()
{
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
}

void ZrJobEditorTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Kept in a member because onJobLogTimeZoneChanged needs the same item while the dialog below
    // is open.
    mIconIndex = indexAt(event->pos());
    if (!mIconIndex.isValid())
    {
        // A double click on empty space is replayed as a plain press with the same position,
        // buttons and modifiers, so it acts there like a single click.
        QMouseEvent press(QEvent::MouseButtonPress, event->localPos(), event->windowPos(), event->screenPos(),
                          event->button(), event->buttons(), event->modifiers());
        mousePressEvent(&press);
        return;
    }
    if (inIconZone(event->pos().x()))
    {
        auto* tree = qobject_cast<ZrTreeModel*>(model());
        if (!tree)
            return;
        // An item without content ends the double click here: neither the dialog nor the edit and
        // activation steps further down follow.
        const QString content = tree->getVirtualIconContent(mIconIndex).toString();
        if (content.isEmpty())
            return;
        // The object name is also the settings group in which the dialog remembers its last export
        // file.
        ZrJobLogDialog dialog(QStringLiteral("ZrJobLogDialog"), nullptr, Qt::WindowFlags());
        dialog.setWindowTitle(tr("Job Log - %1").arg(mIconIndex.data(Qt::DisplayRole).toString()));
        dialog.setHtml(QObject::tr("%1").arg(content));
        // Connected before exec(), which blocks here in its own event loop; a zone change arrives
        // during that loop.
        connect(&dialog, &ZrJobLogDialog::timeZoneChanged, this, &ZrJobEditorTreeView::onJobLogTimeZoneChanged);
        // Accepted comes from the dialog's reset button; closing it any other way leaves the item
        // untouched.
        if (dialog.exec() == QDialog::Accepted)
            tree->virtualIconAction(mIconIndex);
        return;
    }

    // Slots of doubleClicked may change the model, so the index is held persistently for the edit
    // and activation that follow.
    const QPersistentModelIndex persistent(mIconIndex);
    emit doubleClicked(persistent);
    // Activation is the fallback: it needs a left click that opened no editor, and a style that
    // does not already activate on a single click.
    if (event->button() == Qt::LeftButton && !edit(persistent, DoubleClicked, event) &&
        !style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
        emit activated(persistent);
}

void ZrJobEditorTreeView::onJobLogTimeZoneChanged(bool)
{
    auto* tree = qobject_cast<ZrTreeModel*>(model());
    if (!tree)
        return;
    // The dialog stores the new zone before it emits, so content fetched now can already use it.
    const QString content = tree->getVirtualIconContent(mIconIndex).toString();
    if (auto* dialog = qobject_cast<ZrJobLogDialog*>(sender()))
        dialog->setHtml(QObject::tr("%1").arg(content));
}

void ZrJobEditorTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(ZrTreeModelMimeData::mimeType()))
    {
        event->acceptProposedAction();
    }
    else if (data->hasFormat(QString::fromLatin1(JobListFormat)))
    {
        // acceptProposedAction() would put the source's proposed action back, so the copy is set
        // first and confirmed with accept().
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void ZrJobEditorTreeView::dropEvent(QDropEvent* event)
{
    const QPoint at = event->pos();
    // Selects the rows touched by a 3 by 3 pixel square around the pointer: a drop at (100, 50)
    // covers 99 to 101 and 49 to 51.
    setSelection(QRect(at.x() - 1, at.y() - 1, 3, 3), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!event->mimeData()->hasFormat(ZrTreeModelMimeData::mimeType()))
    {
        event->ignore();
        return;
    }
    // One index per column means exactly one row was hit. With 5 columns, a drop on the border of
    // two rows yields 10 indexes and is refused below.
    if (!selected.isEmpty() && selected.size() == model()->columnCount(QModelIndex()))
    {
        // NoUpdate moves the current index to the target row without disturbing the selection just
        // made.
        selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
        if (auto* dropped = qobject_cast<const ZrTreeModelMimeData*>(event->mimeData()))
        {
            // The data still belongs to the drag, so a receiver has to copy whatever it needs
            // after the drop.
            emit receivedTreeModelMimeData(*dropped);
            event->accept();
        }
        return;
    }
    qDebug() << " dropEvent(): Selection error for drop site row.";
    event->ignore();
}

void ZrJobEditorTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    if (auto* tree = qobject_cast<ZrJobEditorTreeModel*>(model()))
    {
        const QModelIndex index = indexAt(event->pos());
        // Depth 1 is the reel level; projects above it and jobs below it get no menu.
        if (!index.isValid() || tree->localDepth(index) != 1)
            return;
        // The triggered signal carries no index, so the slot reads the reel from here; it has to
        // be set before the menu runs.
        mCurrentReel = index;
        QMenu menu(this);
        QAction* action = menu.addAction(tr("Select all jobs for multi-editing."));
        connect(action, &QAction::triggered, this, &ZrJobEditorTreeView::slotSelectAllJobsFromReel);
        menu.exec(QCursor::pos());
    }
    else if (qobject_cast<ZrJobEditorDataModel*>(model()))
    {
        QMenu menu(this);
        QAction* action = menu.addAction(tr("Toggle uniform columns"));
        connect(action, &QAction::triggered, this, &ZrJobEditorTreeView::slotToggleUniformColumns);
        menu.exec(QCursor::pos());
    }
}

void ZrJobEditorTreeView::slotSelectAllJobsFromReel()
{
    emit selectAllJobsFromReel(mCurrentReel);
}

void ZrJobEditorTreeView::slotToggleUniformColumns()
{
    emit toggleUniformColumns();
}

void ZrJobEditorTreeView::adjustColumnWidth(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    resizeColumnToContents(topLeft.column());
    for (int column = topLeft.column() + 1; column < bottomRight.column(); ++column)
        resizeColumnToContents(column);
}
} // namespace Zr
