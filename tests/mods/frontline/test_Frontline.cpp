// Front Line Force: from the main window's button through the real window to the launch, the
// bot file of each bot program, and the window's own parts (sides and classes, OddBot's chat
// files, the settings every edit marks).
#include "mods/common/ModFixture.h"
#include "mods/common/EditSweep.h"

#include "mods/frontline/UFFrontline.h"
#include "mods/frontline/UFrontline.h"
#include "ui/NumberEdit.h"
#include "ui/ModalRunner.h"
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
#include <QSet>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture for the Front Line Force window with one bot program selected, keeping its bots in
// Bots/FL_Bots.ini under the program folder; each test starts with two maps in the mod's tree,
// flf_abandon and flf_village.
class Frontline : public TModFixture<TFFrontline> {
protected:
    // The bot program defaults to "HPB Bot"; FrontlineOddBot passes "OddBot" to get the same tree
    // under the other program.
    explicit Frontline(const QString& bot = QStringLiteral("HPB Bot"))
        : TModFixture(QStringLiteral("Frontline"), QStringLiteral("frontline"), bot,
                                                                                            QStringLiteral("Bots/FL_Bots.ini"))
    {
        Env.HL.AddMap(QStringLiteral("frontline"), QStringLiteral("flf_abandon"));
        Env.HL.AddMap(QStringLiteral("frontline"), QStringLiteral("flf_village"));
        // Runs after the maps are added, so later reads of the INI files see the files as they now
        // stand rather than a cached copy.
        TIniFile::FlushCache();
    }

