// Deathmatch Classic: from the main window's button through the window, Apply and Launch; the
// launch files of every bot program of the shipped Mods\DMC.ini byte for byte; what each bot
// program shows, and the window's own fixes.
#include "mods/common/ModFixture.h"
#include "mods/common/FromMain.h"

#include "mods/common/BotProperties.h"
#include "mods/dmc/UDMC.h"
#include "mods/dmc/UFDMC.h"
#include "ui/ModalRunner.h"
#include "ui/NumberEdit.h"
#include "ui/UEditor.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <memory>

namespace {

using Kind = Dialogs::TKind;

// Drives the whole path through the real main window: DMC's button, the HPB Bot entry of the
// selector, the settings window run by a scripted modal runner, Apply, then Launch, and checks the
// four files each step writes in the mod folder.
TEST(DMCFromMainWindow, HpbBotFromEditToLaunch)
{
    TModTestEnv env(QStringLiteral("DMC"), QStringLiteral("dmc"), QString());
    // The HPB Bot library is placed at the path that liblist.gam's gamedll line names after the
    // launch.
    env.HL.AddFile(QStringLiteral("dmc/dlls/hpb_bot.dll"), "MZ");
    // Two maps give the split checked at the end: after AddAllMapsClick, dmc_dm2 is started with
    // +map and dmc_dm3 is the only line of mapcycle.txt.
    env.HL.AddMap(QStringLiteral("dmc"), QStringLiteral("dmc_dm2"));
    env.HL.AddMap(QStringLiteral("dmc"), QStringLiteral("dmc_dm3"));
    // With gordon as the only installed model, the bot created in the window is written as "addbot
    // gordon NewBot 1".
    env.HL.AddPlayerModel(QStringLiteral("gordon"));
    // The registry values tell the main window where the program and Half-Life roots are, so it
    // reads Mods\DMC.ini and writes below the fake Half-Life tree.
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), env.Program.Root());
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), env.HL.Root());

    TMain main;
    main.ModButtonClick(QStringLiteral("DMC"));
    QComboBox* bots = main.BotSelector();
    // findText gives -1 for a missing entry, and setCurrentIndex(-1) would clear the selection, so
    // the assertion stops the test first.
    ASSERT_GE(bots->findText(QStringLiteral("HPB Bot")), 0);
    bots->setCurrentIndex(bots->findText(QStringLiteral("HPB Bot")));

    // Set inside the runner and checked only after SB_EditConfClick returns, since the runner is
    // where the window's outcome is seen.
    bool edited = false;
    // The runner takes the place of exec for every dialog the main window opens; only the DMC
    // window is scripted, and any other dialog still runs exec.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFDMC*>(&dialog);
        if (!w)
            return dialog.exec();
        // The dialog is never shown here, so the activation step that fills the controls from the
        // store is called by hand before any control is read.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("DeathMatch Classic - HPB Bot"));
        // The number edit's 40 comes out in game.cfg as "40.00000"; the weaponstay click turns it
        // on, giving "1"; the strafe slider gives bot_strafe_percent 35.
        w->Control<TNumberEdit>(QStringLiteral("DMC_fraglimit"))->SetText(QStringLiteral("40"));
        w->Control<QCheckBox>(QStringLiteral("DMC_weaponstay"))->click();
        w->Control<QSlider>(QStringLiteral("DMC_strafe"))->setValue(35);
        // The property pages come back with the first bot of an empty store.
        EXPECT_TRUE(w->GB_BotProp->isHidden());
        // The store starts empty, so the property box stays hidden until a bot exists; creating
        // one shows it.
        w->SBCreeBot->click();
        EXPECT_FALSE(w->GB_BotProp->isHidden());
        // Both maps go into the cycle, which decides the +map argument and mapcycle.txt below.
        w->AddAllMapsClick();
        w->BApplyConf->click();
        // ClosedByButtons tells whether Apply closed the window; a false value fails the assertion
        // after the runner.
        edited = w->ClosedByButtons();
        // Returning the dialog's own result gives the main window the same outcome as a real exec
        // would.
        return dialog.result();
    });
    main.SB_EditConfClick();
    // The runner is cleared right after the edit so that later dialogs, such as those of the
    // launch, run normally.
    TMain::SetModalRunner({});
    // On failure, the texts of every message shown during the run are joined with '|' and printed.
    ASSERT_TRUE(edited) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // game.cfg holds each cvar name and value in quotes with two tabs between them and CRLF
    // endings; number edits are written with five decimals, checkboxes as 0 or 1.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              QByteArray("\"mp_fraglimit\"\t\t\"40.00000\"\r\n\"mp_timelimit\"\t\t\"0.00000\"\r\n"
                         "\"mp_weaponstay\"\t\t\"1\"\r\n\"mp_forcerespawn\"\t\t\"0\"\r\n"
                         "\"mp_footsteps\"\t\t\"1\"\r\n\"mp_teamplay\"\t\t\"0\"\r\n\"sv_sendvelocity\"\t\t\"0\"\r\n"));

    main.SB_HLClick();
    // Waits until the fake Half-Life has recorded one run before its arguments are read.
    ASSERT_TRUE(env.HL.WaitForRuns(1)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const FakeHalfLife::TRun run = env.HL.RecordedRuns().front();
    // +connect carries no address, and +map names dmc_dm2, the first map of the cycle.
    EXPECT_EQ(run.Args.join(QLatin1Char(' ')),
              QStringLiteral("-console -game dmc +sv_lan 1 +maxplayers 32 +connect +map dmc_dm2"));
    // The launch rewrites liblist.gam whole; only its last line depends on the bot, pointing
    // gamedll at dlls\hpb_bot.dll.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              QByteArray("// Quake Classic Game .dll Listing File\r\n// Load order is determined by file order.\r\n"
                         "game \"DeathMatch Classic\"\r\nurl_info \"www.valvesoftware.com\"\r\nurl_dl \"\"\r\n"
                         "version \"1\"\r\nsize \"37000000\"\r\nsvonly \"0\"\r\ncldll \"0\"\r\n"
                         "type \"multiplayer_only\"\r\nmpentity \"info_player_deathmatch\"\r\n"
                         "gamedll \"dlls\\hpb_bot.dll\"\r\n"));
    // Apart from the strafe value set in the window and the one bot line, every value is the
    // store's default for a new store.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
              QByteArray("# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 1\r\nbotdontshoot 0\r\n"
                         "bot_strafe_percent 35\r\nbot_logo_percent 40\r\nbot_reaction_time 0\r\nrandom_color 0\r\n"
                         "bot_chat_percent 10\r\nbot_taunt_percent 20\r\nbot_whine_percent 10\r\n"
                         "addbot gordon NewBot 1\r\n"));
    // Only dmc_dm3 is listed, because dmc_dm2 was used as the start map.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), QByteArray("dmc_dm3\r\n"));
}

