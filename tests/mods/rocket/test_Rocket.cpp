// Rocket Crowbar: from the main window's button through its window to the files it and the
// launch write; the game type and the number of teams; its own bot records; the bot file's
// variations and the damaged-store cases.
#include "mods/common/ModFixture.h"
#include "mods/common/ReaderModel.h"

#include "mods/common/TeamPanel.h"
#include "mods/rocket/UFRocket.h"
#include "mods/rocket/URocket.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// RCBot's reader strips LF only: its lines end in LF alone.
QByteArray Lf(std::initializer_list<const char*> lines)
{
    // Each line gets a single LF and no CR, so Lf({"pause 2", ""}) yields "pause 2\n\n". An empty
    // list yields empty bytes.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + '\n';
    return bytes;
}

// The fixture passes the mod key "Rocket", the folder "rockcrowbar", the bot "RCBot" and the store
// "Bots/RC_Bots.ini" to TModFixture, whose Open, WriteStore and RunWriters the tests below call.
class RocketTest : public TModFixture<TFRocket> {
protected:
    RocketTest() : TModFixture(QStringLiteral("Rocket"), QStringLiteral("rockcrowbar"), QStringLiteral("RCBot"),
                               QStringLiteral("Bots/RC_Bots.ini"))
    {
        // RCBot's dll goes under rcbot/dlls below Half-Life, not into the mod's folder. The
        // launch's liblist.gam later points gamedll there through "..\rcbot\dlls\rcbot.dll".
        Env.HL.AddFile(QStringLiteral("rcbot/dlls/rcbot.dll"), "MZ");
        // These four models fill the team boxes and the bot model box. "gordon" is the model a new
        // bot gets in the tests below.
        for (const char* m : {"gordon", "barney", "helmet", "zombie"})
            Env.HL.AddPlayerModel(QString::fromLatin1(m));
        // rc_arena is placed in valve, not in rockcrowbar, yet the end-to-end test finds it in
        // MapDispo and launches on it.
        Env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("rc_arena"));
        // The main list of player models, as the program builds it at start.
        UInit::ListPlayerModels();
        // Later reads in the fixture's constructor and the tests should see the files added above,
        // not an earlier cached state.
        TIniFile::FlushCache();
    }
    // ModBytes reads from the mod's folder. RcBotConfig reads rcbot/bot_config.ini below
    // Half-Life, the only place RCBot's bot file is expected.
    QByteArray ModBytes(const char* name) const { return TModTestEnv::Read(Env.ModFile(QString::fromLatin1(name))); }
    QByteArray RcBotConfig() const { return TModTestEnv::Read(Env.HL.Path(QStringLiteral("rcbot/bot_config.ini"))); }

    // In Qt, setCurrentIndex alone never emits activated, so the signal is sent by hand. Without
    // it, handlers tied to a user's pick would not run.
    static void Choose(QComboBox* c, int index)
    {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // The team-count test brackets its arrow steps with these synthetic focus events.
    static void Focus(QWidget* w, bool in)
    {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }
};

// ---------------------------------------------------------------- end to end

