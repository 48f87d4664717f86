/*
 * Builds the main window's menu bar and keeps its four ticked options in step with the option
 * letters held in UInit. Every menu item is connected to a TMain handler. Each option's handler
 * first copies the new tick into its UInit letter as kYes or kNo, then writes that letter to the
 * registry at once through StoreOptions. Dedicated and HLKeyFr cannot both be on: ticking one
 * clears the other, and both are stored. ShowOptionTicks runs the other way, setting the ticks
 * from the letters.
 */
#include "ui/UMain.h"

#include "core/UInit.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "ui/MainParts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The main window's menus: File, Options (with the four ticked options, stored at once) and "?".

using namespace MainParts;

void TMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(MainFont());

    // Connecting with this as the context ties each handler to the window, so the connection ends
    // when the window is destroyed.
    auto addItem = [this](QMenu* menu, const QString& name, const QString& caption,
                          auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto addTick = [this](QMenu* menu, const QString& name, const QString& caption,
                          auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("File   "));
    file->setObjectName(QStringLiteral("File1"));
    addItem(file, QStringLiteral("EditBotNames1"), QStringLiteral("Edit Bot Names"),
            [this] { EditBotNames1Click(); });
    file->addSeparator();
    addItem(file, QStringLiteral("Exit1"), QStringLiteral("Exit"), [this] { Exit(); });

    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("Options1"));
    addItem(options, QStringLiteral("Additionalcommands1"), QStringLiteral("Additional commands"),
            [this] { Additionalcommands1Click(); });
    options->addSeparator();
    addItem(options, QStringLiteral("Directories1"), QStringLiteral("Directory Setting"),
            [this] { Directories1Click(); });
    options->addSeparator();
    m_closeQOR = addTick(options, QStringLiteral("CB_CloseQOR"),
                         QStringLiteral("Close QOR when HL starts"), [this] {
                             ToggleOption(m_closeQOR, UInit::CloseQORSetting);
                             StoreOptions({QStringLiteral("CloseQOR")});
                         });
    m_autoStart = addTick(options, QStringLiteral("CB_Autostart"), QStringLiteral("Automatic start"),
                          [this] {
                              ToggleOption(m_autoStart, UInit::AutoStartSetting);
                              StoreOptions({QStringLiteral("AutoStart")});
                          });
    m_dedicated = addTick(options, QStringLiteral("CB_Dedicated"),
                          QStringLiteral("Start as Dedicated Server"), [this] {
                              ToggleOption(m_dedicated, UInit::DedicatedSetting);
                              // Turning Dedicated on also turns HLKeyFr off, in the tick and in
                              // its letter. Turning Dedicated off leaves HLKeyFr as it was.
                              if (m_dedicated->isChecked()) {
                                  m_hlKeyFr->setChecked(false);
                                  UInit::HLKeyFrSetting = kNo;
                              }
                              // Both names are written because either letter may have changed just
                              // above.
                              StoreOptions({QStringLiteral("Dedicated"), QStringLiteral("HLkeyfr")});
                          });
    m_hlKeyFr = addTick(options, QStringLiteral("CB_HLkeyfr"), QStringLiteral("Start with HLKeyFr"),
                        [this] {
                            ToggleOption(m_hlKeyFr, UInit::HLKeyFrSetting);
                            if (m_hlKeyFr->isChecked()) {
                                m_dedicated->setChecked(false);
                                UInit::DedicatedSetting = kNo;
                            }
                            StoreOptions({QStringLiteral("Dedicated"), QStringLiteral("HLkeyfr")});
                        });
    // While disabled, the menu cannot toggle this tick, and trigger() on a disabled action does
    // nothing. setChecked in ShowOptionTicks still shows the stored state.
    m_hlKeyFr->setEnabled(false);

    QMenu* help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("N1"));
    addItem(help, QStringLiteral("ViewReadmetxt1"), QStringLiteral("View Readme.txt"),
            [this] { ViewReadmetxt1Click(); });
    help->addSeparator();
    addItem(help, QStringLiteral("About1"), QStringLiteral("About QOR..."), [this] { About1Click(); });
}

void TMain::ToggleOption(QAction* action, QString& letter)
{
    // The menu has already inverted the tick.
    letter = action->isChecked() ? kYes : kNo;
}

void TMain::StoreOptions(const QStringList& names)
{
    // If the key does not open, stored starts false, so no value is written and only the error is
    // shown. The UInit letters were already changed by the caller, so they stay in memory
    // regardless.
    TRegistryKey key(UInit::QorKeyPath, true);
    bool stored = key.IsOpen();
    for (const QString& name : names) {
        // The first failed write ends the loop, so later names stay unwritten and only one message
        // is shown.
        if (!stored)
            break;
        // Any name other than the first three maps to HLKeyFrSetting; this is the path "HLkeyfr"
        // takes.
        const QString& value = name == QLatin1String("CloseQOR")    ? UInit::CloseQORSetting
                               : name == QLatin1String("AutoStart") ? UInit::AutoStartSetting
                               : name == QLatin1String("Dedicated") ? UInit::DedicatedSetting
                                                                    : UInit::HLKeyFrSetting;
        stored = key.WriteString(name, value);
    }
    if (!stored)
        Dialogs::ShowError(QStringLiteral("Can't store the option in ") + TRegistryKey::StorePath() +
                               QStringLiteral("; it holds until the program ends."),
                           this);
}

// trigger() flips the tick and emits triggered, so these clicks reach the same lambdas as a menu
// click: the letter is updated, the exclusion applies and the values are stored.
void TMain::CB_CloseQORClick() { m_closeQOR->trigger(); }

void TMain::CB_AutostartClick() { m_autoStart->trigger(); }

void TMain::CB_DedicatedClick() { m_dedicated->trigger(); }

void TMain::CB_HLkeyfrClick() { m_hlKeyFr->trigger(); }

// setChecked does not emit triggered, so nothing is written back here. Any letter other than kYes,
// including an empty one, shows the tick cleared.
void TMain::ShowOptionTicks()
{
    m_closeQOR->setChecked(UInit::CloseQORSetting == kYes);
    m_autoStart->setChecked(UInit::AutoStartSetting == kYes);
    m_dedicated->setChecked(UInit::DedicatedSetting == kYes);
    m_hlKeyFr->setChecked(UInit::HLKeyFrSetting == kYes);
}

namespace UInit {

void ShowOptionTicks()
{
    // Before the main window exists there are no ticks to set, so the call does nothing.
    if (Main)
        Main->ShowOptionTicks();
}

} // namespace UInit
