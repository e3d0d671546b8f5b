#ifndef GUI_JOBS_ZRJOBEDITORTREEVIEW_H
#define GUI_JOBS_ZRJOBEDITORTREEVIEW_H

#include <QModelIndex>
#include <QPointer>
#include <QTreeView>

namespace Zr
{
class ZrJobEditor;
class ZrTreeModelMimeData;

// The job tree: a double click on a state icon opens the job log, drops are handed to the
// editor as a signal, a reel's context menu selects its jobs for multi-editing.
class ZrJobEditorTreeView : public QTreeView
{
    Q_OBJECT

public:
    ZrJobEditorTreeView(ZrJobEditor* editor, QWidget* parent = nullptr);
    ~ZrJobEditorTreeView() override;

    ZrJobEditor* jobEditor() const { return editor; }

signals:
    void receivedTreeModelMimeData(const Zr::ZrTreeModelMimeData& droppedObject);
    void selectAllJobsFromReel(const QModelIndex& mCurrentReel);
    void toggleUniformColumns();

public slots:
    void adjustColumnWidth(const QModelIndex& topLeft, const QModelIndex& bottomRight);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void onJobLogTimeZoneChanged(bool bUTC);
    void slotSelectAllJobsFromReel();
    void slotToggleUniformColumns();

private:
    QModelIndex mIconIndex;
    QModelIndex mCurrentReel;
    QPointer<ZrJobEditor> editor;
};
} // namespace Zr

#endif
