#ifndef GUI_ENGINE_ZRJOBCONTROLMONITORWIDGET_H
#define GUI_ENGINE_ZRJOBCONTROLMONITORWIDGET_H

#include "gui/engine/ZrRenderQueueEvent.h"

#include <QGroupBox>
#include <QList>
#include <QModelIndex>
#include <QString>

class KivoPushButton;
class QByteArray;
class TiXmlDocument;
class QStatusBar;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
class ZrExposeBar;
class ZrJobListView;
class ZrRenderQueueDelegate;
class ZrRenderQueueModel;

// The panel that drives the local render queue: job list, expose bar, queue buttons, job
// context menu, job log, and export and import of render-queue XML.
class ZrJobControlMonitorWidget : public QGroupBox
{
    Q_OBJECT

public:
    ZrJobControlMonitorWidget(Kivo::HalvaronLib::HalvaronApplicationWindow& window, const QString& objectName,
                              QWidget* parent = nullptr);
    ~ZrJobControlMonitorWidget() override;

    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Builds the panel and its model; throws the model's ErrorValue when the queue's engine fails.
    virtual void create();

    ZrRenderQueueModel* renderQueueModel() const { return m_model; }
    ZrRenderQueueEvent::RenderQueueStatus getRecorderState() const;
    void cleanup();

    // The controls, for the main window's layout and for tests.
    KivoPushButton* lockButton() const { return m_lockButton; }
    KivoPushButton* startPauseButton() const { return m_startPauseButton; }
    KivoPushButton* stopButton() const { return m_stopButton; }
    KivoPushButton* clearButton() const { return m_clearButton; }
    KivoPushButton* resetButton() const { return m_resetButton; }
    ZrExposeBar* exposeBar() const { return m_exposeBar; }
    ZrJobListView* jobList() const { return m_jobList; }
    QStatusBar* statusBar() const { return m_statusBar; }
    bool isLocked() const { return m_locked; }
    bool hasJobs() const { return m_hasJobs; }
    bool isRunning() const { return m_running; }

    // Writes the jobs of the rows (every row when empty) as a render-queue document.
    bool exportJobsToFile(const QString& fileName, const QList<int>& rows, QString& error);
    // Parses a render-queue document and checks its root; false with the detail text otherwise.
    static bool readRenderQueueDocument(const QByteArray& content, TiXmlDocument& document, QString& detail);
    // Reads a render-queue document and imports its jobs; false with a detail text on failure.
    bool importJobsFromFile(const QString& fileName, QString& text, QString& detail);
    // The job log of a row as the HTML the job-log dialog shows.
    QString jobLogHtml(int row) const;

signals:
    void sigJobsChanged();
    void editRenderJob(QModelIndex index);

public slots:
    void onStartPauseConnectPressed();
    void onStopPressed();
    void onClearQueuePressed();
    void onChatPressed();
    void onLockUnlockPressed();
    void onResetQueuePressed();
    void onPreflightQueuePressed();
    void addJob(QString project, QString name, QString processingXml);
    void slotUpdate(QModelIndex topLeft, QModelIndex bottomRight);

protected slots:
    void moveJob(int from, int to);
    void deleteJob();
    void switchSkipState();
    void showJobLog();
    void resetJob();
    void jobPreflight();
    void preflightResult(int result, QString text);
    void stopPreflight();
    void selectJobInEditor();
    void skipJobs();
    void unskipJobs();
    void exportJobs();
    void importJobs();

private slots:
    void onJobLogTimeZoneChanged(bool utc);
    void updateButtons();

private:
    void updateRecorderQueue();
    void updateClientList();
    void updateTitle();
    void msgReveivedChatMsg();
    void msgUpdateClientList();
    void msgUpdateRecorderQueue();
    void msgUpdateRecorderState();
    void msgDisconnected();
    void updateEtc();
    void updateExposeIndicator();
    void updateJobStatus();
    void jobPreflight(int row);
    // The selected rows (column 0), ascending.
    QList<int> selectedRows() const;
    void setButtonIcon(KivoPushButton* button, const QString& resource);

    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    bool m_locked;
    bool m_hasJobs;
    bool m_running;
    KivoPushButton* m_lockButton;
    KivoPushButton* m_startPauseButton;
    KivoPushButton* m_stopButton;
    KivoPushButton* m_clearButton;
    KivoPushButton* m_resetButton;
    ZrExposeBar* m_exposeBar;
    ZrJobListView* m_jobList;
    ZrRenderQueueModel* m_model;
    ZrRenderQueueDelegate* m_delegate;
    QStatusBar* m_statusBar;
};
} // namespace Zr

#endif
