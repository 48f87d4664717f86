// The road a user takes: pick Half-Life Deathmatch and a bot in the main window, set up a team
// game with two bots in the window "Edit Mod Config" opens, apply, and launch Half-Life; then the
// same road for every bot program of the shipped Mods\HL-DM.ini, every written file byte for byte.
#include "mods/common/FromMain.h"

#include "mods/deathmatch/UFDeathmatch.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QPlainTextEdit>
#include <QSlider>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>

namespace {

// Drives the real main window with a modal runner, not TFromMain, and checks every file byte for
// byte after one launch.
TEST(DeathmatchFromMainWindow, TeamGameWithHpbBotFromEditToLaunch)
{
    TModTestEnv env(QStringLiteral("Deathmatch"), QStringLiteral("valve"), QString());
    // Its name must come back as the gamedll line of the written liblist.gam.
    env.HL.AddFile(QStringLiteral("valve/dlls/hpb_bot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    env.HL.AddPlayerModel(QStringLiteral("gordon"));
    env.HL.AddPlayerModel(QStringLiteral("barney"));
    // The file sets mp_timelimit 20. After the launch that line is commented out with "//", while
    // sv_gravity is left as it was.
    const QString listen = env.HL.AddFile(QStringLiteral("valve/listenserver.cfg"), "mp_timelimit 20\r\nsv_gravity 800\r\n");
    // Both registry paths point at the fake program and Half-Life roots, and are set before TMain
    // is built.
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), env.Program.Root());
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), env.HL.Root());

    TMain main;
    main.ModButtonClick(QStringLiteral("Deathmatch"));
    QComboBox* bots = main.BotSelector();
    // HPB Bot has to be offered for Deathmatch before it is selected.
    ASSERT_GE(bots->findText(QStringLiteral("HPB Bot")), 0);
    bots->setCurrentIndex(bots->findText(QStringLiteral("HPB Bot")));

    bool edited = false;
    // exec still runs any other dialog. The Deathmatch window is instead driven inline, and its
    // result is returned as if exec had run. The runner is cleared again after the click.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFDeathmatch*>(&dialog);
        if (!w)
            return dialog.exec();
        // exec is bypassed, so the window's activation is called by hand.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("HL Deathmatch - HPB Bot"));
        // HPB Bot has no Jumbot pages.
        EXPECT_EQ(w->PC->count(), 4);
        w->Control<QRadioButton>(QStringLiteral("DM_teamplay"))->click();
        auto* team1 = w->Control<QComboBox>(QStringLiteral("DM_Team1"));
        auto* team2 = w->Control<QComboBox>(QStringLiteral("DM_Team2"));
        // Clicking teamplay has enabled the second team box.
        EXPECT_TRUE(team2->isEnabled());
        // The two picks become mp_teamlist "gordon;barney", in team order.
        team1->setCurrentIndex(team1->findText(QStringLiteral("gordon")));
        team2->setCurrentIndex(team2->findText(QStringLiteral("barney")));
        w->Control<QCheckBox>(QStringLiteral("DM_friendlyfire"))->click();
        // 25 is written as "25.00000".
        w->Control<TNumberEdit>(QStringLiteral("DM_fraglimit"))->SetText(QStringLiteral("25"));
        // Index 2 gives bot_reaction_time 2.
        w->Control<QComboBox>(QStringLiteral("DM_Reaction_Time"))->setCurrentIndex(2);
        w->spawnbot->SetValue(2);
        // Two bots are made, and the launch passes +maxplayers 3.
        w->SBCreeBot->click();
        w->SBCreeBot->click();
        // The name typed after the second bot is made shows only on that bot's addbot line as Rex,
        // while the first bot keeps NewBot.
        w->botname->clear();
        TModTestEnv::Type(w->botname, QStringLiteral("Rex"));
        // crossfire, first in the cycle, becomes the +map argument, and mapcycle.txt holds only
        // datacore.
        SelectItems(w->MapDispo, {QStringLiteral("crossfire"), QStringLiteral("datacore")});
        w->SpeedButton1->click();
        w->BApplyConf->click();
        // Read before returning, while the window still reflects how it was closed.
        edited = w->ClosedByButtons();
        return dialog.result();
    });
    // The click opens the window modally, so the runner above does the editing.
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // The launch is asynchronous, so the test waits for one recorded run before reading its
    // arguments.
    main.SB_HLClick();
    ASSERT_TRUE(env.HL.WaitForRuns(1)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const FakeHalfLife::TRun run = env.HL.RecordedRuns().front();
    EXPECT_EQ(run.Args.join(QLatin1Char(' ')),
              QStringLiteral("-console -game valve +sv_lan 1 +maxplayers 3 +connect +map crossfire"));

    // Unlike Darkmatch, mp_weaponstay comes before mp_forcerespawn, and no equipment lines follow.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              QByteArray("\"mp_teamlist\"\t\t\"gordon;barney\"\r\n"
                         "\"mp_fraglimit\"\t\t\"25.00000\"\r\n"
                         "\"mp_timelimit\"\t\t\"0.00000\"\r\n"
                         "\"mp_falldamage\"\t\t\"0\"\r\n"
                         "\"mp_teamplay\"\t\t\"1\"\r\n"
                         "\"mp_friendlyfire\"\t\t\"1\"\r\n"
                         "\"mp_weaponstay\"\t\t\"0\"\r\n"
                         "\"mp_forcerespawn\"\t\t\"0\"\r\n"
                         "\"mp_footsteps\"\t\t\"1\"\r\n"
                         "\"mp_flashlight\"\t\t\"1\"\r\n"
                         "\"mp_autocrosshair\"\t\t\"1\"\r\n"
                         "\"sv_sendvelocity\"\t\t\"0\"\r\n"));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), QByteArray("datacore\r\n"));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              QByteArray("// Valve Game Info file\r\n"
                         "//  These are key/value pairs.  Certain mods will use different settings.\r\n"
                         "//\r\n"
                         "game \"Half-Life\"\r\n"
                         "startmap \"c0a0\"\r\n"
                         "trainingmap \"t0a0\"\r\n"
                         "mpentity \"info_player_deathmatch\"\r\n"
                         "gamedll \"dlls\\hpb_bot.dll\"\r\n"
                         "gamedll_linux \"dlls/hl_i386.so\"\r\n"));
    // One addbot line per bot, each with model gordon, skill 1 and 10 10.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
              QByteArray("bot_reaction_time 2\r\n"
                         "random_color 0\r\n"
                         "bot_chat_percent 10\r\n"
                         "bot_taunt_percent 0\r\n"
                         "bot_whine_percent 0\r\n"
                         "addbot gordon NewBot 1 10 10\r\n"
                         "addbot gordon Rex 1 10 10\r\n"));
    // The listen server's own settings would override the window's.
    EXPECT_EQ(TModTestEnv::Read(listen), QByteArray("//mp_timelimit 20\r\nsv_gravity 800\r\n"));
    // No backup of the stock game's liblist.gam is left beside it.
    EXPECT_EQ(QDir(env.ModDir).entryList({QStringLiteral("liblist*")}, QDir::Files),
              QStringList{QStringLiteral("liblist.gam")});
}

