#include "ui/UMain.h"

#include "core/UInit.h"
#include "core/UInitMain.h"
#include "core/UQOR_Launch.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/WindowBorder.h"
#include "ui/ButtonWithColor.h"
#include "ui/MainParts.h"
#include "ui/MainStyle.h"
#include "ui/UAbout.h"
#include "ui/UPreview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <thread>
#include <utility>

TMain* Main = nullptr;

using namespace MainParts;

// ---------------------------------------------------------------------------------------------
// The main window: its making and start, its activation and events, and the launch. Its client
// area is built in MainLayout.cpp, its menus in MainMenus.cpp, the mod buttons in
// MainModButtons.cpp, the bot selector in MainBotSelector.cpp, and what it opens in
// MainDialogs.cpp.

void TMain::ConfigureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Qorvane"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    TMainStyle::Install();
}

TMain::TMain(QWidget* parent)
    : QMainWindow(parent, WindowBorder::Flags(WindowBorder::TKind::MainWindow))
{
    WindowBorder::Apply(*this, WindowBorder::TKind::MainWindow);
    Main = this;
    InitProgramResources();
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Qorvane"));
    setFont(MainFont());
    Paint(this);
    BuildWindow();
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    UPreview::StartFollower(this);
    FormCreate();
}

// The installed-mod checks of the start, on a thread of their own (TMain::ReadInstalledModsAhead).
class TInstalledModsReadAhead {
public:
    explicit TInstalledModsReadAhead(QList<UInit::TInstallCheck> checks)
        : m_checks(std::move(checks))
    {
        // The thread reads only its own copy of the checks, and the disk.
        m_thread = std::thread([this] {
            for (const UInit::TInstallCheck& check : std::as_const(m_checks))
                m_installed << UInit::Installed(check);
        });
    }
    ~TInstalledModsReadAhead() { Finish(); }
    TInstalledModsReadAhead(const TInstalledModsReadAhead&) = delete;
    TInstalledModsReadAhead& operator=(const TInstalledModsReadAhead&) = delete;

    QList<bool> Take(const QList<UInit::TInstallCheck>& checks)
    {
        Finish();
        return checks == m_checks ? m_installed : QList<bool>();
    }

private:
    void Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    const QList<UInit::TInstallCheck> m_checks;
    QList<bool> m_installed;
    std::thread m_thread;
};

void TMain::ReadInstalledModsAhead()
{
    m_installedAhead.reset();
    if (!UInit::GameProgram().isEmpty())
        m_installedAhead = std::make_unique<TInstalledModsReadAhead>(UInit::InstallChecks());
}

QList<bool> TMain::TakeInstalledModsReadAhead(const QList<UInit::TInstallCheck>& checks)
{
    if (!m_installedAhead)
        return {};
    const QList<bool> installed = m_installedAhead->Take(checks);
    m_installedAhead.reset();
    return installed;
}

TMain::~TMain()
{
    if (Main == this)
        Main = nullptr;
}




void TMain::FormCreate()
{
    try {
        UInit::InitProgram();
    } catch (...) {
        Dialogs::ShowError(QStringLiteral("Can't prepare parameters."), this);
    }
}

void TMain::FormActivate()
{
    if (m_inActivate)
        return;
    m_inActivate = true;
    m_activatedSinceShow = true;

    if (!UInit::HLPath.isEmpty() && FileSys::FileExists(UInit::HLFile(QStringLiteral("HLKeyFr.exe"))))
        m_hlKeyFr->setEnabled(true);

    const bool haveGame =
        !UInit::GameProgram().isEmpty();
    if (haveGame) {
        m_skipActivation = false;
        UInit::ShowInstalledMods();
    } else if (m_skipActivation) {
        // The activation that closing Game Directory causes: leave the window usable.
        m_skipActivation = false;
        UInit::ShowInstalledMods();
    } else {
        UInit::ShowInstalledMods();
        OpenGameDirectory();
    }
    m_inActivate = false;
}


void TMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    const bool showingJustListed = m_showingListed.isValid() && m_showingListed.elapsed() < 2000;
    m_showingListed.invalidate();
    if (isActiveWindow()) {
        if (showingJustListed)
            return;
        if (m_skipActivation && UInit::GameProgram().isEmpty()) {
            m_skipActivation = false;
            return;
        }
        FormActivate();
    } else if (!QApplication::activeModalWidget()) {
        // The user went to another program: the next return here is a real activation.
        m_skipActivation = false;
    }
}

void TMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - frameGeometry().center() + pos());
    }
    // Without a window manager the window may never be told it is active; the first showing
    // still has to lay out the buttons or ask for the game directory.
    m_activatedSinceShow = false;
    QTimer::singleShot(0, this, [this] {
        if (!m_activatedSinceShow && isVisible()) {
            // Started first: a dialog this opens deactivates the window and so ends it.
            m_showingListed.start();
            FormActivate();
        }
    });
}

void TMain::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}











void TMain::SB_HLClick()
{
    UQOR::LaunchHalfLife(this);
}


void TMain::Exit()
{
    UInit::ClearWorkLists();
    close();
}









// ---------------------------------------------------------------------------------------------
// The routines of UInit that work on the main window.

namespace UInit {

QWidget* MainWidget()
{
    return Main;
}












} // namespace UInit
