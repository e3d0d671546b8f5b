/*
 * Shows the folder tree, opens items on a click, moves the selection to a given path and lets
 * items be dragged out as text. Opening goes through Directory::setExpanded, and OnDirectoryScan
 * turns the entries of a directory walk into child items. The user's selection leaves as a signal
 * chosen by the item's kind, provided the view was built with signalFlag set. setDir selects by
 * itself and holds ignoreEvent meanwhile, so that its own change is not reported as the user's.
 */
#include "gui/browser/DirectoryView.h"

#include "gui/browser/Directory.h"
#include "gui/browser/SequenceScan.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidgetItemIterator>

namespace
{
// Suppresses the selection signals while the view changes its own selection.
bool ignoreEvent = false;
} // namespace

bool DirectoryScannerEventHandler::OnDirectoryScan(void* data, unsigned long index, bool isDirectory,
                                                   const QString& name, unsigned long)
{
    auto* d = static_cast<Data*>(data);
    if (!d)
        return false;
    if (isDirectory && name != QLatin1String(".") && name != QLatin1String(".."))
        new Directory(d->parent, name, Directory::Folder);
    // index counts files as well as folders, so the label changes at entries 0, 100, 200 and so
    // on. repaint draws at once instead of waiting for the event loop, which the walk holds up.
    if (index % 100 == 0 && d->status)
    {
        d->status->setText(QString::asprintf("Reading directory %d", static_cast<int>(index)));
        d->status->repaint();
    }
    return false;
}

DirectoryView::DirectoryView(QLabel* statusLabel, QWidget* parent, const char* name, bool signalFlag)
    : QTreeWidget(parent), m_statusLabel(statusLabel), m_currentFolder(nullptr), m_signalFlag(signalFlag),
      m_pressed(false)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DirectoryView::slotFolderSelected);
    // Expanding by the tree's arrow does not go through Directory::setExpanded, which merely hides
    // Qt's non-virtual one, so the signal is used to call it. The casts choose between the two
    // overloads.
    connect(this, &QTreeWidget::itemExpanded, this,
            static_cast<void (DirectoryView::*)(QTreeWidgetItem*)>(&DirectoryView::contentsMousePressEvent));
    connect(this, &QTreeWidget::itemClicked, this,
            static_cast<void (DirectoryView::*)(QTreeWidgetItem*, int)>(&DirectoryView::contentsMousePressEvent));
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setExpandsOnDoubleClick(false);
}

DirectoryView::~DirectoryView()
{
    // Items are removed while the view is still whole: their destructors look at it.
    m_currentFolder = nullptr;
    clear();
}

// Builds the path from the item upwards. The top item's label is joined without a slash, as it is
// expected to bring its own: "/", "home" and "user" give "/home/user".
QString DirectoryView::fullPath(QTreeWidgetItem* item) const
{
    if (!item)
        return QString();
    QString path = item->text(0);
    QTreeWidgetItem* p = item->parent();
    while (p)
    {
        if (p->parent())
            path = p->text(0) + QLatin1Char('/') + path;
        else
            path = p->text(0) + path;
        p = p->parent();
    }
    return path;
}

