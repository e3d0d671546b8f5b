// The interface side of the remote operations: customEvent executes each posted request in the
// interface thread and hands its outcome to the request's record.
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "ImagePump/RenderManager.h"
#include "foundation/ElementId.h"
#include "gui/app/ZrApplicationWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoFieldEdit.h"
#include "gui/toolkit/KivoGroupDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timescale.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteControlResult.h"
#include "zrdb/db/zrjob.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Halvaron
{
namespace
{
const char* const maxRecordingBufferKey = "RemoteControl/maxRecordingBufferMiB";
const int defaultMaxRecordingBufferMiB = 32768;
// Marks the boxes of showMessageBox: each holds only its own request.
const char* const serviceBoxProperty = "remoteControlBox";

// Restores the cursor on every way out.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString buttonText(QString text)
{
    // The text is shown as given, never as a mnemonic.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

template <class Event>
Event& eventAs(QEvent& event)
{
    Event* typed = dynamic_cast<Event*>(&event);
    if (!typed)
        throw ErrorValue("Internal Error. Event type is wrong.");
    return *typed;
}

Zr::ZrNode* findNode(Zr::ZrNodeMatrixEditor* editor, const QString& name)
{
    Zr::ZrNode* node = editor && editor->scene() ? editor->scene()->node(name) : nullptr;
    if (!node)
        throw ErrorValue("Node '%s' not found.", name.toStdString().c_str());
    return node;
}

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A dialog as the user reads it: its window title, else the caption of its title bar, else its
// first visible label.
QString shownName(QWidget& dialog)
{
    if (!dialog.windowTitle().isEmpty())
        return dialog.windowTitle();
    if (KivoGroupDialog* group = qobject_cast<KivoGroupDialog*>(&dialog))
    {
        if (!group->title().isEmpty())
            return group->title();
    }
    for (QLabel* label : dialog.findChildren<QLabel*>())
    {
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            return KivoMessageBox::plainText(label->text(), label->textFormat()).trimmed();
    }
    return QString::fromLatin1(dialog.metaObject()->className());
}

// A menu as the user reads it: its title (the menu bar's entry, the item of the menu above), else
// the button it drops from, else its items; a list that is no menu by the box it drops from.
QString shownMenuName(QWidget& popup)
{
    QMenu* menu = qobject_cast<QMenu*>(&popup);
    if (!menu)
    {
        for (QWidget* owner = popup.parentWidget(); owner; owner = owner->parentWidget())
        {
            if (QComboBox* box = qobject_cast<QComboBox*>(owner))
                return box->currentText();
        }
        return shownName(popup);
    }
    if (!menu->title().isEmpty())
        return withoutMnemonic(menu->title());
    for (QWidget* owner = menu->parentWidget(); owner; owner = owner->parentWidget())
    {
        QToolButton* tool = qobject_cast<QToolButton*>(owner);
        QPushButton* push = qobject_cast<QPushButton*>(owner);
        if ((tool && tool->menu() == menu) || (push && push->menu() == menu))
            return withoutMnemonic(static_cast<QAbstractButton*>(owner)->text());
    }
    QStringList items;
    for (QAction* action : menu->actions())
    {
        if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
            items << withoutMnemonic(action->text());
    }
    return items.join(QStringLiteral(", "));
}

NorvaTimelinePanel* timelinePanelOf(Zr::ZrApplicationWindow& window)
{
    return window.viewer() ? window.viewer()->timelinePanel() : nullptr;
}

// While it lives, the engine keeps errors of building a graph for the request, and the panels the
// messages of their boxes, instead of showing them: nobody may be at the screen to answer a box,
// and the request answers them.
class GraphErrors
{
public:
    explicit GraphErrors(Zr::ZrImagePump* pump) : m_pump(pump)
    {
        if (m_pump)
            m_pump->setGraphErrorSink(&m_error);
    }
    ~GraphErrors()
    {
        if (m_pump)
            m_pump->setGraphErrorSink(nullptr);
    }
    // The engine's error, then the boxes' messages; no error when there was neither.
    ErrorValue error() const
    {
        if (m_boxes.isEmpty())
            return m_error;
        const std::string boxes = m_boxes.text().toStdString();
        if (!m_error.isError())
            return ErrorValue("%s", boxes.c_str());
        return ErrorValue(m_error.getCode(), "%s\n%s", m_error.getMsg().c_str(), boxes.c_str());
    }

private:
    Zr::ZrImagePump* m_pump;
    ErrorValue m_error;
    KivoMessageBoxSink m_boxes;
};

// Tells whether a box was closed by the program (as the shut-down closes every window) rather
// than by a button, the escape key or the window's own close button.
class ProgramCloseWatch : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close && !event->spontaneous())
            closedByProgram = true;
        return false;
    }
    bool closedByProgram = false;
};

