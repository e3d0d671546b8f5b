#ifndef GUI_BROWSER_FOLDERLISTITEM_H
#define GUI_BROWSER_FOLDERLISTITEM_H

#include <QColor>
#include <QTreeWidgetItem>

class FolderItemModel;

// One row of the browser's file list; shows a FolderItemModel that it does not own.
class FolderListItem : public QTreeWidgetItem
{
public:
    FolderListItem(QTreeWidget* view, FolderItemModel* model);
    FolderListItem(QTreeWidgetItem* parent, FolderItemModel* model);
    ~FolderListItem() override;

    FolderItemModel* item() const { return m_model; }
    void setup();
    void update();

    static const QColor msTextColorCompleteImageSequence;
    static const QColor msTextColorIncompleteImageSequence;
    static const QColor msTextColorImage;
    static const QColor msTextColorPartition;

private:
    FolderItemModel* m_model;
};

#endif
