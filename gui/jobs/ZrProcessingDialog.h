#ifndef GUI_JOBS_ZRPROCESSINGDIALOG_H
#define GUI_JOBS_ZRPROCESSINGDIALOG_H

#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/KivoGroupDialog.h"

#include <QModelIndex>
#include <QPointer>

class QLineEdit;
class QTreeView;

namespace Zr
{
class ZrJobEditor;

// "Available Processings": the library through its filter proxy; pick one processing, and in
// browse mode manage the library from the view's context menu.
class ZrProcessingDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrProcessingDialog(ZrJobEditor* editor, int preselectedPkey, bool pickOnly, const QString& name,
                       QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrProcessingDialog() override;

    // The picked processing's ID; 0 without a selection or for a directory.
    int getSelectedPkey() const;
    // Expands the view index and all its ancestors.
    void expand(const QModelIndex& index);

    QTreeView* treeView() const { return view; }
    QLineEdit* filterEdit() const { return filter; }
    ZrProcessingDataModel::SortProxyModel* proxyModel() const { return proxy; }

public slots:
    void accept() override;
    void filterChanged(const QString& text);
    void doubleClicked(const QModelIndex& index);
    void slotAddProcessing();
    void slotAddDirectory();
    void slotImportProcessing();
    void slotRenameProcessing();
    void slotEditComment();
    void slotSaveProcessing();
    void slotExportProcessing();
    void slotCopyProcessing();
    void slotPasteProcessing();
    void slotDeleteProcessing();

private:
    // The view's selection as source indexes.
    QModelIndexList selectedSourceIndexes() const;
    QModelIndex firstSelected() const;
    void editColumn(int column);
    ZrProcessingDataModel* library() const;

    QPointer<ZrJobEditor> editor;
    QTreeView* view;
    ZrProcessingDataModel::SortProxyModel* proxy;
    QLineEdit* filter;
    // The copied processing by its ID: nothing dangles when the library changes; 0 when none.
    int copySource;
};
} // namespace Zr

#endif
