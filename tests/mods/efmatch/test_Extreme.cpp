// Extreme Fragmatch's window on its own: game.cfg read into the controls and written back, the
// team list restored over a window that showed more teams, damaged bot stores and the bot file.
#include "mods/common/ModFixture.h"
#include "mods/common/FromMain.h"

#include "mods/common/TeamPanel.h"
#include "mods/efmatch/UExtreme.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace {

// The fixture opens Extreme Fragmatch with the Akimbot bot program. Every test starts from one
// map, four mod player models and a store holding one bot, Alpha, whose stored skill 9 lies above
// the five-step range.
class ExtremeTest : public TModFixture<> {
protected:
    ExtremeTest() : TModFixture(QStringLiteral("EFMatch"), QStringLiteral("EFMatch"), QStringLiteral("Akimbot"))
    {
        Env.HL.AddMap(QStringLiteral("EFMatch"), QStringLiteral("dm_Bridge"));
        // The four models fill the team choosers in this order, so index k picks drake, gina, ivan
        // and zombie for k = 0..3, as the TeamList expectations below bear out.
        for (const char* m : {"drake", "gina", "ivan", "zombie"})
            Env.HL.AddPlayerModel(QString::fromLatin1(m), QStringLiteral("EFMatch"));
        Store("[Default]\r\nnumbot=1\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=gina\r\nskill5=9\r\n");
    }
    // Replaces the bot store and flushes the ini cache, so the next Open reads these bytes rather
    // than what was read before.
    void Store(const QByteArray& bytes)
    {
        Env.Program.AddFile(QStringLiteral("Bots/EF_Bots.ini"), bytes);
        TIniFile::FlushCache();
    }
    // Reads back the game.cfg that the window wrote into the mod folder.
    QByteArray GameCfg() const { return TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))); }
};

// The file is read in a shuffled order and with hand-edited forms (an upper-case name, "1.00000",
// "Yes"), yet Apply writes every cvar in the window's own fixed order and forms.
TEST_F(ExtremeTest, GameCfgReadsIntoTheControlsAndIsWrittenBackInItsOrder)
{
    Env.HL.AddFile(QStringLiteral("EFMatch/mapcycle.txt"), "dm_Bridge\r\n");
    // Read in another order, with the forms a hand-edited file holds.
    const QByteArray read = Crlf({"\"mp_autocrosshair\"\t\t\"0\"", "\"mp_teamplay\"\t\t\"1\"",
                                  "\"mp_teamlist\"\t\t\"ivan;GINA;nobody\"", "\"mp_falldamage\"\t\t\"1.00000\"",
                                  "\"mp_fraglimit\"\t\t\"40.00000\"", "\"mp_timelimit\"\t\t\"120\"",
                                  "\"mp_weaponstay\"\t\t\"Yes\"", "\"mp_footsteps\"\t\t\"0\"",
                                  "\"MP_FLASHLIGHT\"\t\t\"0\"", "\"sv_sendvelocity\"\t\t\"1\""});
    Env.HL.AddFile(QStringLiteral("EFMatch/game.cfg"), read);
    auto w = Open();
    TTeamPanel* p = w->TeamPanel;
    EXPECT_TRUE(p->Teamplay->isChecked());
    // The team list "ivan;GINA;nobody" counts as three teams. "GINA" is matched to gina without
    // regard to case. "nobody" names no model, so team 3 stays enabled with nothing chosen (index
    // -1), and team 4 stays off.
    EXPECT_EQ(p->NumTeam->Text(), QStringLiteral("3"));
    EXPECT_EQ(p->Teams[0]->currentText(), QStringLiteral("ivan"));
    EXPECT_EQ(p->Teams[1]->currentText(), QStringLiteral("gina"));
    EXPECT_EQ(p->Teams[2]->currentIndex(), -1);
    EXPECT_TRUE(p->Teams[2]->isEnabled());
    EXPECT_FALSE(p->Teams[3]->isEnabled());
    // Only the exact "1" is Realistic; the time limit keeps its text beyond the field's range.
    EXPECT_TRUE(w->Control<QRadioButton>(QStringLiteral("EF_fallnorm"))->isChecked());
    EXPECT_EQ(w->Control<TNumberEdit>(QStringLiteral("EF_timelimit"))->Text(), QStringLiteral("120"));
    // Filling the controls from the file must not count as an edit, so the modified counter stays
    // 0.
    EXPECT_EQ(UExtreme::Logic().State.Modified, 0);

    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // On writing back, the unknown team is dropped ("ivan;gina") and 40 takes five decimals.
    // "1.00000" becomes fall damage 0 and "Yes" becomes weaponstay 1. The MP_FLASHLIGHT and
    // sv_sendvelocity lines come out 1 and 0, not as read. Friendlyfire and forcerespawn are
    // absent from the file and are written as 0.
    EXPECT_EQ(GameCfg(), Crlf({"\"mp_teamlist\"\t\t\"ivan;gina\"", "\"mp_fraglimit\"\t\t\"40.00000\"",
                               "\"mp_timelimit\"\t\t\"120.00000\"", "\"mp_falldamage\"\t\t\"0\"",
                               "\"mp_teamplay\"\t\t\"1\"", "\"mp_friendlyfire\"\t\t\"0\"",
                               "\"mp_weaponstay\"\t\t\"1\"", "\"mp_forcerespawn\"\t\t\"0\"",
                               "\"mp_footsteps\"\t\t\"0\"", "\"mp_flashlight\"\t\t\"1\"",
                               "\"mp_autocrosshair\"\t\t\"0\"", "\"sv_sendvelocity\"\t\t\"0\""}));
}

