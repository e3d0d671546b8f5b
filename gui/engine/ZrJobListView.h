#ifndef GUI_ENGINE_ZRJOBLISTVIEW_H
#define GUI_ENGINE_ZRJOBLISTVIEW_H

#include <QAbstractItemView>
#include <QModelIndex>
#include <QTreeView>

class QMenu;

namespace Zr
{
class ZrJobControlMonitorWidget;

// The render queue's job list: locked or unlocked, the Delete key and the context menu of jobs.
class ZrJobListView : public QTreeView
{
    Q_OBJECT

public:
    explicit ZrJobListView(ZrJobControlMonitorWidget* monitor);
    ZrJobListView(const QString& objectName, QWidget* parent);
    ~ZrJobListView() override;

    void lock();
    void unlock();
    bool isLocked() const { return m_locked; }
    QModelIndex triggeredItem() const { return m_triggeredItem; }
    // The menu for the index at a position; null when none is shown. Owned by the caller.
    QMenu* createContextMenu(const QPoint& position);

signals:
    void moveItem(int from, int to);
    void deleteItem();
    void switchSkipState();
    void showJobLog();
    void resetItem();
    void jobPreflight();
    void selectJobInEditor();
    void unskipJobs();
    void skipJobs();

public slots:
    void shortCutDel();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int recorderState() const;

    ZrJobControlMonitorWidget* m_monitor;
    bool m_locked;
    QAbstractItemView::SelectionMode m_unlockedSelectionMode;
    QModelIndex m_triggeredItem;
};
} // namespace Zr

#endif
