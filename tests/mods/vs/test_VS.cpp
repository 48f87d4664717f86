// Vampire Slayer end to end: from the main window's button through the real window's controls,
// Apply and Launch, every written file compared byte for byte; then the bot file's variations and
// the damaged stores that matter for this mod.
#include "mods/common/ModFixture.h"

#include "mods/vs/UFVS.h"
#include "mods/vs/UVS.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the fake Half-Life tree the VS tests share: an akimbot.dll under vs/dlls, two maps and
// two player models. The models' order matters, since a second new bot takes father_d, the model
// after edgar.
void AddTree(TModTestEnv& env)
{
    // Only the file's presence is needed here; liblist.gam later names this file as its gamedll.
    env.HL.AddFile(QStringLiteral("vs/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("vs"), QStringLiteral("vs_frontier"));
    env.HL.AddMap(QStringLiteral("vs"), QStringLiteral("vs_castle"));
    env.HL.AddPlayerModel(QStringLiteral("edgar"), QStringLiteral("vs"));
    env.HL.AddPlayerModel(QStringLiteral("father_d"), QStringLiteral("vs"));
}

TEST(VSFromMainWindow, PickEditApplyAndLaunch)
{
    TModTestEnv env(QStringLiteral("VS"), QStringLiteral("vs"), QString());
    AddTree(env);
    // numbot=0 starts the store with no bots, so the two bots created below become [Bot 1] and
    // [Bot 2].
    env.Program.AddFile(QStringLiteral("Bots/VS_Bots.ini"), "[Default]\r\nnumbot=0\r\n");
    // Both registry values point the main window at the fake program and Half-Life roots.
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), env.Program.Root());
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), env.HL.Root());

    TMain main;
    main.ModButtonClick(QStringLiteral("VS"));
    QComboBox* bots = main.BotSelector();
    ASSERT_GE(bots->findText(QStringLiteral("Akimbot")), 0);
    // The chosen bot shows up later in the window title as "- Akimbot" and in liblist.gam's
    // gamedll line.
    bots->setCurrentIndex(bots->findText(QStringLiteral("Akimbot")));

    bool edited = false;
    // The runner stands in for a modal exec: any dialog other than the VS window runs as usual,
    // while the VS window is driven here and its result returned.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFVS*>(&dialog);
        if (!w)
            return dialog.exec();
        // FormActivate loads the stored settings into the controls before any of them is read or
        // changed.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Vampire Slayer - Akimbot"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit VS"));
        EXPECT_EQ(w->PC->count(), 3);   // Game, Maps, Bots: no Chat page
        EXPECT_EQ(w->TS_Chat, nullptr);
        w->VS_timelimit->SetText(QStringLiteral("20"));
        w->VS_roundtime->SetText(QStringLiteral("5"));
        w->VS_roundlimit->SetText(QStringLiteral("3"));
        w->VS_friendlyfire->click();
        w->VS_decap->click();
        // Editing a field and two switches marks the settings as modified once; Modified stays 1
        // rather than counting the edits.
        EXPECT_EQ(UVS::Logic().State.Modified, 1);
        w->SBCreeBot->click();
        // The new bot's name is NewBot, and typing "x" onto it makes "NewBotx", the name stored
        // for Bot 1.
        TModTestEnv::Type(w->botname, QStringLiteral("x"));
        w->SBCreeBot->click();
        // The skill and model changes reach only the second bot, the one now selected, so Bot 1
        // keeps skill 1 and edgar.
        w->Botskill->setValue(4);
        w->SpeedButton13->click();   // the second bot takes the next model
        w->AddAllMapsClick();
        w->BApplyConf->click();
        // ClosedByButtons is true only if Apply saved and closed the window; otherwise the
        // assertion below prints every dialog text shown.
        edited = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // Numbers typed in the window are written with five decimals ("20" as "20.00000"), the fixed
    // bot lines with six, and switches as "0" or "1"; friendlyfire and decap were clicked, so they
    // read "1".
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_roundtime\"\t\t\"5.00000\"", "\"mp_timelimit\"\t\t\"20.00000\"",
                    "\"mp_roundlimit\"\t\t\"3.00000\"", "\"mp_friendlyfire\"\t\t\"1\"",
                    "\"mp_nodraws\"\t\t\"0\"", "\"mp_tkkill\"\t\t\"0\"", "\"mp_autobalance\"\t\t\"0\"",
                    "\"mp_flashlight\"\t\t\"0\"", "\"mp_decap\"\t\t\"1\"",
                    "\"mp_maxbots\"\t\t\"0.000000\"", "\"mp_minbots\"\t\t\"0.000000\"",
                    "\"mp_botteam\"\t\t\"0\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    // Of the two maps, vs_castle is the start map given on the command line, so the cycle file
    // holds only vs_frontier.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))),
              Crlf({"vs_frontier"}));   // the first map is the start map
    const QByteArray store = TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/VS_Bots.ini")));
    // The VS window has no Chat page, so no chat frequency key may appear in the store in any
    // letter case.
    EXPECT_FALSE(store.toLower().contains("chatfreq")) << store.constData();
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=NewBotx\r\nmodele=edgar\r\nskill5=1\r\n")) << store.constData();
    EXPECT_TRUE(store.contains("[Bot 2]\r\nnom=NewBot\r\nmodele=father_d\r\nskill5=4\r\n")) << store.constData();

    // Launching writes liblist.gam and bot.cfg and records one run of the fake game, which
    // WaitForRuns waits for.
    main.SB_HLClick();
    ASSERT_TRUE(env.HL.WaitForRuns(1)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const FakeHalfLife::TRun run = env.HL.RecordedRuns().front();
    EXPECT_EQ(run.Args.mid(0, 3), (QStringList{QStringLiteral("-console"), QStringLiteral("-game"),
                                               QStringLiteral("vs")}));
    EXPECT_EQ(run.Args.last(), QStringLiteral("vs_castle"));
    // gamedll is the Akimbot DLL with a backslash, while the Linux line keeps the mod's own
    // library; the blank after cldll's value belongs to the expected bytes.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"game \"VampireSlayer\"", "url_info \"www.vampireslayer.org\"", "version \"3.0\"",
                    "svonly \"0\"", "cldll \"1\" ", "hlversion \"1100\"", "type \"multiplayer_only\"",
                    "nomodels \"1\"", "mpentity \"info_player_deathmatch\"",
                    "gamedll \"dlls\\akimbot.dll\"", "gamedll_linux \"dlls/vs_i386.so\""}));
    // Akimbot gets no rate lines and no last line in this mod; spawnbot is 1.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                    "addbot edgar NewBotx 1"}));
}

