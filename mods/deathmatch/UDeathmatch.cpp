// Half-Life Deathmatch's role routines: what the window loads, checks and saves for the selected
// bot program (the launch files are in UDeathmatch_Launch.cpp).
#include "mods/deathmatch/UDeathmatch.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/Jumbot.h"
#include "mods/common/ModCvars.h"
#include "mods/common/TeamPanel.h"
#include "mods/deathmatch/UFDeathmatch.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace UDeathmatch {

// Also serves as the traits' Key.
const QString ModKey = QStringLiteral("Deathmatch");

namespace {

const QString kDefault = QStringLiteral("Default");
const QString kGameCfg = QStringLiteral("game.cfg");
const QString kJumbotCfg = QStringLiteral("jumbot.cfg");
const QString kOrders = QStringLiteral("botorder.cfg");
const QString kMorons = QStringLiteral("morons.cfg");

// Typed, pasted or drawn at random, a name keeps to what the bot programs and the game read.
const QString kForbidden = QStringLiteral(" \"'*./<>?\\|;");

// Null when no form is open or the form is not a TFDeathmatch, so every routine that uses it
// checks first or runs only where a window must exist.
TFDeathmatch* Win()
{
    return qobject_cast<TFDeathmatch*>(Logic().Form());
}

using ModControls::NativePath;
using ModControls::SetSlider;

TModTraits DeathmatchTraits()
{
    TModTraits s;
    s.Key = ModKey;
    s.Prefix = QStringLiteral("DM");
    s.RandomSkill = {0, TSkillDraw::MaxSkill};   // a random bot may get skill 0
    s.Title = QStringLiteral("HL Deathmatch");
    s.ShortName = QStringLiteral("HL-DM");
    s.PageControl = QStringLiteral("PC_Deathmatch");
    s.DefaultModel = QStringLiteral("gordon");
    s.DefaultSkill = QStringLiteral("1");
    s.ModeleDefault = QStringLiteral("gordon");
    s.ForbiddenNameChars = kForbidden;
    s.MapComFile = QStringLiteral("mapcom.ini");
    // LaunchMaxPlayers below reads this same store through UInit::AppFile.
    s.BotsFile = QStringLiteral("Bots\\HL_Bots.ini");
    s.Models = TModelSource::PlayerModels;
    // Game settings are not written to a game.cfg file; the store keeps them under a section named
    // "game.cfg" (kGameCfg), as StoreRows and ReadDefaultSection use it.
    s.WritesGameCfg = false;
    s.OutsideBotEditor = true;
    s.MapConfig = true;
    s.MapConfigMarks = true;
    s.MapConfigOpens = true;
    // "optwaypt" marks the maps its bot has waypoints for; "waypt" is the waypoint file a bot
    // cannot play a map without: only such maps are offered. The map cycle keeps what it holds.
    s.WaypointKey = QStringLiteral("optwaypt");
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.LegendKeys = {QStringLiteral("waypt")};
    // Restore Default starts afresh: no map cycle, and the game settings the store keeps beside
    // the bots at their defaults (LoadConf alone reads them back).
    s.DefaultsEmptyMapCycle = true;
    s.RestoreReadsOnlyBots = true;
    s.ValveMaps = true;
    s.Profile.DeathmatchStockMaps = true;
    s.Profile.PreviewFollows = true;
    // Jumbot's settings file takes the start map too, whether or not the game starts on it.
    s.Profile.LaunchWritesStartMap = [] { return UInit::SelectedBot == QLatin1String("Jumbot"); };
    s.Profile.BotLibraryFolder = QStringLiteral("valve");
    // Reads the selected bot's "game" key from Mods\HL-DM.ini at launch time, so changing the bot
    // program changes the folder without rebuilding the traits.
    s.Profile.LaunchGameDir = [] {
        const TIniFile ini(UInit::AppFile(QStringLiteral("Mods\\HL-DM.ini")));
        // An empty "game" stops the launch in the writers, before the command line is made.
        return ini.ReadString(UInit::SelectedBot, QStringLiteral("game"), QString()).trimmed();
    };
    // The host and every bot of the store take a player slot.
    s.Profile.LaunchMaxPlayers = [](QString& maxPlayers, QString& error) {
        const QString path = UInit::AppFile(QStringLiteral("Bots\\HL_Bots.ini"));
        const TIniFile ini(path);
        // A missing key counts as 31 bots, and surrounding blanks are trimmed before parsing; any
        // other text such as "four" fails with the message below.
        const QString stored = ini.ReadString(kDefault, QStringLiteral("spawnbot"), QStringLiteral("31"));
        bool ok = false;
        const int spawnbot = stored.trimmed().toInt(&ok, 10);
        if (!ok) {
            error = QStringLiteral("The number of bots \"") + stored + QStringLiteral("\" (spawnbot) in ") +
                    QDir::toNativeSeparators(path) + QStringLiteral(" is not a whole number.");
            return false;
        }
        // The count is clamped to 0..MostBots, one slot is added for the host, and the total is
        // capped at MaxBotEntries; for example, spawnbot "4" gives 5 players.
        maxPlayers = QString::number(qMin(qBound(0, spawnbot, TModLogic::MostBots()) + 1,
                                          ModWriters::MaxBotEntries));
        return true;
    };
    // Renames the template's default-skill label to Lab_bot_skill and sets the captions of the
    // skill scale's two ends.
    s.TemplateControls = {
        {.Name = "LabelDefSkill", .As = "Lab_bot_skill", .Caption = "Bot Default Skill"},
        {.Name = "Label13", .Caption = "Easy"},
        {.Name = "Label15", .Caption = "Hard"},
    };
    return s;
}

// Builds a Behaviours-page slider row whose control is "DM_" plus the stem; for example, "jump"
// becomes DM_jump. ReadDefault is "1" for every row, while NewValue is the per-row value a new bot
// gets.
TBotSliderRow Trait(int slot, const char* key, const char* stem, const char* caption, const char* value)
{
    TBotSliderRow r;
    r.Slot = slot;
    r.Key = QString::fromLatin1(key);
    r.Control = QStringLiteral("DM_") + QString::fromLatin1(stem);
    r.Caption = QString::fromLatin1(caption);
    r.Page = TBotPage::Behaviours;
    r.ReadDefault = QStringLiteral("1");
    r.NewValue = QString::fromLatin1(value);
    return r;
}

// The same row as Trait, moved to the Weapons page.
TBotSliderRow Weapon(int slot, const char* key, const char* stem, const char* caption, const char* value)
{
    TBotSliderRow r = Trait(slot, key, stem, caption, value);
    r.Page = TBotPage::Weapons;
    return r;
}

} // namespace

