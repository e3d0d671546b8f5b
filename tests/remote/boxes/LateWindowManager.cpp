// The window manager's requests and events on a connection of its own (see the header).
#include "tests/remote/boxes/LateWindowManager.h"

#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace boxwm
{
namespace
{
// One reply on a connection of its own, freed when it goes.
template <class Reply, class Ask>
bool askTheServer(Ask ask, const std::function<void(const Reply&)>& read)
{
    // xcb_connect gives back a connection object even when it fails, so the error check decides
    // whether to ask, and the disconnect below is needed either way.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    Reply* reply = xcb_connection_has_error(connection) ? nullptr : ask(connection);
    // The reply is freed right after this call, so the reader has to copy out what it wants to
    // keep.
    if (reply)
        read(*reply);
    std::free(reply);
    xcb_disconnect(connection);
    return reply != nullptr;
}
} // namespace

// The mutex guards the set of waiting windows and the flags declared after it. The style,
// connection, root, visual and pipe are set before the thread starts and stay as they are while it
// runs.
struct LateWindowManager::Server
{
    Style style = Plain;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_visualid_t visual = 0;
    bool ready = false;
    // The read end, then the write end; -1 marks an end that was never opened, which the
    // destructor leaves alone.
    int wake[2] = {-1, -1};
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable releasedOrEnded;
    bool holding = false;
    // Neither this flag nor the next is ever cleared, so a second release() finds the work done
    // and returns without waiting.
    bool releaseAsked = false;
    bool releaseDone = false;
    bool stopping = false;
    // Set when the thread leaves its loop, so that release() doesn't wait forever on a connection
    // that broke.
    bool ended = false;
    // The windows whose map waits.
    std::set<xcb_window_t> waiting;

    // The thread's own: the frame of each framed window.
    std::map<xcb_window_t, xcb_window_t> frames;

    void run();
    void handle(const xcb_generic_event_t& event);
    void mapRequest(xcb_window_t window);
    void configureRequest(const xcb_configure_request_event_t& request);
    void gone(xcb_window_t window);
    void show(xcb_window_t window);
    // Ends the thread's poll; the value of the byte doesn't matter. If the pipe is full the write
    // fails, but then the poll has something to read anyway.
    void wakeUp() const
    {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake[1], &byte, 1);
    }
    // The server handles the requests of one connection in order, so once this reply is here,
    // everything sent before it has been handled. The answer itself is thrown away.
    void roundTrip() const
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
};