using TBotProgramCase = ::TBotProgramCase<TFDeathmatch>;

// There are nine cases, one per bot program. Each holds the bot name, the dll path expected as
// liblist.gam's gamedll, the edits made after the shared ones, and the files it writes relative to
// the Half-Life root. Range(0, 9) below indexes this vector, so the two must stay the same length.
const QVector<TBotProgramCase>& BotProgramCases()
{
    static const QVector<TBotProgramCase> cases{
        AkimbotCase<TFDeathmatch>(QStringLiteral("valve"), "0"),
        {"HPB Bot", "dlls\\hpb_bot.dll",
         [](TFDeathmatch& w) {
             // Only Rex's line takes skill 3 and the stepped 15 (10 + 5); NewBot keeps 1 10 10.
             w.DM_Reaction_Time->setCurrentIndex(2);
             w.DM_random_color->click();
             w.Botskill->setValue(3);
             w.DM_Botparam2->stepBy(5);
         },
         {{"valve/bot.cfg", Crlf({"bot_reaction_time 2", "random_color 1", "bot_chat_percent 10",
                                  "bot_taunt_percent 0", "bot_whine_percent 0", "addbot gordon NewBot 1 10 10",
                                  "addbot gordon Rex 3 15 10"})},
         }},
        // The window writes jumbot.cfg where Jumbot reads it; the launch renews its five lines.
        {"Jumbot", "..\\jumbot\\dlls\\jumbot.dll",
         [](TFDeathmatch& w) {
             // bot_skill becomes 3, yet both bots.cfg lines keep skill 1. The orders text and the
             // moron name each go to a file of their own.
             w.defskill->setValue(3);
             w.DM_bot_random->click();
             w.DM_spawndelay->SetText(QStringLiteral("6"));
             w.Control<QCheckBox>(QStringLiteral("DM_snipers"))->click();
             w.Control<TNumberEdit>(QStringLiteral("DM_bot_viewdelay"))->SetText(QStringLiteral("10"));
             w.DM_botchat->click();
             w.chatfreq_kill->setValue(25);
             w.DM_orders->setPlainText(QStringLiteral("follow me"));
             w.DM_Moron->setPlainText(QStringLiteral("Dumbo"));
         },
         {{"jumbot/bots.cfg", Crlf({"addbot gordon NewBot 1 10 10", "addbot gordon Rex 1 10 10"})},
          {"jumbot/botorder.cfg", Crlf({"follow me"})},
          {"jumbot/morons.cfg", Crlf({"Dumbo"})},
          // The two lines the file held first, the commands it lacked after them.
          {"jumbot/jumbot.cfg",
           Crlf({"botfov 120", "bot_yawspeed 30", "map crossfire",
                 "bot_random 1", "bot_num 2", "bot_weaprun 9", "bot_skill 3", "botcfgfile bots.cfg",
                 "chatfile exchat.cfg", "botchat 1", "bot_ordering 0", "chatfreq_killed 3", "chatfreq_died 0",
                 "bot_distance 4096", "bot_checkdistance 1", "bot_tripmines 0", "bot_longjump 0", "bot_gauss 1",
                 "bot_turret 1", "bot_rpgaimlow 1", "bot_runaway 1", "bot_hunt 1", "bothearing 1", "botpain 1",
                 "botusefov 1", "botaccuracy 10", "bot_run_worse 8", "botspeed 0", "bot_crowbar 0",
                 "speedup 0", "spawndelay 6", "bot_squads 0", "bot_snipers 1", "bot_campers 0", "bot_objavoid 0",
                 "bot_funcsmash 0", "bot_leadsys 0", "bot_ackteam 0", "bot_realgame 0", "bot_thinkspeed 0.1",
                 "bot_angleupdate 1", "bot_viewdelay 1", "waypoints 1", "nav_autogen 0",
                 "wp_autoplace 0", "wp_jumpplace 0", "bot_wppref 1", "bot_advp 1", "bweap_crowbar 0",
                 "bweap_glock 10", "bweap_python 16", "bweap_mp5 18", "bweap_shotgun 17", "bweap_crossbow 15",
                 "bweap_rpg 20", "bweap_gauss 21", "bweap_egon 22", "bweap_hornet 12", "bweap_grenade 13",
                 "bweap_snark 14", "bweap_satchel 5", "bweap_tripmine -10", "wp_edit 0", "wp_vis 0", "botmsec 0",
                 "msecdiv 800", "msec_min 10", "msec_max 75", "bot_keepsettings 1", "nostartexec 1",
                 "echo \"The jumbot.cfg file has been executed.\""})}}},
        {"OddBot", "dlls\\oddbot.dll",
         [](TFDeathmatch& w) {
             // Chatfreq 40 gives bot_chat 40, and defskill 4 gives botskill 4; the kill chat text
             // goes to odd_loss.txt.
             w.Chatfreq->setValue(40);
             w.defskill->setValue(4);
             w.chatkill->setPlainText(QStringLiteral("so close"));
         },
         {{"valve/bot.cfg", Crlf({"bot_chat 40", "botskill 4", "addbot gordon NewBot 1", "addbot gordon Rex 1"})},
          {"valve/odd_loss.txt", Crlf({"so close"})}}},
        {"Parabot", "..\\Parabot\\dlls\\parabot.dll",
         [](TFDeathmatch& w) {
             // Both switches turn into "on" values in parabot.cfg, and the chat text goes to
             // ChatEnglish.txt in the Parabot/valve folder.
             w.DM_AlwaysRespond->click();
             w.DM_botchat->click();
             w.chatkill->setPlainText(QStringLiteral("hi all"));
         },
         {{"Parabot/valve/addbots.cfg", Crlf({"addbot", "addbot"})},
          {"Parabot/valve/ChatEnglish.txt", Crlf({"hi all"})},
          {"Parabot/valve/parabot.cfg",
           Crlf({"MinPlayers = 3", "PeaceMode = off", "RestrictedWeaponMode = off", "MinAimSkill = 1",
                 "MaxAimSkill = 10", "BotChat = on", "ChatFile = \"ChatEnglish.txt\"", "AlwaysRespond = on"})}}},
        {"Phineas", "dlls\\phineas.dll",
         [](TFDeathmatch& w) {
             // The random switch is written as Random=Yes and the delay as SpawnDelay 7; Quantity
             // is 2, for the two bots.
             w.DM_bot_random->click();
             w.DM_spawndelay->SetText(QStringLiteral("7"));
         },
         {{"valve/phineas.ini",
           Crlf({"[DefaultMap]", "Quantity\t\t=2", "Random\t\t=Yes", "InitialDelay\t\t=3", "SpawnDelay\t\t=7",
                 "WaitForPlayers = 0", "KeepServerFull = 0", " ", "Bot1\t\t=NewBot gordon 1",
                 "Bot2\t\t=Rex gordon 1"})}}},
        // RCBot's reader strips LF only.
        {"RCBot", "..\\rcbot\\dlls\\rcbot.dll",
         [](TFDeathmatch& w) {
             // Chatfreq 20 is written as bot_chat_percent 20.
             w.Botskill->setValue(4);
             w.Chatfreq->setValue(20);
         },
         {{"rcbot/bot_config.ini",
           "botdontshootsci 1\nuse_satchels 1\nuse_tripmines 1\ntripmine_percent 50\nallow_spammers 0\n"
           "spammer_percent 50\nbot_chat_percent 20\nbot_break_objects 1\nuse_astar 1\nmin_bot_skill 1\n"
           "max_bot_skill 5\nbot_shoot_impailers 1\nwaypoint update\nrcbot addbot\nrcbot addbot\n"}}},
        // Rho-Bot's cfg and bots folders are made when missing.
        {"Rho-Bot", "dlls\\rhobot.dll",
         [](TFDeathmatch& w) {
             // Accuracy 61 and egon 40 appear only in Rex.cfg, where NewBot.cfg keeps 88 and 95;
             // stepping by 3 gives Rex 13 against NewBot's 10.
             w.defskill->setValue(30);
             w.Control<QSlider>(QStringLiteral("DM_accuracy"))->setValue(61);
             w.Control<QSlider>(QStringLiteral("DM_egon"))->setValue(40);
             w.DM_Botparam2->stepBy(3);
         },
         {{"valve/cfg/rhobot.cfg",
           Crlf({"//", "echo \"Rhobot.cfg Loaded\"", "//", "// Default number of bots [0 to 32]", "bot_number 2",
                 "//", "// Bot skill level [0 to 100]", "bot_skill 30", "//",
                 "// Bot skill level auto adjust [0 - off, 1 - on]", "bot_skill_aa 1", "//",
                 "// Bot jumping propensity [0 to 100]", "bot_jump 50", "//", "// Bot chat modifier [0 to 100]",
                 "bot_chat 10", "//", "// Bot movement speed", "bot_speed 300", "//",
                 "// Color of Bots blood [0-random, 1-Green, 2-Blue, 3-Red, 4-Yellow]", "bot_blood 3", "//",
                 "// allow spectators", "allow_spectators 1", "//", "//  allow bot chat", "mp_botchat 1", "//",
                 "// Debug variables", "bot_observer 0"})},
          {"valve/botcycle.txt", Crlf({"NewBot", "Rex"})},
          {"valve/bots/NewBot.cfg",
           RhoBotFile("NewBot", "10", "10", "// Rho-Bot weapons preferences", {"50", "88", "45", "55", "50"},
                      {"crossbow\t\t80", "crowbar\t\t20", "egon\t\t95", "gauss\t\t65", "glock\t\t5",
                       "handgrenade\t\t20", "hornetgun\t\t50", "mp5\t\t90", "python\t\t10", "rpg\t\t70",
                       "satchel\t\t7", "shotgun\t\t80", "snark\t\t10", "tripmine\t\t5"})},
          {"valve/bots/Rex.cfg",
           RhoBotFile("Rex", "13", "10", "// Rho-Bot weapons preferences", {"50", "61", "45", "55", "50"},
                      {"crossbow\t\t80", "crowbar\t\t20", "egon\t\t40", "gauss\t\t65", "glock\t\t5",
                       "handgrenade\t\t20", "hornetgun\t\t50", "mp5\t\t90", "python\t\t10", "rpg\t\t70",
                       "satchel\t\t7", "shotgun\t\t80", "snark\t\t10", "tripmine\t\t5"})}}},
        {"TeamBot", "dlls\\teambot.dll", [](TFDeathmatch&) {},
         {{"valve/bot.cfg", Crlf({"addbot gordon NewBot", "addbot gordon Rex"})}}},
    };
    return cases;
}

