/*
 * Answers two questions about top-level windows, and only the xcb platform gets real answers.
 * WindowExists first defers to the function set through SetOverride. It then refuses an empty
 * title. On xcb it opens its own Xlib connection and walks the window tree from the root,
 * comparing each window's _NET_WM_NAME, or else its WM_NAME, with the title. A temporary error
 * handler swallows errors for the length of the walk. RequestMinimise instead uses Qt's own xcb
 * connection and sends one WM_CHANGE_STATE message to the root window.
 */
#include "WindowLookup.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef QORVANE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef QORVANE_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif
#endif

namespace WindowLookup {

namespace {

// Shared by every call; when set it answers WindowExists for any title, an empty one included,
// since it is consulted before the empty check.
std::function<bool(const QString&)> g_override;

#ifdef QORVANE_HAVE_X11
// Windows may vanish while we walk the tree; such errors are expected and must not end the
// program (Xlib's default handler exits).
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Prefers _NET_WM_NAME as UTF-8, asking for at most 1024 32-bit units (4096 bytes). A missing
// name, one of another type or an empty one falls back to WM_NAME, decoded in the local 8-bit
// encoding. Empty when neither gives a name.
QString TitleOf(Display* display, Window window, Atom netWmName, Atom utf8String)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8String, &type, &format,
                           &count, &after, &data) == Success
        && data) {
        const QString title = type == utf8String && format == 8
                                  ? QString::fromUtf8(reinterpret_cast<char*>(data), int(count))
                                  : QString();
        XFree(data);
        if (!title.isEmpty())
            return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const QString title = QString::fromLocal8Bit(name);
        XFree(name);
        return title;
    }
    return QString();
}

// Depth 0 is the root, whose own title is never compared. A window at depth 4 is compared but its
// children are not queried. A client inside a frame is typically root (0), frame (1), client (2).
// Depth-first; the walk ends at the first match.
bool Search(Display* display, Window window, const QString& title, Atom netWmName,
            Atom utf8String, int depth)
{
    if (depth > 0 && TitleOf(display, window, netWmName, utf8String) == title)
        return true;
    // Top-level windows sit under the root, possibly inside a window manager's frame.
    if (depth >= 4)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished makes XQueryTree fail, which ends that branch only.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = Search(display, children[i], title, netWmName, utf8String, depth + 1);
    if (children)
        XFree(children);
    return found;
}

bool XlibLookup(const QString& title)
{
    // A connection of its own, opened and closed on each call, apart from Qt's.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // XSetErrorHandler is process-wide, so the previous handler is kept and put back below.
    auto previous = XSetErrorHandler(IgnoreErrors);
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const bool found = Search(display, DefaultRootWindow(display), title, netWmName, utf8String, 0);
    // Waits for the server so that errors still in flight reach IgnoreErrors before the previous
    // handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}
#endif

} // namespace

bool WindowExists(const QString& title)
{
    if (g_override)
        return g_override(title);
    if (title.isEmpty())
        return false;
#ifdef QORVANE_HAVE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return XlibLookup(title);
#endif
    return false;
}

void SetOverride(std::function<bool(const QString&)> lookup)
{
    g_override = std::move(lookup);
}

bool RequestMinimise(QWindow* window)
{
#if defined(QORVANE_HAVE_X11) && defined(QORVANE_HAVE_XCB)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app && window && window->handle() ? app->nativeInterface<QNativeInterface::QX11Application>()
                                                  : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // The atom is asked for once (one round trip, at the first launch).
    static xcb_atom_t changeState = XCB_ATOM_NONE;
    // A failed intern leaves the atom at NONE, so the next call asks again.
    if (changeState == XCB_ATOM_NONE) {
        static const char name[] = "WM_CHANGE_STATE";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply)
            changeState = reply->atom;
        free(reply);
        if (changeState == XCB_ATOM_NONE)
            return false;
    }
    // The root of the connection's first screen receives the request.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    // Zero-initialised, so the unused header fields and data words are 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = changeState;
    event.data.data32[0] = 3;   // IconicState
    // Sent to the root with the substructure masks and no propagation, the way ICCCM has a client
    // ask its window manager.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // Flushed now without waiting for any reply; true means the request left, not that the window
    // is minimised.
    xcb_flush(connection);
    return true;
#else
    Q_UNUSED(window);
    return false;
#endif
}
} // namespace WindowLookup
