/*
 * Defines Global Warfare's traits, its class names and its logic class. Cvars ties each cvar to a
 * GW_ control of TFGlobal, or to a fixed value for mp_teamlist and mp_teamplay. The bot store rows
 * put the team first, then the class ("modele") and the skill. The bot file's placeholders, header
 * and liblist lines adjust the template's writers. New bots get a team, and the pictures are named
 * from a bot's team and index 1. Logic() gives the one static instance that
 * RegisterMod_globalwarfare ties to TFGlobal.
 */
#include "mods/globalwarfare/UGlobal.h"

#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModWriters.h"
#include "mods/globalwarfare/UFGlobal.h"

#include <QSlider>

namespace UGlobal {

namespace {

TModTraits GlobalTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("GlobalWarfare");
    s.Prefix = QStringLiteral("GW");
    s.RandomSkill = {0, TSkillDraw::MaxSkill};   // a random bot may get skill 0
    s.Title = QStringLiteral("Global Warfare");
    s.ShortName = QStringLiteral("Global");
    s.PageControl = QStringLiteral("PC_Global");
    s.DefaultModel = QStringLiteral("1");
    s.DefaultSkill = QStringLiteral("0");
    // A stored "0" (or a number naming no class) reads as "<Random class>": shown so, and
    // launched so.
    s.ModeleDefault = QStringLiteral("6");
    s.DefaultDll = QStringLiteral("mp.dll");
    s.ChatKeys = false;
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    s.Models = TModelSource::ClassList;
    // Six names; the sixth, "<Random class>", is the one that ModeleDefault and the random
    // choice's "6" name.
    s.ClassNames = ClassNames();
    // Maps carry no marker; only maps with the bot's waypoint file are offered and kept.
    s.WaypointKey.clear();
    // A map is offered only when it has a file with this waypoint extension.
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.DefaultsEmptyMapCycle = true;
    s.Profile.PictureFolder = QStringLiteral("Global\\");
    s.Profile.SidePictures = true;
    // "<Random class>", the sixth class, and the side "Auto".
    s.Choices = {BotReaders::RandomEntry("<model>", "6"), BotReaders::AutoSide("0")};
    s.TemplateControls = {
        // The default-skill slider's end labels, under the names its window gives them.
        {.Name = "Label13", .As = "Label2"},
        {.Name = "Label15", .As = "Label4"},
        {.Name = "LabelModel", .Caption = "Class"},
    };
    return s;
}

} // namespace

const QStringList& ClassNames()
{
    static const QStringList names{QStringLiteral("Infantry"), QStringLiteral("Radio"),
                                   QStringLiteral("Medic"),    QStringLiteral("Engineer"),
                                   QStringLiteral("Sniper"),   QStringLiteral("<Random class>")};
    return names;
}

TGlobal::TGlobal() : TModLogic(GlobalTraits()) {}

TCvarTable TGlobal::Cvars() const
{
    using namespace ModCvars;
    // A missing default (nullptr) becomes an empty QString, so intermission and later rows have no
    // default value of their own.
    auto number = [](const char* cvar, const char* control, const char* def = nullptr) {
        return Number(QString::fromLatin1(cvar), QString::fromLatin1(control),
                      def ? QString::fromLatin1(def) : QString());
    };
    auto check = [](const char* cvar, const char* control, const char* def = nullptr) {
        return Check(QString::fromLatin1(cvar), QString::fromLatin1(control),
                     def ? QString::fromLatin1(def) : QString());
    };
    // mp_teamlist and mp_teamplay have no controls: they are always written as "" and 1.
    return {
        Fixed(QStringLiteral("mp_teamlist"), QString()),
        number("mp_fraglimit", "GW_fraglimit", "0"),
        number("mp_timelimit", "GW_timelimit", "0"),
        RadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("GW_fallreal"), QStringLiteral("GW_fallnorm")),
        Fixed(QStringLiteral("mp_teamplay"), QStringLiteral("1")),
        check("mp_weaponstay", "GW_weaponstay", "0"),
        check("mp_forcerespawn", "GW_forcerespawn", "0"),
        check("mp_footsteps", "GW_footsteps", "1"),
        check("mp_flashlight", "GW_flashlight", "1"),
        check("mp_autocrosshair", "GW_autocrosshair", "1"),
        // The Game page offers it: written and read like its neighbours, so it is not lost.
        check("mp_friendlyfire", "GW_friendlyfire", "0"),
        number("mp_transportrespawn", "GW_transportrespawn", "120"),
        number("mp_intermissionend", "GW_intermissionend"),
        number("mp_intermissionstart", "GW_intermissionstart"),
        number("mp_warmuptime", "GW_warmuptime"),
        number("mp_weaponrespawntime", "GW_weaponrespawntime"),
        number("mp_weaponremovetime", "GW_weaponremovetime"),
        check("mp_allowcameras", "GW_allowcameras"),
        check("mp_campaign", "GW_campaign"),
        check("mp_mirrordamage", "GW_mirrordamage"),
    };
}