// The X server's word at one moment: the keys it holds down, by key code (the native scan code of
// Qt's key events), its time, as it stamps its events, and its names of the window manager's close.
// Each is known only on X and when the server answers. A connection of its own: Qt 5 shows its own
// only through its platform headers.
struct ServerNow
{
    bool keysKnown = false;
    QSet<quint32> down;
    bool timeKnown = false;
    quint32 time = 0;
    // The atoms of the window manager's close, as the server names them for all its clients;
    // XCB_ATOM_NONE when it could not be asked.
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
};

// The atom of an intern request, XCB_ATOM_NONE without an answer.
xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr))
    {
        atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

ServerNow askTheServerNow()
{
    ServerNow now;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return now;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
    {
        xcb_disconnect(connection);
        return now;
    }
    // The keys before the time: a key that goes down between the two is stamped before the time.
    const xcb_query_keymap_cookie_t keys = xcb_query_keymap(connection);
    const auto intern = [connection](const char* name)
    { return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name); };
    const xcb_intern_atom_cookie_t protocols = intern("WM_PROTOCOLS");
    const xcb_intern_atom_cookie_t deleteWindow = intern("WM_DELETE_WINDOW");
    // The time as ICCCM has a client learn it: a property change on a window of this connection
    // comes back stamped.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t clock = xcb_generate_id(connection);
    if (screens.rem > 0)
    {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, 0, clock, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    }
    // Its answer comes after the events of the requests before it: they are queued by then.
    const xcb_get_input_focus_cookie_t roundTrip = xcb_get_input_focus(connection);
    if (xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(connection, keys, nullptr))
    {
        for (quint32 code = 0; code < 8 * sizeof keymap->keys; ++code)
        {
            if (keymap->keys[code / 8] & (1u << (code % 8)))
                now.down.insert(code);
        }
        now.keysKnown = true;
        std::free(keymap);
    }
    now.protocols = atomOf(connection, protocols);
    now.deleteWindow = atomOf(connection, deleteWindow);
    std::free(xcb_get_input_focus_reply(connection, roundTrip, nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection))
    {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
        {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->window == clock)
            {
                now.time = change->time;
                now.timeKnown = true;
            }
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return now;
}

// Whether the window is on the screen as the X server says: mapped, and so is every window above
// it, as a window manager's frame. Qt takes a window for exposed once it is mapped, also inside a
// frame that is not. True off X or when the server cannot be asked: Qt's word is all there is then.
bool viewableOnTheServer(WId window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_get_window_attributes_reply_t* attributes = nullptr;
    if (!xcb_connection_has_error(connection))
        attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)), nullptr);
    const bool viewable = !attributes || attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    xcb_disconnect(connection);
    return viewable;
}

