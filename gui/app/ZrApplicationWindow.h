#ifndef GUI_APP_ZRAPPLICATIONWINDOW_H
#define GUI_APP_ZRAPPLICATIONWINDOW_H

#include "foundation/ErrorValue.h"
#include "gui/viewer/HalvaronApplicationWindow.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>

#include <memory>

class KivoApplication;
class KivoGroupBoxTabbed;
class KivoPushButton;
class KivoSplitter;
class QAction;
class QLabel;
class QSocketNotifier;
class QSplashScreen;
class QStackedWidget;
class QTextBrowser;
template <class T>
class ZRlut;

namespace Zr
{
class ZrAreaWidget;
class ZrContext;
class ZrCredentials;
class ZrImagePump;
class ZrInfoDialog;
class ZrJobControlMonitorWidget;
class ZrJobEditor;
class ZrNodeMatrixControlPanel;
class ZrNodeMatrixEditor;
class ZrNodeMatrixLineEdit;
class ZrNodeMatrixProcessingPanel;
class ZrNodeMatrixZoomPanel;
class ZrNode;
class ZrNodePort;
class ZrProcessingFavoritesPanel;
class ZrRenderingPanel;
class ZrViewer;

// The program's main window: builds, lays out and connects every component, and takes them down
// again in an order that keeps the engine's threads away from freed objects.
class ZrApplicationWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
    Q_OBJECT

public:
    static const char* const applicationWindowName;
    static const char* const centralWidgetName;
    static const char* const westContinentNorthLandName;
    static const char* const westContinentSouthLandName;
    static const char* const eastContinentNorthLandName;
    static const char* const eastContinentMidLandName;
    static const char* const eastContinentSouthLandName;
    // Name filter of the image file dialog; the dialog lists it with runs of blanks made single.
    static const char* const imageFileFilter;

    explicit ZrApplicationWindow(KivoApplication& application);
    ~ZrApplicationWindow() override;

    ErrorValue create(QSplashScreen& splash, bool databaseDialog);
    void show(bool maximized);
    // As the program shows it at its start: with the stored layout, else maximised with the first one.
    void showLaidOut();
    using QMainWindow::show;
    void setInitialZRCLayout();
    void updateWindowTitle();
    void createGlobalToolBar();
    void createPlanes();
    void createLogoToolBar();

    Zr::ZrViewer* viewer() override { return m_viewer; }
    Zr::ZrImagePump* imagePump() override { return m_imagePump; }
    Zr::ZrJobEditor* jobEditor() override;
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override;
    Zr::ZrCredentials* credentials() override { return m_credentials.get(); }
    Zr::ZrNodeMatrixProcessingPanel* nodeMatrixProcessingPanel() { return m_processingPanel; }

    void showHelp() override;
    void readSettings() override;
    void writeSettings() override;

    // Set by readSettings when a stored splitter state was applied.
    bool layoutRestored() const { return m_layoutRestored; }
    KivoSplitter* mainSplitter() const { return m_mainSplitter; }
    KivoGroupBoxTabbed* topPanel() const { return m_topPanel; }
    Zr::ZrInfoDialog* infoDialog() const { return m_infoDialog; }
    QWidget* sideView() const { return m_sideView; }
    Zr::ZrJobControlMonitorWidget* jobControlMonitor() const { return m_jobControl; }
    KivoPushButton* previewStartButton() const { return m_btPreviewStart; }
    KivoPushButton* previewEndNoLookButton() const { return m_btPreviewEndNoLook; }
    KivoPushButton* previewEndButton() const { return m_btPreviewEnd; }
    KivoPushButton* resetLookButton() const { return m_btResetLook; }
    QString currentImagePath() const { return m_currentImagePath; }
    QString currentLookFilePath() const { return m_currentLookFilePath; }
    QString viewModeText() const { return m_viewModeText; }
    const ZRlut<unsigned short>& lookLut() const { return *m_lookLut; }
    QAction* saveLookFileAction() const { return m_saveLookFileAction; }
    QAction* saveAsLookFileAction() const { return m_saveAsLookFileAction; }
    bool editingRenderJob() const { return m_editingRenderJob; }
    int editedRenderJobId() const { return m_editedRenderJobId; }
    QSocketNotifier* signalNotifier() const { return m_signalNotifier; }