// Fixture for the VS window with Akimbot selected and Bots/VS_Bots.ini as the bot store.
class VSTest : public TModFixture<TFVS> {
protected:
    VSTest() : TModFixture(QStringLiteral("VS"), QStringLiteral("vs"), QStringLiteral("Akimbot"),
                           QStringLiteral("Bots/VS_Bots.ini"))
    {
        AddTree(Env);
        // Drops cached ini contents so that each test reads the store it writes itself, not one
        // left over from an earlier test.
        TIniFile::FlushCache();
    }
};

// Whatever game.cfg held and the window shows, the three bot lines and sv_sendvelocity end it;
// switches stay as they were when the defaults are restored.
TEST_F(VSTest, FixedBotLinesEndEveryGameCfgAndDefaultsLeaveTheSwitches)
{
    // The store holds one bot, and game.cfg sets values the window shows (timelimit 15, tkkill 1)
    // along with bot values (maxbots 8, botteam 2) that the written file must replace.
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=edgar\r\nskill5=2\r\n");
    Env.HL.AddFile(QStringLiteral("vs/game.cfg"),
                   Crlf({"\"mp_timelimit\"\t\t\"15.00000\"", "\"mp_tkkill\"\t\t\"1\"",
                         "\"mp_maxbots\"\t\t\"8\"", "\"mp_botteam\"\t\t\"2\""}));
    Env.HL.AddFile(QStringLiteral("vs/mapcycle.txt"), "vs_castle\r\n");
    auto w = Open();
    EXPECT_EQ(w->VS_timelimit->Text(), QStringLiteral("15"));
    EXPECT_TRUE(w->VS_tkkill->isChecked());
    // Answers yes to the confirmation that Restore Default asks for.
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    // The time limit returns from 15 to 0, but tkkill stays checked, because restoring the
    // defaults leaves the switches alone.
    EXPECT_EQ(w->VS_timelimit->Text(), QStringLiteral("0"));
    EXPECT_TRUE(w->VS_tkkill->isChecked());
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray cfg = TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg")));
    // maxbots 8 and botteam 2 from the old file come out as "0.000000" and "0", after mp_decap and
    // ahead of sv_sendvelocity.
    EXPECT_TRUE(cfg.endsWith(Crlf({"\"mp_decap\"\t\t\"0\"", "\"mp_maxbots\"\t\t\"0.000000\"",
                                   "\"mp_minbots\"\t\t\"0.000000\"", "\"mp_botteam\"\t\t\"0\"",
                                   "\"sv_sendvelocity\"\t\t\"0\""})))
        << cfg.constData();
    EXPECT_TRUE(cfg.contains("\"mp_tkkill\"\t\t\"1\"\r\n"));
}