// A client's box takes no key and no click for its first moment on the screen: a key the user
// pressed for a field as the box came up must not answer it unread. The moment counts from the
// box's first exposure on the screen, not from its show: a window manager maps a window when it
// gets to it, a busy one a second or more later. A box that never gets on the screen takes no
// answer, as nobody sees it; it goes as any box goes, when its client stops waiting, its time is
// up or the program ends. Its buttons come alive after the pause, the default one with the
// keyboard. Only a key that goes down after the pause answers it: a key held from before keeps
// repeating, and its repeats and its release are not the user's answer. A key or a click that the
// X server stamped before the pause ended belongs to the pause, however late a busy interface
// thread reads it. A close by the window manager (Alt+F4) in the pause is dropped like a key, and
// so is one read after the pause that the window manager stamped before the pause ended: Qt's
// Close event carries no time, so that one is judged where the window system hands it over.
class FirstMomentOnScreen : public QObject, public QAbstractNativeEventFilter
{
public:
    static constexpr int pauseMs = 750;

    // programCloses tells whether a close now is the program's own, as the shut-down closes every
    // window: that one goes through in the pause too.
    FirstMomentOnScreen(QMessageBox& box, QPushButton* defaultButton, std::function<bool()> programCloses)
        : m_box(box), m_default(defaultButton), m_programCloses(std::move(programCloses))
    {
        for (QAbstractButton* button : box.buttons())
            button->setEnabled(false);
        m_pause.setSingleShot(true);
        m_pause.setInterval(pauseMs);
        connect(&m_pause, &QTimer::timeout, this, [this] { end(); });
        // Keys go to whichever widget of the box holds the focus, or to the box itself.
        QCoreApplication::instance()->installEventFilter(this);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FirstMomentOnScreen() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_over && !m_pause.isActive() && onTheScreen(watched))
            m_pause.start();
        switch (event->type())
        {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            {
                QWidget* widget = qobject_cast<QWidget*>(watched);
                if (!widget || widget->window() != &m_box)
                    return false;
                // Followed in the pause too, so that its end knows the keys that went down in it.
                if (freshKey(event) && m_over)
                    return false;
                // Taken by the box, so that the dropped key fires no shortcut either.
                if (event->type() == QEvent::ShortcutOverride)
                    event->accept();
                return true;
            }
            case QEvent::Close:
                // The window manager's close comes as a spontaneous one, and so does closing all
                // windows at the shut-down; only the window manager's is dropped.
                if (watched == &m_box && event->spontaneous() && !m_over && !m_programCloses())
                {
                    event->ignore();
                    return true;
                }
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Judged where the window system hands it over, at the box's window: a click sent
                // to a button itself carries no time of the server's.
                return m_over && watched == m_box.windowHandle() &&
                       stampedInThePause(static_cast<QMouseEvent*>(event)->timestamp());
            default:
                return false;
        }
    }

    // The window manager's close (WM_DELETE_WINDOW) carries the server's time of the event that
    // made it close the window, or CurrentTime (0), which tells nothing: such a one is judged when
    // it is read, as the Close event above.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (!m_over || !m_endKnown || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* close = reinterpret_cast<const xcb_client_message_event_t*>(event);
        const QWindow* window = m_box.windowHandle();
        if (!window || close->window != static_cast<xcb_window_t>(window->winId()) || close->format != 32)
            return false;
        if (m_protocols == XCB_ATOM_NONE || close->type != m_protocols || close->data.data32[0] != m_deleteWindow)
            return false;
        const quint32 time = close->data.data32[1];
        return time != XCB_CURRENT_TIME && stampedInThePause(time) && !m_programCloses();
    }