void DirectoryView::setDir(const QString& path, void* data)
{
    Directory::scan_data = data;
    Directory::scan_dir = path;

    // Collected first so that no iterator is live while setExpanded works on the items.
    QList<Directory*> all;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        all.append(static_cast<Directory*>(*it));
    for (Directory* item : all)
        item->setExpanded(false);

    Directory* target = nullptr;
    bool hadParts = false;
    Directory* found = nullptr;
    // The search starts from the first item whose label begins with the path's first character in
    // upper case: "/home/user" looks for "/".
    const QString first = path.left(1).toUpper();
    if (!first.isEmpty())
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            if ((*it)->text(0).startsWith(first))
            {
                found = static_cast<Directory*>(*it);
                break;
            }
    if (found)
    {
        found->setExpanded(true);
        if (found->text(0) == path)
            target = found;
        else
        {
            // "/home/user" splits into "", "home" and "user"; the empty first part stands for the
            // root already found and is dropped.
            QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
            if (path.startsWith(QLatin1Char('/')) && !parts.isEmpty())
                parts.removeFirst();
            hadParts = !parts.isEmpty();
            QTreeWidgetItem* reached = found;
            bool lost = false;
            for (const QString& part : parts)
            {
                QTreeWidgetItem* match = nullptr;
                // itemBelow visits visible rows, so each match has to be expanded before the next
                // part is looked for.
                for (QTreeWidgetItem* it = reached; it; it = itemBelow(it))
                    if (it->text(0) == part)
                    {
                        match = it;
                        break;
                    }
                if (!match)
                {
                    lost = true;
                    break;
                }
                static_cast<Directory*>(match)->setExpanded(true);
                reached = match;
            }
            if (!lost)
                target = static_cast<Directory*>(reached);
        }
    }

    if (target)
    {
        ignoreEvent = true;
        setCurrentItem(target);
        if (hadParts)
            m_currentFolder = target;
        ignoreEvent = false;
        scrollToItem(target);
    }
    else
    {
        // Needs no ignoreEvent, because slotFolderSelected returns when nothing is selected. With
        // no tree item to open for this path, the directory is read here straight into the
        // caller's record.
        clearSelection();
        if (data)
        {
            setSortingEnabled(false);
            FileScannerEventHandler handler;
            DirectoryScanner::ScanDirectory(path, &handler, data);
            setSortingEnabled(true);
        }
    }
    // Null means that no listing is wanted, so the caller's record is not left behind for folders
    // opened later.
    Directory::scan_data = nullptr;
}

void DirectoryView::setDiscRecorder(const QString&) {}

void DirectoryView::setPartitionStatus(const QString&, KivoDRInterface::DiskRecorderStatus) {}

void DirectoryView::slotFolderSelected()
{
    if (ignoreEvent || !m_signalFlag)
        return;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    auto* item = static_cast<Directory*>(selected.first());
    switch (item->kind())
    {
        case Directory::DiscRecorder:
            emit discRecorderSelected(item->fullName());
            break;
        case Directory::Partition:
            emit partitionSelected(item->fullName());
            break;
        case Directory::Folder:
            m_currentFolder = item;
            emit folderSelected(item->fullName());
            break;
        // Drives take this branch: they send folderSelected but do not become m_currentFolder.
        default:
            emit folderSelected(item->fullName());
            break;
    }
}

void DirectoryView::contentsMousePressEvent(QTreeWidgetItem* item, int)
{
    contentsMousePressEvent(item);
}

void DirectoryView::contentsMousePressEvent(QTreeWidgetItem* item)
{
    if (item)
        static_cast<Directory*>(item)->setExpanded(true);
}

void DirectoryView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && itemAt(event->pos()))
    {
        m_pressPos = event->pos();
        m_pressed = true;
    }
    QTreeWidget::mousePressEvent(event);
}

void DirectoryView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QTreeWidget::mouseReleaseEvent(event);
}

void DirectoryView::mouseMoveEvent(QMouseEvent* event)
{
    // The distance must exceed Qt's limit: with a limit of 10, a move of 6 across and 4 down is
    // not yet a drag, while 7 and 4 is.
    if (m_pressed && (event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
    {
        // Cleared before exec, which runs its own event loop and may take the release that would
        // otherwise clear it.
        m_pressed = false;
        auto* item = static_cast<Directory*>(itemAt(m_pressPos));
        if (item)
        {
            const bool recorder = item->kind() == Directory::DiscRecorder || item->kind() == Directory::Partition;
            const QString text = recorder ? item->fullName() : fullPath(item);
            // Recorder and partition names are not file system paths, so the existence test is for
            // the other kinds.
            if (recorder || QFileInfo::exists(text))
            {
                auto* drag = new QDrag(this);
                auto* mime = new QMimeData;
                mime->setText(text);
                drag->setMimeData(mime);
                if (item->pixmap(0))
                    drag->setPixmap(*item->pixmap(0));
                drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
            }
        }
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}
