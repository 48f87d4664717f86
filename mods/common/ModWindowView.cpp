/*
 * Carries out the logic's view steps on this window's widgets. Most steps first check their
 * control for null and then answer as an absent control would: they do nothing, a write reports
 * success and a query reports false or -1, so a mod that leaves a page out needs no special case
 * in the logic. Changes made from code to lists, edits and choosers run under a QSignalBlocker, so
 * they do not start the handlers bound to those controls. The logic fills the controls through the
 * Show/Fill/Select steps and reads them back through BotsPageValues, CurrentBot, BotSkillRange and
 * ModelItems.
 */
#include "mods/common/ModWindow.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModLogic.h"
#include "mods/common/TeamPanel.h"
#include "ui/NumberEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>

// The view the logic works through (mods/common/ModView.h), as the window implements it: the
// widget halves of the logic's role routines. Each step answers as an absent control would where
// the mod leaves the control out.

TModTeams* TModWindow::Teams() const { return TeamPanel; }

// With legend set, the label text UInit::ListMaps leaves is replaced after listing; the
// self-config line is added only when a config suffix is given.
void TModWindow::ListMaps(const QString& configFolder, const QString& config, const QString& waypointFolder,
                          bool legend)
{
    if (!MapDispo)
        return;
    const TModLogic::TState& st = m_logic.State;
    UInit::ListMaps(MapDispo, st.ModMapsDir, MapLabel, configFolder, config, st.WaypointExt, waypointFolder,
                    st.RequiredWaypointExt);
    // The waypoint legend where no map carries the marker, above the self-config one.
    if (legend && MapLabel)
        MapLabel->setText(UInit::WaypointMarker + QStringLiteral(" Waypoints\r\n") +
                          (config.isEmpty() ? QString() : UInit::ConfigMarker + QStringLiteral(" Self config")));
}

void TModWindow::ReadMapCycle(const QString& waypointFolder)
{
    // The required waypoint extension is passed only when the traits say the cycle needs
    // waypoints; otherwise an empty string goes in its place.
    if (MapCycle)
        UQOR::ReadMapCycle(QStringLiteral("O"), m_logic.ModDir(), m_logic.State.ModMapsDir, MapCycle,
                           m_logic.Traits().CycleNeedsWaypoints ? m_logic.State.RequiredWaypointExt : QString(),
                           waypointFolder);
}

bool TModWindow::WriteMapCycle(QString& error)
{
    // A mod without a map cycle list counts as written, so saving goes on.
    return !MapCycle || UQOR::WriteMapCycle(QStringLiteral("O"), m_logic.ModDir(), MapCycle, &error);
}

void TModWindow::ClearMapCycle()
{
    if (MapCycle) {
        const QSignalBlocker block(MapCycle);
        MapCycle->clear();
    }
}

bool TModWindow::MapCycleEmpty() const
{
    // An absent list gives false here, not true.
    return MapCycle && MapCycle->count() == 0;
}

void TModWindow::FillKeyChoosers()
{
    UInit::FillKeyCombos(KeyChoosers);
}

void TModWindow::SetSpawnBot(int value)
{
    if (spawnbot)
        spawnbot->SetValue(value);
}

void TModWindow::ShowBotsPageValues(const TBotsPageValues& values, bool chatRates)
{
    ModControls::SetSlider(defskill, values.DefaultSkill);
    // The stored value is clamped into the edit's range before it is shown: with a range of 1 to
    // 32, a stored 40 shows as 32.
    if (spawnbot)
        spawnbot->SetValue(qBound(spawnbot->Minimum(), values.SpawnBot, spawnbot->Maximum()));
    // The chat sliders are set only when the caller asks for chat rates; otherwise they keep what
    // they show.
    if (chatRates) {
        ModControls::SetSlider(Chatfreq, values.ChatFreq);
        ModControls::SetSlider(chatfreq_kill, values.ChatFreqKill);
        ModControls::SetSlider(Chatfreq_died, values.ChatFreqDied);
    }
}

TBotsPageValues TModWindow::BotsPageValues() const
{
    TBotsPageValues values;
    // Fields whose control is absent keep the defaults of TBotsPageValues.
    if (defskill)
        values.DefaultSkill = defskill->value();
    if (spawnbot)
        values.SpawnBot = spawnbot->ClampedValue(1);
    if (Chatfreq)
        values.ChatFreq = Chatfreq->value();
    if (chatfreq_kill)
        values.ChatFreqKill = chatfreq_kill->value();
    if (Chatfreq_died)
        values.ChatFreqDied = Chatfreq_died->value();
    return values;
}

bool TModWindow::BotListEmpty() const
{
    return ListBot && ListBot->count() == 0;
}

int TModWindow::CurrentBot() const
{
    // Gives -1 without a list, the same value QListWidget gives when no row is current.
    return ListBot ? ListBot->currentRow() : -1;
}