private:
    // A key the box follows: one that went down after the pause (fresh), or one down from before
    // (void) until a press that is not its own auto-repeat.
    struct Key
    {
        bool fresh = false;
        // Released, at the X server's time upAt.
        bool up = false;
        ulong upAt = 0;
    };

    // Exposures come to the box's window, not to the box.
    bool onTheScreen(QObject* watched) const
    {
        QWindow* window = m_box.windowHandle();
        return window && watched == window && window->isExposed() && viewableOnTheServer(window->winId());
    }

    void end()
    {
        m_over = true;
        // The server's word on which keys are down now, also for those whose events are still on
        // their way, and on when the pause ended, for the events still on their way from within it.
        const ServerNow now = askTheServerNow();
        m_endKnown = now.timeKnown;
        m_end = now.time;
        m_protocols = now.protocols;
        m_deleteWindow = now.deleteWindow;
        const QSet<quint32>& down = now.down;
        if (now.keysKnown)
        {
            for (auto it = m_keys.begin(); it != m_keys.end();)
            {
                // Up by now: its release is on its way or went to another window.
                if (!(it.key() & syntheticKey) && !it->up && !down.contains(static_cast<quint32>(it.key())))
                    it = m_keys.erase(it);
                else
                    ++it;
            }
            for (quint32 code : down)
                m_keys[code] = Key();
        }
        for (QAbstractButton* button : m_box.buttons())
            button->setEnabled(true);
        if (m_default)
            m_default->setFocus(Qt::OtherFocusReason);
    }

    // Keys by their code on the keyboard, as the modifiers change what they mean; a synthetic event
    // has none, and its key stands for it.
    static constexpr quint64 syntheticKey = quint64(1) << 32;
    static quint64 keyOf(const QKeyEvent& key)
    {
        if (key.nativeScanCode() != 0)
            return key.nativeScanCode();
        return syntheticKey | static_cast<quint32>(key.key());
    }

    // Whether the key event belongs to a key that went down after the pause. A press of a key down
    // from before is its auto-repeat when it carries the time of the key's release: the X server
    // stamps the two events of a repeat alike, while Qt marks a repeat only when it finds both
    // queued together, which it often does not when the interface thread is busy. A synthetic
    // event carries no time of the server's, only Qt's mark. The same event passes the filter
    // again on its way to the box and as the shortcut override before the press, and is judged
    // alike each time.
    bool freshKey(QEvent* event)
    {
        if (event->type() == QEvent::Shortcut)
            return true;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const bool release = event->type() == QEvent::KeyRelease;
        const bool repeat = keyEvent->isAutoRepeat();
        const ulong time = keyEvent->timestamp();
        const quint64 id = keyOf(*keyEvent);
        auto it = m_keys.find(id);
        if (it == m_keys.end())
        {
            // First seen: a press that is no repeat goes down now; any other event is of a key down
            // from before the box, void, and up if this is its release.
            Key key;
            key.fresh = afterThePause(*keyEvent) && !release && !repeat;
            key.up = release && !repeat;
            key.upAt = time;
            m_keys.insert(id, key);
            return key.fresh;
        }
        Key& key = *it;
        if (repeat)
            return key.fresh;
        if (release)
        {
            key.up = true;
            key.upAt = time;
            return key.fresh;
        }
        if (!key.fresh && (!key.up || (keyEvent->nativeScanCode() != 0 && time == key.upAt)))
        {
            // Its auto-repeat, or its press again.
            key.up = false;
            return false;
        }
        key.fresh = key.fresh || afterThePause(*keyEvent);
        key.up = false;
        return key.fresh;
    }

    // Whether the server stamped its event before the pause ended. Its clock runs in 32 bits of
    // milliseconds and wraps; an event of the very millisecond of the end counts as before it.
    bool stampedInThePause(ulong time) const
    {
        return m_endKnown && static_cast<qint32>(static_cast<quint32>(time) - m_end) <= 0;
    }

    // A synthetic event carries no time of the server's: it comes after the pause once the pause is
    // over.
    bool afterThePause(const QKeyEvent& key) const
    {
        return m_over && (key.nativeScanCode() == 0 || !stampedInThePause(key.timestamp()));
    }

    QMessageBox& m_box;
    QPushButton* m_default;
    std::function<bool()> m_programCloses;
    QTimer m_pause;
    bool m_over = false;
    // The server's time at the pause's end, when it could be had.
    bool m_endKnown = false;
    quint32 m_end = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
    QHash<quint64, Key> m_keys;
};

// Names the client's box as the one on the screen while it lives.
class ShownBox
{
public:
    ShownBox(QPointer<QMessageBox>& shown, QMessageBox& box) : m_shown(shown) { m_shown = &box; }
    ~ShownBox() { m_shown = nullptr; }

private:
    QPointer<QMessageBox>& m_shown;
};

