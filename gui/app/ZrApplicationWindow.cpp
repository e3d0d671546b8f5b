/*
 * Builds the main window, takes it down again and turns termination signals into an orderly close.
 * create() makes the credentials, context, job editor, viewer, image pump and node-matrix editor
 * in that order, since the later ones are handed the earlier ones; it then lays them out, connects
 * them and only after that loads the stored settings. The job editor's signals drive the pump, and
 * the window follows the graphs the pump creates. A signal travels through a static socket pair,
 * so that Qt code reacts to it in the event loop and not inside the signal handler.
 */
#include "gui/app/ZrApplicationWindow.h"

#include "gui/app/SWInfo.h"
#include "gui/app/ZrAreaWidget.h"
#include "gui/app/ZrFirstStart.h"
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrStartup.h"
#include "gui/app/ZrVersion.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrJobEditorTreeView.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixProvaDataSource.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/KivoSplitter.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrInfoDialog.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrResetPanel.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerNavigatePanel.h"
#include "gui/viewer/widget/ZrViewerThisAndThatPanel.h"
#include "lut/ZRlut.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QSocketNotifier>
#include <QSplashScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// Q_INIT_RESOURCE has to be used outside a namespace, so this helper stands before namespace Zr
// and the constructor calls it.
static void initHalvaronLibResources()
{
    Q_INIT_RESOURCE(HalvaronLib);
}

namespace Zr
{
// Also the QSettings group that readSettings() and writeSettings() share: with a changed text the
// stored splitter position is no longer found.
const char* const ZrApplicationWindow::applicationWindowName = "ZrApplicationWindow";
const char* const ZrApplicationWindow::centralWidgetName = "ZrCentralWidget";
const char* const ZrApplicationWindow::westContinentNorthLandName = "ZrWestContinentNorthLand";
const char* const ZrApplicationWindow::westContinentSouthLandName = "ZrWestContinentSouthLand";
const char* const ZrApplicationWindow::eastContinentNorthLandName = "ZrEastContinentNorthLand";
const char* const ZrApplicationWindow::eastContinentMidLandName = "ZrEastContinentMidLand";
const char* const ZrApplicationWindow::eastContinentSouthLandName = "ZrEastContinentSouthLand";

// Index 0 is the end the signal handler writes to, index 1 the end the notifier reads; -1 means
// there is no pair. Static, because a signal handler has no window object to ask.
int ZrApplicationWindow::mUnixSignalFd[2] = {-1, -1};

namespace
{
// A signal that arrives before the window has its socket pair waits here.
volatile sig_atomic_t pendingSignal = 0;
} // namespace

namespace
{
// The text is looked up for translation in the context of this window class. With processEvents
// set, waiting events run here, the signal notifier's among them, so a termination request can be
// taken while create() is still at work.
void splashMessage(QSplashScreen& splash, const char* text, bool processEvents)
{
    splash.showMessage(QCoreApplication::translate("ZrApplicationWindow", text), Qt::AlignLeft | Qt::AlignTop,
                       Qt::darkBlue);
    if (processEvents)
        QCoreApplication::processEvents();
}
} // namespace

// Sets up only what needs neither database nor viewer; create() builds the rest. The pointers
// start as null so that the destructor can also clear up a window whose create() failed half way.
ZrApplicationWindow::ZrApplicationWindow(KivoApplication& application)
    : Kivo::HalvaronLib::HalvaronApplicationWindow(application), m_viewer(nullptr), m_imagePump(nullptr),
      m_mainSplitter(nullptr), m_toolSpaceSplitterPosition(0), m_eastContinentNorthLand(nullptr), m_topStack(nullptr),
      m_bottomStack(nullptr), m_topPanel(nullptr), m_bottomPanel(nullptr), m_infoDialog(nullptr), m_logoLabel(nullptr),
      m_btPreviewStart(nullptr), m_btPreviewEndNoLook(nullptr), m_btPreviewEnd(nullptr), m_btResetLook(nullptr),
      m_btToggleEditing(nullptr), m_controlPanel(nullptr), m_zoomPanel(nullptr), m_processingPanel(nullptr),
      m_renderingPanel(nullptr), m_favoritesPanel(nullptr), m_jobControl(nullptr), m_signalNotifier(nullptr),
      m_editingRenderJob(false), m_editedRenderJobId(-1), m_lookFileProcessing(0), m_saveLookFileAction(nullptr),
      m_saveAsLookFileAction(nullptr), m_lookLut(ZrLookNodes::emptyLookTable()), m_layoutRestored(false),
      m_sideView(nullptr), m_hiddenContainer(nullptr), m_closeRequested(false)
{
    setObjectName(QString::fromLatin1(applicationWindowName));

    // Starts from the application's palette and changes only the window background. All three
    // colour groups are set, so that the background stays the same when a window loses the focus
    // or is disabled.
    QPalette palette = application.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, QColor(QStringLiteral("#28282a")));
    QApplication::setPalette(palette);

    createSignalNotifier();
    createShortcutActions();

    setAcceptDrops(true);
    // A click where no control takes the keyboard (the side view's empty area, the margins) gives it
    // to the window, so that it ends an edit in a field as a click on the viewer does.
    setFocusPolicy(Qt::ClickFocus);
    m_layoutRestored = false;
    initHalvaronLibResources();
}