// Built once on first call. Slots 5 to 23 follow one another, after the two bot parameters in
// slots 3 and 4.
const TBotSliderTable& SliderRows()
{
    static const TBotSliderTable rows = [] {
        // Parabot has no jump propensity nor reflexes.
        const auto notParabot = [] { return UInit::SelectedBot != QStringLiteral("Parabot"); };
        TBotSliderTable t{
            Trait(5, "JUMP", "jump", "Jump", "50"),
            Trait(6, "ACCURACY", "accuracy", "Accuracy", "88"),
            Trait(7, "AGGRESSION", "aggression", "Aggression", "45"),
            Trait(8, "PERCEPTION", "perception", "Perception", "55"),
            Trait(9, "REFLEXES", "reflexes", "Reflexes", "50"),
            Weapon(10, "CROWBAR", "crowbar", "Crowbar", "20"),
            Weapon(11, "GLOCK", "glock", "Glock", "5"),
            Weapon(12, "PYTHON", "python", "Python", "10"),
            Weapon(13, "MP5", "mp5", "MP5", "90"),
            Weapon(14, "SHOTGUN", "shotgun", "Shotgun", "80"),
            Weapon(15, "CROSSBOW", "crossbow", "Crossbow", "80"),
            Weapon(16, "RPG", "rpg", "RPG", "70"),
            Weapon(17, "GAUSS", "gauss", "Gauss", "65"),
            Weapon(18, "EGON", "egon", "Egon", "95"),
            Weapon(19, "HORNET", "hornet", "Hornet", "50"),
            Weapon(20, "GRENADE", "grenade", "Grenade", "20"),
            Weapon(21, "SNARK", "snark", "Snark", "10"),
            Weapon(22, "SATCHEL", "satchel", "Satchel", "7"),
            Weapon(23, "TRIPMINE", "tripmine", "Trip mine", "5"),
        };
        // t[0] is JUMP and t[4] is REFLEXES. The lambda checks UInit::SelectedBot on each use, so
        // the rows follow a later change of bot even though the table is built only once.
        t[0].When = notParabot;
        t[4].When = notParabot;
        return t;
    }();
    return rows;
}

