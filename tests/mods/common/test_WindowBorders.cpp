// The windows' borders on a real desktop: under Xvfb with Openbox, a window manager that takes
// a window's buttons from its type and ignores Qt's per-button hints, every window offers the
// window actions its border gives it. The main window can be minimised but neither resized nor
// maximised; every mod window and the small windows around the main one can be neither
// minimised, maximised nor resized, and keep their title bar; the About window has no border.
//
// The suite runs on the offscreen platform, so the test starts its own X server and window
// manager and runs the checks in a second copy of this program on the xcb platform.
#include "mods/common/FromMain.h"

#include "core/ModTable.h"
#include "fixtures/Wait.h"
#include "platform/Dialogs.h"
#include "mods/common/ModWindow.h"
#include "ui/UAbout.h"
#include "ui/UCommLine.h"
#include "ui/UEditor.h"
#include "ui/UPreview.h"
#include "ui/URep.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#ifdef QORVANE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#ifdef QORVANE_HAVE_X11
// What the window manager published about one window.
struct TManaged {
    bool Managed = false;
    QStringList Actions; // _NET_WM_ALLOWED_ACTIONS without their prefix: "MINIMIZE", "RESIZE" ...
    QList<long> Frame;   // _NET_FRAME_EXTENTS: left, right, top, bottom
};

class TXDisplay {
public:
    explicit TXDisplay(const QByteArray& name) : m_display(XOpenDisplay(name.isEmpty() ? nullptr : name.constData())) {}
    ~TXDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;
    Display* operator()() const { return m_display; }

    // The 32-bit items of a property, empty when it is missing.
    QList<unsigned long> Items(Window window, const char* property, Atom type) const
    {
        QList<unsigned long> items;
        Atom got = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 64, False, type, &got,
                               &format, &count, &after, &data) == Success && data) {
            if (format == 32)
                for (unsigned long i = 0; i < count; ++i)
                    items << reinterpret_cast<unsigned long*>(data)[i];
            XFree(data);
        }
        return items;
    }

    bool ManagerRunning() const
    {
        return !Items(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty();
    }

    TManaged Read(Window window) const
    {
        TManaged m;
        const QList<unsigned long> actions = Items(window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
        const QList<unsigned long> frame = Items(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        m.Managed = !actions.isEmpty() && frame.size() == 4;
        for (const unsigned long atom : actions) {
            char* name = XGetAtomName(m_display, Atom(atom));
            if (name) {
                m.Actions << QString::fromLatin1(name).remove(QLatin1String("_NET_WM_ACTION_"));
                XFree(name);
            }
        }
        for (const unsigned long extent : frame)
            m.Frame << long(extent);
        return m;
    }

private:
    Display* m_display;
};

// Shows the window and waits (bounded) until the window manager has taken it in.
TManaged ShowManaged(QWidget& window)
{
    window.show();
    TXDisplay x{QByteArray()};
    TManaged m;
    if (x())
        WaitFor([&] {
            XSync(x(), False);
            m = x.Read(Window(window.winId()));
            return m.Managed;
        });
    return m;
}

enum class TOffer { MinimiseOnly, Nothing, NoBorder };

// The window offers what its border gives it; a failure names the window and what was offered.
void ExpectOffers(QWidget& window, TOffer offer)
{
    const TManaged m = ShowManaged(window);
    const std::string what = (window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle()).toStdString() +
                             " offers " + m.Actions.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(m.Managed) << what << ": the window manager did not take the window in";
    if (offer == TOffer::NoBorder) {
        EXPECT_EQ(m.Frame, QList<long>({0, 0, 0, 0})) << what;
        return;
    }
    EXPECT_GT(m.Frame.value(2), 0) << what << ": no title bar";
    EXPECT_EQ(m.Actions.contains(QLatin1String("MINIMIZE")), offer == TOffer::MinimiseOnly) << what;
    QStringList never = {QStringLiteral("MAXIMIZE_HORZ"), QStringLiteral("MAXIMIZE_VERT"), QStringLiteral("RESIZE")};
    // A window manager may make any normal window fill the screen; not a dialog.
    if (offer == TOffer::Nothing)
        never << QStringLiteral("FULLSCREEN");
    for (const QString& action : never)
        EXPECT_FALSE(m.Actions.contains(action)) << what;
}

QString FolderOf(const TModRow& row)
{
    return row.Folder.isEmpty() ? QStringLiteral("valve") : row.Folder;
}

// The checks themselves, in the copy of the program that runs on the xcb platform.
void CheckEveryWindow()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QStringList keys;
    for (const TModRow& row : ModTable::Rows())
        if (row.Hooks.CreateWindow)
            keys << row.Key;
    ASSERT_FALSE(keys.isEmpty());

    // One game tree holds every mod's folder; each window opens as the selected mod's.
    TModTestEnv env(keys.first(), FolderOf(*ModTable::Find(keys.first())), QString());
    {
        TFromMain road(env);
        TMain& main = *road.Main;
        main.FormActivate();
        ExpectOffers(main, TOffer::MinimiseOnly);
        // The small windows, each a child of the main window as the program opens them.
        ExpectOffers(*new TCommLine(&main), TOffer::Nothing);
        ExpectOffers(*new TRep(&main), TOffer::Nothing);
        ExpectOffers(*new TEditor(&main), TOffer::Nothing);
        ExpectOffers(*new TPreview(&main), TOffer::Nothing);
        ExpectOffers(*new TAbout(&main), TOffer::NoBorder);

        // A message box offers its close box only, as the system's message dialogs do.
        Dialogs::IProvider* scripted = Dialogs::Provider();
        Dialogs::SetProvider(nullptr);
        bool seen = false;
        QTimer::singleShot(0, &main, [&] {
            QWidget* box = nullptr;
            if (!WaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }))
                return;
            seen = true;
            ExpectOffers(*box, TOffer::Nothing);
            box->close();
        });
        Dialogs::ShowInfo(QStringLiteral("A message."), &main);
        Dialogs::SetProvider(scripted);
        EXPECT_TRUE(seen) << "the message box did not show";
    }

    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        TModRow& row = *ModTable::Find(key);
        UInit::SelectedMod = key;
        env.HL.AddMod(FolderOf(row));
        TIniFile::FlushCache();
        std::unique_ptr<QDialog> window(row.Hooks.CreateWindow(nullptr));
        ASSERT_TRUE(window);
        row.Window = window.get();
        if (auto* mod = qobject_cast<TModWindow*>(window.get()))
            mod->FormActivate();
        ExpectOffers(*window, TOffer::Nothing);
        window->hide();
        row.Window = nullptr;
    }
}
#endif