    // Returns the store's raw bytes, so tests can compare it byte for byte, CRLF line ends
    // included.
    QByteArray Store() const { return TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/FL_Bots.ini"))); }
};

TEST_F(Frontline, FromTheMainWindowBothSidesThroughApplyAndLaunch)
{
    // Both bot programs' libraries are present, and the selector later lists both; the "MZ" bytes
    // are only enough to make the file exist.
    Env.HL.AddFile(QStringLiteral("frontline/dlls/hpb_bot.dll"), "MZ");
    Env.HL.AddFile(QStringLiteral("frontline/dlls/oddbot.dll"), "MZ");
    Env.HL.AddFile(QStringLiteral("frontline/HPB_bot_chat.txt"), "hi %s\r\n");
    // The two registry values point the main window at the program folder and the Half-Life folder
    // of the test tree.
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), Env.Program.Root());
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), Env.HL.Root());

    TMain main;
    main.FormActivate();
    // A bot program's library in the mod folder shows the button; the selector lists the data
    // file's bots.
    EXPECT_FALSE(main.ModButton(QStringLiteral("Frontline"))->isHidden());
    main.ModButtonClick(QStringLiteral("Frontline"));
    QComboBox* bots = main.BotSelector();
    // The order is checked too: HPB Bot comes first and OddBot second.
    ASSERT_EQ(bots->count(), 2);
    ASSERT_EQ(bots->itemText(0), QStringLiteral("HPB Bot"));
    ASSERT_EQ(bots->itemText(1), QStringLiteral("OddBot"));
    bots->setCurrentIndex(bots->findText(QStringLiteral("HPB Bot")));

    bool applied = false;
    // Runs the Front Line Force window in place of its modal loop; any other dialog still runs
    // through exec().
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFFrontline*>(&dialog);
        if (!w)
            return dialog.exec();
        // Because exec() is skipped, FormActivate is called by hand so the window loads its
        // settings before any control is touched.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Front Line Force - HPB Bot"));
        EXPECT_FALSE(w->GB_misc->isHidden());
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit FLF"));
        // The time limit 30 is written as "30.00000", the autoteambalance click turns that switch
        // to "0", and logo 55 becomes both logo=55 in the store and bot_logo_percent 55 in
        // bot.cfg.
        w->FL_timelimit->SetText(QStringLiteral("30"));
        w->FL_autoteambalance->click();
        w->FL_logo->SetText(QStringLiteral("55"));
        // A Rebel with the second class ...
        w->SBCreeBot->click();
        w->botname->setText(QStringLiteral("Ayla"));
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to make the
        // window take the new name.
        emit w->botname->textEdited(w->botname->text());
        // Rebel is stored as team=1; one step of FL_NextModel moves from the first class to the
        // second, stored as modele=2.
        w->FL_TeamRebel->click();
        w->Control<QToolButton>(QStringLiteral("FL_NextModel"))->click();
        // ... and a Commando with the third, skill 4.
        w->SBCreeBot->click();
        // Commando is team=2.
        w->FL_TeamCommando->click();
        // The combo index is zero-based and the store is not: index 2 ("Support") is written as
        // modele=3.
        w->botmodel->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so it is sent by hand.
        emit w->botmodel->activated(2);
        w->Botskill->setValue(4);
        EXPECT_EQ(w->botmodel->itemText(2), QStringLiteral("Support"));
        // Three bots to spawn with only two stored: bot.cfg gets a third addbot line built from
        // the window's plain bot.
        w->spawnbot->SetText(QStringLiteral("3"));
        emit w->spawnbot->Edited();
        // With both maps added, flf_abandon becomes the start map (the last launch argument) and
        // mapcycle.txt holds only flf_village.
        w->Control<QToolButton>(QStringLiteral("FL_AddAllMaps"))->click();
        w->BApplyConf->click();
        // Records whether Apply closed the window; the assertion after the run checks it.
        applied = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    // Clears the runner so no later dialog is intercepted.
    TMain::SetModalRunner({});
    // On failure, the texts of every dialog shown are printed to tell why Apply did not close.
    ASSERT_TRUE(applied) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_timelimit\"\t\t\"30.00000\"", "\"mp_roundlimit\"\t\t\"0.00000\"",
                    "\"mp_friendlyfire\"\t\t\"1\"", "\"mp_footsteps\"\t\t\"1\"", "\"mp_flashlight\"\t\t\"0\"",
                    "\"mp_autoteambalance\"\t\t\"0\"", "\"mp_forcebalance\"\t\t\"1\"",
                    "\"mp_teamchange\"\t\t\"1\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    // The first map is the start map; the cycle holds the rest.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"flf_village"}));
    // numbot=2 counts the stored bots, while spawnbot=3 is the count to add in the game; each [Bot
    // n] section carries nom, team, modele, skill5 and an empty type=.
    EXPECT_EQ(Store(), Crlf({"[Default]", "numbot=2", "skill5=1", "botdontshoot=0", "dodge_bullets=0", "strafe=20",
                             "grenade=15", "logo=55", "reaction_time=0", "team_even=0", "spawnbot=3", "chatfreq=10",
                             "chatfreq_kill=20", "chatfreq_died=10", "[Bot 1]", "nom=Ayla", "team=1", "modele=2",
                             "skill5=0", "type=", "[Bot 2]", "nom=NewBot", "team=2", "modele=3", "skill5=4",
                             "type="}));

    // The listen server's own settings may not undo the mod's.
    Env.HL.AddFile(QStringLiteral("frontline/listenserver.cfg"),
                   Crlf({"mp_autoteambalance 1", "mp_teamchange 0", "mp_roundlimit 5", "sv_gravity 800"}));
    // Launching writes liblist.gam, bot.cfg and listenserver.cfg before Half-Life is started.
    main.SB_HLClick();
    ASSERT_TRUE(Env.HL.WaitForRuns(1)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Env.HL.RecordedRuns().front().Args.mid(0, 3),
              (QStringList{QStringLiteral("-console"), QStringLiteral("-game"), QStringLiteral("frontline")}));
    // The start map picked in the window is the last argument.
    EXPECT_EQ(Env.HL.RecordedRuns().front().Args.last(), QStringLiteral("flf_abandon"));
    // gamedll points at the selected program's library, dlls\hpb_bot.dll, not at the mod's own
    // one.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"// Front Line Force", "version \"v1.3\"", "game \"Front Line Force\"",
                    "url_info \"www.frontlineforce.com\"", "url_dl \"\"", "size \"150000000\"", "svonly \"0\"",
                    "cldll \"1\"", "hlversion \"1104\"", "type \"multiplayer_only\"", "nomodels \"1\"",
                    "mpentity \"info_frontline\"", "gamedll \"dlls\\hpb_bot.dll\"",
                    "gamedll_linux \"dlls/front_i386.so\""}));
    // The third entry has no [Bot 3]: it is the window's plain bot (Auto, the first class,
    // "Default" skill) under a name no other bot has, never an empty field.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# addbot <team> <model> <name> <skill>", "pause 2", "", "botskill 1", " ",
                    "botdontshoot 0", "bot_strafe_percent 20", "bot_grenade_time 15", "bot_logo_percent 55",
                    "bot_reaction_time 0", "bot_chat_percent 10", "bot_taunt_percent 20",
                    "bot_whine_percent 10", "addbot 1 2 Ayla 0", "addbot 2 3 NewBot 4", "addbot 0 1 NewBot2 0"}));
    // Only the lines for settings that game.cfg also sets are commented out with "//"; sv_gravity
    // is not in game.cfg and stays as it was.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("listenserver.cfg"))),
              Crlf({"//mp_autoteambalance 1", "//mp_teamchange 0", "//mp_roundlimit 5", "sv_gravity 800"}));
}

