// The logic's role routines and its registration: what the logic is (its traits, row, files and
// view), LoadConf and LoadDefaults, the map list and model chooser steps, CheckConf and the files
// a save writes, SaveConf, RestoreDefaults, game.cfg, and the hooks it puts into the mod table.
// The bot store is read and written in ModLogicStore.cpp, the Bots page's routines are in
// ModLogicBots.cpp, the launch's files and checks in ModLogicLaunch.cpp.
#include "mods/common/ModLogic.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/AddbotFile.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

namespace {

using ModControls::NativePath;

} // namespace

TModLogic::TModLogic(TModTraits traits) : m_traits(std::move(traits))
{
    if (m_traits.PageControl.isEmpty())
        m_traits.PageControl = QStringLiteral("PC_") + m_traits.Key;
}

TModLogic::~TModLogic() = default;

TModRow* TModLogic::Row() const
{
    return ModTable::Find(m_traits.Key);
}

QString TModLogic::ModDir() const
{
    const TModRow* row = Row();
    return row ? row->Dir : QString();
}

QVector<TBot>& TModLogic::Bots()
{
    if (TModRow* row = Row())
        return row->Bots;
    // A module whose row is missing still gets a valid (private) array.
    static QVector<TBot> none;
    return none;
}

QString TModLogic::ModsIniPath() const
{
    const TModRow* row = Row();
    const QString stem = row && !row->ModsFile.isEmpty() ? row->ModsFile : m_traits.Key;
    return UInit::AppFile(QStringLiteral("Mods\\") + stem + QStringLiteral(".ini"));
}

QString TModLogic::BotsIniPath() const
{
    const QString rel = m_traits.BotsFile.isEmpty()
                            ? QStringLiteral("Bots\\") + m_traits.Prefix + QStringLiteral("_Bots.ini")
                            : m_traits.BotsFile;
    return UInit::AppFile(rel);
}

QString TModLogic::MapComFile() const
{
    return m_traits.MapComFile.isEmpty() ? m_traits.Prefix + QStringLiteral("_mapcom.ini")
                                       : m_traits.MapComFile;
}

int TModLogic::MaxSkill() const
{
    return MaxSkillOf(State.MaxSkillText);
}

int TModLogic::MaxSkillOf(const QString& maxSkill)
{
    bool ok = false;
    const int v = maxSkill.trimmed().toInt(&ok);
    // Not a whole number: the sliders and the random skill fall back to the usual 5.
    if (!ok || v < 1)
        return 5;
    return v;
}

void TModLogic::SetView(TModView* view)
{
    m_view = view;
}

QWidget* TModLogic::DialogParent() const
{
    return m_view ? m_view->DialogParent() : nullptr;
}

void TModLogic::ReadBotSection()
{
    TIniFile mods(ModsIniPath());
    mods.BeginBatch();   // read once, not once a key
    const QString s = UInit::SelectedBot;
    State.WaypointFolder = mods.ReadString(s, QStringLiteral("waypath"), QStringLiteral("maps"));
    State.WaypointExt = m_traits.WaypointKey.isEmpty() ? QString()
                                                       : mods.ReadString(s, m_traits.WaypointKey, QString());
    State.RequiredWaypointExt = m_traits.RequiredWaypointKey.isEmpty()
                                    ? QString()
                                    : mods.ReadString(s, m_traits.RequiredWaypointKey, QString());
    State.MaxSkillText = mods.ReadString(s, QStringLiteral("maxskill"), m_traits.MaxSkillDefault);
    State.ChatFileName = mods.ReadString(s, QStringLiteral("chatfile"), QString());
    State.Skill0 = m_traits.ReadsSkill0 ? mods.ReadString(s, QStringLiteral("skill0"), QStringLiteral("better"))
                                        : QStringLiteral("better");
    State.BotEditor.clear();
    State.BotEditorPath.clear();
    State.Config.clear();
    if (m_traits.OutsideBotEditor) {
        State.BotEditor = mods.ReadString(s, QStringLiteral("BotEditor"), QString());
        State.BotEditorPath = mods.ReadString(s, QStringLiteral("BotEditorPath"), QString());
    }
    if (m_traits.MapConfig)
        State.Config = mods.ReadString(s, QStringLiteral("config"), QString());
    State.WaypointLegend = false;
    for (const QString& key : m_traits.LegendKeys)
        if (!mods.ReadString(s, key, QString()).isEmpty())
            State.WaypointLegend = true;
    ReadOwnBotKeys(mods, s);
}

