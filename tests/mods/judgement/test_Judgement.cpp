// Judgement: the mod's own bot (no skills, named after its model), the one maximum skill of window
// and launch, and the damaged stores (its road from the main window: common/test_MainWindowRoad.cpp).
#include "mods/common/ModFixture.h"

#include "mods/common/EditSweep.h"

#include "mods/judgement/UFJudgement.h"
#include "mods/judgement/UJudgement.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kKey = QStringLiteral("Judgedm");
const QString kFolder = QStringLiteral("judgedm");

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void AddTree(TModTestEnv& env)
{
    env.HL.AddFile(kFolder + QStringLiteral("/dlls/judge.dll"), "MZ");
    env.HL.AddMap(kFolder, QStringLiteral("jm_museum"));
    env.HL.AddMap(kFolder, QStringLiteral("jm_sector"));
    env.HL.AddPlayerModel(QStringLiteral("Anderson"), kFolder);
    env.HL.AddPlayerModel(QStringLiteral("Dredd"), kFolder);
}

class JudgementTest : public TModFixture<TFJudgement> {
protected:
    JudgementTest() : TModFixture(kKey, kFolder, QStringLiteral("Judgement"),
                                  QStringLiteral("Bots/JM_Bots.ini"))
    {
        AddTree(Env);
        TIniFile::FlushCache();
    }
    // Another bot program beside the mod's own, with its section's lines.
    void OtherBot(const QByteArray& lines)
    {
        Env.Program.AddFile(QStringLiteral("Mods/Judgedm.ini"),
                            "[Default]\r\ndispo=1\r\nBot1=Other\r\n[Other]\r\n" + lines);
        UInit::SelectedBot = QStringLiteral("Other");
        TIniFile::FlushCache();
    }
};

// Random bots of the mod's own bot carry their model's name (with a number for a second bot of one
// model); another bot program's get a name of bot_names.txt, a skill within its slider and its
// skills shown.
TEST_F(JudgementTest, RandomBotsAreNamedAfterTheirModelOnlyForTheModsOwnBot)
{
    WriteStore("[Default]\r\nnumbot=0\r\n");
    {
        auto w = Open();
        Env.Dialogs.Clear();
        for (int k = 0; k < 10; ++k)
            w->SBCreeRandomBot->click();
        for (const TBot& bot : UJudgement::Logic().Bots()) {
            EXPECT_TRUE(bot[0] == bot[1] || QRegularExpression(QStringLiteral("^") + bot[1] + QStringLiteral("[0-9]+$"))
                                                .match(bot[0])
                                                .hasMatch())
                << bot[0].toStdString() << " / " << bot[1].toStdString();
            EXPECT_EQ(bot[2], QStringLiteral("1"));
        }
        EXPECT_TRUE(w->botname->text().startsWith(w->botmodel->currentText()));
        EXPECT_EQ(UJudgement::Logic().SameNameBots(), QString());
    }
    OtherBot("maxskill=3\r\naddbot=add <name> <model> <skill>\r\n");
    auto w = Open();
    EXPECT_FALSE(w->Botskill->isHidden());
    EXPECT_TRUE(w->botname->isEnabled());
    EXPECT_EQ(w->Botskill->maximum(), 3);
    for (int k = 0; k < 20; ++k)
        w->SBCreeRandomBot->click();
    for (const TBot& bot : UJudgement::Logic().Bots()) {
        EXPECT_NE(bot[0], bot[1]);
        EXPECT_GE(bot[2].toInt(), 1);
        EXPECT_LE(bot[2].toInt(), 3);
    }
    // A model step keeps the name of another program's bot.
    const QString name = w->botname->text();
    w->SpeedButton14->click();
    EXPECT_EQ(w->botname->text(), name);
}

// Every control of every page marks the settings modified, so Exit asks before an edit is lost.
TEST_F(JudgementTest, EveryEditMarksTheSettingsModifiedAndExitAsksFirst)
{
    const QByteArray store = "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ann\r\nmodele=Dredd\r\nskill5=2\r\n";
    WriteStore(store);
    auto w = Open();
    EditSweep::ExpectEveryEditMarksAndExitLeavesTheStore(*w, UJudgement::Logic().State.Modified, Env,
                                                         QStringLiteral("Bots/JM_Bots.ini"), store);

    // Another bot program's window shows the name and the skills too.
    OtherBot("maxskill=5\r\n");
    auto other = Open();
    other->ListBot->setCurrentRow(0);
    other->ListBotClick();
    EXPECT_EQ(EditSweep::EditsThatDoNotMark(*other, UJudgement::Logic().State.Modified), QStringList());
}

