#include "mods/common/ModWindow.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR.h"
#include "core/UQOR_Settings.h"
#include "mods/common/ModLogic.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "ui/UEditor.h"
#include "ui/UPreview.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

// The handlers of the mod windows: the first activation, Exit and Apply, the map and bot editors,
// the outside bot editor and the chat-file chooser.

void TModWindow::FormActivate()
{
    TModLogic::TState& st = m_logic.State;
    // The loading below may show a message, which activates the window again on its return.
    if (st.ActivationFlag != QStringLiteral("N") || m_activating)
        return;
    m_activating = true;
    const TModTraits& traits = m_logic.Traits();
    const QString bot = UInit::SelectedBot;

    for (const auto& step : m_firstActivation)
        step();
    BeforeActivation();
    if (!traits.ReadsBotSection) {
        // A mod without a choice of bot has no Mods file: nothing depends on a bot here.
        m_logic.LoadConf();
        st.ActivationFlag = QStringLiteral("O");
        m_activating = false;
        return;
    }
    m_logic.ReadBotSection();
    const int maxSkill = m_logic.MaxSkill();
    for (QSlider* s : {defskill, Botskill}) {
        if (!s)
            continue;
        const QSignalBlocker block(s);
        s->setMaximum(maxSkill);
        // A bot program counting skill to 100 would draw a hundred marks: ten are readable.
        s->setTickInterval(maxSkill > 20 ? maxSkill / 10 : 1);
    }
    if (st.Skill0 == QStringLiteral("worst")) {
        for (QLabel* l : {Label13, Label1})
            if (l)
                l->setText(QStringLiteral("Bad"));
        for (QLabel* l : {Label15, Label67})
            if (l)
                l->setText(QStringLiteral("Good"));
    }
    if (st.ChatFileName.isEmpty() && TS_Chat) {
        const int at = PC->indexOf(TS_Chat);
        if (at >= 0)
            PC->removeTab(at);
    }
    if (traits.AkimbotSliders && bot == QStringLiteral("Akimbot") && Chatfreq) {
        for (QWidget* w : std::initializer_list<QWidget*>{Chatfreq, chatfreq_kill, Chatfreq_died,
                                                          Lab_chatfreq, Lab_chatkill, Lab_chatdied})
            w->show();
    }
    if (traits.OutsideBotEditor && !st.BotEditor.isEmpty() && B_BotEditor) {
        if (GB_BotList)
            GB_BotList->hide();
        B_BotEditor->setText(QStringLiteral("Open ") + bot + QStringLiteral(" Editor"));
        B_BotEditor->setEnabled(FileSys::FileExists(
            FileSys::NormalizeSeparators(UInit::HLPath + st.BotEditorPath + st.BotEditor)));
        B_BotEditor->show();
    }
    if (traits.MapConfig && !st.Config.isEmpty() && BEditCfg)
        BEditCfg->show();
    {
        const TIniFile mods(m_logic.ModsIniPath());
        AfterBotSection(mods, bot);
    }
    if (Label84)
        Label84->setText(QStringLiteral("Available maps for ") + bot);
    setWindowTitle((traits.ActiveTitle.isEmpty() ? traits.Title : traits.ActiveTitle) +
                   QStringLiteral(" - ") + bot);

    m_logic.LoadConf();
    st.ActivationFlag = QStringLiteral("O");
    m_activating = false;
}

void TModWindow::CloseWindow()
{
    m_closing = true;
    // The team-model preview belongs to this window.
    if (TeamPanel && UInit::PreviewOpen)
        UPreview::ClosePreview();
    m_logic.ResizeRecords(0);
    m_logic.State.BotCount = 0;
    accept();
}

void TModWindow::BCloseClick()
{
    if (m_logic.State.Modified != 0 &&
        Dialogs::Confirm(QStringLiteral("Do you want to save your settings ?"), this)) {
        if (!m_logic.CheckConf())
            return;
        // A file that could not be written keeps the window open, so no edit is lost.
        if (!m_logic.SaveAll())
            return;
    }
    CloseWindow();
}

void TModWindow::BApplyConfClick()
{
    if (!m_logic.CheckConf())
        return;
    if (!m_logic.SaveAll())
        return;
    CloseWindow();
}

void TModWindow::BRestoreDefClick() { UQOR::RestoreDefaults(); }
void TModWindow::BRestoreConfClick() { UQOR::RestoreConf(); }

void TModWindow::MapDispoClick()
{
    if (MapCom)
        UQOR::AccessMapComment(MapDispo, m_logic.MapComFile(), QStringLiteral("Read"), MapCom);
}

void TModWindow::AddMapClick() { UQOR::AddSelectedMaps(MapDispo, MapCycle); }
void TModWindow::AddAllMapsClick() { UQOR::AddAllMaps(MapDispo, MapCycle); }
void TModWindow::DelMapClick() { UQOR::DeleteSelectedMaps(MapCycle); }
void TModWindow::DelAllMapsClick() { UQOR::DeleteAllMaps(MapCycle); }
void TModWindow::SpeedButton5Click() { UQOR::MoveListItem(-1, MapCycle); }
void TModWindow::SpeedButton6Click() { UQOR::MoveListItem(+1, MapCycle); }
void TModWindow::RandomMapClick() { UQOR::ShuffleMapCycle(MapCycle); }

void TModWindow::MapComExit()
{
    if (!MapCom)
        return;
    if (!UQOR::AccessMapComment(MapDispo, m_logic.MapComFile(), QStringLiteral("Write"), MapCom))
        Dialogs::ShowError(QStringLiteral("Can't write ") +
                               QDir::toNativeSeparators(UInit::AppFile(QStringLiteral("Maps\\") + m_logic.MapComFile())) +
                               QStringLiteral("."),
                           this);
}