void TModLogic::ReadOwnBotKeys(const TIniFile&, const QString&) {}

// ---------------------------------------------------------------- LoadConf and friends

void TModLogic::LoadConf()
{
    TModView* v = View();
    if (!v)
        return;
    if (TModTeams* teams = v->Teams())
        teams->ForgetTeamList();
    LoadDefaults();
    if (m_traits.WritesGameCfg)
        ReadGameCfg();
    v->ReadMapCycle(WaypointFolderPath());
    if (m_traits.HasBotsPage || m_traits.StoreWithoutBotsPage)
        ReadBotsIni();
    ReadChatMemo();
    // The teams read from game.cfg go into choosers that LoadDefaults has just filled.
    if (TModTeams* teams = v->Teams())
        teams->ApplyPendingTeamList();
    State.Modified = 0;
}

QString TModLogic::WaypointFolderPath() const
{
    return FileSys::JoinPath(ModDir(), State.WaypointFolder);
}

void TModLogic::ReadChatMemo()
{
    State.ChatUnreadable = false;
    TModView* v = View();
    if (!v || !v->HasChatMemo() || State.ChatFileName.isEmpty())
        return;
    QString error;
    if (!v->ReadChatMemoFile(error)) {
        State.ChatUnreadable = true;
        // The file layer's reason names the file already.
        Dialogs::ShowError((error.isEmpty() ? QStringLiteral("Can't read ") +
                                                  NativePath(FileSys::JoinPath(ModDir(), State.ChatFileName))
                                            : error) +
                               QStringLiteral(".\r\nThe chat file is left as it is."),
                           v->DialogParent());
    }
}

bool TModLogic::WriteChatMemo(QString& error)
{
    TModView* v = View();
    if (!v || !v->HasChatMemo() || State.ChatFileName.isEmpty() || State.ChatUnreadable)
        return true;
    const QString path = FileSys::JoinPath(ModDir(), State.ChatFileName);
    // Nothing was loaded and nothing typed: no empty chat file for the bot program to read.
    if (v->ChatMemoEmpty() && !FileSys::FileExists(path))
        return true;
    if (v->WriteChatMemoFile(error))
        return true;
    error = (error.isEmpty() ? QStringLiteral("Can't write ") + NativePath(path) : error) + QStringLiteral(".");
    return false;
}

void TModLogic::ListAvailableMaps()
{
    TModView* v = View();
    if (!v)
        return;
    const bool marks = m_traits.MapConfig && m_traits.MapConfigMarks && !State.Config.isEmpty();
    v->ListMaps(marks ? MapConfigFolder() : QString(), marks ? State.Config : QString(), WaypointFolderPath(),
                State.WaypointLegend && State.WaypointExt.isEmpty());
}

void TModLogic::FillModelChooser()
{
    TModView* v = View();
    if (!v)
        return;
    QStringList models;
    if (m_traits.Models == TModelSource::OwnFolder)
        models = OfferedModels(UInit::ModModelNames(State.ModModelsDir));
    else if (m_traits.Models == TModelSource::PlayerModels)
        models = OfferedModels(UInit::PlayerModelNames());
    else if (m_traits.Models == TModelSource::ClassList && !m_traits.ClassesPerSide)
        models = m_traits.ClassNames;
    else
        return;
    v->FillModels(models);
    // The team choosers list the same models.
    if (TModTeams* teams = v->Teams())
        teams->FillTeams(models);
}