// Store used by every DMCLaunch test: defaults in [Default], Ann with her own model, skill,
// ACCURACY and nailgun, and Rex with only a name, who comes out in the launch files as gordon with
// skill 0.
const char* const kStore =
    "[Default]\r\nnumbot=2\r\nspawnbot=2\r\nskill=3\r\nchatfreq=30\r\nchatfreq_kill=25\r\nchatfreq_died=15\r\n"
    "strafe=11\r\nlogo=22\r\nreaction_time=2\r\nrandom_color=1\r\nbotdontshoot=1\r\nBotChat=1\r\n"
    "AlwaysRespond=0\r\nallow_spammers=1\r\nspammer_percent=12\r\nmatrix_mode=0\r\nuse_astar=1\r\n"
    "[Bot 1]\r\nnom=Ann\r\nmodele=barney\r\nskill=2\r\nACCURACY=45\r\nnailgun=90\r\n"
    "[Bot 2]\r\nnom=Rex\r\n";

// Fixture for calling the launch writers directly, without any window: the store, the rcbot and
// Parabot/dmc folders that some bot programs write into, and the two models the store names.
class DMCLaunch : public ::testing::Test {
protected:
    DMCLaunch() : env(QStringLiteral("DMC"), QStringLiteral("dmc"), QString())
    {
        env.Program.AddFile(QStringLiteral("Bots/DMC_Bots.ini"), kStore);
        // RCBot writes rcbot/bot_config.ini and Parabot writes into Parabot/dmc, so both folders
        // have to exist below the Half-Life root.
        env.HL.AddMod(QStringLiteral("rcbot"));
        env.HL.AddMod(QStringLiteral("Parabot/dmc"));
        // The store's models are installed and listed, as the program's start lists them.
        for (const char* model : {"barney", "gordon"})
            env.HL.AddPlayerModel(QString::fromLatin1(model));
        // Runs after the models are added, so the list it builds includes barney and gordon.
        UInit::ListPlayerModels();
        // Called after the files are in place and before the first ini read, as every fixture and
        // test here does whenever the data changes.
        TIniFile::FlushCache();
    }
    TModTestEnv env;
};