// Makes the pair on the first call and returns the same reading end afterwards, so it does not
// matter who asks first. If the pair can't be made, qFatal() ends the program.
int ZrApplicationWindow::signalSocket()
{
    if (mUnixSignalFd[1] >= 0)
        return mUnixSignalFd[1];
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        qFatal("Couldn't create TERM socketpair");
    // The reading end is stored first, then the writing end, which is the one unixSignalHandler()
    // tests. A signal before that second store is kept in pendingSignal, one after it goes
    // straight into the socket. The check for a kept signal comes last, or one arriving in between
    // would be left lying.
    mUnixSignalFd[1] = fds[1];
    mUnixSignalFd[0] = fds[0];
    if (pendingSignal)
    {
        // Goes through the handler again, which now finds a socket; the number waits there until
        // somebody reads it. Only one number is kept, so of several early signals the last one
        // counts.
        unixSignalHandler(pendingSignal);
        pendingSignal = 0;
    }
    return fds[1];
}

// Reads one number, in the size unixSignalHandler() writes. The read waits if nothing is there, so
// call this after the notifier has fired. SIGINT and SIGTERM give true; another number, an end of
// file or an error gives false.
bool ZrApplicationWindow::readsTermination()
{
    int32_t number = 0;
    ssize_t got;
    // A read interrupted by a signal fails with EINTR without having taken data, so it is tried
    // again.
    do
    {
        got = ::read(mUnixSignalFd[1], &number, sizeof(number));
    } while (got < 0 && errno == EINTR);
    return got > 0 && (number == SIGINT || number == SIGTERM);
}

void ZrApplicationWindow::createSignalNotifier()
{
    // The socket pair may exist already: the start-up question of a further instance listens too.
    m_signalNotifier = new QSocketNotifier(signalSocket(), QSocketNotifier::Read, this);
    connect(m_signalNotifier, SIGNAL(activated(int)), this, SLOT(slotUnixSigal()));
}

// The array index ties the entries to the connects at the end: a further entry needs a larger
// array, a higher loop bound and a connect of its own.
void ZrApplicationWindow::createShortcutActions()
{
    struct Entry
    {
        const char* text;
        QKeySequence keys;
    };
    // Two keys in one QKeySequence form a chord: Ctrl+X is pressed first, then Ctrl+S, Ctrl+V or
    // Ctrl+C.
    const Entry entries[] = {
        {"Toggle sequence browser dialog", QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_S)},
        {"Maximize/restore viewer window", QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_V)},
        {"Maximize/restore tool window", QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C)}};
    QAction* actions[3];
    for (int i = 0; i < 3; ++i)
    {
        actions[i] = new QAction(QString::fromLatin1(entries[i].text), this);
        actions[i]->setShortcut(entries[i].keys);
        // Makes the keys work while another window of the program is active, such as the info
        // dialog.
        actions[i]->setShortcutContext(Qt::ApplicationShortcut);
        addAction(actions[i], QString(), false);
    }
    connect(actions[0], &QAction::triggered, this, &ZrApplicationWindow::manageSequenceBrowserDialog);
    connect(actions[1], &QAction::triggered, this, &ZrApplicationWindow::manageViewerWidget);
    connect(actions[2], &QAction::triggered, this, &ZrApplicationWindow::manageToolSpace);
}

// Deletes the parts by hand. Left to Qt, the child widgets would go only after this class's
// members, and so after the credentials and the context they were built with. The steps allow for
// parts that create() did not get round to making.
ZrApplicationWindow::~ZrApplicationWindow()
{
    // Comes first, while the pump that was given this monitor still exists.
    if (m_jobControl)
        m_jobControl->cleanup();
    if (m_infoDialog)
    {
        // The dialog was built with the credentials and the pump, so it goes before both.
        m_infoDialog->close();
        delete m_infoDialog;
        m_infoDialog = nullptr;
    }
    // Only shut down here and deleted further on: the node-matrix editor must let go of it first,
    // and the job editor it was given is deleted in between.
    if (m_imagePump)
        m_imagePump->shutdown();
    if (m_nodeMatrixEditor)
    {
        m_nodeMatrixEditor->setImagePump(nullptr);
        // The editor goes after the viewer (below): its ports must not hand themselves back to it.
        m_nodeMatrixEditor->setViewer(nullptr);
    }
    // Was built with the credentials and the context, which are both still there at this point.
    if (m_jobEditor)
        delete m_jobEditor.data();
    delete m_imagePump;
    m_imagePump = nullptr;

    // The remaining widgets (viewer, editor, panels) use the credentials and the context: they go
    // first, while the GPU device of the base still exists. The node-matrix editor goes last of
    // them: its panels, placed in the side view's pages, ask it for the image pump as they go.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
    {
        if (child != m_nodeMatrixEditor)
            delete child;
    }
    delete m_nodeMatrixEditor.data();
    // The reverse of their creation in create(), after the widgets that were built with them.
    m_context.reset();
    m_credentials.reset();

    // The notifier goes before its descriptor is closed. Otherwise it would watch a number that
    // the system may already have given to another file.
    delete m_signalNotifier;
    m_signalNotifier = nullptr;
    const int reading = mUnixSignalFd[1];
    const int writing = mUnixSignalFd[0];
    // Marked as gone before the closing: a signal that arrives now is kept in pendingSignal
    // instead of being written to a closed descriptor, and the next signalSocket() makes a new
    // pair.
    mUnixSignalFd[0] = -1;
    mUnixSignalFd[1] = -1;
    if (writing >= 0)
        ::close(writing);
    if (reading >= 0)
        ::close(reading);
    // A window made after this one (tests make several) has someone to answer its questions.
    KivoApplication::setUnattended(false);
}

