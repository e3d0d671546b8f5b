#ifndef GUI_ENGINE_ZRRENDERTARGETPREVIEW_H
#define GUI_ENGINE_ZRRENDERTARGETPREVIEW_H

#include "gui/toolkit/KivoGroupDialog.h"

class QAbstractButton;
class QTreeWidget;

// A small frameless window that shows, as one chain of tree items, the folder path and file name
// a render target will write; its geometry is kept across runs.
class ZrRenderTargetPreview : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrRenderTargetPreview(const QString& name, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrRenderTargetPreview() override;

    // The global directory is not shown; the directory's parts and the file name form the chain.
    void preview(const QString& directory, const QString& globalDirectory, const QString& fileName);
    void readSettings();
    void writeSettings();

    QTreeWidget* tree() const { return m_tree; }

public slots:
    void slotButtonClicked(QAbstractButton* button);

private:
    QTreeWidget* m_tree;
};

#endif