void TModWindow::ListBotClick() { m_logic.ShowBot(); }

void TModWindow::SpeedButton13Click()
{
    UQOR::StepBotModel(QStringLiteral("Next"), ListBot, SteppedModelChooser(), BotPic, m_logic.Bots(),
                       m_logic.ModelSlot());
}

void TModWindow::SpeedButton14Click()
{
    UQOR::StepBotModel(QStringLiteral("Prev"), ListBot, SteppedModelChooser(), BotPic, m_logic.Bots(),
                       m_logic.ModelSlot());
}

void TModWindow::botmodelChange()
{
    UQOR::StepBotModel(QStringLiteral("All"), ListBot, SteppedModelChooser(), BotPic, m_logic.Bots(),
                       m_logic.ModelSlot());
}

void TModWindow::botnameChange() { UQOR::SetBotName(ListBot, botname, m_logic.Bots()); }
void TModWindow::BotskillChange() { UQOR::SetBotSkill(ListBot, m_logic.Bots(), Botskill); }

void TModWindow::SBCreeBotClick(bool random)
{
    if (!m_logic.MayCreateBot())
        return;
    if (GB_BotProp)
        GB_BotProp->show();
    const TBot bot = m_logic.CreatedBot(random);
    UQOR::AddBotRecord(m_logic.State.BotCount, m_logic.Bots(), bot[0], bot[1], bot[2], bot[3],
                       bot[4], ListBot);
    // The mods with further slots (traits, weapon preferences) get the whole new record.
    if (m_logic.State.BotCount > 0 && m_logic.State.BotCount <= m_logic.Bots().size())
        m_logic.Bots()[m_logic.State.BotCount - 1] = bot;
    m_logic.ShowBot();
}

void TModWindow::SBUpBotClick() { UQOR::MoveBot(-1, ListBot, m_logic.Bots()); }
void TModWindow::SBDownBotClick() { UQOR::MoveBot(+1, ListBot, m_logic.Bots()); }
void TModWindow::SBDelBotClick() { m_logic.DeleteBots(); }

void TModWindow::BEditCfgClick()
{
    // The map's own configuration file, named <map><config>, lies in the folder the map list
    // marks it from (beside the waypoints unless the mod keeps them apart).
    const QString path =
        UQOR::MapCfgPath(MapDispo, m_logic.MapConfigFolder() + QLatin1Char('/'), m_logic.State.Config);
    if (!path.isEmpty())
        TEditor::Edit_File(path);
}

void TModWindow::B_BotEditorClick()
{
    const TModLogic::TState& st = m_logic.State;
    StartProgram(st.BotEditor, FileSys::NormalizeSeparators(UInit::HLPath + st.BotEditorPath));
}

void TModWindow::StartProgram(const QString& file, const QString& workDir)
{
    Shell::TRequest request;
    request.File = file;
    request.WorkDir = workDir;
    QString error;
    if (!Shell::Open(request, &error))
        Dialogs::ShowError(error.isEmpty() ? QStringLiteral("Can't start ") + file : error, this);
}

void TModWindow::SelectchatDropDown()
{
    QString error;
    if (!m_logic.WriteChatMemo(error))
        Dialogs::ShowError(error, this);
}

void TModWindow::SelectChatChange()
{
    if (UInit::LoadingDone != 1 || !Selectchat || Selectchat->currentText().isEmpty() || !chatkill)
        return;
    const QString folder = m_logic.Traits().ChatChooserFolder;
    const QString chosen = folder + Selectchat->currentText();
    if (chosen.compare(m_logic.State.ChatFileName, Qt::CaseInsensitive) == 0)
        return;
    // The text typed so far belongs to the file it was loaded from: it goes there first, however
    // the choice was made (the keyboard changes the choice without opening the list).
    QString error;
    if (!m_logic.WriteChatMemo(error)) {
        Dialogs::ShowError(error, this);
        const QSignalBlocker block(Selectchat);
        Selectchat->setCurrentIndex(
            Selectchat->findText(m_logic.State.ChatFileName.mid(folder.size()), Qt::MatchFixedString));
        return;
    }
    m_logic.State.ChatFileName = chosen;
    // The memo shows the chosen file only: a file that does not exist yet starts empty rather
    // than with the previous file's text, which the next save would write into it.
    {
        const QSignalBlocker block(chatkill);
        chatkill->clear();
    }
    m_logic.ReadChatMemo();
}

void TModWindow::ShowChatFiles(const QStringList& files)
{
    if (!Selectchat)
        return;
    QStringList sorted = files;
    sorted.sort(Qt::CaseInsensitive);
    TModLogic::TState& st = m_logic.State;
    const QString folder = m_logic.Traits().ChatChooserFolder;
    // The chooser shows the file the memo is loaded from and saved to: the bot section's chat
    // file when it is one of the list, else the first of the list, which then becomes the file.
    int current = -1;
    for (int i = 0; i < sorted.size(); ++i)
        if ((folder + sorted[i]).compare(st.ChatFileName, Qt::CaseInsensitive) == 0)
            current = i;
    if (current < 0 && !sorted.isEmpty()) {
        current = 0;
        st.ChatFileName = folder + sorted.first();
    }
    {
        const QSignalBlocker block(Selectchat);
        Selectchat->clear();
        Selectchat->addItems(sorted);
        Selectchat->setCurrentIndex(current);
    }
    Lab_SelectChat->show();
    Selectchat->show();
}

void TModWindow::OnChange() { Modif_Param(); }
void TModWindow::Modif_Param() { m_logic.State.Modified = 1; }
