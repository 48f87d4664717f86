// Day of Defeat's role routines and launch files.
#include "mods/dod/UDod.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModWriters.h"
#include "mods/dod/UFDod.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QSlider>

namespace UDod {

// Compared with the selected bot section both in BotFileHeader and in TFDod::AfterBotSection.
const QString Sturmbot = QStringLiteral("Sturmbot");

namespace {

// The bot store section holding the mod-wide keys read by StoreRows and BotFileHeader.
const QString kDefault = QStringLiteral("Default");

TModTraits DodTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Dod");
    s.Prefix = QStringLiteral("DD");
    s.RandomSkill = {0, TSkillDraw::MaxSkill};   // a random bot may get skill 0
    s.Title = QStringLiteral("Day of Defeat");
    s.ShortName = QStringLiteral("D.o.D.");
    s.PageControl = QStringLiteral("PC_Dod");
    // Class numbers count from 1, so "5" is the fifth entry of each ClassNames list, "<Random
    // Class>".
    s.DefaultModel = QStringLiteral("5");
    s.DefaultSkill = QStringLiteral("0");
    // A class naming none of a side's reads as "<Random Class>" (BotStoreRows): shown so, and
    // launched so.
    s.ModeleDefault = QStringLiteral("5");
    s.DefaultDll = QStringLiteral("mp.dll");
    s.ChatKeys = false;   // no chat rates in this store
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    // The model chooser lists the classes of the bot's side, supplied by SideClassNames and so by
    // ClassNames.
    s.Models = TModelSource::ClassList;
    s.ClassesPerSide = true;
    s.Profile.PictureFolder = QStringLiteral("dod\\");
    s.Profile.SidePictures = true;
    // "<Random Class>", the last of each side's four classes, and the side "Auto".
    s.Choices = {BotReaders::RandomEntry("<model>", "5"), BotReaders::AutoSide("0")};
    // No waypoint marks; with "waypt" set, a map without that waypoint file is not offered.
    s.WaypointKey = QString();
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.OutsideBotEditor = true;
    // Each map may have its own <map>.cfg in the mod folder: "+" marks it, "Edit config" opens it.
    s.MapConfig = true;
    s.MapConfigMarks = true;
    s.MapConfigOpens = true;
    s.ExecBind = true;
    // Restore Default starts the map cycle afresh.
    s.DefaultsEmptyMapCycle = true;
    // Each field pairs the value written to liblist.gam with the comment text that follows it on
    // its line.
    s.Liblist = {.Game = {"Day of Defeat", " // Game title"},
                 .UrlInfo = {"www.dayofdefeat.com", " // Info URL"}, .UrlDl = {"", " // Downloading URL"},
                 .Version = {"2.0", " // version of mod"}, .Size = {"154000000", " // size of mod"},
                 .SvOnly = {"0", " // server side only mod? (1=yes 0=no)"},
                 .ClDll = {"1", " // client side dll? (1=yes 0=no)"},
                 .Type = {"multiplayer_only", " // type of mod--don't know values that go here.."},
                 .NoModels = {"1", " // game selects player model (1=yes 0=no)"},
                 .MpEntity = "info_player_allies", .GameDllTail = " // file and location of dll",
                 .GameDllLinux = "dlls/dod_i386.so"};
    s.TemplateControls = {
        {.Name = "DD_BEditCfg", .As = "TF_BEditCfg"},
        {.Name = "LabelModel", .Caption = "Class"},
        {.Name = "ChatNote", .Caption = "%n  can be used to insert the player's name."},
    };
    return s;
}

// Null when the logic has no form or its form is not a TFDod, since qobject_cast returns null
// then; callers check before use.
TFDod* Win()
{
    return qobject_cast<TFDod*>(Logic().Form());
}

} // namespace

