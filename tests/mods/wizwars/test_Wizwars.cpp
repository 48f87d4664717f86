// Wizard Wars: the bot file's translations, the team and class of stored bots and the damaged
// stores that matter for this mod (its road from the main window: common/test_MainWindowRoad.cpp).
#include "mods/common/ModFixture.h"

#include "mods/common/EditSweep.h"

#include "mods/wizwars/UFWizwars.h"
#include "mods/wizwars/UWizwars.h"
#include "platform/Jpeg.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kKey = QStringLiteral("Wizwars");
const QString kFolder = QStringLiteral("wizwars");

void AddTree(TModTestEnv& env)
{
    env.HL.AddFile(kFolder + QStringLiteral("/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(kFolder, QStringLiteral("ww_2fort"));
    env.HL.AddMap(kFolder, QStringLiteral("ww_castle"));
}

class WizwarsTest : public TModFixture<TFWizwars> {
protected:
    WizwarsTest() : TModFixture(kKey, kFolder, QStringLiteral("Akimbot"),
                                QStringLiteral("Bots/WZ_Bots.ini"))
    {
        AddTree(Env);
        TIniFile::FlushCache();
    }
};

// The picture the bot editor shows for a picture file of the program folder.
QImage Shown(const TModTestEnv& env, const QString& file)
{
    return QPixmap::fromImage(Pictures::LoadPicture(env.ProgramFile(QStringLiteral("models/") + file))).toImage();
}

struct TBotLineCase {
    const char* Name;
    const char* Bot;       // the [Bot 1] lines
    const char* Expected;  // the bot's line
};

void PrintTo(const TBotLineCase& c, std::ostream* os) { *os << c.Name; }

class WizwarsBotLine : public WizwarsTest, public ::testing::WithParamInterface<TBotLineCase> {};

TEST_P(WizwarsBotLine, TranslatesTeamAndClass)
{
    WriteStore(QByteArray("[Default]\r\nnumbot=1\r\nskill5=2\r\nspawnbot=1\r\n[Bot 1]\r\n") + GetParam().Bot);
    const QByteArray head = Crlf({"# addbot <team> <model> <name> <skill>", "pause 2", "", "botskill 2", " ",
                                  "bot_chat_percent 10", "bot_taunt_percent 20", "bot_whine_percent 10"});
    EXPECT_EQ(Launch(), head + Crlf({GetParam().Expected, "disablebotwaypointmessage"}));
}

INSTANTIATE_TEST_SUITE_P(
    Bots, WizwarsBotLine,
    ::testing::Values(
        TBotLineCase{"AutoDracomancer", "nom=Merlin\r\nteam=0\r\nmodele=9\r\nskill5=1\r\n", "addbot 5 10 Merlin 1"},
        TBotLineCase{"BlueHealer", "nom=Ann\r\nteam=1\r\nmodele=1\r\nskill5=4\r\n", "addbot 1 1 Ann 4"},
        TBotLineCase{"RedNecromancer", "nom=Bob\r\nteam=2\r\nmodele=6\r\nskill5=0\r\n", "addbot 2 6 Bob 0"},
        // What the store lacks: Auto, the first class (as the window reads it), the plain name,
        // no skill.
        TBotLineCase{"MissingKeys", "type=x\r\n", "addbot 5 1 NewBot 0"},
        // A hand-edited store: no radio's team is Auto, no class the first, letters no skill.
        TBotLineCase{"DamagedValues", "nom=Eve\r\nteam=7\r\nmodele=wizard\r\nskill5=high\r\n",
                     "addbot 5 1 Eve 0"},
        TBotLineCase{"ClassOutsideTheList", "nom=Eve\r\nteam=abc\r\nmodele=12\r\nskill5=3\r\n",
                     "addbot 5 1 Eve 3"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A listen server keeps the host's slot: 32 bots asked give 31 lines; a dedicated server 32.
TEST_F(WizwarsTest, AtMostThirtyOneBotsOnAListenServer)
{
    WriteStore("[Default]\r\nnumbot=0\r\nskill5=1\r\nspawnbot=32\r\n");
    // Each under a name of its own: NewBot, NewBot2 ...
    QByteArray written = Launch();
    EXPECT_EQ(written.count("addbot 5 1 NewBot"), 31);
    EXPECT_TRUE(written.contains("addbot 5 1 NewBot31 0\r\n")) << written.toStdString();
    UInit::DedicatedSetting = QStringLiteral("O");
    written = Launch();
    EXPECT_EQ(written.count("addbot 5 1 NewBot"), 32);
    EXPECT_TRUE(written.contains("addbot 5 1 NewBot32 0\r\n")) << written.toStdString();
}

// Stored bots show their team and class; one outside the radios or the list reads as Auto or
// the first class, and the mod's own slot is written back as it was read.
TEST_F(WizwarsTest, StoredBotsShowTeamAndClassAndKeepTheirType)
{
    WriteStore("[Default]\r\nnumbot=3\r\nskill5=2\r\nspawnbot=3\r\n"
               "[Bot 1]\r\nnom=Red\r\nmodele=5\r\nskill5=1\r\nteam=2\r\ntype=keep me\r\n"
               "[Bot 2]\r\nnom=Odd\r\nmodele=0\r\nskill5=9\r\nteam=9\r\n"
               "[Bot 3]\r\nnom=Blue\r\nmodele=3\r\nskill5=2\r\nteam=1\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/mapcycle.txt"), "ww_castle\r\n");
    auto w = Open();
    EXPECT_TRUE(w->WZ_TeamRed->isChecked());
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Voltamancer"));
    // The class's own picture, named by its number.
    EXPECT_EQ(w->BotPic->pixmap().toImage(), Shown(Env, QStringLiteral("Wizwars/5.jpg")));
    EXPECT_NE(Shown(Env, QStringLiteral("Wizwars/5.jpg")), Shown(Env, QStringLiteral("nopic.jpg")));
    w->ListBot->setCurrentRow(1);
    w->ListBotClick();
    EXPECT_TRUE(w->WZ_TeamAuto->isChecked());
    EXPECT_FALSE(w->WZ_TeamRed->isChecked());
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Healer"));
    EXPECT_EQ(w->Botskill->value(), 5);
    w->ListBot->setCurrentRow(2);
    w->ListBotClick();
    EXPECT_TRUE(w->WZ_TeamBlue->isChecked());
    EXPECT_EQ(UWizwars::Logic().State.Modified, 0);
    w->WZ_TeamRed->click();
    EXPECT_EQ(UWizwars::Logic().Bots()[2][3], QStringLiteral("2"));
    EXPECT_EQ(UWizwars::Logic().State.Modified, 1);

    // Random bots: a class of the list, a team of the radios, a skill the slider shows.
    for (int k = 0; k < 30; ++k)
        w->SBCreeRandomBot->click();
    const QVector<TBot>& bots = UWizwars::Logic().Bots();
    for (int i = 3; i < bots.size(); ++i) {
        EXPECT_GE(bots[i][1].toInt(), 1);
        EXPECT_LE(bots[i][1].toInt(), 9);
        EXPECT_GE(bots[i][2].toInt(), 1);
        EXPECT_LE(bots[i][2].toInt(), 5);
        EXPECT_GE(bots[i][3].toInt(), 0);
        EXPECT_LE(bots[i][3].toInt(), 2);
    }
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray store = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/WZ_Bots.ini")));
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=Red\r\nmodele=5\r\nskill5=1\r\nteam=2\r\ntype=keep me\r\n"))
        << store.constData();
    EXPECT_TRUE(store.contains("[Bot 2]\r\nnom=Odd\r\nmodele=1\r\nskill5=5\r\nteam=0\r\n")) << store.constData();
}

// A random bot's skill is one its slider can show, whatever the bounds the mod's window draws.
TEST_F(WizwarsTest, RandomSkillsStayWithinTheSlider)
{
    Env.Program.AddFile(QStringLiteral("Mods/Wizwars.ini"),
                        "[Default]\r\ndispo=1\r\nBot1=Akimbot\r\n[Akimbot]\r\nmaxskill=3\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    Env.Dialogs.Clear();
    ASSERT_EQ(w->Botskill->maximum(), 3);
    for (int k = 0; k < 40; ++k)
        w->SBCreeRandomBot->click();
    for (const TBot& bot : UWizwars::Logic().Bots()) {
        EXPECT_GE(bot[2].toInt(), 1);
        EXPECT_LE(bot[2].toInt(), 3);
    }
}

// A bot counting its skill from the worst swaps the end captions and leaves both sliders without
// marks; without a chat file there is no Chat page.
TEST_F(WizwarsTest, WorstFirstSkillsAndNoChatFile)
{
    Env.Program.AddFile(QStringLiteral("Mods/Wizwars.ini"),
                        "[Default]\r\ndispo=1\r\nBot1=Akimbot\r\n[Akimbot]\r\nskill0=worst\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    EXPECT_EQ(w->PC->count(), 3);
    for (const char* name : {"Label13", "Label1"})
        EXPECT_EQ(w->findChild<QLabel*>(QLatin1String(name))->text(), QStringLiteral("Bad")) << name;
    for (const char* name : {"Label15", "Label67"})
        EXPECT_EQ(w->findChild<QLabel*>(QLatin1String(name))->text(), QStringLiteral("Good")) << name;
    EXPECT_EQ(w->defskill->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(w->Botskill->tickPosition(), QSlider::NoTicks);
}

// Every control of every page marks the settings modified, so Exit asks before an edit is lost.
TEST_F(WizwarsTest, EveryEditMarksTheSettingsModifiedAndExitAsksFirst)
{
    const QByteArray store = "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ann\r\nmodele=3\r\nskill5=2\r\n";
    WriteStore(store);
    auto w = Open();
    EditSweep::ExpectEveryEditMarksAndExitLeavesTheStore(*w, UWizwars::Logic().State.Modified, Env,
                                                         QStringLiteral("Bots/WZ_Bots.ini"), store);
}

// Restore Default empties the map cycle and resets the switches.
TEST_F(WizwarsTest, RestoreDefaultEmptiesTheCycle)
{
    WriteStore("[Default]\r\nnumbot=0\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/mapcycle.txt"), "ww_castle\r\nww_2fort\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/game.cfg"),
                   Crlf({"\"mp_coop\"\t\t\"1\"", "\"mp_allowdmthorns\"\t\t\"0\"", "\"mp_timelimit\"\t\t\"45.00000\""}));
    auto w = Open();
    EXPECT_EQ(w->MapCycle->count(), 2);
    EXPECT_TRUE(w->WZ_coop->isChecked());
    EXPECT_FALSE(w->WZ_allowdmthorns->isChecked());
    EXPECT_EQ(w->WZ_timelimit->Text(), QStringLiteral("45"));
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    EXPECT_EQ(w->MapCycle->count(), 0);
    EXPECT_FALSE(w->WZ_coop->isChecked());
    EXPECT_TRUE(w->WZ_allowdmthorns->isChecked());
    EXPECT_EQ(w->WZ_timelimit->Text(), QStringLiteral("0"));
}

} // namespace
