/*
 * Snark Wars' logic: one set of traits describes the mod to TModLogic, which is built from them
 * once. The traits cover its key and prefix, the skill range, the default model and dll, the map
 * and waypoint keys, and the liblist values. Cvars adds the table of game settings the mod reads
 * and writes. Logic keeps the single instance, which both the window and the registration use.
 */
#include "mods/snarkwars/USnarkwars.h"

#include "mods/common/GameSettings.h"
#include "mods/common/ModWriters.h"
#include "mods/common/TeamPanel.h"
#include "mods/snarkwars/UFSnarkwars.h"

namespace USnarkwars {

namespace {

// The traits are built fresh on each call; the constructor of TSnarkwars calls this once to hand
// them to TModLogic.
TModTraits SnarkwarsTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Snark_wars");
    s.Prefix = QStringLiteral("SW");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.SkillsFromOne = true;   // the window calls SkillFromOne
    s.Title = QStringLiteral("Snark Wars");
    s.ShortName = QStringLiteral("Snark Wars");
    s.DefaultModel = QStringLiteral("gordon");
    s.DefaultDll = QStringLiteral("mp.dll");
    s.ForbiddenNameChars = QStringLiteral("<>");   // besides the one name rule
    s.MapComFile = QStringLiteral("mapcom.ini");
    s.Models = TModelSource::PlayerModels;
    s.ValveMaps = true;
    s.DefaultsEmptyMapCycle = true;
    // "waypt" lists only the maps with a waypoint file; "optwaypt" marks the ones that have one.
    // The map cycle keeps what it holds.
    s.WaypointKey = QStringLiteral("optwaypt");
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.CycleNeedsWaypoints = false;
    s.LegendKeys = {QStringLiteral("waypt"), QStringLiteral("optwaypt")};
    s.Profile.DeathmatchStockMaps = true;
    s.Profile.PreviewFollows = true;
    // Each liblist entry pairs the value written with the comment text that follows it on the same
    // line, which is why each second string starts with " // ".
    s.Liblist = {.Game = {"Snark Wars", " // Game title"},
                 .UrlInfo = {"www.planethalflife.com/snarkwars", " // Info URL"},
                 .UrlDl = {"", " // Downloading URL"}, .Version = {"0.02", " // version of mod"},
                 .Size = {"notthatbig", " // size of mod"},
                 .SvOnly = {"0", " // server side only mod? (1=yes 0=no)"},
                 .ClDll = {"0", " // client side dll? (1=yes 0=no)"},
                 .HlVersion = {"1108", " // version of halflife"},
                 .Type = {"multiplayer_only", " // type of mod--don't know values that go here.."},
                 .NoModels = {"0", " // game selects player model (1=yes 0=no)"}};
    return s;
}

} // namespace

TSnarkwars::TSnarkwars() : TModLogic(SnarkwarsTraits()) {}

TCvarTable TSnarkwars::Cvars() const
{
    // Each row is built under the "SW" prefix, the same one the traits give as Prefix.
    auto row = [](const char* cvar) { return GameSettings::Row(QStringLiteral("SW"), QString::fromLatin1(cvar)); };
    return {
        ModCvars::TeamListRow(),
        row("mp_fraglimit"),
        row("mp_timelimit"),
        row("mp_falldamage"),
        ModCvars::TeamplayRow(),
        row("mp_friendlyfire"),
        row("mp_forcerespawn"),
        row("mp_footsteps"),
        row("mp_flashlight"),
        row("mp_autocrosshair"),
        row("mp_weaponstay"),
    };
}

// A function-local static is constructed on the first call and never again, so every caller shares
// this one logic object.
TSnarkwars& Logic()
{
    static TSnarkwars logic;
    return logic;
}

} // namespace USnarkwars

// Ties the TFSnarkWars window type to the shared logic instance.
void RegisterMod_snarkwars() { RegisterModWindow<TFSnarkWars>(USnarkwars::Logic()); }