TEST_F(RocketTest, FromTheMainWindowThroughApplyAndLaunch)
{
    // Both registry values point the program at the test's two roots and must be set before TMain
    // is built.
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), Env.Program.Root());
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), Env.HL.Root());
    TMain main;
    main.ModButtonClick(QStringLiteral("Rocket"));
    QComboBox* bots = main.BotSelector();
    ASSERT_GE(bots->findText(QStringLiteral("RCBot")), 0);
    bots->setCurrentIndex(bots->findText(QStringLiteral("RCBot")));

    // The modal runner sets this flag from ClosedByButtons after Apply, and the assertion after
    // SB_EditConfClick relies on it.
    bool edited = false;
    // The runner stands in for exec. Any dialog that is not a TFRocket is still shown with exec.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRocket*>(&dialog);
        if (!w)
            return dialog.exec();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Rocket & Crowbar"));
        // The title changes from "Rocket & Crowbar" to "Rocket Crowbar - RCBot" only through
        // FormActivate.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Rocket Crowbar - RCBot"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Rocket"));
        EXPECT_GE(w->PC->indexOf(w->TS_RC_Misc), 0);
        // With no store written in this test, spawnbot still shows 3. That matches the three
        // "rcbot addbot" lines expected below.
        EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("3"));
        TTeamPanel* p = w->TeamPanel;
        // At game type 0 the first team box is disabled.
        EXPECT_FALSE(p->Teams[0]->isEnabled());

        // Game type 2 enables exactly two team boxes. It is written out as mp_teamplay 1 and
        // mp_ctf 1.
        Choose(w->RC_Teamplay, 2);
        EXPECT_TRUE(p->Teams[1]->isEnabled());
        EXPECT_FALSE(p->Teams[2]->isEnabled());
        Choose(p->Teams[0], p->Teams[0]->findText(QStringLiteral("barney")));
        Choose(p->Teams[1], p->Teams[1]->findText(QStringLiteral("zombie")));
        // The limit starts at 0 here, so ten steps give the "10.000000" in game.cfg.
        w->RC_fraglimit->stepBy(10);
        Choose(w->RC_falldamage, 2);
        w->RC_curses->click();
        w->RC_matrixmode->click();
        w->RC_bot_chat_percent->setValue(30);
        // The new bot is stored as Bot 1 with the model "gordon".
        w->SBCreeBot->click();
        // MatchStartsWith is used because a map entry may carry a marker after its name.
        const QList<QListWidgetItem*> maps = w->MapDispo->findItems(QStringLiteral("rc_arena"), Qt::MatchStartsWith);
        EXPECT_EQ(maps.size(), 1);
        if (!maps.isEmpty()) {
            maps.first()->setSelected(true);
            w->AddMapClick();
        }
        w->BApplyConf->click();
        edited = w->ClosedByButtons();
        // Returning the dialog's own result lets SB_EditConfClick see it as if exec had run.
        return dialog.result();
    });
    main.SB_EditConfClick();
    // Clearing the runner sends later modal dialogs back to exec.
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // Numeric cvars are written with six decimals. The two picked teams are joined with ';', and
    // falldamage keeps the index it was given.
    EXPECT_EQ(ModBytes("game.cfg"),
              Crlf({"\"mp_teamlist\"\t\t\"barney;zombie\"", "\"mp_fraglimit\"\t\t\"10.000000\"",
                    "\"mp_timelimit\"\t\t\"0.000000\"", "\"mp_flag_return_time\"\t\t\"60.000000\"",
                    "\"mp_points_per_capture\"\t\t\"10.000000\"", "\"mp_scikill\"\t\t\"0.000000\"",
                    "\"mp_deathballs\"\t\t\"0.000000\"", "\"mp_falldamage\"\t\t\"2\"",
                    "\"minplayers\"\t\t\"0.000000\"", "\"minbots\"\t\t\"0.000000\"",
                    "\"mp_teamplay\"\t\t\"1\"", "\"mp_ctf\"\t\t\"1\"", "\"mp_friendlyfire\"\t\t\"0\"",
                    "\"mp_weaponstay\"\t\t\"0\"", "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"",
                    "\"mp_flashlight\"\t\t\"1\"", "\"mp_autocrosshair\"\t\t\"1\"",
                    "\"mp_drunkrockets\"\t\t\"0\"", "\"sv_poll\"\t\t\"0\"", "\"mp_teamannoy\"\t\t\"0\"",
                    "\"mp_allowrifts\"\t\t\"1\"", "\"mp_teampush\"\t\t\"0\"", "\"mp_curses\"\t\t\"1\"",
                    "\"sv_chglevel\"\t\t\"0\"", "\"sv_noexit\"\t\t\"1\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    // The store keeps the model of the bot made in the window.
    const TIniFile store(Env.ProgramFile(QStringLiteral("Bots/RC_Bots.ini")));
    EXPECT_EQ(store.ReadString(QStringLiteral("Bot 1"), QStringLiteral("modele"), QString()), QStringLiteral("gordon"));

    // The launch takes its map, rc_arena, from the cycle built in the window.
    main.SB_HLClick();
    ASSERT_TRUE(Env.HL.WaitForRuns(1)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Env.HL.RecordedRuns().front().Args.last(), QStringLiteral("rc_arena"));
    // The mod's own gamedll line stays in the file behind "//#", and the active gamedll line
    // points at RCBot's dll.
    EXPECT_EQ(ModBytes("liblist.gam"),
              Crlf({"game \"Rocket Crowbar\"", "url_info \"www.planethalflife.com/rocketcrowbar\"",
                    "url_dl \"www.planethalflife.com/rocketcrowbar\"", "rl_dl \"\"", "version \"19\"",
                    "size \"712774\"", "svonly \"1\"", "cldll \"0\"", "//#mpentity \"info_player_deathmatch\"",
                    "//#gamedll \"dlls\\rc.dll\"", "gamedll \"..\\rcbot\\dlls\\rcbot.dll\""}));
    // RCBot reads its bots from its own folder, not the mod's.
    EXPECT_EQ(RcBotConfig(),
              Lf({"# rcbot addbot", "pause 2", "", "botskill 1", " ", "sv_pregameobserver 1",
                  "botdontshootsci 0", "use_satchels 0", "use_tripmines 0", "tripmine_percent 50",
                  "allow_spammers 0", "spammer_percent 10", "matrix_mode", "bot_chat_percent 30",
                  "bot_break_objects 1", "use_astar 1", "min_bot_skill 1", "max_bot_skill 5",
                  "bot_shoot_impailers 1", "waypoint update", "rcbot addbot", "rcbot addbot",
                  "rcbot addbot", "exec autoexec.cfg"}));
    // The launch leaves no bot.cfg in the mod's folder for RCBot.
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("bot.cfg"))));
}