// Failures are thrown as ErrorValue inside and leave as the return value, with the context added.
// What was made up to then stays in the members for the destructor. Exceptions of other types pass
// through.
ErrorValue ZrApplicationWindow::create(QSplashScreen& splash, bool)
{
    try
    {
        splashMessage(splash, "Connecting to database ...", true);
        const QString directory = ZrStartup::settingsDirectory();
        // Also succeeds when the directory exists. It has to be there before the credentials below
        // name a database file in it.
        if (!QDir().mkpath(directory))
            throw ErrorValue("Could not create directory '%s' required for local settings",
                             directory.toLocal8Bit().constData());

        m_credentials.reset(
            new ZrCredentials(directory + QStringLiteral("ZRC_GUI.sqlite"), QString(), QString(), QString(), 0, 1));

        ErrorValue error = ZrFirstStart::writeFirstStartRows(*m_credentials->getDBConnection(), [&splash]()
                                                             { splashMessage(splash, "Creating database ...", true); });
        if (error.isError())
            throw error;

        KivoApplication* application = getApplication();
        m_credentials->storeEntry(ZrCredentials::PixelFont, QVariant(application->getPixelFontCopy()));
        m_credentials->storeEntry(ZrCredentials::TitleFont, QVariant(application->getTitleFontCopy()));

        m_context.reset(new ZrContext(QStringLiteral("Global"), nullptr));

        m_jobEditor = new ZrJobEditor(*m_credentials, *m_context, QStringLiteral("ZrJobEditor"), this);
        m_jobEditor->treeView()->hide();

        splashMessage(splash, "Starting ImagePump ...", true);

        splashMessage(splash, "Creating Viewer...", false);
        m_viewer = new ZrViewer(*this);
        m_viewer->setPanelSpacing(15);
        m_viewer->create(true, true);
        // Hidden but still alive: connectComponents() listens to the markers of its timeline.
        if (NorvaTimelinePanel* timelinePanel = m_viewer->timelinePanel())
        {
            timelinePanel->hide();
            timelinePanel->setRecordingEnabled(false);
            timelinePanel->setLiveViewEnabled(false);
        }
        if (ZrViewerNavigatePanel* navigate = m_viewer->navigatePanel())
            navigate->hide();

        splashMessage(splash, "Creating ImagePump...", false);
        // The pump gets the job editor and the viewer first, so that the node-matrix editor is
        // later handed a pump that already knows both.
        m_imagePump = new ZrImagePump(*this);

        splashMessage(splash, "Setting JobEditor...", false);
        m_imagePump->setJobEditor(m_jobEditor);

        splashMessage(splash, "Setting Viewer...", false);
        m_imagePump->setViewer(m_viewer);

        splashMessage(splash, "Creating ZAV...", false);
        // Made before the node-matrix editor, whose constructor takes it as the export interface.
        // The dynamic_cast passes null if the side view does not implement that interface.
        m_sideView = createSideView();
        ZrNodeMatrixProvaDataSource* dataSource = new ZrNodeMatrixProvaDataSource(*m_credentials);
        m_nodeMatrixEditor = new ZrNodeMatrixEditor(*this, *m_credentials, QStringLiteral("ZrNodeMatrixEditor"),
                                                    dynamic_cast<ZrNodeMatrixNodeExportInterface*>(m_sideView), this,
                                                    ZrNodeMatrixParameterWidgetFactory::DSLookup(0), dataSource);
        if (m_nodeMatrixEditor->secondaryView())
            addSideViewPages();

        splashMessage(splash, "Setting ZAV ImagePump...", false);
        // Stays ahead of connectComponents(): Qt runs slots in the order they were connected, and
        // the window's graphCreated handler relies on the editor's having run.
        m_nodeMatrixEditor->setImagePump(m_imagePump);

        splashMessage(splash, "Setting ZAV Viewer...", false);
        m_nodeMatrixEditor->setViewer(m_viewer);
        // Text typed into the lookLut field of a tone map node goes to takeTypedToneMapTable(),
        // whose result is handed back to the editor. The lambda holds this window's pointer, which
        // stays valid because the destructor deletes the editor itself.
        m_nodeMatrixEditor->setTypedTextTaker(QString::fromLatin1(ZrLookNodes::toneMapType), QStringLiteral("lookLut"),
                                              [this](ZrNodeMatrixLineEdit& field, const QString& typed)
                                              { return takeTypedToneMapTable(field, typed); });

        splashMessage(splash, "Creating Info Dialog...", false);
        m_infoDialog = new ZrInfoDialog(*application, ZrVersion(SWInfo::ApplicationName.toStdString()), *m_credentials,
                                        m_imagePump, this, Qt::WindowFlags());
        m_infoDialog->watchLogFile(gLogDir + SWInfo::NameOfLogFile);
        // The dialog's own shortcut page makes room for the one that createShortcutPage() adds at
        // the end.
        m_infoDialog->removePage(QStringLiteral("Database Connection"));
        m_infoDialog->removePage(QStringLiteral("Keyboard Shortcuts"));

        splashMessage(splash, "Creating toolbars...", false);
        // These steps build on one another: the buttons go into panels of the viewer made above,
        // createPlanes() makes the splitter, and the two mounting calls fill it, the viewer's side
        // first.
        createGlobalToolBar();
        createPlanes();

        splashMessage(splash, "Layouting widgets...", false);
        mountEastContinentNorthLandWidgets(splash);
        mountEastContinentSouthLandWidgets(&splash);

        splashMessage(splash, "Connecting components...", false);
        // By now the senders and receivers exist. It also has to precede readSettings(), so that
        // what the job editor signals while the settings are read reaches the pump and the panels.
        connectComponents();

        splashMessage(splash, "Calling item changed...", false);
        // Two invalid indexes mean no item before and none now: the slot runs once for the empty
        // state, ahead of the settings.
        slotCurrentItemChanged(QModelIndex(), QModelIndex());

        splashMessage(splash, "Loading previous settings ...", false);
        {
            // A stored processing that fails to build must not hold the start-up in a box (the
            // remote port is not up yet): the viewer shows its error and the log keeps it.
            ErrorValue graphError;
            // Clears the sink on leaving the block, also when readSettings() throws. Declared
            // after graphError, it is destroyed before it, so the pump is not left with a pointer
            // to a dead local.
            struct SinkGuard
            {
                ZrImagePump* pump;
                ~SinkGuard() { pump->setGraphErrorSink(nullptr); }
            } guard{m_imagePump};
            m_imagePump->setGraphErrorSink(&graphError);
            readSettings();
            if (graphError.isError())
            {
                // Logged and not thrown: the start-up goes on without a picture.
                qWarning("The current job's processing could not be built:\n%s", graphError.getMsg().c_str());
                // Held, it is the current processing all the same: shown, the viewer says why it
                // shows no picture, as after a client stored it. One that could not be loaded at
                // all has its error in the viewer already.
                if (m_imagePump->currentProcessingId() != 0)
                    m_imagePump->showHeldLoad();
            }
        }

        splashMessage(splash, "Update window title ...", false);
        updateWindowTitle();

        // Follows readSettings(), which opens the job whose graph is asked here. With an image
        // path the window starts in the mode of the "REC 709 with Look" button; without one no
        // preview slot is called.
        takeCurrentImageFromGraph();
        presetToneMapping();
        if (m_currentImagePath.isEmpty())
            lightModeButton(QString());
        else
            slotPreviewEndNode();

        // Follows the info dialog, which the Help menu connects to, and precedes the shortcut
        // page, so that the actions made here can appear on it.
        createMenus();

        splashMessage(splash, "Generate short cut page...", false);
        createShortcutPage();
    }
    catch (ErrorValue& error)
    {
        return error.propagate("Error creating ZRC_GUI main window.");
    }
    return ErrorValue();
}

