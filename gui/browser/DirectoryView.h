/*
 * Declares the folder tree and the handler that fills it. A directory walk calls the handler,
 * which creates child items for the parent given in its Data; the view turns selections into
 * signals and remembers the current folder.
 */
#ifndef GUI_BROWSER_DIRECTORYVIEW_H
#define GUI_BROWSER_DIRECTORYVIEW_H

#include "gui/browser/DirectoryScanner.h"
#include "gui/browser/KivoDRInterface.h"

#include <QPoint>
#include <QTreeWidget>

class Directory;
class QLabel;

// Turns the sub-directories of a walk into child items of a tree item.
class DirectoryScannerEventHandler : public DirectoryScanner::EventHandlerInterface
{
public:
    // Passed through the walk as void*, so it must outlive the walk. parent is needed for each
    // sub-folder found, while a null status turns the progress texts off.
    struct Data
    {
        Directory* parent;
        QLabel* status;
    };
    bool OnDirectoryScan(void* data, unsigned long index, bool isDirectory, const QString& name,
                         unsigned long size) override;
};

// The tree of folders, drives, disc recorders and partitions.
class DirectoryView : public QTreeWidget
{
    Q_OBJECT

public:
    DirectoryView(QLabel* statusLabel, QWidget* parent = nullptr, const char* name = nullptr, bool signalFlag = false);
    ~DirectoryView() override;

    QString fullPath(QTreeWidgetItem* item) const;
    QLabel* statusLabel() const { return m_statusLabel; }
    Directory* currentFolder() const { return m_currentFolder; }
    void setCurrentFolder(Directory* folder) { m_currentFolder = folder; }

signals:
    void folderSelected(const QString&);
    void discRecorderSelected(const QString&);
    void partitionSelected(const QString&);

public slots:
    void setDir(const QString& path, void* data);
    void setDiscRecorder(const QString& path);
    void setPartitionStatus(const QString& path, KivoDRInterface::DiskRecorderStatus status);

protected slots:
    void slotFolderSelected();
    void contentsMousePressEvent(QTreeWidgetItem* item, int column);
    void contentsMousePressEvent(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* m_statusLabel;
    // Points into the tree and is not owned, so it must be reset before that item is deleted, as
    // the destructor does.
    Directory* m_currentFolder;
    // False keeps slotFolderSelected from sending a signal.
    bool m_signalFlag;
    // Where the button went down; the dragged item is looked up from here, not from where the
    // pointer has got to.
    QPoint m_pressPos;
    bool m_pressed;
};

#endif