// Each bot program of the shipped file writes its own bot file from the same store; the loop
// selects each bot in turn and compares the whole file.
TEST_F(DMCLaunch, EveryBotProgramOfTheShippedModsFile)
{
    // Each entry gives the bot name, its file below the Half-Life root and the exact contents; for
    // example, the store's chatfreq 30, chatfreq_kill 25 and chatfreq_died 15 become HPB Bot's
    // chat, taunt and whine percentages, and RCBot's lines end in LF only.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Akimbot", "dmc/bot.cfg",
         "botdontshoot 1\r\nbot_chat_percent 30\r\nbot_taunt_percent 25\r\nbot_whine_percent 15\r\n"
         "addbot barney Ann 2\r\naddbot gordon Rex 0\r\ndisablebotwaypointmessage\r\n"},
        {"HPB Bot", "dmc/bot.cfg",
         "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 3\r\nbotdontshoot 1\r\n"
         "bot_strafe_percent 11\r\nbot_logo_percent 22\r\nbot_reaction_time 2\r\nrandom_color 1\r\n"
         "bot_chat_percent 30\r\nbot_taunt_percent 25\r\nbot_whine_percent 15\r\n"
         "addbot barney Ann 2\r\naddbot gordon Rex 0\r\n"},
        {"Parabot", "Parabot/dmc/addbots.cfg", "addbot\r\naddbot\r\n"},
        {"RCBot", "rcbot/bot_config.ini",
         "allow_spammers 1\nspammer_percent 12\nbot_chat_percent 30\nuse_astar 1\nmin_bot_skill 1\n"
         "max_bot_skill 5\nbot_shoot_impailers 1\nwaypoint update\nrcbot addbot\nrcbot addbot\n"},
        {"Rho-DMC", "dmc/botcycle.txt", "Ann\r\nRex\r\n"},
    };
    for (const auto& [bot, file, expected] : cases) {
        SCOPED_TRACE(bot);
        // The selection is changed and the cache flushed for each case so that LaunchWriters reads
        // the new bot's section.
        UInit::SelectedBot = QString::fromLatin1(bot);
        TIniFile::FlushCache();
        QString error;
        // A false result stops this case and prints the error text the writer filled in.
        ASSERT_TRUE(UDMC::Logic().LaunchWriters(error)) << error.toStdString();
        EXPECT_EQ(TModTestEnv::Read(env.HL.Path(QString::fromLatin1(file))), QByteArray(expected));
    }
    // parabot.cfg is checked after the loop, since no later case writes it; the store's BotChat=1
    // shows as "BotChat = on" and AlwaysRespond=0 as "AlwaysRespond = off".
    EXPECT_EQ(TModTestEnv::Read(env.HL.Path(QStringLiteral("Parabot/dmc/parabot.cfg"))),
              QByteArray("MinPlayers = 3\r\nPeaceMode = on\r\nRestrictedWeaponMode = off\r\nMinAimSkill = 1\r\n"
                         "MaxAimSkill = 10\r\nBotChat = on\r\nChatFile = \"ChatEnglish.txt\"\r\nAlwaysRespond = off\r\n"));
    // Only two lines of rhobot.cfg are checked; bot_skill 3 matches the store's skill=3.
    const QByteArray rho = TModTestEnv::Read(env.HL.Path(QStringLiteral("dmc/cfg/rhobot.cfg")));
    EXPECT_TRUE(rho.contains("\r\nbot_skill 3\r\n")) << rho.constData();
    EXPECT_TRUE(rho.contains("\r\nbot_chat 50\r\n"));
    // Rex's file holds the store's lack of colours as 55 and 105, and 1 for every trait and
    // weapon, since his section gives none.
    EXPECT_EQ(TModTestEnv::Read(env.HL.Path(QStringLiteral("dmc/bots/Rex.cfg"))),
              QByteArray("//\r\n// Rho-Bot name, model, and model colors\r\n//\r\n"
                         "bot_name\t\t\"Rex\"\r\nbot_model\t\t\"gordon\"\r\nbot_top_color\t\t\"55\"\r\n"
                         "bot_bottom_color\t\t\"105\"\r\n//\r\n// Rho-Bot traits\r\n//\r\n"
                         "bot_trait_jump\t\t1\r\nbot_trait_accuracy\t\t1\r\nbot_trait_aggression\t\t1\r\n"
                         "bot_trait_perception\t\t1\r\nbot_trait_reflexes\t\t1\r\n//\r\n"
                         "// Rho-Bot DMC weapons preferences\r\n//\r\nbot_wp_axe\t\t1\r\n"
                         "bot_wp_grenadelauncher\t\t1\r\nbot_wp_lightning\t\t1\r\nbot_wp_nailgun \t\t1\r\n"
                         "bot_wp_quakegun\t\t1\r\nbot_wp_rocketlauncher\t\t1\r\nbot_wp_supernailgun\t\t1\r\n"
                         "bot_wp_supershotgun\t\t1\r\n"));
    // Ann's nailgun=90 reaches her weapon line; the space before the tabs belongs to the expected
    // text.
    EXPECT_TRUE(TModTestEnv::Read(env.HL.Path(QStringLiteral("dmc/bots/Ann.cfg"))).contains("\r\nbot_wp_nailgun \t\t90\r\n"));
}