TDeathmatch::TDeathmatch() : TModLogic(DeathmatchTraits()) {}

bool TDeathmatch::IsBot(const char* name) const
{
    return UInit::SelectedBot == QLatin1String(name);
}

// Both keys come from the selected bot's section, and each non-empty value is joined onto the
// Half-Life folder. "game" is checked before "path", so when both are empty the error names
// "game".
bool TDeathmatch::BotFolders(const TIniFile& mods, QString& botDir, QString& gameDir, QString& error)
{
    const QString bot = UInit::SelectedBot;
    const QString path = mods.ReadString(bot, QStringLiteral("path"), QString()).trimmed();
    const QString game = mods.ReadString(bot, QStringLiteral("game"), QString()).trimmed();
    // An empty key leaves the folder empty rather than pointing at HLPath itself.
    botDir = path.isEmpty() ? QString() : FileSys::JoinPath(UInit::HLPath, path);
    gameDir = game.isEmpty() ? QString() : FileSys::JoinPath(UInit::HLPath, game);
    // Without them the files would land in the Half-Life folder itself and the game would start
    // with "-game" and no folder.
    for (const auto& [key, value] : {std::pair{QStringLiteral("game"), game}, std::pair{QStringLiteral("path"), path}})
        if (value.isEmpty()) {
            error = QStringLiteral("The bot \"") + bot + QStringLiteral("\" has no \"") + key +
                    QStringLiteral("\" folder in ") +
                    QDir::toNativeSeparators(UInit::AppFile(QStringLiteral("Mods\\HL-DM.ini"))) +
                    QStringLiteral(".");
            return false;
        }
    return true;
}

// A missing key gives 0, and any stored value is clamped to 0..MostBots.
int TDeathmatch::SpawnBots(const TIniFile& store)
{
    return qBound(0, store.ReadInteger(kDefault, QStringLiteral("spawnbot"), 0), TModLogic::MostBots());
}

// Reads the selected bot's own keys. The mod row's folder follows the same rule as BotFolders: an
// empty "path" leaves it empty.
void TDeathmatch::ReadOwnBotKeys(const TIniFile& mods, const QString& s)
{
    Path = mods.ReadString(s, QStringLiteral("path"), QString()).trimmed();
    Game = mods.ReadString(s, QStringLiteral("game"), QString()).trimmed();
    State.WaypointFolder = mods.ReadString(s, QStringLiteral("waypath"), QString());
    ConfigFolder = FileSys::JoinPath(UInit::HLPath, mods.ReadString(s, QStringLiteral("cfgpath"), QString()));
    State.ModMapsDir = UInit::ValveMapsDir;
    if (TModRow* row = Row())
        row->Dir = Path.isEmpty() ? QString() : FileSys::JoinPath(UInit::HLPath, Path);
}

// The waypoint folder is stored relative to the Half-Life folder.
QString TDeathmatch::WaypointFolderPath() const
{
    return FileSys::JoinPath(UInit::HLPath, State.WaypointFolder);
}

QString TDeathmatch::MapConfigFolder() const
{
    return ConfigFolder;
}