// ---------------------------------------------------------------- the bot file

struct TBotFileCase {
    // Name of the bot program; the test puts it in UInit::SelectedBot.
    const char* Bot;
    const char* Default;     // the store's [Default] lines ("" none)
    const char* Lines;       // after the skeleton, before the bot entries, split at "|"
};

// Names the case in gtest's output and marks the cases whose store has no [Default] section.
void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Bot << (c.Default[0] ? "" : " without [Default]"); }

// The same fixture, run once for each TBotFileCase.
class FrontlineBotFile : public Frontline, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(FrontlineBotFile, EachBotProgramGetsItsSettingsLines)
{
    const TBotFileCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    // Whatever the case, the store ends with one bot, Zed: team 2, class 1, skill 3, which becomes
    // "addbot 2 1 Zed 3" when a bot is to be spawned.
    WriteStore(QByteArray(c.Default) + "[Bot 1]\r\nnom=Zed\r\nteam=2\r\nmodele=1\r\nskill5=3\r\n");
    QString error;
    // WriteBotCfg is called on the logic directly, with no window open; on failure its message is
    // printed.
    ASSERT_TRUE(UFrontline::Logic().WriteBotCfg(error)) << error.toStdString();
    const QByteArray file = TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg")));
    // Turns the "|"-separated case lines into CRLF lines, with a CRLF after the last one.
    const QByteArray expected = QByteArray(c.Lines).replace('|', "\r\n") + "\r\n";
    // The " " line closes the skeleton in the bot.cfg of the first test, so the match is anchored
    // right after it.
    EXPECT_TRUE(file.contains(" \r\n" + expected)) << file.toStdString();
}

// HPB Bot's strafe=abc is no number and comes out as bot_strafe_percent 20; for OddBot,
// botdontshoot=1 gives "bot_shoot off", team_even=1 gives "bot_balance on" and chatfreq=30 gives
// "bot_chat 30". Each test is named from the case, for example "NoDefaultOddBot".
INSTANTIATE_TEST_SUITE_P(
    Bots, FrontlineBotFile,
    ::testing::Values(
        TBotFileCase{"HPB Bot",
                     "[Default]\r\nspawnbot=1\r\nbotdontshoot=1\r\nstrafe=abc\r\ngrenade=5\r\nlogo=0\r\n"
                     "reaction_time=2\r\nchatfreq=1\r\nchatfreq_kill=2\r\nchatfreq_died=3\r\n",
                     "botdontshoot 1|bot_strafe_percent 20|bot_grenade_time 5|bot_logo_percent 0|"
                     "bot_reaction_time 2|bot_chat_percent 1|bot_taunt_percent 2|bot_whine_percent 3|addbot 2 1 Zed 3"},
        TBotFileCase{"OddBot", "[Default]\r\nspawnbot=1\r\nbotdontshoot=1\r\nteam_even=1\r\nchatfreq=30\r\n",
                     "bot_shoot off|bot_balance on|bot_chat 30|bot_exec_default 0|addbot 2 1 Zed 3"},
        // Without a [Default] section OddBot shoots, is not balanced and does not chat; the
        // store's missing spawnbot then adds no bot at all.
        TBotFileCase{"OddBot", "", "bot_shoot on|bot_balance off|bot_chat 0|bot_exec_default 0"}),
    [](const auto& info) { return std::string(info.param.Default[0] ? "" : "NoDefault") +
                                  (info.param.Bot[0] == 'H' ? "HPBBot" : "OddBot"); });

// A bot program missing from the data file brings its own addbot template from Mods/Frontline.ini.
TEST_F(Frontline, BotFileStartsWithPauseTwoAndLeavesOtherTagsAlone)
{
    UInit::SelectedBot = QStringLiteral("Other Bot");
    Env.Program.AddFile(QStringLiteral("Mods/Frontline.ini"),
                        "[Other Bot]\r\ndll=dlls\\other.dll\r\naddbot=addbot <team> <name> <CR> <skill> <skill>\r\n");
    // skill5=2 in [Default] gives "botskill 2"; Zed's team=0 and skill5=3 fill the template's
    // tags.
    WriteStore("[Default]\r\nspawnbot=1\r\nskill5=2\r\n[Bot 1]\r\nnom=Zed\r\nteam=0\r\nskill5=3\r\n");
    QString error;
    ASSERT_TRUE(UFrontline::Logic().WriteBotCfg(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# addbot <team> <name> <CR> <skill> <skill>", "pause 2", "", "botskill 2", " ",
                    "addbot 0 Zed <CR> 3 <skill>"}));
}