// One bot-store case: Name labels the test, Store is the ini text written before launch, and
// Expected is the bot.cfg that the launch must produce.
struct TBotFileCase {
    const char* Name;
    const char* Store;
    QByteArray Expected;
};

// gtest prints the case name in place of the raw bytes of a failing parameter.
void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

// Combines the VS fixture with a parameter, so each store case gets a fresh fake tree.
class VSBotFile : public VSTest, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(VSBotFile, WritesTheSkeletonAndOneLinePerBot)
{
    WriteStore(GetParam().Store);
    // Launch returns the bot.cfg that the launch wrote.
    EXPECT_EQ(Launch(), GetParam().Expected);
}

// The header's last entry is empty, which puts a blank CRLF line before "botskill".
const QByteArray kHeader = Crlf({"# addbot <model> <name> <skill>", "pause 3", ""});

// NoBotsToSpawn shows that spawnbot=0 gives no addbot line, even with numbot=1. TwoBots shows that
// spawnbot=2 adds both bots in store order with their own skills, while Chatfreq is ignored.
INSTANTIATE_TEST_SUITE_P(
    Stores, VSBotFile,
    ::testing::Values(
        TBotFileCase{"NoBotsToSpawn", "[Default]\r\nnumbot=1\r\nskill5=3\r\nspawnbot=0\r\n",
                     kHeader + Crlf({"botskill 3", " "})},
        TBotFileCase{"TwoBots",
                     "[Default]\r\nnumbot=2\r\nskill5=2\r\nspawnbot=2\r\nChatfreq=50\r\n"
                     "[Bot 1]\r\nnom=Edgar\r\nmodele=edgar\r\nskill5=1\r\n"
                     "[Bot 2]\r\nnom=Father\r\nmodele=father_d\r\nskill5=5\r\n",
                     kHeader + Crlf({"botskill 2", " ", "addbot edgar Edgar 1", "addbot father_d Father 5"})},
        // Letters where numbers belong: the default skill and the bot's skill read as the
        // window shows them (the default-skill slider's low end, the bot's "Default").
        TBotFileCase{"LettersInNumbers",
                     "[Default]\r\nnumbot=1\r\nskill5=abc\r\nspawnbot=1\r\n"
                     "[Bot 1]\r\nnom=Edgar\r\nmodele=edgar\r\nskill5=high\r\n",
                     kHeader + Crlf({"botskill 1", " ", "addbot edgar Edgar 0"})}),
    [](const auto& info) { return std::string(info.param.Name); });

// A store with letters and out-of-range numbers still loads both bots: spawnbot "many" shows 1,
// skill 9 becomes 5, the bot with no nom gets NewBot, and skill "two" becomes 0. Loading all this
// does not count as a modification.
TEST_F(VSTest, DamagedStoreLoadsWithDefaultsAndKeepsTheBots)
{
    WriteStore("[Default]\r\nnumbot=2\r\nskill5=x\r\nspawnbot=many\r\n"
               "[Bot 1]\r\nnom=Edgar\r\nmodele=edgar\r\nskill5=9\r\n"
               "[Bot 2]\r\nmodele=nobody\r\nskill5=two\r\n");
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 2);
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("1"));
    EXPECT_EQ(UVS::Logic().Bots()[0][2], QStringLiteral("5"));   // cut to the maximum
    EXPECT_EQ(UVS::Logic().Bots()[1][0], QStringLiteral("NewBot"));
    EXPECT_EQ(UVS::Logic().Bots()[1][2], QStringLiteral("0"));
    EXPECT_EQ(UVS::Logic().State.Modified, 0);
}

} // namespace
