/*
 * Describes Battle of the Millenium to the shared mod logic. It provides a traits record (names,
 * defaults, refused name characters, the liblist entries), the fixed character list used as the
 * model list, and the server cvars the game page feeds. The placeholder table comes from the
 * template's, passed through ModWriters::WholeNumberModel. Logic() returns the program's single
 * TBotm, which RegisterMod_botm binds to the window type TFBotm.
 */
#include "mods/botm/UBotm.h"

#include "mods/botm/UFBotm.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"

namespace UBotm {

namespace {

// Read once, when TBotm's constructor passes it to TModLogic.
TModTraits BotmTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Botm");
    s.Prefix = QStringLiteral("BO");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.Title = QStringLiteral("Battle of the Millenium");
    s.ShortName = QStringLiteral("BotM");
    s.PageControl = QStringLiteral("PC_Botm");
    s.DefaultModel = QStringLiteral("1");
    // New bots start as model "1", the first character, at skill 1.
    s.DefaultSkill = QStringLiteral("1");
    // A stored "0" (or a number naming no character) reads as "< Random >": shown so, and
    // launched so.
    s.ModeleDefault = QStringLiteral("7");
    s.DefaultDll = QStringLiteral("mp.dll");
    // A blank, quote, apostrophe, angle bracket or semicolon is dropped from a bot's name.
    s.ForbiddenNameChars = QStringLiteral(" \"'<>;");
    s.WaypointKey = QStringLiteral("optwaypt");
    // The chat rates stay in the store and reach Akimbot's file, but the page never shows them.
    s.AkimbotSliders = false;
    s.Models = TModelSource::ClassList;
    s.ClassNames = Characters();
    s.Profile.PictureFolder = QStringLiteral("Botm\\");
    // "< Random >", the seventh character.
    s.Choices = {BotReaders::RandomEntry("<model>", "7")};
    s.Liblist = {.Game = {"Battle of the Millennium", " // Game title"},
                 .UrlInfo = {"www.botm.net", " // Info URL"}, .UrlDl = {"", " // Downloading URL"},
                 .Version = {"Beta 3.0", " // version of mod"}, .Size = {"0", " // size of mod"},
                 .SvOnly = {"0", " // server side only mod? (1=yes 0=no)"},
                 .ClDll = {"1", " // client side dll? (1=yes 0=no)"},
                 .HlVersion = {"1100", " // version of halflife"},
                 .Type = {"multiplayer_only", " // type of mod--don't know values that go here.. multiplayer_only"},
                 .NoModels = {"1", " // game selects player model (1=yes 0=no)"},
                 .GameDllTail = "  // file and location of dll"};
    return s;
}

} // namespace

// Built on the first call. Stored models are positions in this list, counted from 1: "1" is Goku
// and "7" is "< Random >". Reordering or inserting names changes what existing stored models mean.
const QStringList& Characters()
{
    static const QStringList names{QStringLiteral("Goku"),    QStringLiteral("Vegeta"),
                                   QStringLiteral("Gohan"),   QStringLiteral("Piccolo"),
                                   QStringLiteral("Trunks"),  QStringLiteral("Cell"),
                                   QStringLiteral("< Random >")};
    return names;
}

TBotm::TBotm() : TModLogic(BotmTraits()) {}

TCvarTable TBotm::Cvars() const
{
    using namespace ModCvars;
    // The BO_ keys are the object names of TFBotm's controls; the team list, teamplay and weapon
    // stay are written as fixed values that no page control changes.
    return {
        Fixed(QStringLiteral("mp_teamlist"), QString()),
        Number(QStringLiteral("mp_fraglimit"), QStringLiteral("BO_fraglimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("BO_timelimit"), QStringLiteral("0")),
        Fixed(QStringLiteral("mp_teamplay"), QStringLiteral("0")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("BO_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("BO_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("BO_autocrosshair"), QStringLiteral("1")),
        Fixed(QStringLiteral("mp_weaponstay"), QStringLiteral("0")),
    };
}

ModWriters::TPlaceholderTable TBotm::Placeholders(const QString& skillKey) const
{
    return ModWriters::WholeNumberModel(ModWriters::TemplatePlaceholders(skillKey));
}

TBotm& Logic()
{
    // One instance for the whole program, built on the first call and shared by the window and the
    // registration below.
    static TBotm logic;
    return logic;
}

} // namespace UBotm

void RegisterMod_botm() { RegisterModWindow<TFBotm>(UBotm::Logic()); }