// The order matters. Defaults are set first, and the store then overrides them and leaves the team
// list pending. The map cycle, chat and Jumbot files come next, and the pending team list is
// applied once every read is done. Modified is reset last, so a load always ends unmodified.
void TDeathmatch::LoadConf()
{
    TFDeathmatch* w = Win();
    if (!w)
        return;
    // Cleared so that a team list from an earlier load is not applied again when this store gives
    // none.
    w->TeamPanel->PendingTeamList.clear();
    LoadDefaults();
    ReadBotsIni();
    // The map cycle is the program's own (AppPath\mapcycle.txt), copied into the game at launch.
    UQOR::ReadMapCycle(QStringLiteral("O"), UInit::AppPath, UInit::ValveMapsDir, w->MapCycle);
    ReadChatMemo();
    if (IsBot("Jumbot"))
        ReadJumbotCfg();
    w->TeamPanel->ApplyTeamList(w->TeamPanel->PendingTeamList);
    State.Modified = 0;
}

// The game-type radio and the team choosers are set with their signals blocked, and ApplyGameType
// then applies the result once. Index -1 leaves each team chooser empty.
void TDeathmatch::LoadModDefaults()
{
    TFDeathmatch* w = Win();
    if (!w)
        return;
    TTeamPanel* teams = w->TeamPanel;
    {
        const QSignalBlocker block(teams->DeathMatch);
        teams->DeathMatch->setChecked(true);
    }
    teams->NumTeam->SetValue(2);
    for (QComboBox* team : std::as_const(teams->Teams)) {
        const QSignalBlocker block(team);
        team->setCurrentIndex(-1);
    }
    teams->ApplyGameType();
    ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("DM_friendlyfire")), false);
    ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("DM_weaponstay")), false);
    ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("DM_forcerespawn")), false);
    ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("DM_footsteps")), true);
    ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("DM_flashlight")), true);
    ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("DM_autocrosshair")), true);
    // Normal fall damage; the realistic choice, DM_fallreal, is left as it is.
    ModCvars::SetControlValue(w->DM_fallnorm, QStringLiteral("1"));
    ModCvars::SetControlValue(w->ControlWidget(QStringLiteral("DM_timelimit")), QStringLiteral("0"));
    ModCvars::SetControlValue(w->ControlWidget(QStringLiteral("DM_fraglimit")), QStringLiteral("0"));
    SetSlider(w->defskill, 1);
    ModControls::SetCheck(w->DM_bot_random, false);
    w->spawnbot->SetValue(4);
    w->DM_spawndelay->SetValue(4);
    SetSlider(w->chatfreq_kill, 0);
    SetSlider(w->Chatfreq_died, 0);
    ModControls::SetCheck(w->DM_botchat, false);
    // The Jumbot defaults are applied whatever bot is selected, so its controls hold sane values
    // if the user switches to Jumbot.
    Jumbot::ApplyDefaults(*w, QStringLiteral("DM"));
    for (QPlainTextEdit* memo : {w->DM_orders, w->DM_Moron})
        ModControls::ClearMemo(memo);
}

// Whether the store exists is checked before the base read, so the defaults below apply only when
// there was no file to read.
void TDeathmatch::ReadBotsIni()
{
    const bool stored = FileSys::FileExists(BotsIniPath());
    TModLogic::ReadBotsIni();
    // Without a store every game setting stays as the window's defaults put it (footsteps,
    // flashlight and crosshair on), not as the missing keys would read.
    if (!stored && Form()) {
        const UInit::TLoadingGuard loading;
        LoadModDefaults();
    }
}

// Besides the base fields, blanks both bot parameters, puts the bot skill back to 1 and clears the
// trait and weapon tabs when they exist.
void TDeathmatch::ClearBotFields()
{
    TModLogic::ClearBotFields();
    TFDeathmatch* w = Win();
    if (!w)
        return;
    w->DM_Botparam2->SetText(QString());
    w->DM_BotParam1->SetText(QString());
    SetSlider(w->Botskill, 1);
    if (w->BotTabs)
        w->BotTabs->Clear();
}