// ---------------------------------------------------------------- the window

TEST_F(Frontline, StoredSidesClassesAndTypesReadAsTheyShouldAndSurviveASave)
{
    Env.HL.AddFile(QStringLiteral("frontline/mapcycle.txt"), "flf_village\r\n");
    // Bot 3's values (team 9, class 7) lie outside the window's lists and Bot 4's are not numbers;
    // Bot 1 carries a type with a space in it.
    WriteStore("[Default]\r\nnumbot=4\r\n"
               "[Bot 1]\r\nnom=A\r\nteam=1\r\nmodele=3\r\ntype=sniper x\r\n"
               "[Bot 2]\r\nnom=B\r\nteam=2\r\nmodele=0\r\n"
               "[Bot 3]\r\nnom=C\r\nteam=9\r\nmodele=7\r\n"
               "[Bot 4]\r\nnom=D\r\nteam=x\r\nmodele=x\r\n");
    // Opening selects the first bot: team=1 shows Rebel, and modele=3 shows the third class,
    // "Support".
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 4);
    EXPECT_TRUE(w->FL_TeamRebel->isChecked());
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Support"));
    w->ListBot->setCurrentRow(1);
    // Loads the selected row's bot into the side and class controls.
    w->ListBotClick();
    EXPECT_TRUE(w->FL_TeamCommando->isChecked());
    EXPECT_EQ(w->botmodel->currentIndex(), -1);   // class 0: no class
    // Bots 3 and 4 read the same way, whether their values are out of range or not numbers.
    for (int row : {2, 3}) {
        // Outside the lists: the read defaults, Auto and the first class.
        w->ListBot->setCurrentRow(row);
        w->ListBotClick();
        EXPECT_TRUE(w->FL_TeamAuto->isChecked()) << row;
        EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Recon")) << row;
    }
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray store = Store();
    // A save keeps the type text as it was read, space included.
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=A\r\nteam=1\r\nmodele=3\r\ntype=sniper x\r\n")) << store.toStdString();
    // modele=0 is written back as 0 even though the window showed no class for it.
    EXPECT_TRUE(store.contains("[Bot 2]\r\nnom=B\r\nteam=2\r\nmodele=0\r\n")) << store.toStdString();
}

TEST_F(Frontline, EveryEditMarksTheSettingsModified)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=A\r\n");
    auto w = Open();
    TModLogic& logic = UFrontline::Logic();
    // Each edit must raise the flag from 0 to exactly 1; the label names the failing edit.
    auto marks = [&](const char* what, const std::function<void()>& edit) {
        logic.State.Modified = 0;
        edit();
        EXPECT_EQ(logic.State.Modified, 1) << what;
    };
    marks("grenade", [&] { w->FL_grenade->stepBy(1); });
    marks("logo", [&] { w->FL_logo->stepBy(1); });
    // Switches between 1 and 2, so the value changes whatever skill the window opened with.
    marks("default skill", [&] { w->defskill->setValue(w->defskill->value() == 1 ? 2 : 1); });
    // The signal is sent directly, as a user's pick would send it.
    marks("reaction time", [&] { emit w->FL_Reaction_Time->activated(1); });
    marks("don't shoot", [&] { w->FL_Botshoot->click(); });
    marks("side", [&] { w->FL_TeamCommando->click(); });
    marks("chat", [&] { w->Chatfreq->setValue(55); });
}

// The same fixture with OddBot as the selected bot program.
class FrontlineOddBot : public Frontline {
protected:
    FrontlineOddBot() : Frontline(QStringLiteral("OddBot")) {}
};