TEST_F(ExtremeTest, RestoringThreeSavedTeamsOverFourShownLeavesTheFourthEmptyAndOff)
{
    Env.HL.AddFile(QStringLiteral("EFMatch/game.cfg"),
                   Crlf({"\"mp_teamlist\"\t\t\"drake;gina;ivan\"", "\"mp_teamplay\"\t\t\"1\""}));
    auto w = Open();
    TTeamPanel* p = w->TeamPanel;
    // Four teams are shown and team 4 is given the model at index 3 (zombie) before Restore Config
    // brings back the saved three.
    p->NumTeam->SetValue(4);
    p->EnableTeams();
    p->Teams[3]->setCurrentIndex(3);
    // Restore Config asks first, so the confirmation is answered yes in advance.
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreConfClick();
    EXPECT_EQ(p->NumTeam->Text(), QStringLiteral("3"));
    // Restoring must both clear team 4's choice and disable it; lowering the count alone would
    // leave zombie in the list.
    EXPECT_EQ(p->Teams[3]->currentIndex(), -1);
    EXPECT_FALSE(p->Teams[3]->isEnabled());
    EXPECT_EQ(p->TeamList(), QStringLiteral("drake;gina;ivan"));
    // Lowering the number by the program keeps team 3's name (only the user's arrows clear).
    p->NumTeam->SetValue(2);
    p->EnableTeams();
    EXPECT_EQ(p->Teams[2]->currentText(), QStringLiteral("ivan"));
}

// Each case stores Alpha with one skill and checks the slider and the text kept in the bot list. 9
// is cut to the maximum 5, "abc" and "0" both become 1, and 3 stays 3.
TEST_F(ExtremeTest, StoredBotsReadWithinTheirRangesAndThePlainBotIsDrake)
{
    struct {
        const char* Skill;
        int Shown;
        const char* Kept;
    } cases[] = {{"9", 5, "5"}, {"abc", 1, "1"}, {"0", 1, "1"}, {"3", 3, "3"}};   // the slider counts from 1
    for (const auto& c : cases) {
        Store("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=gina\r\nskill5=" + QByteArray(c.Skill) + "\r\n");
        auto w = Open();
        EXPECT_EQ(w->Botskill->value(), c.Shown) << c.Skill;
        // Column 2 of a bot is its skill as text; column 1 is the model and column 0 the name.
        EXPECT_EQ(UExtreme::Logic().Bots()[0][2], QString::fromLatin1(c.Kept)) << c.Skill;
        EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("gina"));
    }
    // With drake's model file removed, a new plain bot still gets drake, while the chooser then
    // shows nothing selected (-1).
    QFile::remove(Env.HL.Path(QStringLiteral("EFMatch/models/player/drake/drake.mdl")));
    auto w = Open();
    w->SBCreeBot->click();
    EXPECT_EQ(UExtreme::Logic().Bots().last()[1], QStringLiteral("drake"));
    EXPECT_EQ(w->botmodel->currentIndex(), -1);
}

// The same store yields a different bot.cfg for each selected bot program. Akimbot's template
// orders model, name and skill and adds chat and waypoint lines. The other program's "add <name>
// <skill> <model>" gets neither.
TEST_F(ExtremeTest, TheBotFileFollowsTheBotProgram)
{
    const QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/EFMatch.ini")));
    Env.Program.AddFile(QStringLiteral("Mods/EFMatch.ini"),
                        mods + "\r\n[Other Bot]\r\ndll=dlls\\other.dll\r\naddbot=add <name> <skill> <model>\r\n");
    Store("[Default]\r\nspawnbot=2\r\nskill5=4\r\nchatfreq=5\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=gina\r\nskill5=2\r\n"
          "[Bot 2]\r\nnom=Beta\r\nmodele=ivan\r\nskill5=1\r\n");
    struct {
        const char* Bot;
        QByteArray Expected;
    } cases[] = {
        {"Akimbot", Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 4", " ",
                          "bot_chat_percent 5", "bot_taunt_percent 20", "bot_whine_percent 10",
                          "addbot gina Alpha 2", "addbot ivan Beta 1", "disablebotwaypointmessage"})},
        {"Other Bot", Crlf({"# add <name> <skill> <model>", "pause 3", "", "botskill 4", " ",
                            "add Alpha 2 gina", "add Beta 1 ivan"})},
    };
    for (const auto& c : cases) {
        // The selected bot program decides which section's addbot template and dll LaunchWriters
        // uses.
        UInit::SelectedBot = QString::fromLatin1(c.Bot);
        QString error;
        // On failure, error holds the writer's message, which is printed with the assertion.
        ASSERT_TRUE(UExtreme::Logic().LaunchWriters(error)) << error.toStdString();
        EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))), c.Expected) << c.Bot;
    }
    // Other Bot is the last program written in the loop, so liblist.gam ends naming its dll.
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))).endsWith("gamedll \"dlls\\other.dll\"\r\n"));
}