// An addbot template with every placeholder: Ann's ACCURACY=45 is written as 6 and unset traits as
// 1, <TAB> becomes a tab, and the <name> after it and the unknown <RC> stay literal.
TEST_F(DMCLaunch, TemplatePlaceholdersScaleTheTraits)
{
    // This Mods/DMC.ini holds only the Test Bot section, whose botfile t.cfg is written in the mod
    // folder.
    env.Program.AddFile(QStringLiteral("Mods/DMC.ini"),
                        "[Test Bot]\r\ndll=dlls\\t.dll\r\nbotfile=t.cfg\r\n"
                        "addbot=a <model> <name> <skill> <accuracy> <aggression> <perception> <chat><TAB><name> <RC>\r\n");
    UInit::SelectedBot = QStringLiteral("Test Bot");
    TIniFile::FlushCache();
    QString error;
    ASSERT_TRUE(UDMC::Logic().LaunchWriters(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("t.cfg"))),
              QByteArray("a barney Ann 2 6 1 1 4\t<name> <RC>\r\na gordon Rex 0 1 1 1 4\t<name> <RC>\r\n"));
}

// Fixture for opening the DMC window directly with a chosen bot program, with one model and one
// map installed.
class DMCWindow : public TModFixture<> {
protected:
    DMCWindow() : TModFixture(QStringLiteral("DMC"), QStringLiteral("dmc"), QStringLiteral("HPB Bot"))
    {
        Env.HL.AddPlayerModel(QStringLiteral("gordon"));
        Env.HL.AddMap(QStringLiteral("dmc"), QStringLiteral("dmc_dm2"));
        UInit::ListPlayerModels();
        TIniFile::FlushCache();
    }
    // Returns an owning pointer to a window that has already been activated for the given bot, so
    // that its layout reflects that bot's section.
    std::unique_ptr<TFDMC> Open(const QString& bot)
    {
        UInit::SelectedBot = bot;
        TIniFile::FlushCache();
        auto w = std::make_unique<TFDMC>();
        w->FormActivate();
        return w;
    }
};