// Game rows live in the "game.cfg" section and bot-program rows in "Default". Number rows give the
// key, control, default and range; for example, mp_timelimit defaults to "0" within 0..90.
TStoreTable TDeathmatch::StoreRows() const
{
    using namespace ModStore;
    const QString g = kGameCfg;
    TStoreRow fall = Flag(g, QStringLiteral("mp_falldamage"), QStringLiteral("DM_fallreal"));
    // Only exactly "1" is the realistic fall damage.
    fall.ReadAs = [](const QString& v) { return v == QStringLiteral("1") ? v : QStringLiteral("0"); };
    TStoreRow reaction = Number(kDefault, QStringLiteral("reaction_time"), QStringLiteral("DM_Reaction_Time"),
                                QStringLiteral("0"), 0, 3);
    // The list of teams is the team panel's, read back with the rest of the panel.
    TStoreRow teams = Kept(g, QStringLiteral("mp_teamlist"), [] { return Win()->TeamPanel->TeamList(); });
    teams.When = [] { return Win() != nullptr; };
    return TStoreTable{
        teams,
        Number(g, QStringLiteral("mp_fraglimit"), QStringLiteral("DM_fraglimit"), QStringLiteral("0"), 0, 999),
        Number(g, QStringLiteral("mp_timelimit"), QStringLiteral("DM_timelimit"), QStringLiteral("0"), 0, 90),
        Flag(g, QStringLiteral("mp_teamplay"), QStringLiteral("DM_teamplay")),
        Flag(g, QStringLiteral("mp_friendlyfire"), QStringLiteral("DM_friendlyfire")),
        Flag(g, QStringLiteral("mp_weaponstay"), QStringLiteral("DM_weaponstay")),
        Flag(g, QStringLiteral("mp_forcerespawn"), QStringLiteral("DM_forcerespawn")),
        Flag(g, QStringLiteral("mp_footsteps"), QStringLiteral("DM_footsteps")),
        Flag(g, QStringLiteral("mp_flashlight"), QStringLiteral("DM_flashlight")),
        Flag(g, QStringLiteral("mp_autocrosshair"), QStringLiteral("DM_autocrosshair")),
        fall,
        Number(kDefault, QStringLiteral("spawndelay"), QStringLiteral("DM_spawndelay"), QStringLiteral("2"), 1, 30),
        Flag(kDefault, QStringLiteral("bot_random"), QStringLiteral("DM_bot_random")),
        Number(kDefault, SkillKey(), QStringLiteral("DM_defskill"), QStringLiteral("1"), 1, MaxSkill()),
        Number(kDefault, QStringLiteral("spawnbot"), QStringLiteral("DM_spawnbot"), QStringLiteral("2"), 1, 31),
        reaction,
        Flag(kDefault, QStringLiteral("random_color"), QStringLiteral("DM_random_color")),
        Flag(kDefault, QStringLiteral("RestrictedWeaponMode"), QStringLiteral("DM_RestrictedWeaponMode")),
        Flag(kDefault, QStringLiteral("AlwaysRespond"), QStringLiteral("DM_AlwaysRespond")),
        Flag(kDefault, QStringLiteral("BotChat"), QStringLiteral("DM_botchat")),
    } + TemplateChatRows() + TemplateRows({QStringLiteral("numbot")});
}

// param1 and param2 sit in slots 3 and 4, each 0..255 with default "0". The trait rows follow in
// table order and the weapon rows by key, for example CROSSBOW before CROWBAR.
TStoreTable TDeathmatch::BotStoreRows() const
{
    TStoreTable rows{ModStore::Slot(QStringLiteral("param1"), 3, QStringLiteral("0"), 0, 255),
                     ModStore::Slot(QStringLiteral("param2"), 4, QStringLiteral("0"), 0, 255)};
    // The store lists the traits in the page's order, and the weapon preferences by name.
    TBotSliderTable traits, weapons;
    for (const TBotSliderRow& row : SliderRows())
        (row.Page == TBotPage::Weapons ? weapons : traits) << row;
    std::stable_sort(weapons.begin(), weapons.end(),
                     [](const TBotSliderRow& a, const TBotSliderRow& b) { return a.Key < b.Key; });
    rows << TemplateBotRows({SkillKey()}) << BotProperties::StoreRows(traits) << BotProperties::StoreRows(weapons);
    return rows;
}