LateWindowManager::LateWindowManager(Style style, bool holding) : m_server(new Server)
{
    Server& s = *m_server;
    s.style = style;
    s.holding = holding;
    int screenNumber = 0;
    s.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(s.connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(s.connection));
    // Steps to the display's default screen: with number 1, one step leads from the first screen
    // to the second.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    s.root = screens.data->root;
    s.visual = screens.data->root_visual;
    // Only one client may redirect the root's windows: refused while another window manager runs.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request waits for the server's answer, so ready() is settled when the
    // constructor returns; null means it was accepted.
    xcb_generic_error_t* refused = xcb_request_check(
        s.connection, xcb_change_window_attributes_checked(s.connection, s.root, XCB_CW_EVENT_MASK, &mask));
    if (refused)
    {
        std::free(refused);
        return;
    }
    // Non-blocking, because run() reads the pipe until it is empty and would otherwise hang on the
    // last read.
    if (::pipe2(s.wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    s.ready = true;
    s.thread = std::thread([&s] { s.run(); });
}

LateWindowManager::~LateWindowManager()
{
    Server& s = *m_server;
    if (s.thread.joinable())
    {
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.stopping = true;
        }
        // The flag is set before the byte is written: a thread just about to poll finds the byte,
        // wakes at once and sees the flag.
        s.wakeUp();
        s.thread.join();
    }
    // The thread has ended by now or never began, so its frames and the waiting set can be read
    // without the lock.
    if (!xcb_connection_has_error(s.connection))
    {
        // A framed window goes back to the root as the frames go, mapped: it is in the save-set.
        for (xcb_window_t window : s.waiting)
        {
            if (!s.frames.count(window))
                xcb_map_window(s.connection, window);
        }
        // Map requests are only buffered until something sends them; this sends them and waits
        // until they are handled, before the disconnect.
        s.roundTrip();
    }
    xcb_disconnect(s.connection);
    for (int fd : s.wake)
    {
        if (fd >= 0)
            ::close(fd);
    }
}

bool LateWindowManager::ready() const
{
    return m_server->ready;
}

bool LateWindowManager::holds(unsigned long window) const
{
    std::lock_guard<std::mutex> lock(m_server->mutex);
    return m_server->waiting.count(static_cast<xcb_window_t>(window)) != 0;
}

void LateWindowManager::release()
{
    Server& s = *m_server;
    if (!s.ready)
        return;
    std::unique_lock<std::mutex> lock(s.mutex);
    s.releaseAsked = true;
    s.wakeUp();
    // The wait gives up the mutex, which the thread needs to do the release.
    s.releasedOrEnded.wait(lock, [&s] { return s.releaseDone || s.ended; });
}

void LateWindowManager::Server::run()
{
    const int fd = xcb_get_file_descriptor(connection);
    for (;;)
    {
        // Events read with a reply wait in the connection's queue: all are taken before the poll.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        {
            handle(*event);
            std::free(event);
        }
        // Taken only after the events are handled, since mapRequest() and gone() lock the same
        // mutex.
        std::unique_lock<std::mutex> lock(mutex);
        if (stopping || xcb_connection_has_error(connection))
            break;
        if (releaseAsked && !releaseDone)
        {
            // Cleared under the same lock as the set is emptied, so no window can be added to wait
            // after the release.
            holding = false;
            for (xcb_window_t window : waiting)
                show(window);
            waiting.clear();
            roundTrip();
            releaseDone = true;
            releasedOrEnded.notify_all();
            // The round trip may have moved new events from the socket into the queue, where poll
            // would not see them, so the queue is emptied again first.
            continue;
        }
        lock.unlock();
        // Sends what the handlers buffered; otherwise it could lie there for as long as the thread
        // sleeps.
        xcb_flush(connection);
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        ::poll(fds, 2, -1);
        char bytes[64];
        // Several wake-ups collapse into one pass, as the flags are looked at again at the top of
        // the loop.
        while (::read(wake[0], bytes, sizeof bytes) > 0)
        {
        }
    }
    std::lock_guard<std::mutex> lock(mutex);
    ended = true;
    releasedOrEnded.notify_all();
}