// One bot program's expected layout: the titles of the visible tabs joined by '|', and
// space-separated names of controls that must be shown and that must be hidden.
struct TLayoutCase {
    const char* Bot;
    const char* PropertyPages;
    const char* Shown;
    const char* Hidden;
};

// Lets gtest print a case by its bot name in failure messages.
void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Bot; }

class DMCLayout : public DMCWindow, public ::testing::WithParamInterface<TLayoutCase> {};

// Opens the window for each bot and compares the visible tabs, in order, and each named control
// against the case.
TEST_P(DMCLayout, FirstActivationShowsWhatTheBotProgramUses)
{
    const TLayoutCase& c = GetParam();
    auto w = Open(QString::fromLatin1(c.Bot));
    QStringList pages;
    // Hidden tabs are skipped, so the joined titles list only the pages the bot program uses.
    for (int i = 0; i < w->BotTabs->Tabs->count(); ++i)
        if (w->BotTabs->Tabs->isTabVisible(i))
            pages << w->BotTabs->Tabs->tabText(i);
    EXPECT_EQ(pages.join(QLatin1Char('|')), QString::fromLatin1(c.PropertyPages));
    // SkipEmptyParts makes an empty name list check nothing.
    for (const QString& name : QString::fromLatin1(c.Shown).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_FALSE(w->ControlWidget(name)->isHidden()) << name.toStdString();
    for (const QString& name : QString::fromLatin1(c.Hidden).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(w->ControlWidget(name)->isHidden()) << name.toStdString();
}

// Each case's test name is built from its bot name by CaseName.
INSTANTIATE_TEST_SUITE_P(
    Bots, DMCLayout,
    ::testing::Values(
        TLayoutCase{"Akimbot", "Properties", "DMC_Chatfreq DMC_defskill DMC_Botskill", "DMC_strafe DMC_matrixmode"},
        TLayoutCase{"HPB Bot", "Properties", "DMC_strafe DMC_logo DMC_Reaction_Time DMC_random_color DMC_chatfreq_kill",
                    "DMC_AlwaysRespond DMC_use_astar"},
        TLayoutCase{"Parabot", "Properties|Behaviours",
                    "DMC_accuracy DMC_AlwaysRespond DMC_RestrictedWeaponMode DMC_botchat DMC_Chatfreq",
                    "DMC_jump DMC_reflexes DMC_defskill LabelDefSkill DMC_Botskill Label1"},
        TLayoutCase{"RCBot", "Properties", "DMC_allow_spammers DMC_spammer_percent DMC_use_astar DMC_matrixmode",
                    "DMC_strafe DMC_botchat"},
        TLayoutCase{"Rho-DMC", "Properties|Behaviours|Weapons", "DMC_jump DMC_gauss DMC_Botskill", "DMC_strafe"}),
    [](const auto& info) { return CaseName(info.param.Bot); });

// A bot section with skill0=worst, an empty-named config and maxskill=5, checked through the skill
// labels, the name filter, the modified counter and the Edit config button.
TEST_F(DMCWindow, LabelsNamesEditConfigAndEveryControlMarksModified)
{
    Env.Program.AddFile(QStringLiteral("Mods/DMC.ini"),
                        "[Worst Bot]\r\ndll=dlls\\w.dll\r\nskill0=worst\r\nconfig=.cfg\r\nmaxskill=5\r\n");
    // A map's own file lies in dmc/maps under the map's name; the returned path is compared with
    // what the editor opens.
    const QString mapCfg = Env.HL.AddFile(QStringLiteral("dmc/maps/dmc_dm2.cfg"), "mp_timelimit 5\r\n");
    auto w = Open(QStringLiteral("Worst Bot"));
    // The default skill reads from good to bad whatever the bot counts; the bot's own skill follows skill0.
    EXPECT_EQ(w->Label13->text(), QStringLiteral("Good"));
    EXPECT_EQ(w->Label15->text(), QStringLiteral("Bad"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Bad"));
    EXPECT_EQ(w->Label67->text(), QStringLiteral("Good"));

    // "Big Bob." typed into the name field comes out as "BigBob": the space and the dot are
    // dropped.
    w->SBCreeBot->click();
    w->botname->selectAll();
    TModTestEnv::Type(w->botname, QStringLiteral("Big Bob."));
    EXPECT_EQ(w->botname->text(), QStringLiteral("BigBob"));

    // Reset to 0 so that a single click shows as exactly 1.
    UDMC::Logic().State.Modified = 0;
    w->Control<QCheckBox>(QStringLiteral("DMC_matrixmode"))->click();
    EXPECT_EQ(UDMC::Logic().State.Modified, 1);

    // "Edit config" opens the selected map's own file.
    ASSERT_FALSE(w->BEditCfg->isHidden());
    QString opened;
    // Catches the editor dialog and records its file, returning 0 without showing it.
    ModalRunner::Set([&opened](QDialog& d) {
        if (auto* editor = qobject_cast<TEditor*>(&d))
            opened = editor->FilePath();
        return 0;
    });
    // Selects dmc_dm2, the only map, so that Edit config opens that map's file.
    w->MapDispo->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    w->BEditCfg->click();
    ModalRunner::Set({});
    // Separators and letter case are normalised before the comparison, so a native path in any
    // case still matches.
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(opened)).toLower(), mapCfg.toLower());
}

// Every bot program of the shipped Mods\DMC.ini from the main window's button through its
// controls, Apply and Launch: every file written below Half-Life, byte for byte.
using TBotProgramCase = ::TBotProgramCase<TFDMC>;

// Built once on first use; each entry gives the bot name, the gamedll path for liblist.gam, the
// edits to make after the common ones, and the bot program's expected files.
const QVector<TBotProgramCase>& BotProgramCases()
{
    static const QVector<TBotProgramCase> cases{
        AkimbotCase<TFDMC>(QStringLiteral("dmc"), "10"),
        {"HPB Bot", "dlls\\hpb_bot.dll",
         [](TFDMC& w) {
             // defskill 2 becomes botskill 2, and the reaction-time index 1 becomes
             // bot_reaction_time 1; Botskill changes the selected bot, which the file shows as
             // "addbot gordon Rex 3".
             w.defskill->setValue(2);
             w.Control<QSlider>(QStringLiteral("DMC_strafe"))->setValue(35);
             w.Control<QComboBox>(QStringLiteral("DMC_Reaction_Time"))->setCurrentIndex(1);
             w.Control<QCheckBox>(QStringLiteral("DMC_random_color"))->click();
             w.Botskill->setValue(3);
         },
         {{"dmc/bot.cfg",
           Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 2", "botdontshoot 0",
                 "bot_strafe_percent 35", "bot_logo_percent 40", "bot_reaction_time 1", "random_color 1",
                 "bot_chat_percent 10", "bot_taunt_percent 20", "bot_whine_percent 10", "addbot gordon NewBot 1",
                 "addbot gordon Rex 3"})}}},
        {"Parabot", "..\\Parabot\\dlls\\parabot.dll",
         [](TFDMC& w) {
             w.Control<QCheckBox>(QStringLiteral("DMC_AlwaysRespond"))->click();
             w.Control<QCheckBox>(QStringLiteral("DMC_RestrictedWeaponMode"))->click();
             w.Control<QCheckBox>(QStringLiteral("DMC_botchat"))->click();
             // The kill-chat text becomes the only line of Parabot's ChatEnglish.txt.
             w.chatkill->setPlainText(QStringLiteral("hi all"));
         },
         {{"Parabot/dmc/addbots.cfg", Crlf({"addbot", "addbot"})},
          {"Parabot/dmc/ChatEnglish.txt", Crlf({"hi all"})},
          {"Parabot/dmc/parabot.cfg",
           Crlf({"MinPlayers = 3", "PeaceMode = off", "RestrictedWeaponMode = on", "MinAimSkill = 1",
                 "MaxAimSkill = 10", "BotChat = on", "ChatFile = \"ChatEnglish.txt\"", "AlwaysRespond = on"})}}},
        // RCBot's reader strips LF only.
        {"RCBot", "..\\rcbot\\dlls\\rcbot.dll",
         [](TFDMC& w) {
             // The spammer slider gives spammer_percent 25, matrix mode on writes a bare
             // matrix_mode line, the A* click turns it off ("use_astar 0"), and Chatfreq 20 gives
             // bot_chat_percent 20.
             w.Control<QCheckBox>(QStringLiteral("DMC_allow_spammers"))->click();
             w.Control<QSlider>(QStringLiteral("DMC_spammer_percent"))->setValue(25);
             w.Control<QCheckBox>(QStringLiteral("DMC_matrixmode"))->click();
             w.Control<QCheckBox>(QStringLiteral("DMC_use_astar"))->click();
             w.Chatfreq->setValue(20);
         },
         {{"rcbot/bot_config.ini",
           "allow_spammers 1\nspammer_percent 25\nmatrix_mode\nbot_chat_percent 20\nuse_astar 0\nmin_bot_skill 1\n"
           "max_bot_skill 5\nbot_shoot_impailers 1\nwaypoint update\nrcbot addbot\nrcbot addbot\n"}}},
        // The store keeps no colours for Deathmatch Classic: Rho-DMC's own ones are written.
        {"Rho-DMC", "dlls\\rhodmc.dll",
         [](TFDMC& w) {
             // defskill 30 gives bot_skill 30; accuracy 61 and the DMC_mp5 slider's 40 change only
             // the selected bot, Rex, whose file has 61 and nailgun 40 where NewBot's has 88 and
             // 90.
             w.defskill->setValue(30);
             w.Control<QSlider>(QStringLiteral("DMC_accuracy"))->setValue(61);
             w.Control<QSlider>(QStringLiteral("DMC_mp5"))->setValue(40);
         },
         {{"dmc/cfg/rhobot.cfg",
           Crlf({"//", "echo \"Rhobot.cfg Loaded\"", "//", "// Default number of bots [0 to 32]", "bot_number 2",
                 "//", "// Bot skill level [0 to 100]", "bot_skill 30", "//",
                 "// Bot skill level auto adjust [0 - off, 1 - on]", "bot_skill_aa 1", "//",
                 "// Bot jumping propensity [0 to 100]", "bot_jump 50", "//", "// Bot chat modifier [0 to 100]",
                 "bot_chat 50", "//", "// Bot movement speed", "bot_speed 300", "//",
                 "// Color of Bots blood [0-random, 1-Green, 2-Blue, 3-Red, 4-Yellow]", "bot_blood 3", "//",
                 "// allow spectators", "allow_spectators 1", "//", "//  allow bot chat", "mp_botchat 1", "//",
                 "// Debug variables", "bot_observer 0"})},
          {"dmc/botcycle.txt", Crlf({"NewBot", "Rex"})},
          {"dmc/bots/NewBot.cfg",
           RhoBotFile("NewBot", "55", "105", "// Rho-Bot DMC weapons preferences", {"50", "88", "45", "55", "50"},
                      {"axe\t\t20", "grenadelauncher\t\t5", "lightning\t\t10", "nailgun \t\t90", "quakegun\t\t80",
                       "rocketlauncher\t\t80", "supernailgun\t\t70", "supershotgun\t\t65"})},
          {"dmc/bots/Rex.cfg",
           RhoBotFile("Rex", "55", "105", "// Rho-Bot DMC weapons preferences", {"50", "61", "45", "55", "50"},
                      {"axe\t\t20", "grenadelauncher\t\t5", "lightning\t\t10", "nailgun \t\t40", "quakegun\t\t80",
                       "rocketlauncher\t\t80", "supernailgun\t\t70", "supershotgun\t\t65"})}}},
    };
    return cases;
}