bool TModWindow::HasSelectedBots() const
{
    return ListBot && !ListBot->selectedItems().isEmpty();
}

void TModWindow::EmptyBotList()
{
    if (ListBot) {
        const QSignalBlocker block(ListBot);
        ListBot->clear();
    }
}

void TModWindow::AddBotNames(const QStringList& names)
{
    if (ListBot) {
        const QSignalBlocker block(ListBot);
        ListBot->addItems(names);
    }
}

void TModWindow::ClearBotSelection()
{
    if (ListBot) {
        const QSignalBlocker block(ListBot);
        ListBot->clearSelection();
        // Clearing the selection can leave a current row behind, so the current row is reset as
        // well.
        ListBot->setCurrentRow(-1);
    }
}

void TModWindow::DeleteSelectedBots(int& count, QVector<TBot>& bots)
{
    UQOR::DeleteSelectedBots(count, bots, ListBot);
}

bool TModWindow::SelectFirstBot()
{
    // An absent or empty list also hides the bot properties, and the caller learns from false that
    // no bot is shown.
    if (!ListBot || ListBot->count() == 0) {
        HideBotProperties();
        return false;
    }
    if (GB_BotProp)
        GB_BotProp->show();
    const QSignalBlocker block(ListBot);
    ListBot->clearSelection();
    // ClearAndSelect makes row 0 both the current row and the only selected one, while the blocker
    // keeps the list's handlers from running.
    ListBot->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    return true;
}

void TModWindow::HideBotProperties()
{
    if (GB_BotProp)
        GB_BotProp->hide();
}

QString TModWindow::PickRandomBotName() const
{
    // Drawn by the name it would have in the list, so that a name of the file the list holds
    // under another spelling ("ACE" beside "Ace") is passed over while another is free.
    return UQOR::PickRandomBotName(ListBot, [this](const QString& name) { return m_logic.FieldBotName(name); });
}

void TModWindow::ClearBotEditor()
{
    if (botname) {
        const QSignalBlocker block(botname);
        botname->clear();
    }
    // Resets every part of the editor: skill 0, no model chosen, the picture hidden and the side
    // radios updated.
    ModControls::SetSlider(Botskill, 0);
    if (botmodel) {
        const QSignalBlocker block(botmodel);
        botmodel->setCurrentIndex(-1);
    }
    if (BotPic)
        BotPic->hide();
    ShowSide(QString());
}

void TModWindow::ShowBotName(const QString& name)
{
    if (botname) {
        const QSignalBlocker block(botname);
        botname->setText(name);
    }
}

void TModWindow::ShowBotSkill(int skill)
{
    ModControls::SetSlider(Botskill, skill);
}

QStringList TModWindow::ModelItems() const
{
    QStringList items;
    // The loop condition also checks botmodel, so a missing chooser gives an empty list.
    for (int i = 0; botmodel && i < botmodel->count(); ++i)
        items << botmodel->itemText(i);
    return items;
}

void TModWindow::FillModels(const QStringList& models)
{
    UInit::ReplaceChooserItems(botmodel, models);
}

void TModWindow::SelectModel(int index)
{
    if (botmodel) {
        const QSignalBlocker block(botmodel);
        botmodel->setCurrentIndex(index);
    }
}

void TModWindow::ShowModelPicture(const QString& pictureName)
{
    if (BotPic) {
        UQOR::ShowModelPicture(BotPic, pictureName);
        BotPic->show();
    }
}

// Returns false and leaves both outputs untouched when the skill slider is absent.
bool TModWindow::BotSkillRange(int& minimum, int& maximum) const
{
    if (!Botskill)
        return false;
    minimum = Botskill->minimum();
    maximum = Botskill->maximum();
    return true;
}

bool TModWindow::ChatMemoEmpty() const
{
    // A mod without a chat memo counts as having an empty one.
    return !chatkill || chatkill->document()->isEmpty();
}

void TModWindow::ClearChatMemo()
{
    ModControls::ClearMemo(chatkill);
}

bool TModWindow::ReadChatMemoFile(QString& error)
{
    if (!chatkill)
        return true;
    // The blocker keeps text loaded from the file from firing the memo's change signal.
    const QSignalBlocker block(chatkill);
    return UQOR::AccessMemoFile(QStringLiteral("Read"), chatkill, m_logic.ModDir() + QLatin1Char('\\'),
                                m_logic.State.ChatFileName, &error);
}

bool TModWindow::WriteChatMemoFile(QString& error)
{
    // The file is ModDir, a backslash, then ChatFileName; without a memo the write counts as done.
    return !chatkill || UQOR::AccessMemoFile(QStringLiteral("Write"), chatkill, m_logic.ModDir() + QLatin1Char('\\'),
                                             m_logic.State.ChatFileName, &error);
}
