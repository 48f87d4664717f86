// Worms HL end to end: from the main window's button through the real window's controls, Apply
// and Launch, every written file compared byte for byte; then the team a bot's place gives it,
// the bot file's variations and the damaged stores.
#include "mods/common/ModFixture.h"

#include "mods/wormshl/UFWormsHL.h"
#include "mods/wormshl/UWormsHL.h"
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
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both the main-window test and the fixture build the same fake mod folder from this: a bot DLL
// and two maps.
void AddTree(TModTestEnv& env)
{
    env.HL.AddFile(QStringLiteral("wormshl/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("wormshl"), QStringLiteral("worms_island"));
    env.HL.AddMap(QStringLiteral("wormshl"), QStringLiteral("worms_cheese"));
}

TEST(WormsHLFromMainWindow, PickEditApplyAndLaunch)
{
    TModTestEnv env(QStringLiteral("WormsHL"), QStringLiteral("wormshl"), QString());
    AddTree(env);
    env.Program.AddFile(QStringLiteral("Bots/WO_Bots.ini"), "[Default]\r\nnumbot=0\r\n");
    // The main window finds the program and Half-Life folders through these registry values, so
    // they must be set before TMain is constructed.
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), env.Program.Root());
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), env.HL.Root());
    env.HL.AddFile(QStringLiteral("wormshl/akimbot_chat.txt"), "hello %n\r\n");

    TMain main;
    main.ModButtonClick(QStringLiteral("WormsHL"));
    QComboBox* bots = main.BotSelector();
    ASSERT_GE(bots->findText(QStringLiteral("Akimbot")), 0);
    bots->setCurrentIndex(bots->findText(QStringLiteral("Akimbot")));

    bool edited = false;
    // The runner replaces exec() for every modal dialog the main window opens; only the Worms
    // window is driven here, others run normally. It is set just before SB_EditConfClick and
    // cleared right after, so later dialogs are not caught. gtest's ASSERT macros cannot be used
    // inside a lambda that returns a value, so checks here are EXPECTs and the outcome is carried
    // out through edited.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFWormsHL*>(&dialog);
        if (!w)
            return dialog.exec();
        // With exec() bypassed nothing shows the window, so its activation is run by hand before
        // its controls are read.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Worms HL - Akimbot"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Worms"));
        // Worms HL has no class list, so the window never creates the class combo.
        EXPECT_EQ(w->botmodel, nullptr);
        EXPECT_EQ(w->Botskill->minimum(), 1);
        EXPECT_EQ(w->defskill->minimum(), 1);
        EXPECT_EQ(w->WO_tourlimit->Text(), QStringLiteral("25"));
        EXPECT_TRUE(w->WO_fallnorm->isChecked());
        w->WO_tourlimit->SetText(QStringLiteral("40"));
        w->WO_fallreal->click();
        // After the first two edits Modified reads 1.
        EXPECT_EQ(UWormsHL::Logic().State.Modified, 1);
        w->WO_forcerespawn->click();
        w->spawnbot->SetText(QStringLiteral("3"));
        w->SBCreeBot->click();
        // The blank and the dot are refused, so only the letter joins the default name: NewBotA.
        TModTestEnv::Type(w->botname, QStringLiteral(" A."));   // blank and "." refused
        EXPECT_EQ(w->botname->text(), QStringLiteral("NewBotA"));
        // The first bot sits at place 0, which is blue; the radios are disabled because a bot's
        // place, not the user, chooses its team.
        EXPECT_TRUE(w->WO_TeamBlue->isChecked());
        EXPECT_FALSE(w->WO_TeamBlue->isEnabled());
        w->SBCreeBot->click();
        w->Botskill->setValue(4);
        // The second bot, at place 1, is red.
        EXPECT_TRUE(w->WO_TeamRed->isChecked());
        EXPECT_FALSE(w->BotPic->isHidden());
        w->AddAllMapsClick();
        w->BApplyConf->click();
        // The result is kept for the ASSERT after SB_EditConfClick returns, where a failure can
        // stop the test.
        edited = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // The edits show up here: tour limit 40 becomes 40.00000, realistic falling gives
    // mp_falldamage 1, and forced respawn gives 1.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_teamlist\"\t\t\"Wormsblue;Wormsred\"", "\"mp_tourlimit\"\t\t\"40.00000\"",
                    "\"mp_timelimit\"\t\t\"0.00000\"", "\"mp_falldamage\"\t\t\"1\"",
                    "\"mp_friendlyfire\"\t\t\"0\"", "\"mp_forcerespawn\"\t\t\"1\"",
                    "\"sv_sendvelocity\"\t\t\"0\""}));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"worms_island"}));
    const QByteArray store = TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/WO_Bots.ini")));
    // The first bot keeps the default skill 1 and the second has the slider's 4; modele stays
    // empty because there is no class list.
    EXPECT_EQ(store, Crlf({"[Default]", "numbot=2", "skill=1", "spawnbot=3", "chatfreq=10",
                           "chatfreq_kill=20", "chatfreq_died=10", "[Bot 1]", "nom=NewBotA",
                           "modele=", "skill=1", "[Bot 2]", "nom=NewBot", "modele=", "skill=4"}));

    main.SB_HLClick();
    // Launching runs in the background; WaitForRuns blocks until one run is recorded or fails.
    ASSERT_TRUE(env.HL.WaitForRuns(1)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const FakeHalfLife::TRun run = env.HL.RecordedRuns().front();
    EXPECT_EQ(run.Args.mid(0, 3), (QStringList{QStringLiteral("-console"), QStringLiteral("-game"),
                                               QStringLiteral("wormshl")}));
    EXPECT_EQ(run.Args.last(), QStringLiteral("worms_cheese"));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"game \"WormsHL\"", "url_info \"www.wormshl.com\"", "url_dl \"www.wormshl.com\"",
                    "version \"Beta 1.3\"", "hlversion \"1106\"", "size \"41426944\"", "svonly \"0\"",
                    "nomodels \"1\"", "cldll \"1\"", "type \"multiplayer_only\"",
                    "mpentity \"info_player_deathmatch\"", "gamedll \"dlls\\akimbot.dll\""}));
    // No skeleton; spawnbot 3 with two bots: the third entry takes the plain name with a number
    // (the second bot has the plain one), no skill.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"bot_chat_percent 10", "bot_taunt_percent 20", "bot_whine_percent 10",
                    "addbot worm NewBotA 1", "addbot worm NewBot 4", "addbot worm NewBot2 1",
                    "disablebotwaypointmessage"}));
}