TEST_F(FrontlineOddBot, ChatChooserShowsTheLoadedFileAndSwitchingKeepsEveryText)
{
    // AddFile returns the file's full path, kept so the test can read the file back after edits.
    const QString loss = Env.HL.AddFile(QStringLiteral("frontline/odd_loss.txt"), "unlucky\r\n");
    const QString taunt = Env.HL.AddFile(QStringLiteral("frontline/odd_taunt.txt"), "too easy\r\n");
    Env.HL.AddFile(QStringLiteral("frontline/mapcycle.txt"), "flf_village\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=A\r\n");
    auto w = Open();
    // For OddBot, the miscellaneous group and the kill-chat frequency are hidden, while the chat
    // file chooser and the general chat frequency are shown.
    EXPECT_TRUE(w->GB_misc->isHidden());
    EXPECT_FALSE(w->Selectchat->isHidden());
    EXPECT_FALSE(w->Chatfreq->isHidden());
    EXPECT_TRUE(w->chatfreq_kill->isHidden());
    EXPECT_EQ(w->Label75->text(), QStringLiteral("%s  can be used to insert the player's name."));
    // The chooser opens on odd_loss.txt, and its text is shown without the trailing CRLF.
    EXPECT_EQ(w->Selectchat->currentText(), QStringLiteral("odd_loss.txt"));
    EXPECT_EQ(w->chatkill->toPlainText(), QStringLiteral("unlucky"));

    // The edit is not saved yet; switching files must write it first.
    w->chatkill->setPlainText(QStringLiteral("unlucky\nnext time"));
    w->Selectchat->setCurrentIndex(w->Selectchat->findText(QStringLiteral("odd_taunt.txt")));
    emit w->Selectchat->activated(w->Selectchat->currentIndex());
    // Switching saves the old file with CRLF line ends and a final CRLF, then loads the chosen
    // one.
    EXPECT_EQ(TModTestEnv::Read(loss), QByteArray("unlucky\r\nnext time\r\n"));
    EXPECT_EQ(w->chatkill->toPlainText(), QStringLiteral("too easy"));
    w->chatkill->setPlainText(QStringLiteral("too easy\ngg"));
    // Apply saves the file that is shown at that moment.
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TModTestEnv::Read(taunt), QByteArray("too easy\r\ngg\r\n"));
}

TEST_F(Frontline, EditConfigOpensTheFileThePlusMarkFound)
{
    // The map configuration files lie beside the waypoints; a map without its waypoint file is
    // not offered at all when "waypt" is set.
    Env.Program.AddFile(QStringLiteral("Mods/Frontline.ini"),
                        "[HPB Bot]\r\ndll=dlls\\hpb_bot.dll\r\nwaypath=waypoints\r\nwaypt=.wpt\r\n"
                        "config=.cfg\r\n");
    // flf_abandon has no .wpt file, so only flf_village is offered.
    Env.HL.AddFile(QStringLiteral("frontline/waypoints/flf_village.wpt"), "w");
    Env.HL.AddFile(QStringLiteral("frontline/waypoints/flf_village.cfg"), "mp_timelimit 5\r\n");
    // A same-named file under maps/ is not the one to open, because config files are looked for
    // beside the waypoints.
    Env.HL.AddFile(QStringLiteral("frontline/maps/flf_village.cfg"), "wrong place\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    ASSERT_FALSE(w->BEditCfg->isHidden());
    ASSERT_EQ(w->MapDispo->count(), 1);
    // The "+" after the name marks a map whose config file was found.
    EXPECT_EQ(w->MapDispo->item(0)->text().trimmed(), QStringLiteral("flf_village +"));

    QString opened;
    // Replaces the editor's modal loop: it records which file the editor was given and returns
    // without showing it.
    ModalRunner::Set([&opened](QDialog& d) {
        if (auto* editor = qobject_cast<TEditor*>(&d))
            opened = editor->FilePath();
        return 0;
    });
    w->MapDispo->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    w->BEditCfg->click();
    ModalRunner::Set({});
    // Both paths are normalized to forward slashes and lower case, so separators and letter case
    // do not decide the comparison.
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(opened)).toLower(),
              Env.HL.Path(QStringLiteral("frontline/waypoints/flf_village.cfg")).toLower());
}

// Every control of every page marks the settings modified, so Exit asks before an edit is lost;
// random bots stay within what their controls can show.
TEST_F(Frontline, EveryEditMarksTheSettingsModifiedAndRandomBotsStayInRange)
{
    // The same bytes are passed to the sweep to check that leaving the window after edits leaves
    // the store unchanged.
    const QByteArray store = "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ann\r\nteam=2\r\nmodele=2\r\nskill5=2\r\n";
    WriteStore(store);
    auto w = Open();
    EditSweep::ExpectEveryEditMarksAndExitLeavesTheStore(*w, UFrontline::Logic().State.Modified, Env,
                                                         QStringLiteral("Bots/FL_Bots.ini"), store);

    // The first window is destroyed before a second one is opened on the same store.
    w.reset();
    auto again = Open();
    // Draws random bots and collects every class, side and skill they got; each set must be
    // exactly the range its control can show.
    const EditSweep::TRandomSlots drawn = EditSweep::DrawRandomBots(*again);
    EXPECT_EQ(drawn.Classes, (QSet<int>{1, 2, 3}));
    EXPECT_EQ(drawn.Sides, (QSet<int>{0, 1, 2}));
    EXPECT_EQ(drawn.Skills, (QSet<int>{0, 1, 2, 3, 4, 5}));
}

} // namespace
