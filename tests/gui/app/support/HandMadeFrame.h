// A window manager's frame made by hand around one shown window, for tests under plain Xvfb: the
// window is reparented into a frame one pixel wider on each side and 20 pixels higher on top, stays
// where it was put (as under a manager that keeps a placed window in place), and is told of moves
// as a manager tells it. Runs on a connection of its own and touches no other window, so tests
// that share the display keep seeing no frame.
#ifndef TESTS_GUI_APP_SUPPORT_HANDMADEFRAME_H
#define TESTS_GUI_APP_SUPPORT_HANDMADEFRAME_H

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace windowtest
{
class HandMadeFrame
{
public:
    static constexpr int left = 1;
    static constexpr int top = 20;

    explicit HandMadeFrame(QWidget& shown) : m_connection(xcb_connect(nullptr, nullptr)), m_client(shown.winId())
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const QPoint client = clientPosition();
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_client), nullptr);
        m_size = geometry ? QSize(geometry->width, geometry->height) : shown.size();
        std::free(geometry);
        m_topLeft = client - QPoint(left, top);
        m_frame = xcb_generate_id(m_connection);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_frame, m_root, static_cast<int16_t>(m_topLeft.x()),
                          static_cast<int16_t>(m_topLeft.y()), static_cast<uint16_t>(m_size.width() + 2 * left),
                          static_cast<uint16_t>(m_size.height() + top + left), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_reparent_window(m_connection, m_client, m_frame, left, top);
        xcb_map_window(m_connection, m_frame);
        tellClient();
    }

    ~HandMadeFrame()
    {
        // As a manager lets a window go: back on the root where it stands, then the frame goes.
        const QPoint client = clientPosition();
        xcb_reparent_window(m_connection, m_client, m_root, static_cast<int16_t>(client.x()),
                            static_cast<int16_t>(client.y()));
        xcb_destroy_window(m_connection, m_frame);
        sync();
        xcb_disconnect(m_connection);
    }

    HandMadeFrame(const HandMadeFrame&) = delete;
    HandMadeFrame& operator=(const HandMadeFrame&) = delete;

    // Where the frame, and so what the colourist sees of the window, stands on the screen.
    QPoint topLeft() const { return m_topLeft; }

    // The colourist drags the window by its frame.
    void dragTo(const QPoint& topLeft)
    {
        m_topLeft = topLeft;
        const uint32_t position[] = {static_cast<uint32_t>(topLeft.x()), static_cast<uint32_t>(topLeft.y())};
        xcb_configure_window(m_connection, m_frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
        tellClient();
    }

private:
    QPoint clientPosition() const
    {
        xcb_translate_coordinates_reply_t* translated = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_client, m_root, 0, 0), nullptr);
        const QPoint position = translated ? QPoint(translated->dst_x, translated->dst_y) : QPoint();
        std::free(translated);
        return position;
    }

    // The window learns its place on the root from a sent configure notification, as from a manager.
    void tellClient()
    {
        xcb_configure_notify_event_t event{};
        event.response_type = XCB_CONFIGURE_NOTIFY;
        event.event = m_client;
        event.window = m_client;
        event.x = static_cast<int16_t>(m_topLeft.x() + left);
        event.y = static_cast<int16_t>(m_topLeft.y() + top);
        event.width = static_cast<uint16_t>(m_size.width());
        event.height = static_cast<uint16_t>(m_size.height());
        xcb_send_event(m_connection, 0, m_client, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        sync();
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_client;
    xcb_window_t m_root = 0;
    xcb_window_t m_frame = 0;
    QSize m_size;
    QPoint m_topLeft;
};
} // namespace windowtest

#endif