// The fixture appends an [Other] bot to the mod's ini, with its own DLL, a maximum skill of 3 and
// an addbot line without a team. The cache is flushed so that the next read sees the rewritten
// file.
class WormsTest : public TModFixture<TFWormsHL> {
protected:
    WormsTest() : TModFixture(QStringLiteral("WormsHL"), QStringLiteral("wormshl"), QStringLiteral("Akimbot"),
                              QStringLiteral("Bots/WO_Bots.ini"))
    {
        AddTree(Env);
        QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/WormsHL.ini")));
        Env.Program.AddFile(QStringLiteral("Mods/WormsHL.ini"),
                            mods + "\r\n[Other]\r\ndll=dlls\\other.dll\r\nmaxskill=3\r\n"
                                   "addbot=addbot <name> <skill>\r\n");
        TIniFile::FlushCache();
    }
};

// Worked examples: places 9 and 11 give red, 10 and 20 give blue; the checked cases alternate blue
// and red with the place's parity.
TEST(WormsTeams, FollowTheLastDigitOfThePlace)
{
    const struct {
        int Index;
        const char* Team;
    } cases[] = {{0, "blue"}, {1, "red"}, {2, "blue"}, {9, "red"}, {10, "blue"}, {11, "red"}, {20, "blue"}};
    for (const auto& c : cases)
        EXPECT_EQ(UWormsHL::TeamOfPlace(c.Index), QString::fromLatin1(c.Team)) << c.Index;
}

// Moving a bot from place 0 to place 1 must switch the radios from blue to red and show that
// team's picture.
TEST_F(WormsTest, MovingABotShowsTheTeamOfItsNewPlace)
{
    WriteStore("[Default]\r\nnumbot=2\r\n[Bot 1]\r\nnom=First\r\nskill=2\r\n[Bot 2]\r\nnom=Second\r\nskill=3\r\n");
    // The red picture is copied into the program folder so that BotPic has a real image to show
    // after the move.
    Env.Program.AddFile(QStringLiteral("models/wormshl/red.jpg"),
                        TModTestEnv::Read(QStringLiteral(QORVANE_DATA_DIR "/models/wormshl/red.jpg")));
    auto w = Open();
    ASSERT_EQ(w->ListBot->currentRow(), 0);
    EXPECT_TRUE(w->WO_TeamBlue->isChecked());
    EXPECT_FALSE(w->WO_TeamRed->isChecked());
    w->SBDownBot->click();
    EXPECT_EQ(w->ListBot->currentRow(), 1);
    EXPECT_EQ(w->botname->text(), QStringLiteral("First"));
    EXPECT_TRUE(w->WO_TeamRed->isChecked());
    EXPECT_FALSE(w->WO_TeamBlue->isChecked());
    ASSERT_NE(w->BotPic->pixmap().toImage(), QImage());
    EXPECT_FALSE(w->BotPic->isHidden());
}

