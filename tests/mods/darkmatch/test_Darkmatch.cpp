// Darkmatch from the main window's button through its window, Apply and Launch (teams on and
// off), its equipment switches kept by the defaults and written in their fixed order, and its
// waypoint legend.
#include "mods/common/FromMain.h"

#include "mods/darkmatch/UDarkmatch.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test runs once with the parameter true, where teamplay stays chosen, and once with false,
// where deathmatch is clicked after the teams are set; the instantiation below names them Teamplay
// and DeathMatch.
class DarkmatchFromMain : public ::testing::TestWithParam<bool> {};

TEST_P(DarkmatchFromMain, PickEditApplyAndLaunchWriteTheModsFiles)
{
    const bool teamplay = GetParam();
    // The third argument is empty here, while the equipment test below passes "Akimbot" and then
    // picks a bot program through the ini instead.
    TModTestEnv env(QStringLiteral("Darkmatch"), QStringLiteral("Darkmatch"), QString());
    // The written liblist.gam must name this file as its gamedll, "dlls\\akimbot.dll".
    env.HL.AddFile(QStringLiteral("Darkmatch/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("Darkmatch"), QStringLiteral("dm_complex"));
    env.HL.AddMap(QStringLiteral("Darkmatch"), QStringLiteral("dm_shadows"));
    // Only dm_shadows gets a .wpt file, so only its list entry carries the " *" mark checked in
    // the window.
    env.HL.AddFile(QStringLiteral("Darkmatch/maps/dm_shadows.wpt"));
    // The team choices below pick among these three models; the one bot made uses gordon.
    for (const char* m : {"gordon", "gina", "barney"})
        env.HL.AddPlayerModel(QString::fromLatin1(m));
    // Starts at numbot=0; after one bot is created, the expected file holds numbot=1 and a single
    // [Bot 1] section.
    env.Program.AddFile(QStringLiteral("Bots/DK_Bots.ini"), "[Default]\r\nnumbot=0\r\n");

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("Darkmatch"), QStringLiteral("Akimbot")));
    // Edit returns whether the window was closed; the ASSERT_EQ inside the lambda only ends the
    // lambda.
    const bool closed = road.Edit([&](TModWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Darkmatch - Akimbot"));
        ASSERT_EQ(w.MapDispo->count(), 2);
        EXPECT_EQ(w.MapDispo->item(1)->text(), QStringLiteral("dm_shadows *"));
        // Teams are set while teamplay is on. In the false case deathmatch is clicked afterwards,
        // yet game.cfg still writes mp_teamlist "barney;gina;gordon", only with mp_teamplay "0".
        w.Control<QRadioButton>(QStringLiteral("DK_teamplay"))->click();
        StepTeams(w, +1);
        Choose(w, QStringLiteral("DK_team1"), QStringLiteral("barney"));
        Choose(w, QStringLiteral("DK_team2"), QStringLiteral("gina"));
        Choose(w, QStringLiteral("DK_team3"), QStringLiteral("gordon"));
        if (!teamplay)
            w.Control<QRadioButton>(QStringLiteral("DK_deathmatch"))->click();
        // These clicks turn the new window's nvg off and friendly fire on, giving mp_nvg "0" and
        // mp_friendlyfire "1".
        w.Control<QCheckBox>(QStringLiteral("DK_nvg"))->click();
        w.Control<QCheckBox>(QStringLiteral("DK_friendlyfire"))->click();
        // Both maps go into the cycle; the launch starts on dm_complex, and mapcycle.txt keeps
        // only dm_shadows.
        w.AddAllMapsClick();
        // One bot named NewBot with model gordon, which appears in both DK_Bots.ini and bot.cfg.
        w.SBCreeBot->click();
        w.BApplyConf->click();
    });
    ASSERT_TRUE(closed) << road.Shown().toStdString();
    // The four equipment lines always come after mp_weaponstay in the order flares, boots, nvg,
    // radar.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_teamlist\"\t\t\"barney;gina;gordon\"", "\"mp_fraglimit\"\t\t\"0.00000\"",
                    "\"mp_timelimit\"\t\t\"0.00000\"", "\"mp_falldamage\"\t\t\"0\"",
                    teamplay ? "\"mp_teamplay\"\t\t\"1\"" : "\"mp_teamplay\"\t\t\"0\"",
                    "\"mp_friendlyfire\"\t\t\"1\"", "\"mp_forcerespawn\"\t\t\"0\"",
                    "\"mp_footsteps\"\t\t\"1\"", "\"mp_flashlight\"\t\t\"1\"",
                    "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_weaponstay\"\t\t\"0\"",
                    "\"mp_flares\"\t\t\"1\"", "\"mp_boots\"\t\t\"1\"", "\"mp_nvg\"\t\t\"0\"",
                    "\"mp_radar\"\t\t\"1\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"dm_shadows"}));
    EXPECT_EQ(TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/DK_Bots.ini"))),
              Crlf({"[Default]", "numbot=1", "skill5=1", "spawnbot=1", "chatfreq=10",
                    "chatfreq_kill=20", "chatfreq_died=10", "[Bot 1]", "nom=NewBot",
                    "modele=gordon", "skill5=1"}));

    // liblist.gam and bot.cfg are checked after the launch, because they are read from the mod
    // folder only once Launch has run.
    EXPECT_EQ(road.Launch(), ListenArgs(QStringLiteral("Darkmatch"), QStringLiteral("dm_complex")))
        << road.Shown().toStdString();
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"game \"Darkmatch Alpha 1\"        //Game title",
                    "url_info \"www.planethalflife.com/darkmatch\"  //Info URL",
                    "url_dl \"www.planethalflife.com/darkmatch/download\"//Downloading URL",
                    "version \"Alpha 1\"  //version of mod", "size \"5000\" //size of mod",
                    "svonly \"0\" //server side only mod?\t(1=yes, 0=no)",
                    "cldll \"1\" //client side dll?", "hlversion \"Newest\"  //version of Half-life",
                    "type \"multiplayer_only\" //type of mod", "nomodels \"1\" //game selects player model",
                    "mpentity \"info_player_deathmatch\" //name of multiplayer spawn entity",
                    "gamedll \"dlls\\akimbot.dll\""}));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                    "bot_chat_percent 10", "bot_taunt_percent 20", "bot_whine_percent 10",
                    "addbot gordon NewBot 1", "disablebotwaypointmessage"}));
}