TStoreTable TGlobal::BotStoreRows() const
{
    // A team outside the three radios reads as Auto.
    return TStoreTable{ModStore::ListSlot(QStringLiteral("team"), 3, QStringLiteral("0"), 0, 2)} +
           TemplateBotRows({QStringLiteral("modele"), SkillKey()});
}

QStringList TGlobal::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    // Appended after some lines, so that these lines end with a space.
    const QString blank = QStringLiteral(" ");
    return {
        LiblistLine(QStringLiteral("game"), QStringLiteral("Global Warfare ")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.globalwarfare.net")),
        LiblistLine(QStringLiteral("url_dl"), QString()) + blank,
        LiblistLine(QStringLiteral("version"), QStringLiteral("1.2")),
        LiblistLine(QStringLiteral("hlversion"), QStringLiteral("1.1.0.6")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("1")) + blank,
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("0")) + blank,
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("1")) + QStringLiteral("    "),
        LiblistLine(QStringLiteral("type"), QStringLiteral("multiplayer_only")),
        LiblistLine(QStringLiteral("mpentity"), QStringLiteral("info_gwwaiting_spawn")),
        LiblistLine(QStringLiteral("gamedll_linux"), QStringLiteral("dlls/gw_i386.so")),
        ModWriters::GameDllLine(dll),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("1")) + blank,
    };
}

// Starts from the template's placeholders and changes only the defaults for <model>, <name> and
// <skill>; the class is written as a number.
ModWriters::TPlaceholderTable TGlobal::Placeholders(const QString& skillKey) const
{
    ModWriters::TPlaceholderTable table = TModLogic::Placeholders(skillKey);
    for (ModWriters::TPlaceholder& p : table) {
        if (p.Name == QStringLiteral("<model>")) {
            p.Default = QStringLiteral("0");
            p.Number = true;   // a class number
        } else if (p.Name == QStringLiteral("<name>"))
            p.Default = QStringLiteral("NewBot");
        else if (p.Name == QStringLiteral("<skill>"))
            p.Default = QStringLiteral("1");
    }
    // The bot program's own number for "any team" is 5.
    table.prepend(ModWriters::AutoTeamPlaceholder());
    return table;
}

QStringList TGlobal::BotFileHeader(const TBotFileContext& c) const
{
    // The template header comes first; the bind lines from BotMenuBind go in before its last line.
    QStringList lines = ModWriters::BotFileHeader(c.Template, Traits().PauseLine, c.DefaultSkill);
    // The bot-menu bind goes after the botskill line, before the one-blank line.
    const QStringList bind = BotMenuBind(c);
    for (int i = bind.size() - 1; i >= 0; --i)
        lines.insert(lines.size() - 1, bind[i]);
    return lines;
}

QString TGlobal::PictureName(const TBot& bot) const
{
    // For example, a bot with "2" at index 3 and "5" at index 1 gives the picture name "2_5".
    return bot[3] + QLatin1Char('_') + bot[1];
}

TBot TGlobal::NewBot(bool random)
{
    TBot bot = TModLogic::NewBot(random);
    // A random bot gets one of the three teams, 0 to 2; any other new bot gets "0", Auto.
    bot[3] = random ? QString::number(UQOR::RandomInRange(0, 2)) : QStringLiteral("0");
    return bot;
}

void TGlobal::ClearBotFields()
{
    TModLogic::ClearBotFields();
    // After the template clears the fields, the bot's skill slider is set to 1.
    if (TModWindow* w = Form())
        ModControls::SetSlider(w->Botskill, 1);
}

void TGlobal::LoadModDefaults()
{
    // Restoring defaults sets the default skill slider to 1 when the window exists.
    if (TModWindow* w = Form())
        ModControls::SetSlider(w->defskill, 1);
}

TGlobal& Logic()
{
    // Created on first call; the window and the registration share it.
    static TGlobal logic;
    return logic;
}

} // namespace UGlobal

void RegisterMod_globalwarfare() { RegisterModWindow<TFGlobal>(UGlobal::Logic()); }