// The processing rows a requested name may stand for, in the order they are looked for: the
// name as the library writes it (UTF-8), then, for rows written before names were paths, the
// same name without its leading "/" (the first-start processing is such a row). Rows written in
// Latin-1 are found by that form of the name as well.
std::vector<std::pair<QString, std::string>> storedNameCandidates(const QString& name)
{
    QStringList names(name);
    if (name.size() > 1 && name.startsWith(QLatin1Char('/')) && name.indexOf(QLatin1Char('/'), 1) < 0)
        names << name.mid(1);
    std::vector<std::pair<QString, std::string>> candidates;
    for (const QString& n : names)
        candidates.emplace_back(n, n.toUtf8().toStdString());
    for (const QString& n : names)
    {
        const QByteArray latin1 = n.toLatin1();
        if (QString::fromLatin1(latin1) == n && latin1 != n.toUtf8())
            candidates.emplace_back(n, latin1.toStdString());
    }
    return candidates;
}

// The key of the processing a requested name stands for, and the name it is stored under; key 0
// when there is none.
int findProcessing(Zr::ZrCredentials& credentials, const QString& name, QString* storedName = nullptr)
{
    db::zrjob database(*credentials.getDBConnection());
    for (const auto& candidate : storedNameCandidates(name))
    {
        db::Condition named(database.processing.name);
        // The name travels as a bound parameter, never as part of the statement's text.
        named.equalsParameter(candidate.second);
        db::Select select(database.processing.pkey);
        select.where(named);
        db::ResultSet* rows = database.execute(select);
        if (rows && rows->rowCount() > 0)
        {
            const int key = rows->getRow(0)->getData(database.processing.pkey);
            if (key > 0)
            {
                if (storedName)
                    *storedName = candidate.first;
                return key;
            }
        }
    }
    return 0;
}
} // namespace

void RemoteControl::customEvent(QEvent* event)
{
    // After the event loop nothing may reach the window any more.
    if (shuttingDown())
        return;
    switch (static_cast<int>(event->type()))
    {
        case StartEventType:
            if (StartEvent* start = dynamic_cast<StartEvent*>(event))
            {
                if (m_statusLabel)
                {
                    m_statusLabel->setText(QStringLiteral("<font color=red>Remote Controlled by ") +
                                           start->clientAddress + QStringLiteral("</font>"));
                    m_statusLabel->show();
                }
                event->accept();
            }
            return;
        case StopEventType:
            if (dynamic_cast<StopEvent*>(event))
            {
                if (m_statusLabel)
                    m_statusLabel->hide();
                event->accept();
            }
            return;
        case ShowMessageBoxEventType:
        case SetProcessingXmlEventType:
        case SetActiveProcessingEventType:
        case SetRenderTargetEventType:
        case AdjustRecordingBufferEventType:
        case StartRecordingEventType:
        case IsRecordingEventType:
            if (RequestEvent* request = dynamic_cast<RequestEvent*>(event))
            {
                if (waitsForInterface(request->type()))
                    admit(*request);
                else
                    executeRequest(*request);
                event->accept();
            }
            return;
        default:
            QObject::customEvent(event);
    }
}

QString RemoteControl::busyReason() const
{
    QStringList reasons;
    if (KivoOperation::anyRunning())
        reasons << QStringLiteral("operation '%1' is running").arg(KivoOperation::outermost());
    // A dialog of the window works on the session too, whoever opened it; a box of showMessageBox
    // holds only its own request.
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog->property(serviceBoxProperty).toBool())
        dialog = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.cbegin(); !dialog && it != windows.cend(); ++it)
    {
        if ((*it)->isVisible() && (*it)->isModal() && !(*it)->property(serviceBoxProperty).toBool())
            dialog = *it;
    }
    if (dialog)
        reasons << QStringLiteral("dialog '%1' is open").arg(shownName(*dialog));
    // A menu's own event loop runs until it closes; its panel must not go meanwhile.
    if (QWidget* menu = QApplication::activePopupWidget())
        reasons << QStringLiteral("menu '%1' is open").arg(shownMenuName(*menu));
    // A refresh of the panels, or a box taking the keyboard, would change what the user types.
    if (KivoFieldEdit::anyInProgress())
        reasons << QStringLiteral("field '%1' is being edited").arg(KivoFieldEdit::fieldName());
    return reasons.join(QStringLiteral("; "));
}