    // The shortcut page's document for the window's registered actions.
    QString shortcutPageHtml() const;

    static void unixSignalHandler(int signal);
    // The reading end of the socket pair that carries SIGTERM and SIGINT into the event loop,
    // made at the first call; a signal that came before is handed on then.
    static int signalSocket();
    // The next signal number from the socket: true for SIGTERM and SIGINT, which end the program.
    static bool readsTermination();

    // Splits a camera raw file into its sequence pattern, first, last and goto frame; true when a
    // sequence of its folder holds the file.
    static bool kivoFileToSequenceString(const QString& file, QString& sequence, QString& firstFrame,
                                         QString& lastFrame, QString& gotoFrame);
    // Opens the sequence of a camera raw file in the image input and moves the playhead to its frame.
    void loadSequence(const QString& file, bool render = false);

    // The look workflow after the file was chosen; errors are shown in message boxes.
    void loadLookFile(const QString& path);
    // An error that was already shown to the user carries the code UserErr.
    ErrorValue saveLookFile(const QString& path);
    void loadImageFile(const QString& path);
    ErrorValue loadToneMapFile(const QString& path);

signals:
    void manageSequenceBrowserDialog();
    // The program begins to quit (a termination signal or the window's close), before anything of
    // the quit lets the event loop run.
    void quitStarted();
    // The window's close handling has ended; a close that was refused leaves the window up.
    void closeHandled();

public slots:
    void slotToggleEditing();
    void slotUpdateIpGuiSection();
    void slotUpdateIpMasterControlSection();
    void slotEditRenderJob(QModelIndex index);
    void slotTimelineMarkersChanged();
    void slotSaveImageFile();
    void changeTopPanelTitle(int index);
    void changeTopPanelTitle();
    void changeBottomPanelTitle(int index);
    void slotRotateKivoLogo(Qt::Orientation orientation);
    void slotJobChanged(const QModelIndex& index);
    void slotCurrentItemChanged(const QModelIndex& current, const QModelIndex& previous);
    void changeDatabase();
    void manageViewerWidget();
    void manageToolSpace();
    void slotSaveRenderJobUpdate();
    void slotCancelRenderJobUpdate();
    void slotLoadLookFile();
    void slotSaveLookFile();
    void slotSaveAsLookFile();
    void slotResetLookParameters();
    void slotLoadImageFile();
    void slotLoadToneMapFile();
    void slotPreviewStartNode();
    void slotPreviewEndNode();
    void slotPreviewEndNodeNoLook();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Saves the changed processings; false when the user keeps changes that could not be written.
    bool checkUnsavedChanges();

    virtual void connectComponents();
    virtual void mountEastContinentNorthLandWidgets(QSplashScreen& splash);
    virtual void mountEastContinentSouthLandWidgets(QSplashScreen* splash);

private slots:
    void slotUnixSigal();

private:
    void createSignalNotifier();
    void createShortcutActions();
    void createMenus();
    void createShortcutPage();
    void takeCurrentImageFromGraph();
    // Hands a file to the graph's single image input as the user's own choice would; false when the
    // graph has no such input.
    bool setImageInputFile(const QString& path, bool render);
    void presetToneMapping();
    QWidget* graphView() const;
    void setLookTitle(bool withLook);
    // The key of the processing the engine holds; 0 for none.
    int currentProcessingKey() const;
    // The preview button of the mode ("Vexil", "Rec709", "Look") shows its active icon, the others
    // their inactive ones; no mode lights none.
    void lightModeButton(const QString& mode);
    // What each preview button does: with an image, the mode is viewed and named in the title.
    void previewMode(const char* mode);
    // The node whose picture a view mode shows ("Vexil", "Rec709", "Look"), or null.
    Zr::ZrNode* viewModeNode(const QString& mode) const;
    // Views the node of the current view mode; a graph without that node is told in the viewer,
    // which then views nothing. The preview button of the mode viewed lights.
    void showViewMode();
    // Whether the graph has the node of the view mode.
    bool viewModeShown() const;
    // A rebuilt graph has nothing selected for viewing: the window shows its view mode again.
    void followNewGraph();
    // The window's look table becomes the one the graph's tone-map node reads in Look mode, else none.
    void takeLookTableFromGraph();
    // The copy of a loaded tone-map table that a stored processing names, kept in the data
    // folder's "ToneMapTables"; the error says why there is none.
    static ErrorValue keepToneMapTable(const ZRlut<unsigned short>& table, QString& copy);
    // The tone-map node reads the kept copy of the table and shows it in Look mode; the window's
    // look table is the table when the node is the look's. The error names what is missing.
    ErrorValue showToneMapTable(Zr::ZrNode* toneMap, const ZRlut<unsigned short>& table, const QString& copy);
    // A table file typed into a tone-map node's "lookLut" field is taken as Load Tone Map File
    // takes one: read, kept as its copy and shown. One that cannot be read or kept is refused with
    // the reason; false then, and the field shows the stored value again.
    bool takeTypedToneMapTable(Zr::ZrNodeMatrixLineEdit& field, const QString& typed);
    void showViewedModeOnButtons(Zr::ZrNodePort* viewed);
    void showSaveLookError(const ErrorValue& error);
    // The graph view and the panels around it, which follow the job tree's selection.
    QList<QWidget*> editorPartWidgets() const;
    void setQuickSaveEnabled(bool enabled);