void TModLogic::LoadDefaults()
{
    TModView* v = View();
    if (!v)
        return;
    const UInit::TLoadingGuard loading;
    if (m_traits.DefaultsEmptyMapCycle)
        v->ClearMapCycle();
    ListAvailableMaps();
    FillModelChooser();
    v->FillKeyChoosers();
    // Before the cvar rows: a mod that keeps its number of bots in game.cfg binds a row to this
    // field, and that row's default is the one shown.
    if (!m_traits.DefaultsKeepSpawnBot)
        v->SetSpawnBot(1);
    ModCvars::ApplyDefaults(*v, Cvars());
    // The memo is emptied first, so reloading without a chat file does not keep stale text.
    v->ClearChatMemo();
    // No bot is selected until the bot store is read.
    v->ClearBotSelection();
    LoadModDefaults();
    ClearBotFields();
}

void TModLogic::ClearBotFields()
{
    if (TModView* v = View())
        v->ClearBotEditor();
}

bool TModLogic::CheckConf()
{
    TModView* v = View();
    QWidget* parent = DialogParent();
    bool ok = true;
    if (!FileSys::DirectoryExists(ModDir())) {
        Dialogs::ShowError(QStringLiteral("Can't find ") + NativePath(ModDir()), parent);
        ok = false;
    }
    if (TModTeams* teams = v ? v->Teams() : nullptr; teams && !teams->HasTwoTeams()) {
        Dialogs::ShowError(teams->TwoTeamsCheckText(), parent);
        ok = false;
    }
    if (m_traits.HasMapsPage && v && v->MapCycleEmpty()) {
        Dialogs::ShowError(QStringLiteral("You must select a starting map."), parent);
        ok = false;
    }
    const bool outsideEditor = m_traits.OutsideBotEditor && !State.BotEditor.isEmpty();
    if (m_traits.HasBotsPage && !outsideEditor && v && v->BotListEmpty()) {
        Dialogs::ShowError(QStringLiteral("You must have at least one bot to play."), parent);
        ok = false;
    }
    if (m_traits.HasBotsPage) {
        if (const QString twice = SameNameBots(); !twice.isEmpty()) {
            Dialogs::ShowError(twice, parent);
            ok = false;
        }
    }
    if (m_traits.EveryBotJoins) {
        if (const QString refused = AddbotFile::TooManyBots(State.BotCount, MostBots()); !refused.isEmpty()) {
            Dialogs::ShowError(refused, parent);
            ok = false;
        }
    }
    // Last, and only when the settings themselves pass: a save that would stop at its third
    // file must not have written the first two.
    if (ok) {
        QList<FileSys::TWriteTarget> targets;
        for (const QString& target : SaveTargets())
            targets.append({target});
        if (const QString why = FileSys::FirstUnwritable(targets); !why.isEmpty()) {
            Dialogs::ShowError(NothingSaved(why), parent);
            return false;
        }
    }
    return ok;
}

QStringList TModLogic::SaveTargets() const
{
    const TModView* v = View();
    QStringList targets;
    if (m_traits.WritesGameCfg)
        targets << FileSys::JoinPath(ModDir(), GameCfgName());
    if (m_traits.HasMapsPage)
        targets << FileSys::JoinPath(ModDir(), QStringLiteral("mapcycle.txt"));
    if (m_traits.HasBotsPage || m_traits.StoreWithoutBotsPage)
        targets << BotsIniPath();
    if (v && v->HasChatMemo() && !State.ChatFileName.isEmpty() && !State.ChatUnreadable)
        targets << FileSys::JoinPath(ModDir(), State.ChatFileName);
    return targets;
}

void TModLogic::ReportSaveError(const QString& error) const
{
    Dialogs::ShowError(NothingSaved(error), DialogParent());
}

QString TModLogic::NothingSaved(const QString& why)
{
    // A save is one commit: refused or failed, it changed no file, and every message says so
    // in the same words.
    return UQOR::EndedWith(why, QStringLiteral("Nothing was saved."));
}

