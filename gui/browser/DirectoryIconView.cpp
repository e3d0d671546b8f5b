/*
 * Keeps a list of favourite places shown as icons and reports the full path of the one the user
 * opens. Paths arrive through addIcon or a drop; both go to addText, where the form of the text
 * decides which item constructor runs. The item's kind and the view mode together pick the
 * picture, so setViewMode has to pass a new mode on to each item. An item keeps its path apart
 * from its label, which lets addIcon shorten the label without changing what directorySelected
 * sends.
 */
#include "gui/browser/DirectoryIconView.h"

#include "gui/browser/BrowserPixmaps.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include <cstdio>

namespace
{
// The part after "dr://", cut to the bounded length recorder texts were always kept in.
QString recorderRest(const QString& text)
{
    return text.mid(5, DirectoryIconView::maxRecorderText);
}
} // namespace

// Takes ownership of fileInfo, which must be a non-null heap object, since it is read at once and
// deleted in the destructor.
DirectoryIconViewItem::DirectoryIconViewItem(DirectoryIconView* view, QFileInfo* fileInfo)
    : QListWidgetItem(view), m_path(fileInfo->filePath()), m_fileInfo(fileInfo), m_kind(File), m_viewMode(0)
{
    QListWidgetItem::setText(fileInfo->fileName());
    // The link test comes first because isDir follows links: a link to a folder would otherwise be
    // taken for a Folder. A path that does not exist passes neither test and becomes a File.
    if (fileInfo->isSymLink())
        m_kind = Link;
    else if (fileInfo->isDir())
        m_kind = Folder;
    else
        m_kind = File;
    viewModeChanged(view ? view->iconViewMode() : 0);
}

DirectoryIconViewItem::DirectoryIconViewItem(DirectoryIconView* view, QFileInfo* fileInfo, const QString& text)
    : QListWidgetItem(view), m_path(text), m_fileInfo(fileInfo), m_kind(File), m_viewMode(0)
{
    QListWidgetItem::setText(text);
    if (fileInfo)
    {
        if (text.endsWith(QLatin1String(":/")))
            m_kind = Drive;
        else if (fileInfo->isDir())
            m_kind = Folder;
        else if (fileInfo->isFile())
            m_kind = File;
        else
            m_kind = Link;
    }
    else
        m_kind = recorderRest(text).contains(QLatin1Char('/')) ? Partition : DiscRecorder;
    viewModeChanged(view ? view->iconViewMode() : 0);
}

DirectoryIconViewItem::~DirectoryIconViewItem()
{
    delete m_fileInfo;
}

// Works out the picture afresh on each call, so whether a folder is readable is checked again when
// the view mode changes. Plain files have no large picture: null then makes viewModeChanged leave
// the icon as it is.
QPixmap* DirectoryIconViewItem::pixmap() const
{
    const bool small = m_viewMode == DirectoryIconView::SmallIcons;
    switch (m_kind)
    {
        case Folder:
        case Link:
            if (m_kind == Folder && !QDir(m_path).isReadable())
                return small ? folderLocked : iconFolderLockedLarge;
            if (m_path == QLatin1String("/mnt/cdrom") || m_path == QLatin1String("/media/cdrom") ||
                m_path == QLatin1String("/cdrom"))
                return small ? iconFolderSmallC : iconFolderLargeC;
            return small ? iconFolderSmall : iconFolderLarge;
        case Drive:
            return small ? driveP : driveLarge;
        case DiscRecorder:
            return small ? discRecorderP : discRecorderLarge;
        case Partition:
            return small ? partitionP : partitionLarge;
        default:
            return small ? fileNormal : nullptr;
    }
}

void DirectoryIconViewItem::viewModeChanged(int mode)
{
    m_viewMode = mode;
    if (QPixmap* p = pixmap())
        setIcon(QIcon(*p));
}

void DirectoryIconViewItem::setText(const QString& text)
{
    QListWidgetItem::setText(text);
}

DirectoryIconView::DirectoryIconView(const QString& dir, QWidget* parent, const char* name)
    : QListWidget(parent), m_dir(dir), m_viewMode(LargeIcons)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Qualified because this class has its own setViewMode for icon sizes. Qt's version also
    // switches drag and drop on or off to suit the mode, so the drop settings below have to come
    // after it.
    QListWidget::setViewMode(QListView::IconMode);
    setGridSize(QSize(75, 75));
    setResizeMode(QListView::Adjust);
    setWordWrap(false);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryIconView::itemDoubleClicked);
    connect(this, &QListWidget::itemActivated, this, &DirectoryIconView::itemDoubleClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setSortingEnabled(true);
}