QString RemoteControl::shownClientBox() const
{
    if (!m_shownBox)
        return QString();
    return QStringLiteral("dialog '%1' is open").arg(shownName(*m_shownBox));
}

void RemoteControl::executeRequest(RequestEvent& event)
{
    // A request that gave up meanwhile is not executed any more.
    if (!event.result || event.result->abandoned())
        return;
    ErrorValue error;
    int result = 0;
    try
    {
        if (!m_mainWindow)
            throw ErrorValue("%s", shuttingDownText());
        switch (static_cast<int>(event.type()))
        {
            case ShowMessageBoxEventType:
                result = showMessageBox(eventAs<ShowMessageBoxEvent>(event));
                break;
            case SetProcessingXmlEventType:
                result = setProcessingXml(eventAs<SetProcessingXmlEvent>(event));
                break;
            case SetActiveProcessingEventType:
                result = setActiveProcessing(eventAs<SetActiveProcessingEvent>(event));
                break;
            case SetRenderTargetEventType:
                result = setRenderTarget(eventAs<SetRenderTargetEvent>(event));
                break;
            case AdjustRecordingBufferEventType:
                result = adjustRecordingBuffer(eventAs<AdjustRecordingBufferEvent>(event));
                break;
            case StartRecordingEventType:
                eventAs<StartRecordingEvent>(event);
                result = startRecording();
                break;
            case IsRecordingEventType:
                eventAs<IsRecordingEvent>(event);
                result = isRecording();
                break;
            default:
                throw ErrorValue("Internal Error. Event type is wrong.");
        }
    }
    catch (ErrorValue& e)
    {
        error = e;
        result = 0;
    }
    catch (std::exception& e)
    {
        error = ErrorValue("Internal error: %s", e.what());
        result = 0;
    }
    catch (...)
    {
        error = ErrorValue("Internal error: %s", "unknown exception");
        result = 0;
    }
    event.result->finish(error, result);
}

int RemoteControl::showMessageBox(ShowMessageBoxEvent& event)
{
    QMessageBox box;
    box.setModal(true);
    box.setProperty(serviceBoxProperty, true);
    // Shown inside another request's rebuild, it is still the client's to answer.
    KivoMessageBoxSink::leaveToCaller(box);
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(event.title);
    box.setText(event.message);
    QPushButton* first = box.addButton(buttonText(event.button0), QMessageBox::AcceptRole);
    QPushButton* second = nullptr;
    if (!event.button1.isEmpty())
        second = box.addButton(buttonText(event.button1), QMessageBox::RejectRole);
    box.setDefaultButton(first);
    const std::shared_ptr<RemoteControlResult> record = event.result;
    // Going down, the program answers the request before it closes the windows.
    const FirstMomentOnScreen firstMoment(box, first,
                                          [record] { return record->abandoned() || KivoApplication::unattended(); });
    // The other clients' boxes wait until this one is answered.
    const ShownBox shown(m_shownBox, box);
    ProgramCloseWatch watch;
    box.installEventFilter(&watch);
    // The box closes when its request no longer waits: its client has gone, its time on the
    // screen is up, or the service ends.
    QTimer check;
    const QDeadlineTimer shownUntil(messageBoxTimeoutSeconds * 1000LL);
    QObject::connect(&check, &QTimer::timeout, &box,
                     [&box, record, shownUntil]
                     {
                         if (record->abandoned() || shownUntil.hasExpired())
                             box.reject();
                     });
    check.start(100);
    box.exec();
    check.stop();
    // Closed by the program, closed together with the main window, or its loop ended without a
    // button: the program is going down, and no button was pressed.
    if (watch.closedByProgram || !box.clickedButton() || !m_mainWindow || !m_mainWindow->isVisible())
        throw ErrorValue("%s", shuttingDownText());
    return second && box.clickedButton() == second ? 1 : 0;
}