void ZrApplicationWindow::show(bool maximized)
{
    if (maximized)
        showMaximized();
    else
        QMainWindow::show();
    // A close requested during the start was only noted, as there was no visible window to close.
    // The timer of 0 ms carries it out once the event loop runs, not inside this call.
    if (m_closeRequested)
        QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
}

// With a stored splitter state the window opens as restored. Otherwise it opens maximized, and the
// split is computed after show() because it is a share of the size the splitter has by then.
void ZrApplicationWindow::showLaidOut()
{
    if (m_layoutRestored)
    {
        show(false);
        return;
    }
    show(true);
    setInitialZRCLayout();
}

// Makes the buttons from a table and puts them into the viewer's panels; the tool bar itself
// receives none of them here. Needs the viewer, or the buttons stay plain children of the window.
void ZrApplicationWindow::createGlobalToolBar()
{
    QToolBar* toolBar = new QToolBar(tr("GlobalToolBar"), this);
    addToolBar(Qt::LeftToolBarArea, toolBar);
    toolBar->setToolTip(QStringLiteral("Global Controls Tool Bar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);

    // "button" is the address of the member to fill and "slot" a pointer to member function, so
    // one loop serves all the entries. Key 0 means no shortcut, as for the reset button.
    struct Button
    {
        KivoPushButton** button;
        const char* icon;
        const char* toolTip;
        int key;
        void (ZrApplicationWindow::*slot)();
    };
    const Button buttons[] = {
        {&m_btPreviewStart, ":/icoVexilActive", "Vexil Input", Qt::Key_S, &ZrApplicationWindow::slotPreviewStartNode},
        {&m_btPreviewEndNoLook, ":/icoRec709Active", "REC 709 without Look", Qt::Key_D,
         &ZrApplicationWindow::slotPreviewEndNodeNoLook},
        {&m_btPreviewEnd, ":/icoLookActive", "REC 709 with Look", Qt::Key_F, &ZrApplicationWindow::slotPreviewEndNode},
        {&m_btResetLook, ":/icoResetLook", "Reset all look relevant parameters to default", 0,
         &ZrApplicationWindow::slotResetLookParameters}};
    for (const Button& entry : buttons)
    {
        KivoPushButton* button = new KivoPushButton(this);
        button->create(KivoPushButton::Bt30x30, QString::fromLatin1(entry.icon), 0, 0);
        button->setProperty("kivouistyle", QStringLiteral("normalbutton"));
        button->setToolTip(QString::fromLatin1(entry.toolTip));
        // The shortcut page and the registry's messages describe the button's action by its text.
        button->getAction()->setText(QString::fromLatin1(entry.toolTip));
        if (entry.key)
            button->addShortcut(QKeySequence(entry.key), QStringLiteral("Viewer"), true);
        connect(button, &KivoPushButton::clicked, this, entry.slot);
        *entry.button = button;
    }

    // The loop above has filled the button members, so they can be dereferenced from here on.
    if (m_viewer && m_viewer->thisAndThatPanel())
    {
        m_viewer->thisAndThatPanel()->addButton(*m_btPreviewStart);
        m_viewer->thisAndThatPanel()->addButton(*m_btPreviewEndNoLook);
        m_viewer->thisAndThatPanel()->addButton(*m_btPreviewEnd);
    }
    if (m_viewer && m_viewer->resetPanel())
        m_viewer->resetPanel()->addButton(*m_btResetLook);
}

// Makes the central widget down to the splitter and its first pane. The order of the panes
// matters: setInitialZRCLayout() gives the first one three quarters, and a saved splitter state is
// applied by position.
void ZrApplicationWindow::createPlanes()
{
    QWidget* central = new QWidget(this);
    central->setObjectName(QString::fromLatin1(centralWidgetName));
    QGridLayout* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 8, 8, 8);
    grid->setSpacing(8);
    setCentralWidget(central);

    ZrAreaWidget* area = new ZrAreaWidget(central);
    grid->addWidget(area, 1, 0);
    QGridLayout* inner = new QGridLayout(area);
    inner->setContentsMargins(0, 2, 0, 2);

    m_mainSplitter = new KivoSplitter(Qt::Horizontal, area);
    m_mainSplitter->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_mainSplitter, 0, 0, 1, 1);

    m_eastContinentNorthLand = new ZrAreaWidget(QString::fromLatin1(eastContinentNorthLandName), m_mainSplitter);
    m_mainSplitter->addWidget(m_eastContinentNorthLand);
}

