// Front Line Force's role routines and launch files.
#include "mods/frontline/UFrontline.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/HpbBot.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModWriters.h"
#include "mods/common/OddBot.h"
#include "mods/frontline/UFFrontline.h"
#include "platform/IniFile.h"

#include <QCheckBox>

namespace UFrontline {

// Compared with case-sensitive QString equality against the bot section name, so it must match
// that section exactly.
const QString HpbBot = QStringLiteral("HPB Bot");
// A reference to the shared OddBot::Name, so this mod's comparisons always use the same text as
// the OddBot helpers.
const QString& OddBot = ::OddBot::Name;

namespace {

// The store's [Default] section, which holds the mod-wide rows.
const QString kDefault = QStringLiteral("Default");

TModTraits FrontlineTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Frontline");
    s.Prefix = QStringLiteral("FL");
    s.RandomSkill = {0, TSkillDraw::MaxSkill};   // a random bot may get skill 0
    s.Title = QStringLiteral("Front Line Force");
    s.ShortName = QStringLiteral("FLF");
    s.PageControl = QStringLiteral("PC_Frontline");
    // The model slot holds a class number. "1" is the first entry of ClassNames, Recon.
    s.DefaultModel = QStringLiteral("1");
    s.DefaultSkill = QStringLiteral("0");
    s.ModeleDefault = QStringLiteral("1");
    s.DefaultDll = QStringLiteral("mp.dll");
    // Written into the bot file header by BotFileHeader.
    s.PauseLine = QStringLiteral("pause 2");
    // The chat sliders belong to HPB Bot here, and no Akimbot serves this mod.
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    // The model chooser lists ClassNames, and a bot keeps its position as a number from 1: 1
    // Recon, 2 Assault, 3 Support.
    s.Models = TModelSource::ClassList;
    s.ClassNames = {QStringLiteral("Recon"), QStringLiteral("Assault"), QStringLiteral("Support")};
    s.Profile.PictureFolder = QStringLiteral("flf\\");
    s.Profile.SidePictures = true;
    s.Choices = {BotReaders::AutoSide("0")};
    // "optwaypt" marks a map; with "waypt" set, a map without that waypoint file is not offered.
    s.WaypointKey = QStringLiteral("optwaypt");
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.OutsideBotEditor = true;
    s.MapConfig = true;
    s.MapConfigMarks = true;
    s.MapConfigOpens = true;
    // Renames template controls to the mod's names, and gives LabelModel the caption "Class"
    // because the chooser holds classes here.
    s.TemplateControls = {
        {.Name = "SpeedButton1", .As = "FL_AddMap"},
        {.Name = "SpeedButton2", .As = "FL_AddAllMaps"},
        {.Name = "SpeedButton3", .As = "FL_DelMap"},
        {.Name = "SpeedButton4", .As = "FL_DelAllMaps"},
        {.Name = "SpeedButton13", .As = "FL_NextModel"},
        {.Name = "SpeedButton14", .As = "FL_PrevModel"},
        {.Name = "LabelModel", .Caption = "Class"},
        {.Name = "ChatNote", .As = "Label75"},
    };
    return s;
}

// Null when no window is open or the open form is not a TFFrontline; every caller checks before
// using it.
TFFrontline* Win()
{
    return qobject_cast<TFFrontline*>(Logic().Form());
}

} // namespace

// HPB Bot gets eight settings in the order listed and OddBot gets its own lines. Any other name,
// including an empty one, gets no lines.
QStringList BotProgramLines(const QString& bot, const TIniFile& store)
{
    using ::HpbBot::TSetting;
    if (bot == HpbBot)
        return ::HpbBot::SettingsLines(store, {TSetting::DontShoot, TSetting::Strafe, TSetting::Grenade, TSetting::Logo,
                                             TSetting::Reaction, TSetting::Chat, TSetting::Taunt, TSetting::Whine});
    if (bot == OddBot)
        return ::OddBot::SettingsLines(store);
    return {};
}

TFrontline::TFrontline() : TModLogic(FrontlineTraits()) {}

// The third argument is the value used by default. mp_teamchange is always written as 1, whatever
// the window shows.
TCvarTable TFrontline::Cvars() const
{
    using namespace ModCvars;
    return {
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("FL_timelimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_roundlimit"), QStringLiteral("FL_roundlimit"), QStringLiteral("0")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("FL_friendlyfire"), QStringLiteral("1")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("FL_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_flashlight"), QStringLiteral("FL_flashlight"), QStringLiteral("0")),
        Check(QStringLiteral("mp_autoteambalance"), QStringLiteral("FL_autoteambalance"), QStringLiteral("1")),
        Check(QStringLiteral("mp_forcebalance"), QStringLiteral("FL_forcebalance"), QStringLiteral("1")),
        Fixed(QStringLiteral("mp_teamchange"), QStringLiteral("1")),
    };
}