int RemoteControl::setProcessingXml(SetProcessingXmlEvent& event)
{
    Zr::ZrJobEditor* editor = m_mainWindow->jobEditor();
    if (!editor || !editor->processingModel())
        throw ErrorValue("Processing '%s' not found.", event.name.toStdString().c_str());
    // A row written under the name without its leading "/" is replaced, not doubled.
    QString name = event.name;
    if (Zr::ZrCredentials* credentials = m_mainWindow->credentials())
        findProcessing(*credentials, event.name, &name);
    int key = 0;
    Zr::ZrImagePump* pump = m_mainWindow->imagePump();
    Zr::ZrProcessingDataModel* library = editor->processingModel();
    GraphErrors graph(pump);
    const ErrorValue error = library->addOrReplaceProcessing(name, event.xml, key);
    if (error.isError())
        throw error;
    // The engine and the panels take a replaced current processing at once: left on the old graph,
    // the next edit at the window would store that graph over the client's.
    if (pump && key > 0 && key == pump->currentProcessingId())
    {
        const QList<QModelIndex> entries =
            library->matchingIndexes(QModelIndex(), key, Zr::ZrProcessingDataModel::IdColumn);
        if (entries.size() == 1)
        {
            const QModelIndex xml = entries.first().sibling(entries.first().row(), Zr::ZrProcessingDataModel::XmlColumn);
            pump->processingDataChanged(xml, xml);
        }
    }
    if (graph.error().isError())
    {
        // Stored, it is the current processing all the same: the viewer says why it shows nothing.
        if (pump)
            pump->showHeldLoad();
        throw ErrorValue(graph.error()).propagate("Processing '%s' was stored, but its graph cannot be built.",
                                                  event.name.toStdString().c_str());
    }
    return key;
}

int RemoteControl::setActiveProcessing(SetActiveProcessingEvent& event)
{
    const std::string name = event.name.toStdString();
    Zr::ZrCredentials* credentials = m_mainWindow->credentials();
    const int key = credentials ? findProcessing(*credentials, event.name) : 0;
    if (key < 1)
        throw ErrorValue("Processing '%s' not found.", name.c_str());

    // The job editor takes the change of the current job's processing cell from here.
    bool changed = false;
    Zr::ZrJobEditor* editor = m_mainWindow->jobEditor();
    Zr::ZrImagePump* pump = m_mainWindow->imagePump();
    if (editor && editor->model() && pump)
    {
        Zr::ZrJobEditorDataModel* model = editor->model();
        const QList<QModelIndex> jobs = model->matchingIndexes(QModelIndex(), pump->currentJobId(), 0);
        if (jobs.size() == 1)
        {
            const int previous = pump->currentProcessingId();
            QList<QModelIndex> cells = model->matchingIndexes(jobs.first(), previous, 11);
            // No processing in use (the job's own could not be built): the job's cell takes the new one.
            if (previous == 0 && cells.isEmpty())
                cells << jobs.first().sibling(jobs.first().row(), 11);
            if (cells.size() == 1 && cells.first().isValid())
            {
                const QPersistentModelIndex cell(cells.first());
                const QVariant before = cell.data(Qt::DisplayRole);
                const Zr::ZrJobEditorDataModel::Activation activation(*model);
                GraphErrors graph(pump);
                changed = model->setData(cell, key, Qt::EditRole);
                if (changed && graph.error().isError())
                {
                    // The job keeps the processing it had: a failed request changes nothing.
                    GraphErrors restoring(pump);
                    if (cell.isValid())
                        model->setData(cell, before, Qt::EditRole);
                    // Refused itself, the processing it had shows as it did: the viewer says why.
                    pump->showHeldLoad();
                    throw ErrorValue(graph.error()).propagate("Processing '%s' cannot be activated.", name.c_str());
                }
            }
        }
    }
    if (!changed)
        throw ErrorValue("No current job to set processing '%s' on.", name.c_str());
    return key;
}