class DeathmatchEveryBotProgram : public ::testing::TestWithParam<int> {};

TEST_P(DeathmatchEveryBotProgram, PickEditApplyAndLaunchWriteItsFiles)
{
    const TBotProgramCase& c = BotProgramCases()[GetParam()];
    const QString bot = QString::fromLatin1(c.Bot);
    TModTestEnv env(QStringLiteral("Deathmatch"), QStringLiteral("valve"), QString());
    // All nine dlls exist, so any program can be picked. jumbot, Parabot and rcbot sit in their
    // own folders, matching the "..\\" paths of their cases.
    for (const char* dll : {"valve/dlls/akimbot.dll", "valve/dlls/hpb_bot.dll", "valve/dlls/oddbot.dll",
                            "valve/dlls/phineas.dll", "valve/dlls/rhobot.dll", "valve/dlls/teambot.dll",
                            "jumbot/dlls/jumbot.dll", "Parabot/dlls/parabot.dll", "rcbot/dlls/rcbot.dll"})
        env.HL.AddFile(QString::fromLatin1(dll), "MZ");
    // Parabot's files are expected under Parabot/valve.
    env.HL.AddMod(QStringLiteral("Parabot/valve"));
    // The expected jumbot.cfg begins with these two lines.
    env.HL.AddFile(QStringLiteral("jumbot/jumbot.cfg"), "botfov 120\r\nbot_yawspeed 30\r\n");
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("stalkyard"));
    env.HL.AddPlayerModel(QStringLiteral("gordon"));
    // This snapshot is taken before any edit; ExpectWritten compares the tree against it and the
    // expected files.
    const QMap<QString, QByteArray> before = FilesBelow(env.HL.Root());

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("Deathmatch"), bot));
    const bool closed = road.Edit([&](TModWindow& base) {
        // A Deathmatch window is a TFDeathmatch, so the cast gives the case's edits access to its
        // members.
        auto& w = static_cast<TFDeathmatch&>(base);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("HL Deathmatch - ") + bot);
        // These edits are common to every case and give mp_fraglimit "25.00000" and mp_weaponstay
        // "1". Teamplay is left off, so mp_teamlist is empty.
        w.Control<TNumberEdit>(QStringLiteral("DM_fraglimit"))->SetText(QStringLiteral("25"));
        w.Control<QCheckBox>(QStringLiteral("DM_weaponstay"))->click();
        CycleAndTwoBots(w, {QStringLiteral("crossfire"), QStringLiteral("stalkyard")});
        // Run last, after the cycle and the two bots NewBot and Rex already exist.
        c.Edit(w);
        w.BApplyConf->click();
    });
    ASSERT_TRUE(closed) << road.Shown().toStdString();
    EXPECT_EQ(road.Launch(),
              QStringLiteral("-console -game valve +sv_lan 1 +maxplayers 3 +connect +map crossfire").split(QLatin1Char(' ')))
        << road.Shown().toStdString();

    // Each case's files are joined by the three files that every program writes alike; no case
    // holds any of their keys.
    QMap<QString, QByteArray> expected = c.Files;
    expected.insert(QStringLiteral("valve/game.cfg"),
                    Crlf({"\"mp_teamlist\"\t\t\"\"", "\"mp_fraglimit\"\t\t\"25.00000\"", "\"mp_timelimit\"\t\t\"0.00000\"",
                          "\"mp_falldamage\"\t\t\"0\"", "\"mp_teamplay\"\t\t\"0\"", "\"mp_friendlyfire\"\t\t\"0\"",
                          "\"mp_weaponstay\"\t\t\"1\"", "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"",
                          "\"mp_flashlight\"\t\t\"1\"", "\"mp_autocrosshair\"\t\t\"1\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    // The first map of the cycle is the start map; the file holds the maps after it.
    expected.insert(QStringLiteral("valve/mapcycle.txt"), Crlf({"stalkyard"}));
    // The gamedll line is built from the case's own dll path.
    expected.insert(QStringLiteral("valve/liblist.gam"),
                    Crlf({"// Valve Game Info file",
                          "//  These are key/value pairs.  Certain mods will use different settings.", "//",
                          "game \"Half-Life\"", "startmap \"c0a0\"", "trainingmap \"t0a0\"",
                          "mpentity \"info_player_deathmatch\"", (QByteArray("gamedll \"") + c.Dll + "\"").constData(),
                          "gamedll_linux \"dlls/hl_i386.so\""}));
    ExpectWritten(before, env.HL.Root(), expected);
    // The program keeps the cycle in its own folder.
    EXPECT_EQ(TModTestEnv::Read(env.ProgramFile(QStringLiteral("mapcycle.txt"))), Crlf({"stalkyard"}));
}

// Yields indices 0 to 8, and each test is named after its bot program.
INSTANTIATE_TEST_SUITE_P(ShippedBotPrograms, DeathmatchEveryBotProgram, ::testing::Range(0, 9),
                         [](const auto& info) { return CaseName(BotProgramCases()[info.param].Bot); });

} // namespace