INSTANTIATE_TEST_SUITE_P(Teams, DarkmatchFromMain, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Teamplay" : "DeathMatch"; });

// The saved game.cfg lists radar, nvg and flares out of order and leaves boots out; the window
// must still read each switch and write all four in its fixed order.
TEST(Darkmatch, EquipmentIsKeptByTheDefaultsAndReadInAnyOrder)
{
    TModTestEnv env(QStringLiteral("Darkmatch"), QStringLiteral("Darkmatch"), QStringLiteral("Akimbot"));
    // The shipped Darkmatch.ini is read back and rewritten with an extra [Legend] bot program that
    // has a dll and a waypt key.
    const QByteArray mods = TModTestEnv::Read(env.ProgramFile(QStringLiteral("Mods/Darkmatch.ini")));
    env.Program.AddFile(QStringLiteral("Mods/Darkmatch.ini"),
                        mods + "\r\n[Legend]\r\ndll=dlls\\legend.dll\r\nwaypt=.wpt\r\n");
    env.HL.AddMap(QStringLiteral("Darkmatch"), QStringLiteral("dm_shadows"));
    env.HL.AddFile(QStringLiteral("Darkmatch/maps/dm_shadows.wpt"));
    env.Program.AddFile(QStringLiteral("Bots/DK_Bots.ini"), "[Default]\r\nnumbot=0\r\n");
    env.HL.AddFile(QStringLiteral("Darkmatch/game.cfg"),
                   Crlf({"\"mp_radar\"\t\t\"0\"", "\"mp_nvg\"\t\t\"1\"", "\"mp_flares\"\t\t\"0\""}));
    // Flushed after the ini files change, and again before the window is reopened with another
    // bot.
    TIniFile::FlushCache();
    // Each call builds a fresh window through the mod's hook, with no parent. The unique_ptr
    // deletes the earlier window when w is reassigned.
    auto open = [] {
        auto* w = qobject_cast<TModWindow*>(ModTable::Find(QStringLiteral("Darkmatch"))->Hooks.CreateWindow(nullptr));
        w->FormActivate();
        return std::unique_ptr<TModWindow>(w);
    };
    auto w = open();
    auto on = [&w](const char* name) { return w->Control<QCheckBox>(QString::fromLatin1(name))->isChecked(); };
    EXPECT_FALSE(on("DK_radar"));
    EXPECT_TRUE(on("DK_nvg"));
    EXPECT_FALSE(on("DK_flares"));
    // mp_boots is absent from the file, so its switch keeps the checked state of a new window.
    EXPECT_TRUE(on("DK_boots"));   // no line: as a new window shows it
    // The confirmation is answered yes before Restore Defaults asks for it.
    env.Dialogs.ExpectConfirm(true);
    w->BRestoreDefClick();
    // Restore Defaults leaves the equipment as loaded, so radar and flares stay off.
    EXPECT_FALSE(on("DK_radar"));
    EXPECT_FALSE(on("DK_flares"));
    // Counting from 0, entries 11 to 14 follow the 11 fixed cvars teamlist through weaponstay.
    // They read flares 0, boots 1, nvg 1, radar 0, although the file gave radar, nvg, flares.
    const QStringList lines = ModCvars::GameCfgLines(*w, UDarkmatch::Logic().Cvars());
    EXPECT_EQ(lines.mid(11, 4), (QStringList{"\"mp_flares\"\t\t\"0\"", "\"mp_boots\"\t\t\"1\"",
                                             "\"mp_nvg\"\t\t\"1\"", "\"mp_radar\"\t\t\"0\""}));

    // Only "waypt": the legend shows, no map is marked.
    UInit::SelectedBot = QStringLiteral("Legend");
    // Legend has a waypt key, so the legend text shows, but dm_shadows ends in a plain space
    // without the star, even though its .wpt exists.
    TIniFile::FlushCache();
    w = open();
    EXPECT_EQ(w->MapLabel->text(), QStringLiteral("* Waypoints\r\n"));
    ASSERT_EQ(w->MapDispo->count(), 1);
    EXPECT_EQ(w->MapDispo->item(0)->text(), QStringLiteral("dm_shadows "));
}

} // namespace