// ---------------------------------------------------------------- the bot file

// RCBot reads rcbot/bot_config.ini below Half-Life, stripping LF alone: every spawned bot is an
// "rcbot addbot" command it reads whole, and nothing is left in the mod's folder for it.
TEST_F(RocketTest, RCBotReadsEverySpawnedBotFromItsOwnFile)
{
    // spawnbot=3 with numbot=1 and a single stored bot checks that the command count follows
    // spawnbot.
    UInit::SelectedBot = URocket::RCBot;
    WriteStore("[Default]\r\nspawnbot=3\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=barney\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    // LfReaderLines splits the bytes the way the comment above says RCBot reads them. Any CR would
    // therefore show up inside a line and fail the check below.
    const QStringList lines = ReaderModel::LfReaderLines(RcBotConfig());
    int bots = 0;
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QLatin1Char('\r'))) << line.toStdString();
        // The bool adds 1 only for a line whose fields are exactly "rcbot" and "addbot".
        bots += ReaderModel::ReaderFields(line) == QStringList{"rcbot", "addbot"};
    }
    // There are 3 commands, as spawnbot says, though only one bot is stored.
    EXPECT_EQ(bots, 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("bot.cfg"))));
}

// Each case names the selected bot, the store to write and the exact bytes expected in File.
struct TBotFileCase {
    const char* Name;
    const char* Bot;
    QByteArray Store;
    QByteArray Expected;
    // RCBot's cases override this with "rcbot/bot_config.ini".
    const char* File = "rockcrowbar/bot.cfg";   // below Half-Life
};

// gtest prints the case's name on failure instead of its byte arrays.
void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

class RocketBotFile : public RocketTest, public ::testing::WithParamInterface<TBotFileCase> {};

// A case passes only if the whole file equals Expected byte for byte, line endings included.
TEST_P(RocketBotFile, WritesWhatTheBotProgramReads)
{
    const TBotFileCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    WriteStore(c.Store);
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.HL.Path(QString::fromLatin1(c.File))), c.Expected);
}

