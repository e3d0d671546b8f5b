#ifndef GUI_ENGINE_ZRRENDERINGPANEL_H
#define GUI_ENGINE_ZRRENDERINGPANEL_H

#include "foundation/MetaData/MetaDataMap.h"
#include "gui/toolkit/KivoPanel.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

class KivoApplication;
class KivoPushButton;

namespace Zr
{
class ZrJobEditor;
class ZrNodeMatrixImagePumpInterface;

// The toolbar panel from which the user renders: render targets, quick render, render queue and
// the viewer image; while a queued job is edited it offers Save and Cancel instead.
class ZrRenderingPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrRenderingPanel(KivoApplication& application, Zr::ZrJobEditor* jobEditor);
    ~ZrRenderingPanel() override;

    void setImagePump(Zr::ZrNodeMatrixImagePumpInterface* imagePump);
    KivoPushButton* saveButton() const { return m_saveButton; }
    void updateMode(bool update);
    void hideRenderQueue();
    MetaDataMap metaData();
    // The file names of the current graph's root input nodes, in the engine's order.
    QStringList sequences();
    void updateButtons();

    int processingId() const { return m_processingId; }
    const QString& globalOutputDirectory() const { return m_globalOutputDirectory; }
    KivoPushButton* addToQueueButton() const { return m_addToQueueButton; }
    KivoPushButton* manageTargetsButton() const { return m_manageTargetsButton; }
    KivoPushButton* quickRenderButton() const { return m_quickRenderButton; }
    KivoPushButton* saveImageButton() const { return m_saveImageButton; }
    KivoPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void renderToDisk();
    void saveRenderTargetsOutput();
    void saveUpdate();
    void cancelUpdate();

public slots:
    void setGlobalOutputDirectory(QString dir);
    void slotSaveViewerImage();
    void onAddToRenderQueuePressed();
    void onManageRenderTargets();

private slots:
    void jobDataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void jobChanged(QModelIndex index);
    void processingChanged(QModelIndex topLeft, QModelIndex bottomRight);

private:
    KivoPushButton* addButton(const QString& label);

    KivoPushButton* m_addToQueueButton;
    KivoPushButton* m_manageTargetsButton;
    KivoPushButton* m_quickRenderButton;
    KivoPushButton* m_saveImageButton;
    KivoPushButton* m_saveButton;
    KivoPushButton* m_cancelButton;
    Zr::ZrNodeMatrixImagePumpInterface* m_imagePump;
    QPointer<Zr::ZrJobEditor> m_jobEditor;
    // Key of the current job: only its row's processing counts.
    int m_jobId;
    int m_processingId;
    QString m_globalOutputDirectory;
};
} // namespace Zr

#endif