void ZrApplicationWindow::createLogoToolBar() {}

void ZrApplicationWindow::mountEastContinentNorthLandWidgets(QSplashScreen& splash)
{
    QVBoxLayout* box = new QVBoxLayout(m_eastContinentNorthLand);
    box->setContentsMargins(2, 2, 2, 2);
    m_topPanel = new KivoGroupBoxTabbed(m_mainSplitter, 2, nullptr);
    box->addWidget(m_topPanel);
    QVBoxLayout* panelBox = new QVBoxLayout(m_topPanel);
    panelBox->setContentsMargins(0, 0, 0, 0);
    m_topStack = new QStackedWidget(m_topPanel);
    panelBox->addWidget(m_topStack);

    // It is enough that the variable exists; its value does not matter. Without OpenGL the viewer
    // stays out of the stack but is kept alive, since the pump and the connections below still use
    // it.
    if (!hasOpenGLSupport() || std::getenv("HALVARON_NO_OPENGL"))
    {
        m_viewer->hide();
        splashMessage(splash, "No OpenGL Support detected.\nRunning in Software Mode (without Viewer).", true);
        QThread::msleep(500);
    }
    else
    {
        m_topStack->addWidget(m_viewer);
        m_topPanel->addTab(QString());
    }
    // Connects by text are checked only at run time, so the signatures must match the declared
    // ones, the Zr:: qualifier included. The text also picks between the two forms of
    // changeTopPanelTitle, with the page index and without.
    connect(m_topPanel, SIGNAL(currentChanged(int)), this, SLOT(changeTopPanelTitle(int)));
    connect(m_viewer, SIGNAL(sigNodeConnectionChanged(Zr::ZrNodePort*)), this, SLOT(changeTopPanelTitle()));
}