// Example: ClassNames("2")[2] is "Schützen", and a stored class of 5 picks "<Random Class>". Side
// "0" gets names in both languages because an Auto bot may join either side; any other side, such
// as "3", gets an empty list.
QStringList ClassNames(const QString& team)
{
    const QString random = QStringLiteral("<Random Class>");
    if (team == QLatin1String("0"))
        return {QStringLiteral("Light / Leicht"), QStringLiteral("Assault / Sturmtruppen"),
                QStringLiteral("Sniper / Sch\u00fctzen"), QStringLiteral("Heavy / Infanterie"), random};
    if (team == QLatin1String("1"))
        return {QStringLiteral("Light"), QStringLiteral("Assault"), QStringLiteral("Sniper"),
                QStringLiteral("Heavy"), random};
    if (team == QLatin1String("2"))
        return {QStringLiteral("Leicht"), QStringLiteral("Sturmtruppen"), QStringLiteral("Sch\u00fctzen"),
                QStringLiteral("Infanterie"), random};
    return {};
}

TDod::TDod() : TModLogic(DodTraits()) {}

void TDod::ReadOwnBotKeys(const TIniFile& mods, const QString& section)
{
    // The maps' own files are always <map>.cfg.
    State.Config = QStringLiteral(".cfg");
    // Each activation overwrites both commands; a missing key yields an empty string, which leaves
    // TFDod's matching bind chooser hidden.
    BotMenuCmd = mods.ReadString(section, QStringLiteral("botmenucmd"), QString());
    ExecCmd = mods.ReadString(section, QStringLiteral("execcmd"), QString());
}