// Bot selects the bot program and Dedicated the server kind ("O" is dedicated, "N" listen);
// Expected is the whole bot.cfg byte for byte.
struct TBotFileCase {
    const char* Name;
    const char* Bot;
    const char* Dedicated;
    const char* Store;
    QByteArray Expected;
};

// Prints only the case name in gtest output, not the store bytes.
void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

class WormsBotFile : public WormsTest, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(WormsBotFile, HoldsNoSkeleton)
{
    // Both settings are global and must be set before the store is written and the launch reads
    // them.
    UInit::SelectedBot = QString::fromLatin1(GetParam().Bot);
    UInit::DedicatedSetting = QString::fromLatin1(GetParam().Dedicated);
    WriteStore(GetParam().Store);
    EXPECT_EQ(Launch(), GetParam().Expected);
}

// n bots the store does not hold, each under a name of its own: NewBot, NewBot2 ...
QByteArray Entries(int n)
{
    QByteArray out;
    // Worked example: n = 3 gives "addbot NewBot 1", "addbot NewBot2 1", "addbot NewBot3 1"; only
    // the first name has no number.
    for (int i = 1; i <= n; ++i)
        out += "addbot NewBot" + (i > 1 ? QByteArray::number(i) : QByteArray()) + " 1\r\n";
    return out;
}

// With Other's template there is no team and no chat or waypoint lines; Akimbot writes its three
// chat rates and closes with disablebotwaypointmessage. A skill of letters falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Stores, WormsBotFile,
    ::testing::Values(
        // A skill over the slider's maximum (3 here) is written as the slider shows it.
        TBotFileCase{"OtherBotOnlyBotLines", "Other", "N",
                     "[Default]\r\nnumbot=1\r\nskill3=2\r\nskill=1\r\nspawnbot=1\r\n"
                     "[Bot 1]\r\nnom=Wiggly\r\nmodele=\r\nskill=7\r\nskill3=1\r\n",
                     Crlf({"addbot Wiggly 3"})},
        TBotFileCase{"AkimbotRates", "Akimbot", "N",
                     "[Default]\r\nspawnbot=1\r\nchatfreq=5\r\nchatfreq_kill=6\r\nchatfreq_died=7\r\n"
                     "[Bot 1]\r\nnom=Wiggly\r\nskill=x\r\n",
                     Crlf({"bot_chat_percent 5", "bot_taunt_percent 6", "bot_whine_percent 7",
                           "addbot worm Wiggly 1", "disablebotwaypointmessage"})},
        // The host takes a slot on a listen server; a dedicated one may fill all 32.
        TBotFileCase{"ListenServerStopsAt31", "Other", "N", "[Default]\r\nspawnbot=32\r\n", Entries(31)},
        TBotFileCase{"DedicatedServerTakes32", "Other", "O", "[Default]\r\nspawnbot=40\r\n", Entries(32)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each damaged value falls back on its own: spawnbot 99 is cut to 32, skill x gives 1,
// Chatfreq=lots gives 10, and the unnamed second bot becomes NewBot.
TEST_F(WormsTest, DamagedStoreLoadsWithDefaults)
{
    WriteStore("[Default]\r\nnumbot=2\r\nskill=x\r\nspawnbot=99\r\nChatfreq=lots\r\n"
               "[Bot 1]\r\nnom=First\r\nskill=9\r\n"
               "[Bot 2]\r\nskill=two\r\n");
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 2);
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("32"));
    EXPECT_EQ(w->defskill->value(), 1);
    EXPECT_EQ(w->Chatfreq->value(), 10);
    EXPECT_EQ(UWormsHL::Logic().Bots()[0][2], QStringLiteral("9"));   // read without cutting
    EXPECT_EQ(UWormsHL::Logic().Bots()[1][0], QStringLiteral("NewBot"));
    EXPECT_EQ(UWormsHL::Logic().Bots()[1][2], QStringLiteral("1"));   // letters: the slider's low end
    // Filling in defaults while loading does not count as an edit, so Exit would not ask.
    EXPECT_EQ(UWormsHL::Logic().State.Modified, 0);
}

} // namespace