QSize DirectoryIconView::sizeHint() const
{
    return QSize(75, 75);
}

QSize DirectoryIconView::minimumSizeHint() const
{
    return QSize(75, 75);
}

// The cast is unchecked, so the list must hold nothing but DirectoryIconViewItem objects. A row
// out of range gives null.
DirectoryIconViewItem* DirectoryIconView::iconItem(int row) const
{
    return static_cast<DirectoryIconViewItem*>(item(row));
}

DirectoryIconViewItem* DirectoryIconView::addText(const QString& text)
{
    if (text.startsWith(QLatin1String("dr://")))
        return new DirectoryIconViewItem(this, nullptr, text);
    auto* info = new QFileInfo(text);
    const QString absolute = info->absoluteFilePath();
    if (absolute.endsWith(QLatin1String(":/")))
        return new DirectoryIconViewItem(this, info, absolute);
    return new DirectoryIconViewItem(this, info);
}

void DirectoryIconView::addIcon(char* text, int, int)
{
    if (!text)
        return;
    const QString t = QString::fromLocal8Bit(text);
    DirectoryIconViewItem* item = addText(t);
    if (!t.startsWith(QLatin1String("dr://")))
        return;
    const QString rest = recorderRest(t);
    const int slash = rest.indexOf(QLatin1Char('/'));
    item->setText(slash < 0 ? rest : rest.mid(slash + 1));
}

void DirectoryIconView::setViewMode(ViewMode mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    for (int i = 0; i < count(); ++i)
        iconItem(i)->viewModeChanged(mode);
}

void DirectoryIconView::itemDoubleClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    std::printf("DirectoryIconView::itemDoubleClicked\n");
    std::fflush(stdout);
    emit directorySelected(static_cast<DirectoryIconViewItem*>(item)->path());
}

void DirectoryIconView::viewLarge()
{
    setViewMode(LargeIcons);
}

void DirectoryIconView::viewSmall()
{
    setViewMode(SmallIcons);
}

void DirectoryIconView::viewBottom() {}

void DirectoryIconView::viewRight() {}

// Left to right fills rows and grows downwards, so the vertical bar is the one that may appear;
// flowSouth swaps both policies.
void DirectoryIconView::flowEast()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFlow(QListView::LeftToRight);
}

void DirectoryIconView::flowSouth()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFlow(QListView::TopToBottom);
}

void DirectoryIconView::itemTextTruncate()
{
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
}

void DirectoryIconView::itemTextWordWrap()
{
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
}

void DirectoryIconView::sortAscending()
{
    sortItems(Qt::AscendingOrder);
}

void DirectoryIconView::sortDescending()
{
    sortItems(Qt::DescendingOrder);
}

void DirectoryIconView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DirectoryIconView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Does not call the base class, which would insert the data in its own way. The whole text counts
// as one path and is not checked for existence.
void DirectoryIconView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasText())
    {
        event->ignore();
        return;
    }
    addText(event->mimeData()->text());
    event->acceptProposedAction();
}

void DirectoryIconView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const QPoint viewportPos = viewport()->mapFromGlobal(event->globalPos());
    if (QListWidgetItem* under = itemAt(viewportPos))
    {
        QAction* remove = menu.addAction(QStringLiteral("Remove Item"));
        // exec returns null when the menu is dismissed, so nothing is removed then. Deleting an
        // item also takes it out of the list, and its destructor frees the QFileInfo.
        if (menu.exec(event->globalPos()) == remove)
            delete itemAt(viewportPos);
        Q_UNUSED(under);
        return;
    }
    menu.addAction(QStringLiteral("&Large view"), this, &DirectoryIconView::viewLarge);
    menu.addAction(QStringLiteral("&Small view"), this, &DirectoryIconView::viewSmall);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Text at the &bottom"), this, &DirectoryIconView::viewBottom);
    menu.addAction(QStringLiteral("Text at the &right"), this, &DirectoryIconView::viewRight);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Arrange l&eft to right"), this, &DirectoryIconView::flowEast);
    menu.addAction(QStringLiteral("Arrange t&op to bottom"), this, &DirectoryIconView::flowSouth);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Truncate item text"), this, &DirectoryIconView::itemTextTruncate);
    menu.addAction(QStringLiteral("&Wordwrap item text"), this, &DirectoryIconView::itemTextWordWrap);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Sort &ascending"), this, &DirectoryIconView::sortAscending);
    menu.addAction(QStringLiteral("Sort &descending"), this, &DirectoryIconView::sortDescending);
    menu.exec(event->globalPos());
}