// The team list is only stored as pending here; LoadConf applies it after every other read. A
// store without teamplay sets the deathmatch radio silently.
void TDeathmatch::ReadDefaultSection(const TIniFile& store)
{
    TModLogic::ReadDefaultSection(store);
    TFDeathmatch* w = Win();
    if (!w)
        return;
    w->TeamPanel->PendingTeamList = store.ReadString(kGameCfg, QStringLiteral("mp_teamlist"), QString());
    if (!w->TeamPanel->IsTeamplay()) {
        const QSignalBlocker block(w->TeamPanel->DeathMatch);
        w->TeamPanel->DeathMatch->setChecked(true);
    }
    w->TeamPanel->ApplyGameType();
    // Keeps one of the two fall-damage radios selected when the realistic one reads as off.
    if (!w->DM_fallreal->isChecked())
        ModCvars::SetControlValue(w->DM_fallnorm, QStringLiteral("1"));
}

// Slot 3 fills DM_BotParam1 and slot 4 fills DM_Botparam2. The trait and weapon tabs show the rest
// of the record when present.
void TDeathmatch::ShowBotRecord(const TBot& bot)
{
    TModLogic::ShowBotRecord(bot);
    TFDeathmatch* w = Win();
    if (!w)
        return;
    if (w->GB_BotProp)
        w->GB_BotProp->show();
    w->DM_Botparam2->SetText(bot[4]);
    w->DM_BotParam1->SetText(bot[3]);
    if (w->BotTabs)
        w->BotTabs->ShowRecord(bot);
}

// A random bot has forbidden characters stripped from its name and is cut to 31 characters; for
// example, "Dr. Who?" becomes "DrWho". If nothing is left, the name is "NewBot". Both parameters
// are drawn from 0..255, and a non-random bot gets "10" for each. The tabs fill the sliders when
// shown; otherwise each row's NewValue is used.
TBot TDeathmatch::NewBot(bool random)
{
    TBot bot = TModLogic::NewBot(random);
    TFDeathmatch* w = Win();
    if (random) {
        // A name drawn from bot_names.txt keeps to the same rule as a typed one.
        QString name = bot[0];
        for (const QChar c : kForbidden)
            name.remove(c);
        bot[0] = name.left(31).isEmpty() ? QStringLiteral("NewBot") : name.left(31);
        bot[3] = QString::number(UQOR::RandomInRange(0, 255));
        bot[4] = QString::number(UQOR::RandomInRange(0, 255));
    } else {
        bot[3] = QStringLiteral("10");
        bot[4] = QStringLiteral("10");
    }
    if (w && w->BotTabs)
        w->BotTabs->FillNew(bot, random);
    else
        for (const TBotSliderRow& r : SliderRows())
            bot[r.Slot] = r.NewValue;
    State.Modified = 1;
    return bot;
}

// A bot program with no folders is refused with a message before the base checks run.
bool TDeathmatch::CheckConf()
{
    const TIniFile mods(ModsIniPath());
    QString botDir, gameDir, error;
    if (!BotFolders(mods, botDir, gameDir, error)) {
        Dialogs::ShowError(error, Form());
        return false;
    }
    return TModLogic::CheckConf();
}

QStringList TDeathmatch::SaveTargets() const
{
    return {BotsIniPath(), UInit::AppFile(QStringLiteral("mapcycle.txt"))};
}