// Fills a hidden holder with the tool panels and the graph view, adds the side view to the
// splitter and builds the job monitor. createPlanes() and createSideView() must have run before.
void ZrApplicationWindow::mountEastContinentSouthLandWidgets(QSplashScreen*)
{
    m_hiddenContainer = new QWidget(this);
    QHBoxLayout* row = new QHBoxLayout(m_hiddenContainer);
    row->setSpacing(3);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget* left = new QWidget(m_hiddenContainer);
    QVBoxLayout* leftBox = new QVBoxLayout(left);
    leftBox->setSpacing(3);
    leftBox->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left, 1);

    QScrollArea* rightScroll = new QScrollArea(m_hiddenContainer);
    rightScroll->setFixedWidth(32);
    rightScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightScroll->verticalScrollBar()->setSingleStep(2);
    QWidget* right = new QWidget(rightScroll);
    QVBoxLayout* rightBox = new QVBoxLayout(right);
    rightBox->setSizeConstraint(QLayout::SetMinimumSize);
    rightBox->setSpacing(3);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightScroll->setWidget(right);
    row->addWidget(rightScroll);
    mountToolbarPanels(m_hiddenContainer, left, right);
    // addWidget() makes the graph view a child of the left column and so takes it out of the
    // node-matrix editor. graphView() searches below the editor, so a later call does not find
    // this view any more.
    if (QWidget* view = graphView())
        leftBox->addWidget(view, 1);
    m_hiddenContainer->hide();

    // Becomes the second pane, next to the viewer's pane from createPlanes().
    if (m_sideView)
        m_mainSplitter->addWidget(m_sideView);

    QScrollArea* monitorScroll = new QScrollArea(this);
    monitorScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    monitorScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the holder follow the size of the scroll area. Without it the monitor would keep its
    // own width, and with the horizontal bar off the rest could not be reached.
    monitorScroll->setWidgetResizable(true);
    QWidget* monitorHolder = new QWidget(monitorScroll);
    monitorHolder->setObjectName(QStringLiteral("ZrJobControlMonitorScrollArea"));
    monitorHolder->setAcceptDrops(true);
    QHBoxLayout* monitorBox = new QHBoxLayout(monitorHolder);
    monitorBox->setContentsMargins(0, 0, 0, 0);
    m_jobControl = new ZrJobControlMonitorWidget(*this, QStringLiteral("foo"), monitorHolder);
    monitorBox->addWidget(m_jobControl);
    monitorScroll->setWidget(monitorHolder);
    m_jobControl->create();
    mountJobControlOnSideView();
    m_imagePump->setJobControl(m_jobControl);

    // The first page added becomes the current one, so the stack starts on the blank page 0; page
    // 1 is the monitor's scroll area.
    m_bottomStack = new QStackedWidget(this);
    m_bottomStack->addWidget(new QWidget(m_bottomStack));
    m_bottomStack->addWidget(monitorScroll);
    m_bottomStack->hide();
}

QWidget* ZrApplicationWindow::graphView() const
{
    if (!m_nodeMatrixEditor)
        return nullptr;
    // Found by class name: the editor's view is the graphics view it created.
    const QList<QWidget*> widgets = m_nodeMatrixEditor->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
    {
        // Compares the exact class name, namespace included. Renaming the view class therefore
        // still compiles, but the result becomes null and the view is not mounted.
        if (qstrcmp(widget->metaObject()->className(), "Zr::ZrNodeMatrixGraphicsView") == 0)
            return widget;
    }
    return nullptr;
}

// Meant to run once: the connections are not unique ones, so a second call would make the slots
// run twice. The job editor must exist, while the other parts are tested for null.
void ZrApplicationWindow::connectComponents()
{
    Zr::ZrProcessingDataModel* processingModel = m_jobEditor->processingModel();
    Zr::ZrJobEditorDataModel* jobModel = m_jobEditor->model();
    Zr::ZrJobEditor* jobEditor = m_jobEditor.data();
    if (m_imagePump && processingModel)
        connect(processingModel, &QAbstractItemModel::dataChanged, m_imagePump, &ZrImagePump::processingDataChanged);
    // The panels learn of a new job or processing before the facade reloads its engine.
    connectToolbarPanels();
    if (m_imagePump && jobModel)
        connect(jobModel, &QAbstractItemModel::dataChanged, m_imagePump, &ZrImagePump::jobDataChanged);
    // Connected ahead of slotJobChanged() below, so that the pump hears of a new job before the
    // window reacts to the same signal.
    if (m_imagePump)
        connect(jobEditor, &ZrJobEditor::currentJob, m_imagePump, &ZrImagePump::jobChanged);
    if (m_nodeMatrixEditor)
        connect(jobEditor, &ZrJobEditor::contextUpdated, m_nodeMatrixEditor,
                &ZrNodeMatrixEditor::slotSetScriptingContext);
    connect(jobEditor, &ZrJobEditor::currentJob, this, &ZrApplicationWindow::slotJobChanged);
    connect(jobEditor, &ZrJobEditor::currentItemChanged, this, &ZrApplicationWindow::slotCurrentItemChanged);
    if (m_nodeMatrixEditor)
    {
        connect(m_nodeMatrixEditor, &ZrNodeMatrixEditor::updateIpGuiSection, this,
                &ZrApplicationWindow::slotUpdateIpGuiSection);
        connect(m_nodeMatrixEditor, &ZrNodeMatrixEditor::updateIpMasterControlSection, this,
                &ZrApplicationWindow::slotUpdateIpMasterControlSection);
        // The second half of the Ctrl+X, Ctrl+S shortcut: the action raises this signal of the
        // window, and the editor answers it.
        connect(this, &ZrApplicationWindow::manageSequenceBrowserDialog, m_nodeMatrixEditor,
                &ZrNodeMatrixEditor::slotManageSequenceBrowserDialog);
    }
    // Behind the editor's own connection, made when it was given the facade: the graph is rebuilt
    // by the time the window looks at it.
    if (m_imagePump)
        connect(m_imagePump, &ZrImagePump::graphCreated, this,
                [this](const GraphInfo& info)
                {
                    // An info without nodes brings no graph to follow, so the window keeps its
                    // state.
                    if (!info.nodes.empty())
                        followNewGraph();
                });
    if (m_viewer)
        connect(m_viewer, &ZrViewer::sigNodeConnectionChanged, this, &ZrApplicationWindow::showViewedModeOnButtons);
    if (m_jobControl)
        connect(m_jobControl, &ZrJobControlMonitorWidget::editRenderJob, this, &ZrApplicationWindow::slotEditRenderJob);
    if (m_viewer && m_viewer->timelinePanel())
        connect(m_viewer->timelinePanel()->timeline(), &NorvaTimeline::markerChanged, this,
                &ZrApplicationWindow::slotTimelineMarkersChanged);
}