TEST_F(ExtremeTest, TheUsersStepsClearOnlyTheTeamsAboveTheNewNumber)
{
    auto w = Open();
    TTeamPanel* p = w->TeamPanel;
    // Team play has to be on for the team choosers to take models.
    p->Teamplay->click();
    p->NumTeam->SetValue(4);
    p->EnableTeams();
    for (int k = 0; k < 4; ++k)
        p->Teams[k]->setCurrentIndex(k);
    // Up one: every team chosen stays, team 5 comes on empty.
    StepTeams(*w, +1);
    EXPECT_EQ(p->TeamList(), QStringLiteral("drake;gina;ivan;zombie"));
    EXPECT_TRUE(p->Teams[4]->isEnabled());
    // Stepping down from five to four drops only the empty team 5, so the list is unchanged.
    StepTeams(*w, -1);
    EXPECT_EQ(p->TeamList(), QStringLiteral("drake;gina;ivan;zombie"));
    // Stepping down to three clears team 4's zombie, unlike the SetValue call in the restore test,
    // which kept the name.
    StepTeams(*w, -1);
    EXPECT_EQ(p->TeamList(), QStringLiteral("drake;gina;ivan"));
    EXPECT_EQ(p->Teams[3]->currentIndex(), -1);
    // Stepping back up re-enables team 4 but does not bring zombie back.
    StepTeams(*w, +1);
    EXPECT_TRUE(p->Teams[3]->isEnabled());
    EXPECT_EQ(p->TeamList(), QStringLiteral("drake;gina;ivan"));
}

// Apply refuses a team game with fewer than two chosen teams: it shows the two-teams error and
// leaves the window open. A death match saves with no team chosen.
TEST_F(ExtremeTest, OnlyATeamGameNeedsTwoTeams)
{
    Env.HL.AddFile(QStringLiteral("EFMatch/mapcycle.txt"), "dm_Bridge\r\n");
    struct {
        bool Teamplay;
        int Chosen;      // teams 1..Chosen get a model
        bool Saves;
    } cases[] = {{false, 0, true}, {true, 1, false}, {true, 2, true}};
    for (const auto& c : cases) {
        // Dialog texts are cleared so each case's error list holds only its own messages.
        Env.Dialogs.Clear();
        auto w = Open();
        TTeamPanel* p = w->TeamPanel;
        (c.Teamplay ? p->Teamplay : p->DeathMatch)->click();
        for (int k = 0; k < c.Chosen; ++k)
            p->Teams[k]->setCurrentIndex(k);
        w->BApplyConf->click();
        EXPECT_EQ(w->ClosedByButtons(), c.Saves) << c.Teamplay << c.Chosen;
        EXPECT_EQ(Env.Dialogs.Texts(Dialogs::TKind::Error),
                  c.Saves ? QStringList() : QStringList{TTeamPanel::TwoTeamsMessage()});
    }
}

// Typed angle brackets, space, quote and semicolon are all dropped. The field and the bot list's
// name column both end up holding "Abcde".
TEST_F(ExtremeTest, ABotNameRefusesAngleBracketsBesidesTheOneRule)
{
    auto w = Open();
    w->botname->clear();
    TModTestEnv::Type(w->botname, QStringLiteral("A<b> c\"d;e"));
    EXPECT_EQ(w->botname->text(), QStringLiteral("Abcde"));
    EXPECT_EQ(UExtreme::Logic().Bots()[0][0], QStringLiteral("Abcde"));
}

// A bot program whose section sets maxskill=3 narrows the skill slider to 1..3. Each of forty
// random bots must stay in that range and take one of the four listed models.
TEST_F(ExtremeTest, RandomBotsTakeTheirSkillWithinTheSliderAndTheirModelFromTheChooser)
{
    const QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/EFMatch.ini")));
    Env.Program.AddFile(QStringLiteral("Mods/EFMatch.ini"), mods + "\r\n[Three]\r\ndll=dlls\\t.dll\r\nmaxskill=3\r\n");
    UInit::SelectedBot = QStringLiteral("Three");
    // The flush makes the extended mods file be read instead of the earlier copy.
    TIniFile::FlushCache();
    auto w = Open();
    ASSERT_EQ(w->Botskill->maximum(), 3);
    const QStringList models{"drake", "gina", "ivan", "zombie"};
    for (int i = 0; i < 40; ++i) {
        w->SBCreeRandomBot->click();
        const TBot& bot = UExtreme::Logic().Bots().last();
        const int skill = bot[2].toInt();
        EXPECT_TRUE(skill >= 1 && skill <= 3) << bot[2].toStdString();
        EXPECT_TRUE(models.contains(bot[1])) << bot[1].toStdString();
    }
}

} // namespace