void LateWindowManager::Server::handle(const xcb_generic_event_t& event)
{
    // The top bit marks an event sent by a client: an unmap note, 18, then comes as 146, and the
    // mask makes it 18 again.
    switch (event.response_type & ~0x80)
    {
        case XCB_MAP_REQUEST:
            mapRequest(reinterpret_cast<const xcb_map_request_event_t&>(event).window);
            break;
        case XCB_CONFIGURE_REQUEST:
            configureRequest(reinterpret_cast<const xcb_configure_request_event_t&>(event));
            break;
        case XCB_UNMAP_NOTIFY:
            // Also the note a client sends the root when it withdraws a window not yet mapped.
            gone(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window);
            break;
        case XCB_DESTROY_NOTIFY:
            gone(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
            break;
        default:
            // Errors of requests on windows that went meanwhile, and notes of no interest.
            break;
    }
}

void LateWindowManager::Server::mapRequest(xcb_window_t window)
{
    if (style == Framing && !frames.count(window))
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!geometry)
            return;
        const xcb_window_t frame = xcb_generate_id(connection);
        // In the order of the mask's bits: background, then events. The root's mask covers only
        // its direct children, so the frame needs its own for the client's later requests to
        // arrive here.
        const uint32_t values[] = {0, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, frame, root, geometry->x, geometry->y, geometry->width,
                          geometry->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        std::free(geometry);
        // Entered in the save-set before the reparenting, so the window outlives its frame if this
        // connection ends.
        xcb_change_save_set(connection, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(connection, window, frame, 0, 0);
        // Mapped in its frame: the window gets its map, and is not on the screen before the frame.
        xcb_map_window(connection, window);
        frames[window] = frame;
    }
    // Locked only here, so holds() isn't kept waiting during the geometry round trip.
    std::lock_guard<std::mutex> lock(mutex);
    if (holding)
        waiting.insert(window);
    else
        show(window);
}

void LateWindowManager::Server::configureRequest(const xcb_configure_request_event_t& request)
{
    const auto frame = frames.find(request.window);
    // A framed window keeps its place in the frame; the frame moves, and takes its size.
    const uint16_t size = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    const uint16_t place = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
    // The server expects one value for each set bit, lowest bit first: a mask of x and width gives
    // {x, width}. Negative positions are sign-extended to 32 bits.
    auto configure = [this, &request](xcb_window_t window, uint16_t mask)
    {
        uint32_t values[7];
        int n = 0;
        if (mask & XCB_CONFIG_WINDOW_X)
            values[n++] = static_cast<uint32_t>(static_cast<int32_t>(request.x));
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[n++] = static_cast<uint32_t>(static_cast<int32_t>(request.y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[n++] = request.width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[n++] = request.height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[n++] = request.border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[n++] = request.sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[n++] = request.stack_mode;
        if (mask)
            xcb_configure_window(connection, window, mask, values);
    };
    if (frame == frames.end())
    {
        configure(request.window, request.value_mask);
        return;
    }
    // Asked for x and width, the window gets the width and the frame both; asked only for
    // stacking, neither mask has a bit left and nothing is sent.
    configure(request.window, request.value_mask & size);
    configure(frame->second, request.value_mask & (size | place));
}

// Serves unmapping and destruction alike; a second note for the same window, or one for a frame,
// finds no entry and changes nothing.
void LateWindowManager::Server::gone(xcb_window_t window)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        waiting.erase(window);
    }
    const auto frame = frames.find(window);
    if (frame == frames.end())
        return;
    // Back on the root, unmapped as the client left it, and no longer kept when the frame goes.
    xcb_change_save_set(connection, XCB_SET_MODE_DELETE, window);
    // Must come before the frame is destroyed, as that destroys the windows still inside it.
    xcb_reparent_window(connection, window, root, 0, 0);
    xcb_destroy_window(connection, frame->second);
    frames.erase(frame);
}

// Called with the mutex held, so it must not lock. The map goes first because the server refuses
// the keyboard to a window that isn't viewable; the keyboard goes to the client's window, not the
// frame.
void LateWindowManager::Server::show(xcb_window_t window)
{
    const auto frame = frames.find(window);
    xcb_map_window(connection, frame == frames.end() ? window : frame->second);
    // As a window manager gives a new window the keyboard; the client may not, while it is not
    // on the screen.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
}

// A window held in its frame is mapped but not viewable, so this says false until the frame is
// mapped. It is also false when the server gives no reply, as for a window that is gone.
bool viewable(unsigned long window)
{
    bool seen = false;
    askTheServer<xcb_get_window_attributes_reply_t>(
        [window](xcb_connection_t* c)
        {
            return xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window)),
                                                   nullptr);
        },
        [&seen](const xcb_get_window_attributes_reply_t& reply) { seen = reply.map_state == XCB_MAP_STATE_VIEWABLE; });
    return seen;
}

// Zero if the server can't be asked.
unsigned long inputFocus()
{
    unsigned long focus = 0;
    askTheServer<xcb_get_input_focus_reply_t>(
        [](xcb_connection_t* c) { return xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr); },
        [&focus](const xcb_get_input_focus_reply_t& reply) { focus = reply.focus; });
    return focus;
}
} // namespace boxwm
