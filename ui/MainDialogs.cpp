#include "ui/UMain.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/Shell.h"
#include "ui/UAbout.h"
#include "ui/UCommLine.h"
#include "ui/UEditor.h"
#include "ui/URep.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPointer>

// What the main window opens: the selected mod's window (Edit Mod Config), the directory
// setting, the additional commands, the bot names, the readme and the About box.

void TMain::SB_EditConfClick()
{
    TModRow* row = ModTable::Selected();
    if (!row)
        return;
    const bool selectorShown = m_botGroup->isVisibleTo(this);
    if (selectorShown && m_selectBot->currentIndex() < 0) {
        Dialogs::ShowError(QStringLiteral("You must select a bot first."), this);
        return;
    }
    hide();
    UInit::SelectedBot = selectorShown ? m_selectBot->currentText() : QString();

    // Guarded: a window that deletes itself when it closes must not be released twice.
    QPointer<QDialog> window;
    QString failure;
    try {
        // A child of the main window, centred on it (the main window keeps its place while it
        // is hidden), unless the mod's window has a place of its own.
        if (row->Hooks.CreateWindow)
            window = row->Hooks.CreateWindow(this);
        if (window) {
            row->Window = window;
            if (row->Profile.WindowAtMainCorner)
                window->move(x() + 4, y() + 22);
            else
                window->move(frameGeometry().center() - window->rect().center());
            RunModal(*window);
        }
    } catch (const std::exception& e) {
        failure = QStringLiteral("The window of ") + row->Label + QStringLiteral(" failed: ") +
                  QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("The window of ") + row->Label + QStringLiteral(" failed.");
    }
    delete window.data();
    row->Window = nullptr;
    // After a launch the window was minimised; coming back from the mod window it must be on
    // screen again, not reappear as an icon the user has to find. Clearing the state is not
    // enough on X11: the minimise left "start iconic" in the window's hints, and a window
    // manager honours that when the hidden window is mapped again, even after the user had
    // restored it meanwhile. Setting the state while the window is hidden rewrites the hint.
    setWindowState(windowState() | Qt::WindowMinimized);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // Said over the main window, which is back on screen, rather than over a hidden one.
    if (!failure.isEmpty())
        Dialogs::ShowError(failure, this);
}

void TMain::OpenGameDirectory()
{
    TRep rep(this);
    RunModal(rep);
    m_skipActivation = true;
}

void TMain::Directories1Click()
{
    TRep rep(this);
    RunModal(rep);
    m_skipActivation = true;
}

void TMain::Additionalcommands1Click()
{
    TCommLine dialog(this);
    RunModal(dialog);
}

void TMain::EditBotNames1Click()
{
    TEditor::Edit_File(UInit::AppFile(QStringLiteral("bot_names.txt")), this);
}

void TMain::ViewReadmetxt1Click()
{
    if (!FileSys::FileExists(UInit::AppFile(QStringLiteral("readme.txt"))))
        return;
    Shell::TRequest request;
    request.File = QStringLiteral("readme.txt");
    request.WorkDir = UInit::AppPath;
    // Without a desktop handler for text files the program's own editor shows it.
    if (!Shell::Open(request))
        TEditor::Edit_File(UInit::AppFile(QStringLiteral("readme.txt")), this);
}

void TMain::About1Click()
{
    TAbout::ShowAboutBox(this);
}