int RemoteControl::setRenderTarget(SetRenderTargetEvent& event)
{
    Zr::ZrNodeMatrixEditor* editor = m_mainWindow->nodeMatrixEditor();
    Zr::ZrNode* node = findNode(editor, event.node);
    // The client's choice is shown, not remembered as the user's for the next start.
    const Zr::ZrNodeMatrixEditor::UnstoredViewing unstored(*editor);
    node->selectForViewing(true);
    Zr::ZrNodePort* port = node->inputPort(event.port, Zr::NormalPort);
    if (!port)
        port = node->outputPort(event.port, Zr::NormalPort);
    if (!port)
        throw ErrorValue("Port '%s' not found.", event.port.toStdString().c_str());
    port->enablePreview(true);
    node->update();
    const QList<QGraphicsView*> views = editor->scene()->views();
    for (QGraphicsView* view : views)
    {
        if (qstrcmp(view->metaObject()->className(), "Zr::ZrNodeMatrixGraphicsView") == 0 || views.size() == 1)
        {
            view->centerOn(node->pos());
            break;
        }
    }
    return 0;
}

int RemoteControl::adjustRecordingBuffer(AdjustRecordingBufferEvent& event)
{
    Zr::ZrNode* node = findNode(m_mainWindow->nodeMatrixEditor(), event.node);
    Zr::ZrImagePump* pump = m_mainWindow->imagePump();
    RenderManager* renderManager = pump ? pump->renderManager() : nullptr;
    InputManager* input = renderManager ? renderManager->getInputManager() : nullptr;
    std::vector<ReadManager*> readers;
    if (input)
        readers = input->getReadManager(
            ElementIdHashedString(node->nodeType().toStdString(), node->nodeName().toStdString()));
    if (readers.size() != 1 || !readers.front())
        throw ErrorValue("Node '%s' has no read manager attached.", event.node.toStdString().c_str());
    ReadManager* reader = readers.front();
    int width = 0, height = 0, aux1 = 0, aux2 = 0;
    reader->getInputImageSize(width, height, aux1, aux2);
    qDebug("RemoteControl - [Server] Image size is %d x %d.", width, height);
    const long long imageBytes = std::max<long long>(0, reader->getImageSizeInBytes(width, height));
    const long long bytes = static_cast<long long>(event.imageCount) * imageBytes;
    const long long mebibytes = (bytes + 1048575LL) / 1048576LL;
    const int limit = QSettings().value(QLatin1String(maxRecordingBufferKey), defaultMaxRecordingBufferMiB).toInt();
    if (mebibytes > limit)
        throw ErrorValue("Recording buffer of %lld MiB exceeds the limit of %d MiB.", mebibytes, limit);
    WaitCursor cursor;
    reader->createRecordingBuffer(static_cast<int>(mebibytes), true);
    return 0;
}

int RemoteControl::startRecording()
{
    NorvaTimelinePanel* panel = timelinePanelOf(*m_mainWindow);
    if (!panel)
        throw ErrorValue("No timeline to record on.");
    NorvaTimeline* timeline = panel->timeline();
    Kivo::Timeline::Aspect* aspect = timeline->aspect();
    timeline->timescale()->setIn(aspect->getStartFrame());
    timeline->timescale()->setOut(aspect->getStartFrame() + aspect->getFrameCount() - 1);
    panel->stop();
    timeline->playhead()->setPosition(0, true, false);
    panel->record();
    return 0;
}

int RemoteControl::isRecording()
{
    NorvaTimelinePanel* panel = timelinePanelOf(*m_mainWindow);
    if (!panel || !panel->isRecording())
        return 0;
    return static_cast<int>(std::max<long>(1, panel->timeline()->playhead()->position()));
}
} // namespace Halvaron
