/*
 * Implements the rows of the browser's tree: disc recorders with their partitions, and drives with
 * nested folders. A row derives its path from its parents and gets its children only when it is
 * opened. For that, setExpanded asks KivoDVSBrowser for a recorder's partitions, or runs
 * DirectoryScanner on a drive or folder. If the opened path equals the shared scan_dir, a file
 * handler working on scan_data is run as well. Opening a folder can also make it the view's
 * current folder.
 */
#include "gui/browser/Directory.h"

#include "gui/browser/BrowserPixmaps.h"
#include "gui/browser/DirectoryView.h"
#include "gui/browser/KivoDVSBrowser.h"
#include "gui/browser/SequenceScan.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidgetItemIterator>

#include <dirent.h>

// Shared by all rows. The comparison uses a path without a final slash, so "/data" matches a
// folder where "/data/" would not; null scan_data turns the file listing off.
QString Directory::scan_dir;
void* Directory::scan_data = nullptr;

Directory::Directory(QTreeWidget* view, const QString& name, DirectoryTypes kind, int tag)
    : QTreeWidgetItem(view), m_parentFolder(nullptr), m_readable(true), m_pixmap(nullptr), m_kind(kind), m_tag(tag),
      m_status(KivoDRInterface::NoError)
{
    switch (kind)
    {
        case DiscRecorder:
            m_name = name;
            m_pixmap = discRecorderP;
            break;
        case Partition:
            m_name = name;
            m_pixmap = partitionP;
            break;
        case Drive:
            m_file.setFileName(name);
            m_pixmap = driveP;
            break;
        case Folder:
            m_file.setFileName(name);
            m_readable = isAccessable(fullName());
            m_pixmap = driveP;
            break;
    }
    initColumns();
}

Directory::Directory(Directory* parent, const QString& name, DirectoryTypes kind)
    : QTreeWidgetItem(parent), m_parentFolder(parent), m_readable(true), m_pixmap(nullptr), m_kind(kind),
      m_tag(parent ? parent->m_tag : 0), m_status(KivoDRInterface::NoError)
{
    if (kind == Partition || kind == DiscRecorder)
    {
        m_name = name;
        m_pixmap = kind == Partition ? partitionP : discRecorderP;
    }
    else
    {
        m_file.setFileName(name);
        // The file name must be set before this, because fullName reads it.
        m_readable = isAccessable(fullName());
        setPixmap(m_readable ? iconFolderSmall : folderLocked);
    }
    initColumns();
}

// Clears the view's current folder if it is this row, so that no dangling pointer stays behind.
Directory::~Directory()
{
    auto* view = dynamic_cast<DirectoryView*>(treeWidget());
    if (view && view->currentFolder() == this)
        view->setCurrentFolder(nullptr);
}

void Directory::initColumns()
{
    // Children are unknown until the first opening, so the expander has to show even on a row
    // without any.
    setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // The text method of this class hides the item's own and computes its result; storing that
    // result is what lets the tree display it.
    setText(0, text(0));
    setText(1, text(1));
}

QString Directory::text(int column) const
{
    if (column == 0)
        return (m_kind == DiscRecorder || m_kind == Partition) ? m_name : m_file.fileName();
    switch (m_kind)
    {
        case DiscRecorder:
            return QString::asprintf("%sDisc Recorder", getStatusText(m_status));
        case Partition:
            return QString::asprintf("%sPartition", getStatusText(m_status));
        case Drive:
            return QStringLiteral("Drive");
        case Folder:
            break;
    }
    return m_readable ? QStringLiteral("Directory") : QStringLiteral("Unreadable Directory");
}

QString Directory::fullName() const
{
    if (m_kind == DiscRecorder)
        return QStringLiteral("dr://") + m_name;
    if (m_kind == Partition)
        return QStringLiteral("dr://") + (m_parentFolder ? m_parentFolder->m_name : QString()) + QLatin1Char('/') +
               m_name;
    if (m_parentFolder)
        return m_parentFolder->fullName() + m_file.fileName() + QLatin1Char('/');
    return m_file.fileName();
}