bool TModLogic::SaveConf()
{
    TModView* v = View();
    if (!v)
        return false;
    QString error;
    if (m_traits.WritesGameCfg && !WriteGameCfg(error)) {
        ReportSaveError(error);
        return false;
    }
    if (!v->WriteMapCycle(error)) {
        ReportSaveError(error.isEmpty() ? QStringLiteral("Can't write ") +
                                              NativePath(FileSys::JoinPath(ModDir(), QStringLiteral("mapcycle.txt")))
                                        : error);
        return false;
    }
    if ((m_traits.HasBotsPage || m_traits.StoreWithoutBotsPage) && !WriteBotsIni(error)) {
        ReportSaveError(error);
        return false;
    }
    if (!WriteChatMemo(error)) {
        ReportSaveError(error);
        return false;
    }
    State.Modified = 0;
    return true;
}

bool TModLogic::SaveAll()
{
    FileSys::TCommit commit;
    if (!SaveConf())
        return false;
    QString error;
    if (!commit.Commit(&error)) {
        State.Modified = 1;
        ReportSaveError(error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- game.cfg

void TModLogic::ReadGameCfg()
{
    const UInit::TLoadingGuard loading;
    const QString path = FileSys::JoinPath(ModDir(), GameCfgName());
    // The reader answers for a missing file too (nothing read): one look at the file, not two.
    QByteArray bytes;
    if (!FileSys::ReadBytes(path, bytes))
        return;
    TModView* v = View();
    if (!v)
        return;
    // The mod's rows are built once for the whole file, not once a line: a table is dozens of
    // rows of strings and rules, and game.cfg holds a line for each of them. The file is read as
    // the engine runs it, as every writer that keeps its other commands reads it too.
    const TCvarTable table = Cvars();
    for (const UQOR::TCfgSetting& setting : UQOR::CfgSettings(FileSys::Decode(bytes)))
        ModCvars::ApplyCvar(*v, table, setting.Name, setting.Value);
}

bool TModLogic::ApplyGameCfgCvar(const QString& name, const QString& value)
{
    TModView* v = View();
    if (!v || name.isEmpty())
        return false;
    return ModCvars::ApplyCvar(*v, Cvars(), name, value);
}

bool TModLogic::WriteGameCfg(QString& error)
{
    const TModView* v = View();
    if (!v)
        return false;
    return ModWriters::WriteFile(FileSys::JoinPath(ModDir(), GameCfgName()),
                                 ModCvars::GameCfgLines(*v, Cvars()), error);
}

void TModLogic::RestoreDefaults()
{
    if (!View())
        return;
    LoadDefaults();
    if (m_traits.HasBotsPage && m_traits.RestoreReadsOnlyBots)
        ReadBotStore(false);
    else if (m_traits.HasBotsPage)
        ReadBotsIni();
    // The chat file is the bot program's text, not a default: it is read again, so a save
    // after "Restore Default" does not empty it.
    ReadChatMemo();
}

// ---------------------------------------------------------------- registration

void TModLogic::RegisterHooks(std::function<QDialog*(QWidget* owner)> createWindow)
{
    TModRow* row = Row();
    if (!row)
        return;
    row->Hooks.CreateWindow = std::move(createWindow);
    row->Hooks.RestoreDefaults = [this] { RestoreDefaults(); };
    row->Hooks.LoadConf = [this] {
        if (View())
            LoadConf();
    };
    row->Hooks.MarkModified = [this] {
        if (TModView* v = View())
            v->Modif_Param();
        else
            State.Modified = 1;
    };
    row->Hooks.LaunchTargets = [this] { return LaunchTargets() + UQOR::ServerCfgTargets(ServerCfgFolder()); };
    row->Hooks.LaunchWriters = [this](QString& error) { return CheckLaunchInputs(error) && LaunchWriters(error); };
    row->Hooks.CheckLaunch = [this](QString& error) { return CheckLaunch(error); };
    row->Profile = m_traits.Profile;
    row->Profile.ValveMaps = m_traits.ValveMaps;
    row->Profile.MapsPageKeepsFirstMap = m_traits.HasMapsPage && m_traits.Profile.MapsPageKeepsFirstMap;
    row->Profile.OwnModelFolder = m_traits.Models == TModelSource::OwnFolder;
    if (m_traits.Models == TModelSource::ClassList)
        row->Profile.ModelStorage = TModelStorage::ClassNumber;
}