    // Mount points of components that are not part of the program yet; each does nothing so far.
    QWidget* createSideView();
    void addSideViewPages();
    void layoutSideViewPages();
    void mountToolbarPanels(QWidget* container, QWidget* leftColumn, QWidget* rightColumn);
    void mountJobControlOnSideView();
    void connectToolbarPanels();

    Zr::ZrViewer* m_viewer;
    Zr::ZrImagePump* m_imagePump;
    KivoSplitter* m_mainSplitter;
    int m_toolSpaceSplitterPosition;
    Zr::ZrAreaWidget* m_eastContinentNorthLand;
    QStackedWidget* m_topStack;
    QStackedWidget* m_bottomStack;
    KivoGroupBoxTabbed* m_topPanel;
    KivoGroupBoxTabbed* m_bottomPanel;
    QPointer<QWidget> m_spareWidget;
    QPointer<Zr::ZrJobEditor> m_jobEditor;
    QPointer<Zr::ZrNodeMatrixEditor> m_nodeMatrixEditor;
    std::unique_ptr<Zr::ZrCredentials> m_credentials;
    std::unique_ptr<Zr::ZrContext> m_context;
    Zr::ZrInfoDialog* m_infoDialog;
    QLabel* m_logoLabel;
    KivoPushButton* m_btPreviewStart;
    KivoPushButton* m_btPreviewEndNoLook;
    KivoPushButton* m_btPreviewEnd;
    KivoPushButton* m_btResetLook;
    KivoPushButton* m_btToggleEditing;
    Zr::ZrNodeMatrixControlPanel* m_controlPanel;
    Zr::ZrNodeMatrixZoomPanel* m_zoomPanel;
    Zr::ZrNodeMatrixProcessingPanel* m_processingPanel;
    Zr::ZrRenderingPanel* m_renderingPanel;
    Zr::ZrProcessingFavoritesPanel* m_favoritesPanel;
    Zr::ZrJobControlMonitorWidget* m_jobControl;
    QSocketNotifier* m_signalNotifier;
    bool m_editingRenderJob;
    int m_editedRenderJobId;
    QString m_renderJobXmlBeforeEdit;
    QString m_currentLookFilePath;
    // The processing the look file was loaded into or saved from; the title names the file there.
    int m_lookFileProcessing;
    QString m_currentImagePath;
    QAction* m_saveLookFileAction;
    QAction* m_saveAsLookFileAction;
    std::unique_ptr<ZRlut<unsigned short>> m_lookLut;
    QString m_lastImageDirectory;
    QString m_lastLookDirectory;
    QString m_lastLutDirectory;
    QString m_viewModeText;
    bool m_layoutRestored;

    QWidget* m_sideView;
    QWidget* m_hiddenContainer;
    // SIGTERM or SIGINT came while the window was built; it closes once shown.
    bool m_closeRequested;

    static int mUnixSignalFd[2];
};
} // namespace Zr

#endif