// Steps run in order: folder check, bot store, map cycle, chat memo, then the Jumbot files. The
// first failure reports its error, skips the rest and leaves Modified as it was.
bool TDeathmatch::SaveConf()
{
    TFDeathmatch* w = Win();
    if (!w)
        return false;
    QString error;
    {
        // The mods file object lives only for the folder check.
        const TIniFile mods(ModsIniPath());
        QString botDir, gameDir;
        if (!BotFolders(mods, botDir, gameDir, error)) {
            ReportSaveError(error);
            return false;
        }
    }
    if (!WriteBotsIni(error)) {
        ReportSaveError(error);
        return false;
    }
    if (!UQOR::WriteMapCycle(QStringLiteral("O"), UInit::AppPath, w->MapCycle, &error)) {
        // When the map-cycle writer gives no reason, a generic message naming mapcycle.txt is
        // shown.
        ReportSaveError(error.isEmpty() ? QStringLiteral("Can't write ") +
                                              NativePath(UInit::AppFile(QStringLiteral("mapcycle.txt")))
                                        : error);
        return false;
    }
    // Evaluation short-circuits, so the Jumbot files are written only for Jumbot and only after
    // the chat memo succeeded.
    if (!WriteChatMemo(error) || (IsBot("Jumbot") && !WriteJumbotCfg(error))) {
        ReportSaveError(error);
        return false;
    }
    State.Modified = 0;
    return true;
}

// Reads jumbot.cfg from ModDir, then the order and moron memos, whose change signals are blocked
// while they load. A missing jumbot.cfg only shows a message, and the memos are still read.
void TDeathmatch::ReadJumbotCfg()
{
    TFDeathmatch* w = Win();
    if (!w)
        return;
    const UInit::TLoadingGuard loading;
    // Read where the window writes it: the bot's own folder.
    const QString dir = ModDir();
    if (!Jumbot::ReadFile(*w, QStringLiteral("DM"), FileSys::JoinPath(dir, kJumbotCfg)))
        Dialogs::ShowError(QStringLiteral("Can't find jumbot.cfg in ") + NativePath(dir) +
                               QStringLiteral(" . All params are set to default."),
                           w);
    for (const auto& [memo, file] : {std::pair{w->DM_orders, kOrders}, std::pair{w->DM_Moron, kMorons}}) {
        const QSignalBlocker block(memo);
        UQOR::AccessMemoFile(QStringLiteral("Read"), memo, dir + QLatin1Char('\\'), file);
    }
}

// With no window there is nothing to write, so the result is success rather than failure. The
// first map-cycle entry, or an empty string when the cycle is empty, goes into jumbot.cfg.
bool TDeathmatch::WriteJumbotCfg(QString& error)
{
    TFDeathmatch* w = Win();
    if (!w)
        return true;
    const QString dir = ModDir();
    const QString first = w->MapCycle->count() > 0 ? w->MapCycle->item(0)->text() : QString();
    if (!Jumbot::SaveFile(FileSys::JoinPath(dir, kJumbotCfg), Jumbot::FileLines(*w, QStringLiteral("DM"), first),
                          error))
        return false;
    for (const auto& [memo, file] : {std::pair{w->DM_orders, kOrders}, std::pair{w->DM_Moron, kMorons}}) {
        // An empty memo of a file that is not there yet creates nothing.
        if (memo->document()->isEmpty() && !FileSys::FileExists(FileSys::JoinPath(dir, file)))
            continue;
        QString why;
        if (!UQOR::AccessMemoFile(QStringLiteral("Write"), memo, dir + QLatin1Char('\\'), file, &why)) {
            // The message gives the full file path and, when the writer supplied a reason, adds it
            // after a colon.
            error = QStringLiteral("Can't write ") + NativePath(FileSys::JoinPath(dir, file)) +
                    (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why);
            return false;
        }
    }
    return true;
}

// Built on the first call; every caller shares this one instance.
TDeathmatch& Logic()
{
    static TDeathmatch logic;
    return logic;
}

} // namespace UDeathmatch

// Binds the one logic object to the TFDeathmatch window type.
void RegisterMod_deathmatch() { RegisterModWindow<TFDeathmatch>(UDeathmatch::Logic()); }