Zr::ZrJobEditor* ZrApplicationWindow::jobEditor()
{
    return m_jobEditor.data();
}

Zr::ZrNodeMatrixEditor* ZrApplicationWindow::nodeMatrixEditor()
{
    return m_nodeMatrixEditor.data();
}

// Restores the splitter and then opens a job. It needs the splitter from createPlanes() and is
// called while create() has its error sink set.
void ZrApplicationWindow::readSettings()
{
    KivoMainWindow::readSettings();
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(applicationWindowName));
    const QByteArray state = settings.value(QStringLiteral("horizontaldivide_splitter")).toByteArray();
    settings.endGroup();
    // Without a stored state, as on a first start, m_layoutRestored stays false and showLaidOut()
    // works out the layout.
    if (!state.isEmpty() && m_mainSplitter)
    {
        m_mainSplitter->restoreState(state);
        m_layoutRestored = true;
    }
    // Comes last, because opening the job can load its processing, which should find the window's
    // own settings in place.
    if (m_jobEditor)
        m_jobEditor->expandToJob(1);
}

void ZrApplicationWindow::writeSettings()
{
    KivoMainWindow::writeSettings();
    // Without a splitter, as when create() failed early, the state stored by an earlier run is
    // left alone.
    if (!m_mainSplitter)
        return;
    QSettings settings;
    // Group and key have to be the same texts as in readSettings().
    settings.beginGroup(QString::fromLatin1(applicationWindowName));
    settings.setValue(QStringLiteral("horizontaldivide_splitter"), m_mainSplitter->saveState());
    settings.endGroup();
}

void ZrApplicationWindow::updateWindowTitle()
{
    const ZrVersion version(SWInfo::ApplicationName.toStdString());
    // Major 1, minor 2, edit 3 and build 4 give "(Version 1.2.3.b4)" after the name.
    setWindowTitle(QStringLiteral("%1 (Version %2.%3.%4.b%5)")
                       .arg(SWInfo::ApplicationName)
                       .arg(version.major)
                       .arg(version.minor)
                       .arg(version.edit)
                       .arg(version.buildNr));
}

void ZrApplicationWindow::setInitialZRCLayout()
{
    if (m_mainSplitter)
    {
        QList<int> sizes = m_mainSplitter->sizes();
        int total = 0;
        for (int size : sizes)
            total += size;
        // With a single pane there is nothing to divide.
        if (sizes.size() >= 2)
        {
            // The division rounds the first pane down and the second takes the rest, so the sum is
            // kept: a total of 1001 gives 750 and 251.
            const int first = total * 3 / 4;
            QList<int> split;
            split << first << total - first;
            // Further panes get 0, so that the list holds a size for each pane.
            for (int i = 2; i < sizes.size(); ++i)
                split << 0;
            m_mainSplitter->setSizes(split);
        }
    }
    layoutSideViewPages();
    repaint();
}

void ZrApplicationWindow::createMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // The letters marked with & (I, M, L, S, A, T) differ within this menu. With two alike, the
    // key would only step between the entries instead of triggering one.
    QAction* loadImage = file->addAction(QStringLiteral("Load &Image ..."));
    connect(loadImage, &QAction::triggered, this, &ZrApplicationWindow::slotLoadImageFile);

    QAction* saveImage = file->addAction(QStringLiteral("Save I&mage ..."));
    saveImage->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    // The two file entries with a shortcut are also registered with the window; the others are
    // reached through the menu alone.
    addAction(saveImage, QString(), true);
    connect(saveImage, &QAction::triggered, this, &ZrApplicationWindow::slotSaveImageFile);

    QAction* loadLook = file->addAction(QStringLiteral("Load &Look File"));
    connect(loadLook, &QAction::triggered, this, &ZrApplicationWindow::slotLoadLookFile);

    m_saveLookFileAction = file->addAction(QStringLiteral("&Save Look File"));
    // Three uses of S must stay apart: alone it is "Vexil Input", with Alt it saves the image,
    // with Ctrl the look. Ctrl+S as the second key of a chord does not clash, because the chord
    // begins with Ctrl+X.
    m_saveLookFileAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(m_saveLookFileAction, QString(), true);
    connect(m_saveLookFileAction, &QAction::triggered, this, &ZrApplicationWindow::slotSaveLookFile);

    m_saveAsLookFileAction = file->addAction(QStringLiteral("Save Look File &As .."));
    connect(m_saveAsLookFileAction, &QAction::triggered, this, &ZrApplicationWindow::slotSaveAsLookFile);

    QAction* loadToneMap = file->addAction(QStringLiteral("Load &Tone Map File .."));
    loadToneMap->setEnabled(true);
    connect(loadToneMap, &QAction::triggered, this, &ZrApplicationWindow::slotLoadToneMapFile);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    QAction* info = help->addAction(QStringLiteral("Info and Settings Overview"));
    connect(info, &QAction::triggered, m_infoDialog, &QWidget::show);
}

