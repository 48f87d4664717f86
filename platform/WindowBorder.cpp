#include "WindowBorder.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#if defined(QORVANE_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define QORVANE_WINDOW_TYPES 1
#endif

namespace WindowBorder {

namespace {

// A title bar with no minimise and no maximise box: everything but the main window and the
// borderless About window.
bool TitleWithoutMinimise(TKind kind)
{
    return kind != TKind::MainWindow && kind != TKind::Borderless;
}

#ifdef QORVANE_WINDOW_TYPES
// A property's bytes when it has the type and format asked for; empty otherwise.
QByteArray Property(Display* display, Window window, const char* name, Atom type, int format)
{
    Atom got = None;
    int gotFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray bytes;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &got,
                           &gotFormat, &count, &after, &data) == Success && data) {
        // Xlib hands 32-bit items over as longs.
        if (got == type && gotFormat == format)
            bytes = QByteArray(reinterpret_cast<const char*>(data),
                               int(count * (format == 32 ? sizeof(long) : 1)));
        XFree(data);
    }
    return bytes;
}

// Openbox takes its buttons from the window type alone: whatever the Motif hints ask, it offers
// minimise (and draws maximise) on every normal, dialog and utility window, and takes both away
// from toolbars and menus only. Other window managers honour the Motif hints, and some of them
// hide a toolbar from the task bar and from Alt+Tab, which a mod window must not be (the main
// window is hidden while it is open): so the type changes where the window manager is Openbox.
bool ManagerIgnoresButtonHints(Display* display)
{
    const QByteArray check =
        Property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32);
    if (check.size() != sizeof(long))
        return false;
    const Window manager = Window(*reinterpret_cast<const long*>(check.constData()));
    const QByteArray name =
        Property(display, manager, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 8);
    return QString::fromUtf8(name).compare(QLatin1String("Openbox"), Qt::CaseInsensitive) == 0;
}

// Puts the toolbar type first; the window manager takes the first type it knows, and the type Qt
// gave stays behind it.
void PublishTitleOnlyType(const QWidget& window, TKind kind)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    const WId id = window.internalWinId();
    if (!display || !id || !ManagerIgnoresButtonHints(display))
        return;
    const char* names[] = {"_NET_WM_WINDOW_TYPE_TOOLBAR",
                           kind == TKind::ToolWithMenu ? "_NET_WM_WINDOW_TYPE_UTILITY"
                                                       : "_NET_WM_WINDOW_TYPE_DIALOG",
                           "_NET_WM_WINDOW_TYPE_NORMAL"};
    Atom types[3];
    for (int i = 0; i < 3; ++i)
        types[i] = XInternAtom(display, names[i], False);
    XChangeProperty(display, Window(id), XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(types), 3);
    XFlush(display);
}
#endif

// Acts when the window is about to be mapped: its native window exists, the window manager has
// not seen it yet.
class TBorderKeeper : public QObject {
public:
    TBorderKeeper(QWidget& window, TKind kind) : QObject(&window), m_kind(kind) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || event->spontaneous() || !window || !window->isWindow())
            return false;
        // A window manager offers neither resizing nor maximising when the smallest and the
        // largest size are one.
        if (window->minimumSize() != window->maximumSize())
            window->setFixedSize(window->size());
#ifdef QORVANE_WINDOW_TYPES
        if (TitleWithoutMinimise(m_kind) && QGuiApplication::platformName() == QLatin1String("xcb"))
            PublishTitleOnlyType(*window, m_kind);
#endif
        return false;
    }

private:
    const TKind m_kind;
};

} // namespace

Qt::WindowFlags Flags(TKind kind)
{
    const Qt::WindowFlags titleOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (kind) {
    case TKind::MainWindow:
        return Qt::Window | titleOnly | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
    case TKind::Dialog:
    case TKind::NoIcons:
        return Qt::Dialog | titleOnly;
    case TKind::DialogWithMenu:
        return Qt::Dialog | titleOnly | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case TKind::ToolWithMenu:
        return Qt::Tool | titleOnly | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case TKind::Borderless:
        return Qt::Dialog | Qt::FramelessWindowHint;
    }
    return Qt::Dialog;
}

void Apply(QWidget& window, TKind kind)
{
    window.setWindowFlags(Flags(kind));
    window.installEventFilter(new TBorderKeeper(window, kind));
}

} // namespace WindowBorder