// A program started for the test, ended (and waited for) when the test ends.
struct TChild {
    QProcess Process;
    ~TChild()
    {
        if (Process.state() != QProcess::NotRunning) {
            Process.terminate();
            if (!Process.waitForFinished(3000)) {
                Process.kill();
                Process.waitForFinished(PatientMs);
            }
        }
    }
};

// Set in the copy of the program that the test starts on its own display.
const char* const SecondCopy = "QORVANE_BORDER_CHECKS";

TEST(WindowManager, EveryWindowShowsItsBorderUnderOpenbox)
{
#ifndef QORVANE_HAVE_X11
    GTEST_SKIP() << "built without Xlib";
#else
    if (qEnvironmentVariableIsSet(SecondCopy)) {
        CheckEveryWindow();
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "needs Xvfb and openbox on the PATH (scripts/setup installs them)";

    // The server picks a free display itself and says which on its standard output.
    TChild server;
    server.Process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
    // The first X server on a fresh or busy machine can take seconds before it says so.
    QByteArray number;
    WaitFor([&] {
        number += server.Process.readAllStandardOutput();
        return number.endsWith('\n') || server.Process.state() == QProcess::NotRunning;
    });
    number = number.trimmed();
    ASSERT_FALSE(number.isEmpty()) << "Xvfb did not start: " << server.Process.readAllStandardError().toStdString();
    const QString display = QStringLiteral(":") + QString::fromLatin1(number);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    TChild manager;
    manager.Process.setProcessEnvironment(environment);
    manager.Process.start(openbox, {QStringLiteral("--sm-disable")});
    {
        TXDisplay x(display.toLatin1());
        ASSERT_NE(x(), nullptr) << "cannot open " << display.toStdString();
        WaitFor([&] { return x.ManagerRunning() || manager.Process.state() == QProcess::NotRunning; });
        ASSERT_TRUE(x.ManagerRunning()) << "openbox did not start: "
                                        << manager.Process.readAllStandardError().toStdString();
    }

    TChild checks;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(SecondCopy), QStringLiteral("1"));
    checks.Process.setProcessEnvironment(environment);
    checks.Process.setProcessChannelMode(QProcess::MergedChannels);
    checks.Process.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=WindowManager.EveryWindowShowsItsBorderUnderOpenbox")});
    ASSERT_TRUE(checks.Process.waitForFinished(90000)) << "the checks did not end within 90 s";
    const QString output = QString::fromLocal8Bit(checks.Process.readAll());
    EXPECT_EQ(checks.Process.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test."))) << output.toStdString();
#endif
}

} // namespace