// The parameter is an index into BotProgramCases.
class DMCEveryBotProgram : public ::testing::TestWithParam<int> {};

// For each bot program, from the main window through the edit, Apply and Launch, and checks every
// file written below Half-Life.
TEST_P(DMCEveryBotProgram, PickEditApplyAndLaunchWriteItsFiles)
{
    const TBotProgramCase& c = BotProgramCases()[GetParam()];
    const QString bot = QString::fromLatin1(c.Bot);
    TModTestEnv env(QStringLiteral("DMC"), QStringLiteral("dmc"), QString());
    // Every library is installed so that each bot program can be picked, whichever case runs.
    for (const char* dll : {"dmc/dlls/akimbot.dll", "dmc/dlls/hpb_bot.dll", "dmc/dlls/rhodmc.dll",
                            "Parabot/dlls/parabot.dll", "rcbot/dlls/rcbot.dll"})
        env.HL.AddFile(QString::fromLatin1(dll), "MZ");
    env.HL.AddMod(QStringLiteral("Parabot/dmc"));
    // With three maps and a cycle of dmc_dm3 and dmc_dm4, dmc_dm3 is launched and dmc_dm2 is
    // written nowhere.
    env.HL.AddMap(QStringLiteral("dmc"), QStringLiteral("dmc_dm2"));
    env.HL.AddMap(QStringLiteral("dmc"), QStringLiteral("dmc_dm3"));
    env.HL.AddMap(QStringLiteral("dmc"), QStringLiteral("dmc_dm4"));
    env.HL.AddPlayerModel(QStringLiteral("gordon"));
    // Snapshot of the tree before the run; ExpectWritten compares against it, so each file the run
    // adds or changes must be in the expected map.
    const QMap<QString, QByteArray> before = FilesBelow(env.HL.Root());

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("DMC"), bot));
    const bool closed = road.Edit([&](TModWindow& base) {
        // The DMC button opens a TFDMC, so the cast to it holds.
        auto& w = static_cast<TFDMC&>(base);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("DeathMatch Classic - ") + bot);
        w.Control<TNumberEdit>(QStringLiteral("DMC_fraglimit"))->SetText(QStringLiteral("40"));
        w.Control<QCheckBox>(QStringLiteral("DMC_weaponstay"))->click();
        CycleAndTwoBots(w, {QStringLiteral("dmc_dm3"), QStringLiteral("dmc_dm4")});
        // The case's own edits come after CycleAndTwoBots, so the bots they change already exist.
        c.Edit(w);
        w.BApplyConf->click();
    });
    ASSERT_TRUE(closed) << road.Shown().toStdString();
    EXPECT_EQ(road.Launch(), ListenArgs(QStringLiteral("dmc"), QStringLiteral("dmc_dm3"))) << road.Shown().toStdString();

    // The case's files are copied, then the three files every bot program writes in the same form
    // are added.
    QMap<QString, QByteArray> expected = c.Files;
    expected.insert(QStringLiteral("dmc/game.cfg"),
                    Crlf({"\"mp_fraglimit\"\t\t\"40.00000\"", "\"mp_timelimit\"\t\t\"0.00000\"",
                          "\"mp_weaponstay\"\t\t\"1\"", "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"",
                          "\"mp_teamplay\"\t\t\"0\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    // The first map of the cycle is the start map; the file holds the maps after it.
    expected.insert(QStringLiteral("dmc/mapcycle.txt"), Crlf({"dmc_dm4"}));
    // Only the gamedll line depends on the case; Parabot and RCBot point outside the mod folder
    // with ..\.
    expected.insert(QStringLiteral("dmc/liblist.gam"),
                    Crlf({"// Quake Classic Game .dll Listing File", "// Load order is determined by file order.",
                          "game \"DeathMatch Classic\"", "url_info \"www.valvesoftware.com\"", "url_dl \"\"",
                          "version \"1\"", "size \"37000000\"", "svonly \"0\"", "cldll \"0\"",
                          "type \"multiplayer_only\"", "mpentity \"info_player_deathmatch\"",
                          (QByteArray("gamedll \"") + c.Dll + "\"").constData()}));
    ExpectWritten(before, env.HL.Root(), expected);
}

// The range must match the five entries of BotProgramCases.
INSTANTIATE_TEST_SUITE_P(ShippedBotPrograms, DMCEveryBotProgram, ::testing::Range(0, 5),
                         [](const auto& info) { return CaseName(BotProgramCases()[info.param].Bot); });

} // namespace