bool Directory::isAccessable(const QString& path)
{
    // For a path with a final slash, path() only drops the slash: "/a/b/" tests "/a/b" itself.
    // Without one, the parent directory would be opened here.
    const QByteArray dirPart = QFileInfo(path).path().toLocal8Bit();
    DIR* dir = opendir(dirPart.constData());
    if (!dir)
        return false;
    closedir(dir);
    return QDir(path).isReadable();
}

void Directory::setPixmap(QPixmap* pixmap)
{
    m_pixmap = pixmap;
    setIcon(0, pixmap ? QIcon(*pixmap) : QIcon());
}

QPixmap* Directory::pixmap(int column) const
{
    return column <= 0 ? m_pixmap : nullptr;
}

const char* Directory::getStatusText(KivoDRInterface::DiskRecorderStatus status)
{
    return KivoDRInterface::statusText(status);
}

// Uses the base class's collapse, so closing the other rows neither scans anything nor changes the
// current folder. Their children are kept.
void Directory::closeOthers()
{
    QTreeWidget* view = treeWidget();
    if (!view)
        return;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if (*it != this)
            (*it)->QTreeWidgetItem::setExpanded(false);
}

// Hides the base method, which is not virtual: a call through a QTreeWidgetItem pointer expands
// the row without loading its children. Unreadable rows never open.
void Directory::setExpanded(bool open)
{
    if (!m_readable)
    {
        qDebug("Directory '%s' is not readable\n", fullName().toLocal8Bit().constData());
        return;
    }
    if (isExpanded() == open)
        return;
    if (m_kind == Partition)
    {
        QTreeWidgetItem::setExpanded(open);
        return;
    }
    auto* view = dynamic_cast<DirectoryView*>(treeWidget());
    if (m_kind == DiscRecorder)
    {
        if (open)
        {
            const QByteArray name8 = m_name.toLocal8Bit();
            // Asked at each opening, so status and picture are renewed even when the partition
            // rows already exist.
            QList<QString>* partitions = KivoDVSBrowser::getPartitionList(name8.constData(), &m_status);
            setPixmap(m_status == KivoDRInterface::NoError ? discRecorderP : discRecorderInactive);
            closeOthers();
            // After an error the row has no children, so the next opening tries again.
            if (childCount() == 0 && m_status == KivoDRInterface::NoError && partitions)
            {
                // Holds back repainting until all partition rows are in.
                if (view)
                    view->setUpdatesEnabled(false);
                // The constructor attaches the new row to this one, which then owns it.
                for (const QString& partition : *partitions)
                    new Directory(this, partition, Partition);
                if (view)
                    view->setUpdatesEnabled(true);
            }
        }
        QTreeWidgetItem::setExpanded(open);
        return;
    }

    // Only a drive closes the others; a folder doing so would collapse the parents it is shown in.
    if (m_kind == Drive && open)
        closeOthers();
    const QString path = QDir(fullName()).path();
    const bool listFiles = path == scan_dir && scan_data;
    if (open)
    {
        QLabel* label = view ? view->statusLabel() : nullptr;
        FileScannerEventHandler fileHandler;
        // The first opening creates the subfolder rows. Later ones keep those rows and at most
        // list the files again. A directory without subfolders still counts as unopened and is
        // scanned in full each time.
        if (childCount() == 0)
        {
            DirectoryScannerEventHandler dirHandler;
            DirectoryScannerEventHandler::Data dirData{this, label};
            DirectoryScanner::DirScanList files{&fileHandler, scan_data, nullptr};
            // Linking the file list behind the directory list lets one scan call serve both
            // handlers.
            DirectoryScanner::DirScanList list{&dirHandler, &dirData, listFiles ? &files : nullptr};
            DirectoryScanner::ScanDirectoryList(path, &list);
            if (label)
                label->setText(QString());
        }
        else if (listFiles)
            DirectoryScanner::ScanDirectory(path, &fileHandler, scan_data);
    }
    if (m_kind == Folder && view)
    {
        const QList<QTreeWidgetItem*> selected = view->selectedItems();
        // A folder becomes current when it is opened as the scan directory, or when it is the
        // first selected row, in which case closing it counts too.
        if ((open && path == scan_dir) || (!selected.isEmpty() && selected.first() == this))
            view->setCurrentFolder(this);
    }
    // Comes last, so that the children already exist when the row opens.
    QTreeWidgetItem::setExpanded(open);
}