QStringList TFrontline::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    // Read from the selected bot program's section in the mods file, so liblist.gam's "size"
    // follows the chosen bot; "Largish" is used when the key is missing.
    const QString size = TIniFile(ModsIniPath()).ReadString(UInit::SelectedBot, QStringLiteral("size"),
                                                            QStringLiteral("Largish"));
    return {
        QStringLiteral("// Front Line Force"),
        LiblistLine(QStringLiteral("version"), QStringLiteral("v1.3")),
        LiblistLine(QStringLiteral("game"), QStringLiteral("Front Line Force")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.frontlineforce.com")),
        LiblistLine(QStringLiteral("url_dl"), QString()),
        LiblistLine(QStringLiteral("size"), size),
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("hlversion"), QStringLiteral("1104")),
        LiblistLine(QStringLiteral("type"), QStringLiteral("multiplayer_only")),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("mpentity"), QStringLiteral("info_frontline")),
        ModWriters::GameDllLine(dll),
        LiblistLine(QStringLiteral("gamedll_linux"), QStringLiteral("dlls/front_i386.so")),
    };
}

ModWriters::TPlaceholderTable TFrontline::Placeholders(const QString& skillKey) const
{
    // The side first, then the template's three, each filled from the bot as the window shows it.
    ModWriters::TPlaceholderTable table{
        {QStringLiteral("<team>"), QStringLiteral("team"), QString(),
         [](const QString& team, int) { return ModWriters::NumberOr(team, QString()); }}};
    table += ModWriters::TemplatePlaceholders(skillKey);
    // Replaces the converter of every template entry named "<model>" so the class number is
    // written the same way as the side. If no such entry exists, the table is left unchanged.
    for (ModWriters::TPlaceholder& p : table)
        if (p.Name == QLatin1String("<model>"))
            p.Convert = [](const QString& model, int) { return ModWriters::NumberOr(model, QString()); };
    return table;
}

QStringList TFrontline::BotFileHeader(const TBotFileContext& c) const
{
    // The template header with this mod's pause line, then the selected bot program's settings
    // read from the store.
    return ModWriters::BotFileHeader(c.Template, Traits().PauseLine, c.DefaultSkill) +
           BotProgramLines(c.Section, c.Store);
}

TStoreTable TFrontline::StoreRows() const
{
    using namespace ModStore;
    // The game's auto team balance goes to OddBot too; the box itself is read from game.cfg.
    const TStoreRow teamEven = Kept(kDefault, QStringLiteral("team_even"), [] {
        const TFFrontline* w = Win();
        return !w || !w->FL_autoteambalance || w->FL_autoteambalance->isChecked() ? QStringLiteral("1")
                                                                                  : QStringLiteral("0");
    });
    // Row order: the two flags, HPB Bot's options under the "FL" prefix, team_even, the template
    // rows with spawnbot, then the chat rows.
    return TStoreTable{
        Flag(kDefault, QStringLiteral("botdontshoot"), QStringLiteral("FL_Botshoot")),
        Flag(kDefault, QStringLiteral("dodge_bullets"), QStringLiteral("FL_dodge_bullets")),
    } + ::HpbBot::OptionRows(QStringLiteral("FL")) + TStoreTable{teamEven} +
           TemplateRows({QStringLiteral("spawnbot")}) + TemplateChatRows();
}

TStoreTable TFrontline::BotStoreRows() const
{
    using namespace ModStore;
    // A class 0 stays "no class"; another number outside the list reads as the first class.
    return TStoreTable{ListSlot(QStringLiteral("team"), 3, QStringLiteral("0"), 0, 2),
                       ListSlot(QStringLiteral("modele"), 1, QStringLiteral("1"), 0, 3)} +
           TemplateBotRows({SkillKey()}) + TStoreTable{SlotText(QStringLiteral("type"), 4)};
}

void TFrontline::LoadModDefaults()
{
    // Without an open window there is nothing to reset. With one, only the two hidden-or-misc
    // flags are cleared.
    TFFrontline* w = Win();
    if (!w)
        return;
    ModControls::SetCheck(w->FL_Botshoot, false);
    ModControls::SetCheck(w->FL_dodge_bullets, false);
}

TBot TFrontline::NewBot(bool random)
{
    TBot bot;
    TModWindow* w = Form();
    // A non-random bot, or any bot while no window is open, gets fixed values: name "NewBot",
    // class 1, skill 0, side Auto.
    if (!random || !w) {
        bot[0] = QStringLiteral("NewBot");
        bot[1] = QStringLiteral("1");
        bot[2] = QStringLiteral("0");
        bot[3] = QStringLiteral("0");
        return bot;
    }
    bot[0] = w->PickRandomBotName();
    // The class is drawn from 1 up to the number of class names, so a random bot never gets class
    // 0, "no class".
    bot[1] = QString::number(UQOR::RandomInRange(1, int(Traits().ClassNames.size())));
    // Uses the traits' random range, which starts at 0.
    bot[2] = QString::number(RandomSkill());
    // The side may come out as 0, Auto.
    bot[3] = QString::number(UQOR::RandomInRange(0, 2));
    return bot;
}

TFrontline& Logic()
{
    // Built on the first call and shared afterwards by the window and every caller.
    static TFrontline logic;
    return logic;
}

} // namespace UFrontline

// Ties the window type to the single logic object so the mod can be opened by its traits.
void RegisterMod_frontline() { RegisterModWindow<TFFrontline>(UFrontline::Logic()); }
