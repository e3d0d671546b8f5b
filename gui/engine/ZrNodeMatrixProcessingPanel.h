#ifndef GUI_ENGINE_ZRNODEMATRIXPROCESSINGPANEL_H
#define GUI_ENGINE_ZRNODEMATRIXPROCESSINGPANEL_H

#include "gui/engine/ZrProcessingInfo.h"
#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/ZrCredentials.h"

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

// The toolbar panel that names the current job's processing and saves, reloads, undoes and redoes
// it through the processing library; it tells other panels the current job and processing.
class ZrNodeMatrixProcessingPanel : public KivoPanel, public ZrProcessingInfo
{
    Q_OBJECT

public:
    ZrNodeMatrixProcessingPanel(KivoApplication& application, Zr::ZrCredentials& credentials,
                                Zr::ZrJobEditor* jobEditor);
    ~ZrNodeMatrixProcessingPanel() override;

    int currentJobId() override;
    int currentProcessingId() override;
    QString currentProcessingName() override;
    bool isProcessingChanged(int processingId) override;

    void setImagePump(Zr::ZrNodeMatrixImagePumpInterface* imagePump);
    void updateButtons();

    // The jobs that use the processing, one "project / reel / job" text each, read with the
    // panel's own connection; throws ErrorValue when the query fails.
    QStringList jobsUsingProcessing(int processingId);

    KivoPushButton* selectorButton() const { return m_selectorButton; }
    KivoPushButton* xmlButton() const { return m_xmlButton; }
    KivoPushButton* saveButton() const { return m_saveButton; }
    KivoPushButton* reloadButton() const { return m_reloadButton; }
    KivoPushButton* undoButton() const { return m_undoButton; }
    KivoPushButton* redoButton() const { return m_redoButton; }
    KivoPushButton* statisticsButton() const { return m_statisticsButton; }
    // The resource the selector button shows as its icon; empty for none.
    const QString& selectorIcon() const { return m_selectorIcon; }

public slots:
    void slotShowProcDlg();
    void slotReloadProcessing();
    void slotMapperIndexChanged(int index);
    void slotSaveProcessing();
    void slotSilentSaveProcessing();
    void slotUndo();
    void slotRedo();
    void slotShowXml();
    void jobDataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void jobChanged(QModelIndex jobIndex);
    void processingChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void slotSaveProcessingAfterNodeNameChanges();

private:
    // Name and tool tip from the processing row of the current processing id, when exactly one.
    void refreshNameFromLibrary();
    void showName(const QString& name);
    KivoPushButton* addButton(const QString& label, const QString& icon, const QString& text);

    Zr::ZrCredentials m_credentials;
    QPointer<Zr::ZrJobEditor> m_jobEditor;
    Zr::ZrNodeMatrixImagePumpInterface* m_imagePump;
    int m_jobId;
    int m_processingId;
    QString m_processingName;
    QString m_selectorIcon;
    KivoPushButton* m_selectorButton;
    KivoPushButton* m_xmlButton;
    KivoPushButton* m_saveButton;
    KivoPushButton* m_reloadButton;
    KivoPushButton* m_undoButton;
    KivoPushButton* m_redoButton;
    KivoPushButton* m_statisticsButton;
};
} // namespace Zr

#endif