QString ZrApplicationWindow::shortcutPageHtml() const
{
    QString html = QStringLiteral("<html><head><style type=\"text/css\">body { margin-left:5px; } "
                                  "p,div,table,ul,ol { margin-left:20px; }</style></head><body>");
    html += QStringLiteral("<h2>Application keyboard shortcuts</h2>");
    const QMap<QString, QList<QAction*>> groups = getShortcutList();
    // QMap runs through its keys in sorted order, so the groups come out by name and not in the
    // order of registration.
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group)
    {
        html += QStringLiteral("<h3>") + group.key() + QStringLiteral("</h3>");
        html += QStringLiteral("<table border=\"0\">");
        for (QAction* action : group.value())
        {
            QStringList keys;
            // One action can have several sequences, joined below by ", ". A chord is a single
            // sequence but prints with the same separator, as "Ctrl+X, Ctrl+S".
            for (const QKeySequence& sequence : action->shortcuts())
                keys << sequence.toString(QKeySequence::NativeText);
            // A QAction without a tool tip of its own returns its text here, with the & marks
            // removed.
            html += QStringLiteral("<tr><td>") + action->toolTip() + QStringLiteral("</td><td> : </td><td>") +
                    keys.join(QStringLiteral(", ")) + QStringLiteral("</td></tr>");
        }
        html += QStringLiteral("</table>");
    }
    return html;
}

void ZrApplicationWindow::createShortcutPage()
{
    QTextBrowser* browser = new QTextBrowser(m_infoDialog);
    // The text is made once, so an action registered later does not appear on the page.
    browser->setHtml(shortcutPageHtml());
    m_infoDialog->addPage(browser, QStringLiteral("Keyboard Shortcuts"), 0);
}

// Runs inside a signal handler, where very little is allowed. It either assigns a sig_atomic_t or
// calls write(), which are both permitted there; Qt calls, memory allocation and locks are not, so
// keep them out.
void ZrApplicationWindow::unixSignalHandler(int signal)
{
    const int fd = mUnixSignalFd[0];
    if (fd < 0)
    {
        pendingSignal = signal;
        return;
    }
    // A type of fixed size, so that readsTermination() takes exactly one number from the stream.
    const int32_t number = signal;
    // The result is dropped on purpose: a signal handler has no way to report it.
    const ssize_t written = ::write(fd, &number, sizeof(number));
    (void)written;
}

void ZrApplicationWindow::slotUnixSigal()
{
    // Off until the request is dealt with, so that events handled in between do not start this
    // slot again.
    m_signalNotifier->setEnabled(false);
    // Takes one number per activation. A second signal leaves its number in the socket, and the
    // notifier fires again once it is enabled.
    if (readsTermination())
    {
        // Sent before the windows close, so that receivers learn of the end while the window still
        // stands.
        emit quitStarted();
        // Whatever box is open goes with the windows, and no question comes up any more: each
        // takes its default answer, and the program ends.
        KivoApplication::setUnattended(true);
        // While the window is still being built it is not shown, and closing would miss it.
        if (isVisible())
            QApplication::closeAllWindows();
        else
            m_closeRequested = true;
    }
    m_signalNotifier->setEnabled(true);
}

// Looks for the first tone map node other than ToneMapNoLook and stops there, whether or not it
// changed anything. Without an editor or a scene it does nothing.
void ZrApplicationWindow::presetToneMapping()
{
    if (!m_nodeMatrixEditor || !m_nodeMatrixEditor->scene())
        return;
    const QList<ZrNode*> toneMaps = m_nodeMatrixEditor->scene()->nodes(QStringLiteral("ToneMapCurveV3"));
    for (ZrNode* node : toneMaps)
    {
        if (node->nodeName() == QStringLiteral("ToneMapNoLook"))
            continue;
        // A processing that names its table file shows that table; only one without it would fail.
        if (m_imagePump && !m_imagePump->getNodeParameter(node->nodeType(), node->nodeName(), QStringLiteral("lookLut"))
                                .toString()
                                .isEmpty())
            return;
        // Needs the node's panel, through which the value is set and sent; a node without one is
        // left as it is.
        if (node->parameterWidget() && m_imagePump)
        {
            // The start-up sets it, nobody edited it: the stored processing keeps its value.
            ZrImagePump::UnstoredEdits unstored(*m_imagePump);
            // Has to stay in the block where "unstored" lives: outside it the change would count
            // as an edit.
            ZrNodePanelAccess::presetAndSend(node->parameterWidget(), QStringLiteral("toneMapping"),
                                             QStringLiteral("Camera"));
        }
        return;
    }
}
} // namespace Zr