TCvarTable TDod::Cvars() const
{
    using namespace ModCvars;
    // This row is read and written by its own rules rather than by a control's plain value.
    TCvarRow teamplay;
    teamplay.Cvar = QStringLiteral("mp_teamplay");
    teamplay.Control = QStringLiteral("DD_friendlyfire");
    teamplay.Default = QStringLiteral("0");
    teamplay.Read = TCvarRead::Own;
    teamplay.Written = TCvarWrite::Own;
    // The mod reads friendly fire from the team-play value: 11 with it, 21 without.
    teamplay.ReadRule = [](TModView& w, const QString& value) {
        ModControls::SetCheck(w.Control<QCheckBox>(QStringLiteral("DD_friendlyfire")),
                              value == QLatin1String("11"));
    };
    teamplay.WriteRule = [](const TModView& w) {
        const auto* box = w.Control<QCheckBox>(QStringLiteral("DD_friendlyfire"));
        // With no box found the rule writes "21", friendly fire off.
        return box && box->isChecked() ? QStringLiteral("11") : QStringLiteral("21");
    };
    // Each row ties a cvar to its control's object name and to the value used when game.cfg lacks
    // it; mp_teamlist is always written empty.
    return {
        Fixed(QStringLiteral("mp_teamlist"), QString()),
        Number(QStringLiteral("mp_fraglimit"), QStringLiteral("DD_fraglimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("DD_timelimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_tkpenalty"), QStringLiteral("DD_tkpenalty"), QStringLiteral("0")),
        RadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("DD_fallreal"), QStringLiteral("DD_fallnorm")),
        teamplay,
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("DD_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_flashlight"), QStringLiteral("DD_flashlight"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("DD_autocrosshair"), QStringLiteral("1")),
    };
}

ModWriters::TPlaceholderTable TDod::Placeholders(const QString& skillKey) const
{
    ModWriters::TPlaceholderTable table{ModWriters::AutoTeamPlaceholder()};
    table += ModWriters::TemplatePlaceholders(skillKey, QStringLiteral("1"), QStringLiteral("NewBot"),
                                              QStringLiteral("1"));
    // The class number is kept when numeric; anything else becomes "1", the first class.
    for (ModWriters::TPlaceholder& p : table)
        if (p.Name == QLatin1String("<model>"))
            p.Convert = [](const QString& model, int) { return ModWriters::NumberOr(model, QStringLiteral("1")); };
    return table;
}

ModWriters::TFillOptions TDod::FillOptions() const
{
    ModWriters::TFillOptions options;
    options.CrBreak = true;
    return options;
}

QStringList TDod::BotFileHeader(const TBotFileContext& c) const
{
    // The skill before the pause, and no line of one blank.
    QStringList lines{QStringLiteral("# ") + c.Template, QStringLiteral("botskill ") + c.DefaultSkill,
                      QStringLiteral("pause 3"), QString()};
    lines << BotMenuBind(c);
    if (c.Section == Sturmbot) {
        // Reads the key from the store's [Default] section; a missing key or a value that is not a
        // number yields the given default, so "abc" for min_reaction writes "min_reaction 70".
        auto number = [&](const char* key, const char* def) {
            return ModWriters::NumberOr(
                c.Store.ReadString(kDefault, QString::fromLatin1(key), QString::fromLatin1(def)),
                QString::fromLatin1(def));
        };
        // Only Sturmbot's file gets these three lines, in this order, after the bind.
        lines << QStringLiteral("min_reaction ") + number("min_reaction", "70")
              << QStringLiteral("max_reaction ") + number("max_reaction", "120")
              << QStringLiteral("rank ") + number("rank", "0");
    }
    return lines;
}

TStoreTable TDod::StoreRows() const
{
    using namespace ModStore;
    // The minimum skill comes from the Mods file at each activation; the store only keeps it.
    TStoreRow minSkill =
        Kept(kDefault, QStringLiteral("minskill"), [] { return QString::number(Win()->DD_Minskill->value()); });
    // Guards the getter above, which dereferences both Win() and DD_Minskill, until the window and
    // its slider exist.
    minSkill.When = [] { return Win() && Win()->DD_Minskill; };
    // The three chooser and chat rows come before the template rows, and the Sturmbot rows after
    // them; reaction times are kept within 0 to 400, as their number fields allow.
    return TStoreTable{
        ChooserText(kDefault, QStringLiteral("botmenu"), QStringLiteral("DD_botmenu")),
        ChooserText(kDefault, QStringLiteral("ExecKey"), QStringLiteral("DD_ExecKey")),
        Flag(kDefault, QStringLiteral("botchat"), QStringLiteral("DD_botchat")),
    } + TemplateRows({QStringLiteral("spawnbot")}) + TStoreTable{
        minSkill,
        Flag(kDefault, QStringLiteral("grenade"), QStringLiteral("DD_grenade")),
        Number(kDefault, QStringLiteral("min_reaction"), QStringLiteral("DD_min_reaction"), QStringLiteral("70"), 0, 400),
        Number(kDefault, QStringLiteral("max_reaction"), QStringLiteral("DD_max_reaction"), QStringLiteral("120"), 0, 400),
        Flag(kDefault, QStringLiteral("rank"), QStringLiteral("DD_Rank")),
    };
}

TStoreTable TDod::BotStoreRows() const
{
    using namespace ModStore;
    // A side outside its list reads as "0", Auto; a class outside it as "<Random Class>".
    return TStoreTable{ListSlot(QStringLiteral("team"), 3, QStringLiteral("0"), 0, 2),
                       ListSlot(QStringLiteral("modele"), 1, QStringLiteral("5"), 1, 5)} +
           TemplateBotRows({SkillKey()});
}

void TDod::LoadModDefaults()
{
    TFDod* w = Win();
    if (!w)
        return;
    // With no window nothing is reset; otherwise the default skill starts at 1.
    ModControls::SetSlider(w->defskill, 1);
}

void TDod::ClearBotFields()
{
    // The template clears first, then the bot's skill slider is put back to 1 instead of the
    // template's value.
    TModLogic::ClearBotFields();
    if (TModWindow* w = Form())
        ModControls::SetSlider(w->Botskill, 1);
}

TBot TDod::NewBot(bool random)
{
    TBot bot;
    TModWindow* w = Form();
    // A plain new bot, or any bot when no window exists, is "NewBot" with class 5 "<Random
    // Class>", skill 0 and side "0", Auto.
    if (!random || !w) {
        bot[0] = QStringLiteral("NewBot");
        bot[1] = QStringLiteral("5");
        bot[2] = QStringLiteral("0");
        bot[3] = QStringLiteral("0");
        return bot;
    }
    bot[0] = w->PickRandomBotName();
    // A random class can be 5 itself, leaving the choice to the game.
    bot[1] = QString::number(UQOR::RandomInRange(1, 5));
    // RandomSkill follows the traits' range, so skill 0 is possible.
    bot[2] = QString::number(RandomSkill());
    bot[3] = QString::number(UQOR::RandomInRange(0, 2));
    return bot;
}

TDod& Logic()
{
    // Built on first call; the window and RegisterMod_dod share this one instance.
    static TDod logic;
    return logic;
}

} // namespace UDod

// Ties the TFDod window type to the one Day of Defeat logic.
void RegisterMod_dod() { RegisterModWindow<TFDod>(UDod::Logic()); }
