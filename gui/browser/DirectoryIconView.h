/*
 * Declares a list widget of favourite places and its items. The view creates the items and tells
 * them when the icon size changes; each item holds its path, kind and file information and picks
 * its own picture. Opening an item leaves the view as directorySelected.
 */
#ifndef GUI_BROWSER_DIRECTORYICONVIEW_H
#define GUI_BROWSER_DIRECTORYICONVIEW_H

#include <QDir>
#include <QListWidget>
#include <QListWidgetItem>

class QFileInfo;
class QPixmap;
class DirectoryIconView;

// One favourite: a folder, file, link, drive, disc recorder or partition.
class DirectoryIconViewItem : public QListWidgetItem
{
public:
    enum Kind
    {
        File = 0,
        Folder = 1,
        Link = 2,
        Drive = 3,
        DiscRecorder = 4,
        Partition = 5
    };

    DirectoryIconViewItem(DirectoryIconView* view, QFileInfo* fileInfo);
    DirectoryIconViewItem(DirectoryIconView* view, QFileInfo* fileInfo, const QString& text);
    ~DirectoryIconViewItem() override;

    QPixmap* pixmap() const;
    void viewModeChanged(int mode);
    // Hides the non-virtual QListWidgetItem::setText, so a call through a base pointer does not
    // come here. It changes the label and leaves path() alone.
    virtual void setText(const QString& text);

    const QString& path() const { return m_path; }
    int kind() const { return m_kind; }
    const QFileInfo* fileInfo() const { return m_fileInfo; }

private:
    QString m_path;
    QFileInfo* m_fileInfo;
    int m_kind;
    int m_viewMode;
};

// The favourites panel: places shown as icons; drop a path to add one, double-click to go there.
class DirectoryIconView : public QListWidget
{
    Q_OBJECT

public:
    // An icon size, unrelated to QListView::ViewMode, whose name it hides; the view itself is put
    // in Qt's IconMode by the constructor.
    enum ViewMode
    {
        LargeIcons = 0,
        SmallIcons = 1
    };

    DirectoryIconView(const QString& dir, QWidget* parent = nullptr, const char* name = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void addIcon(char* text, int x, int y);
    void setViewMode(ViewMode mode);
    ViewMode iconViewMode() const { return m_viewMode; }
    DirectoryIconViewItem* iconItem(int row) const;

    // Longest "dr://" text taken as it is; longer ones are cut.
    static const int maxRecorderText = 1023;

signals:
    // Carries the item's stored path, not its label.
    void directorySelected(const QString&);

public slots:
    void itemDoubleClicked(QListWidgetItem* item);
    void viewLarge();
    void viewSmall();
    void viewBottom();
    void viewRight();
    void flowEast();
    void flowSouth();
    void itemTextTruncate();
    void itemTextWordWrap();
    void sortAscending();
    void sortDescending();

protected slots:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DirectoryIconViewItem* addText(const QString& text);

    QDir m_dir;
    ViewMode m_viewMode;
};

#endif
