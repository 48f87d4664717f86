/*
 * Describes Extreme Fragmatch to the framework. It supplies traits with liblist fields and a bot
 * skill that starts at 1, plus a cvar table made mostly of shared GameSettings rows. One logic
 * instance is registered with TFExtreme as its window. The liblist comes from the traits' Liblist
 * fields rather than from an override here.
 */
#include "mods/efmatch/UExtreme.h"

#include "mods/common/GameSettings.h"
#include "mods/common/ModWriters.h"
#include "mods/common/TeamPanel.h"
#include "mods/efmatch/UFExtreme.h"

namespace UExtreme {

namespace {

TModTraits ExtremeTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("EFMatch");
    s.Prefix = QStringLiteral("EF");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.SkillsFromOne = true;   // the window calls SkillFromOne
    s.Title = QStringLiteral("Extreme Fragmatch");
    s.ShortName = QStringLiteral("EFM");
    s.DefaultModel = QStringLiteral("drake");
    s.DefaultDll = QStringLiteral("dm.dll");
    s.ForbiddenNameChars = QStringLiteral("<>");   // besides the one name rule
    s.Models = TModelSource::OwnFolder;
    s.Profile.PreviewFollows = true;
    // Fields are set by name; ClDll's second string follows the value in the written line, the
    // same way Dragon Mod Z appends a blank to its cldll line.
    s.Liblist = {.Game = "Extreme Fragmatch", .UrlInfo = "", .UrlDl = "", .Version = "0.1", .Size = "33",
                 .SvOnly = "0", .ClDll = {"1", " "}, .HlVersion = "1106", .Type = "multiplayer_only",
                 .MpEntity = "info_player_deathmatch"};
    return s;
}

} // namespace

TExtreme::TExtreme() : TModLogic(ExtremeTraits()) {}

TCvarTable TExtreme::Cvars() const
{
    // Every game row uses the "EF" prefix. It must equal s.Prefix, so that the rows find controls
    // named like "EF_fraglimit" on the team page.
    auto row = [](const char* cvar) { return GameSettings::Row(QStringLiteral("EF"), QString::fromLatin1(cvar)); };
    return {
        ModCvars::TeamListRow(),
        row("mp_fraglimit"),
        row("mp_timelimit"),
        row("mp_falldamage"),
        ModCvars::TeamplayRow(),
        row("mp_friendlyfire"),
        row("mp_weaponstay"),
        row("mp_forcerespawn"),
        row("mp_footsteps"),
        row("mp_flashlight"),
        row("mp_autocrosshair"),
    };
}

// One shared instance, made on first call, which both the registration and TFExtreme's constructor
// use.
TExtreme& Logic()
{
    static TExtreme logic;
    return logic;
}

} // namespace UExtreme

void RegisterMod_efmatch() { RegisterModWindow<TFExtreme>(UExtreme::Logic()); }