// Akimbot: spawnbot=2 with one stored bot adds "addbot gordon NewBot 0", and matrix_mode=1 writes
// nothing. RCBot with missing keys: spawnbot=0 writes no addbot and takes spammer_percent 50 and
// bot_chat_percent 8. RCBot with letters: "lots", "yes" and an empty value fall back to the same
// defaults, while use_astar=1 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RocketBotFile,
    ::testing::Values(
        TBotFileCase{"AkimbotFillsModelNameSkillAndNothingElse", "Akimbot",
                     "[Default]\r\nspawnbot=2\r\nskill5=2\r\nmatrix_mode=1\r\n"
                     "[Bot 1]\r\nnom=Alpha\r\nmodele=barney\r\nskill5=3\r\n",
                     Crlf({"# addbot <model> <name> <skill>", "pause 2", "", "botskill 2", " ",
                           "addbot barney Alpha 3", "addbot gordon NewBot 0"})},
        TBotFileCase{"RCBotKeysMissingTakeTheLaunchDefaults", "RCBot", "[Default]\r\nspawnbot=0\r\n",
                     Lf({"# rcbot addbot", "pause 2", "", "botskill 1", " ", "sv_pregameobserver 1",
                         "botdontshootsci 0", "use_satchels 0", "use_tripmines 0", "tripmine_percent 50",
                         "allow_spammers 0", "spammer_percent 50", "bot_chat_percent 8",
                         "bot_break_objects 0", "use_astar 0", "min_bot_skill 1", "max_bot_skill 5",
                         "bot_shoot_impailers 1", "waypoint update", "exec autoexec.cfg"}),
                     "rcbot/bot_config.ini"},
        TBotFileCase{"RCBotLettersTakeTheLaunchDefaults", "RCBot",
                     "[Default]\r\nspawnbot=1\r\nskill5=x\r\ntripmine_percent=lots\r\nuse_astar=1\r\n"
                     "matrix_mode=yes\r\nbot_chat_percent=\r\n",
                     Lf({"# rcbot addbot", "pause 2", "", "botskill 1", " ", "sv_pregameobserver 1",
                         "botdontshootsci 0", "use_satchels 0", "use_tripmines 0", "tripmine_percent 50",
                         "allow_spammers 0", "spammer_percent 50", "bot_chat_percent 8",
                         "bot_break_objects 0", "use_astar 1", "min_bot_skill 1", "max_bot_skill 5",
                         "bot_shoot_impailers 1", "waypoint update", "rcbot addbot", "exec autoexec.cfg"}),
                     "rcbot/bot_config.ini"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- game type and teams

TEST_F(RocketTest, TheGameTypeReadsBackWhateverTheOrderOfItsTwoLines)
{
    // GameType is the index RC_Teamplay must show after game.cfg is read.
    struct TCase {
        const char* Lines;
        int GameType;
    };
    // mp_ctf 1 gives type 2 whatever mp_teamplay says and in either order. mp_teamplay 1 alone
    // gives 1, and an empty file gives 0.
    const TCase cases[] = {
        {"", 0},
        {"\"mp_teamplay\"\t\t\"0\"\r\n\"mp_ctf\"\t\t\"0\"\r\n", 0},
        {"\"mp_teamplay\"\t\t\"1\"\r\n\"mp_ctf\"\t\t\"0\"\r\n", 1},
        {"\"mp_teamplay\"\t\t\"1\"\r\n\"mp_ctf\"\t\t\"1\"\r\n", 2},
        {"\"mp_ctf\"\t\t\"1\"\r\n\"mp_teamplay\"\t\t\"1\"\r\n", 2},
        {"\"mp_ctf\"\t\t\"1\"\r\n\"mp_teamplay\"\t\t\"0\"\r\n", 2},
    };
    WriteStore("[Default]\r\nnumbot=0\r\n");
    for (const TCase& c : cases) {
        // game.cfg is rewritten before each Open, so every window reads only this case's lines.
        Env.HL.AddFile(QStringLiteral("rockcrowbar/game.cfg"), c.Lines);
        auto w = Open();
        EXPECT_EQ(w->RC_Teamplay->currentIndex(), c.GameType) << c.Lines;
        EXPECT_EQ(w->TeamPanel->Teams[0]->isEnabled(), c.GameType > 0) << c.Lines;
        // Reading game.cfg never marks the settings modified.
        EXPECT_EQ(URocket::Logic().State.Modified, 0);
    }
}

TEST_F(RocketTest, TheTwoTeamsCheckHoldsOnlyForTeamGames)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    // A map cycle is on disk, so when type 0 closes, no other check has stopped Apply.
    Env.HL.AddFile(QStringLiteral("rockcrowbar/mapcycle.txt"), "rc_arena\r\n");
    const QString message = QStringLiteral("You must select at least two teams for Teamplay / CTF.");
    // Type 0 comes last and is the only one where the same team choice lets Apply close.
    for (int type : {1, 2, 0}) {
        Env.Dialogs.Clear();
        auto w = Open();
        Choose(w->RC_Teamplay, type);
        // Only the first team box is set, to its first entry.
        Choose(w->TeamPanel->Teams[0], 0);
        w->BApplyConf->click();
        // The window closes only at type 0. At types 1 and 2 the team message is shown instead.
        EXPECT_EQ(w->ClosedByButtons(), type == 0) << type;
        EXPECT_EQ(Env.Dialogs.Texts().contains(message), type != 0) << type;
    }
}

TEST_F(RocketTest, TheNumberOfTeamsMovesByItsArrowsAndClearsOnlyTeamsAboveIt)
{
    // Five names, one of them a repeat, make NumTeam read 5.
    Env.HL.AddFile(QStringLiteral("rockcrowbar/game.cfg"),
                   "\"mp_teamlist\"\t\t\"gordon;barney;helmet;zombie;gordon\"\r\n\"mp_teamplay\"\t\t\"1\"\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    TTeamPanel* p = w->TeamPanel;
    TNumberEdit* n = p->NumTeam;
    ASSERT_EQ(n->Text(), QStringLiteral("5"));
    // Typed text is ignored, and the count moves only by its arrows.
    TModTestEnv::Type(n, QStringLiteral("2"));
    EXPECT_EQ(n->Text(), QStringLiteral("5"));   // typing changes nothing

    Focus(n, true);
    // 5 - 2 = 3. Teams 0 to 2 keep their picks, while teams 3 and 4 are cleared to -1 and
    // disabled.
    n->stepBy(-2);
    Focus(n, false);
    EXPECT_EQ(n->Text(), QStringLiteral("3"));
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(p->Teams[k]->currentIndex(), 0) << k;
        EXPECT_TRUE(p->Teams[k]->isEnabled()) << k;
    }
    EXPECT_EQ(p->Teams[3]->currentIndex(), -1);
    EXPECT_EQ(p->Teams[4]->currentIndex(), -1);
    EXPECT_FALSE(p->Teams[3]->isEnabled());
    // The arrow change counts as one edit.
    EXPECT_EQ(URocket::Logic().State.Modified, 1);

    // 7..10 show every one of the six teams.
    Focus(n, true);
    // 3 + 5 = 8, which enables all six boxes, and team 2 keeps its pick.
    n->stepBy(5);
    Focus(n, false);
    EXPECT_EQ(n->Text(), QStringLiteral("8"));
    for (QComboBox* t : p->Teams)
        EXPECT_TRUE(t->isEnabled());
    EXPECT_GE(p->Teams[2]->currentIndex(), 0);
}

// ---------------------------------------------------------------- its own records

TEST_F(RocketTest, BotsLiveInTheModsOwnRecordsAndTheStoreKeepsNameModelSkill)
{
    // numbot=3 leaves "[Bot 4]" unread. Bravo's "abc" skill becomes "0", and Charlie's 9 becomes
    // "5".
    WriteStore("[Default]\r\nnumbot=3\r\nskill5=2\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nmodele=barney\r\nskill5=1\r\n"
               "[Bot 2]\r\nnom=Bravo\r\nmodele=helmet\r\nskill5=abc\r\n"
               "[Bot 3]\r\nnom=Charlie\r\nmodele=zombie\r\nskill5=9\r\n"
               "[Bot 4]\r\nnom=Stale\r\n");
    auto w = Open();
    TModRow* row = ModTable::Find(QStringLiteral("Rocket"));
    // The bots live in RocBots, each as name, model and skill at indexes 0, 1 and 2, while Bots
    // stays empty.
    ASSERT_EQ(row->RocBots.size(), 3);
    EXPECT_TRUE(row->Bots.isEmpty());
    EXPECT_EQ(row->RocBots[1][2], QStringLiteral("0"));
    EXPECT_EQ(row->RocBots[2][2], QStringLiteral("5"));
    // The model box shows the first bot's model.
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("barney"));

    // Move Alpha down, rename it, delete Bravo.
    w->ListBot->setCurrentRow(0);
    // Alpha moves to row 1, and the rename below lands on Alpha, so Ace ends up in row 0 once
    // Bravo is deleted.
    w->SBDownBot->click();
    EXPECT_EQ(row->RocBots[1][0], QStringLiteral("Alpha"));
    EXPECT_EQ(row->RocBots[1][1], QStringLiteral("barney"));
    w->botname->setText(QStringLiteral("Ace"));
    // In Qt, setText does not emit textEdited, so the signal is sent by hand to reach the rename
    // handler.
    emit w->botname->textEdited(QStringLiteral("Ace"));
    w->ListBot->setCurrentRow(0);
    w->ListBot->item(0)->setSelected(true);
    // The confirmation is answered yes before the delete asks for it.
    Env.Dialogs.ExpectConfirm(true);
    w->SBDelBot->click();
    ASSERT_EQ(row->RocBots.size(), 2);
    EXPECT_EQ(row->RocBots[0][0], QStringLiteral("Ace"));
    // The random bot's model must be one the model box offers, and its skill must lie in 1..5.
    w->SBCreeRandomBot->click();
    ASSERT_EQ(row->RocBots.size(), 3);
    EXPECT_GE(w->botmodel->findText(row->RocBots[2][1]), 0);
    const int skill = row->RocBots[2][2].toInt();
    EXPECT_TRUE(skill >= 1 && skill <= 5);

    Env.HL.AddFile(QStringLiteral("rockcrowbar/mapcycle.txt"), "rc_arena\r\n");
    // The cycle needs an entry, or Apply might stop on another check.
    w->MapCycle->addItem(QStringLiteral("rc_arena"));
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // Apply empties RocBots after writing the store.
    EXPECT_TRUE(row->RocBots.isEmpty());
    const QByteArray store = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/RC_Bots.ini")));
    // Ace keeps Alpha's model and skill, Charlie is renumbered to Bot 2, and Stale and Bravo are
    // gone.
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=Ace\r\nmodele=barney\r\nskill5=1\r\n[Bot 2]\r\nnom=Charlie\r\n"))
        << store.toStdString();
    EXPECT_FALSE(store.contains("Stale"));
    EXPECT_FALSE(store.contains("Bravo"));
}

} // namespace