// A section without maxskill ends both sliders at 1, and the launch reads the skills under the key
// the window saved them to: a bot's skill is not lost between Apply and Launch.
TEST_F(JudgementTest, WithoutMaxSkillTheSavedSkillIsLaunched)
{
    OtherBot("dll=dlls\\judge.dll\r\naddbot=add <model> <name> <skill>\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/mapcycle.txt"), "jm_sector\r\n");
    auto w = Open();
    Env.Dialogs.Clear();
    EXPECT_EQ(w->Botskill->maximum(), 1);
    EXPECT_EQ(w->defskill->maximum(), 1);
    w->SBCreeBot->click();
    w->Botskill->setValue(1);
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Launch(),
              Crlf({"# add <model> <name> <skill>", "pause 3", "", "botskill 1", " ", "add Dredd Dredd 1"}));
}

struct TBotFileCase {
    const char* Name;
    const char* Section;   // the Other bot's lines
    const char* Store;
    QByteArray Expected;
};

void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

class JudgementBotFile : public JudgementTest, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(JudgementBotFile, OneMaximumSkillForWindowAndLaunch)
{
    OtherBot(GetParam().Section);
    WriteStore(GetParam().Store);
    EXPECT_EQ(Launch(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, JudgementBotFile,
    ::testing::Values(
        // Without maxskill the skill key is skill1, as the window saved it.
        TBotFileCase{"NoMaxSkill", "addbot=add <model> <name> <skill>\r\n",
                     "[Default]\r\nnumbot=1\r\nskill1=1\r\nspawnbot=1\r\n"
                     "[Bot 1]\r\nnom=Judge\r\nmodele=Dredd\r\nskill1=1\r\nskill5=4\r\n",
                     Crlf({"# add <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                           "add Dredd Judge 1"})},
        TBotFileCase{"MaxSkillFive", "maxskill=5\r\naddbot=add <model> <name> <skill>\r\n",
                     "[Default]\r\nnumbot=1\r\nskill5=3\r\nspawnbot=2\r\n"
                     "[Bot 1]\r\nnom=Judge\r\nmodele=Dredd\r\nskill5=4\r\n",
                     Crlf({"# add <model> <name> <skill>", "pause 3", "", "botskill 3", " ",
                           "add Dredd Judge 4", "add Dredd NewBot 0"})},
        // No chat lines, even for a section named like the chatting bot.
        TBotFileCase{"LettersInSkills", "maxskill=5\r\naddbot=add <model> <name> <skill>\r\n",
                     "[Default]\r\nnumbot=1\r\nskill5=many\r\nspawnbot=1\r\n"
                     "[Bot 1]\r\nnom=Judge\r\nmodele=Dredd\r\nskill5=x\r\n",
                     Crlf({"# add <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                           "add Dredd Judge 0"})}),
    [](const auto& info) { return std::string(info.param.Name); });

// A bot takes its model's name as the model changes, with a number while another bot has that
// name: the launch writes every name, so the window never makes two of one.
TEST_F(JudgementTest, ABotNamedAfterAModelAnotherBotIsNamedAfterTakesANumber)
{
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    w->SBCreeBot->click();
    w->SBCreeBot->click();
    EXPECT_EQ(Items(w->ListBot), (QStringList{"Dredd", "Dredd2"}));
    w->SpeedButton14->click();   // the previous model
    EXPECT_EQ(Items(w->ListBot), (QStringList{"Dredd", "Anderson"}));
    w->ListBot->setCurrentRow(0);
    w->ListBotClick();
    w->SpeedButton14->click();
    EXPECT_EQ(Items(w->ListBot), (QStringList{"Anderson2", "Anderson"}));
    w->SpeedButton13->click();   // back to its own model, whose name is free again
    EXPECT_EQ(Items(w->ListBot), (QStringList{"Dredd", "Anderson"}));
}

// The fall damage stays as read when the defaults are restored; a stored skill above the maximum
// reads as the maximum.
TEST_F(JudgementTest, RestoreDefaultKeepsFallDamageAndSkillsAreCut)
{
    OtherBot("maxskill=3\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\nskill3=2\r\n[Bot 1]\r\nnom=Judge\r\nmodele=Anderson\r\nskill3=8\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/game.cfg"),
                   Crlf({"\"mp_falldamage\"\t\t\"1\"", "\"mp_weaponstay\"\t\t\"1\""}));
    auto w = Open();
    EXPECT_EQ(w->Botskill->value(), 3);
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Anderson"));
    EXPECT_TRUE(w->JM_fallreal->isChecked());
    EXPECT_TRUE(w->JM_WeaponStay->isChecked());
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    EXPECT_TRUE(w->JM_fallreal->isChecked());
    EXPECT_FALSE(w->JM_WeaponStay->isChecked());
}

} // namespace
