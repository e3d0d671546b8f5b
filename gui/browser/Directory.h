#ifndef GUI_BROWSER_DIRECTORY_H
#define GUI_BROWSER_DIRECTORY_H

#include "gui/browser/KivoDRInterface.h"

#include <QFile>
#include <QString>
#include <QTreeWidgetItem>

class QPixmap;
class QTreeWidget;

// One item of the directory tree: a folder, a drive, a disc recorder or a partition. Sub-folders
// are read from disc the first time the item is opened.
class Directory : public QTreeWidgetItem
{
public:
    enum DirectoryTypes
    {
        Folder = 0,
        DiscRecorder = 1,
        Drive = 2,
        Partition = 3
    };

    Directory(QTreeWidget* view, const QString& name, DirectoryTypes kind, int tag);
    Directory(Directory* parent, const QString& name, DirectoryTypes kind);
    ~Directory() override;

    QString text(int column) const;
    QString fullName() const;
    static bool isAccessable(const QString& path);
    void setPixmap(QPixmap* pixmap);
    QPixmap* pixmap(int column) const;
    static const char* getStatusText(KivoDRInterface::DiskRecorderStatus status);
    void setExpanded(bool open);

    DirectoryTypes kind() const { return m_kind; }
    bool readable() const { return m_readable; }
    KivoDRInterface::DiskRecorderStatus status() const { return m_status; }
    int tag() const { return m_tag; }

    // The folder whose files the browser wants listed, and its file-list record (null when no
    // listing is wanted); set by DirectoryView::setDir.
    static QString scan_dir;
    static void* scan_data;

private:
    void initColumns();
    void closeOthers();

    QFile m_file;
    Directory* m_parentFolder;
    bool m_readable;
    QPixmap* m_pixmap;
    DirectoryTypes m_kind;
    int m_tag;
    QString m_name;
    KivoDRInterface::DiskRecorderStatus m_status;
};

#endif
