// Gangsta Wars end to end: from the main window's button through the real window's controls,
// Apply and Launch, every written file compared byte for byte; then game.cfg's bot lines per bot
// program and server, Restore Default, the map's configuration file and a damaged store.
#include "mods/common/ModFixture.h"

#include "mods/gangstawars/UFGangsta.h"
#include "mods/gangstawars/UGangsta.h"
#include "ui/NumberEdit.h"
#include "ui/UEditor.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shared mod tree: the mod's own library, dlls\gwars27.dll, and two maps, gw_hood and
// gw_docks.
void AddTree(TModTestEnv& env)
{
    env.HL.AddFile(QStringLiteral("gangstawars/dlls/gwars27.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("gangstawars"), QStringLiteral("gw_hood"));
    env.HL.AddMap(QStringLiteral("gangstawars"), QStringLiteral("gw_docks"));
}

// The game.cfg lines of a window left at its first state, from the line after the lives on.
const QByteArray kDefaultSwitches = Crlf(
    {"\"mp_falldamage\"\t\t\"0\"", "\"mp_friendlyfire\"\t\t\"0\"", "\"mp_weaponstay\"\t\t\"0\"",
     "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"", "\"mp_flashlight\"\t\t\"1\"",
     "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_dmteamplay\"\t\t\"1\"", "\"mp_autoteam\"\t\t\"1\"",
     "\"mp_kickteamkillers\"\t\t\"1\"", "\"mp_painsounds\"\t\t\"1\"", "\"mp_botsswear\"\t\t\"1\"",
     "\"mp_botusebot\"\t\t\"1\"", "\"mp_botcombatjump\"\t\t\"1\""});

// Uses a bare TModTestEnv instead of the fixture, with an empty bot name, so the bot is chosen
// through the main window's selector.
TEST(GangstaFromMainWindow, PickEditApplyAndLaunch)
{
    TModTestEnv env(QStringLiteral("Gangstawars"), QStringLiteral("gangstawars"), QString());
    AddTree(env);
    env.HL.AddPlayerModel(QStringLiteral("gordon"));   // the main window wants Half-Life's models
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), env.Program.Root());
    env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), env.HL.Root());

    TMain main;
    // Opens the mod; the selector must then offer the mod's own bots, GangstaWars.
    main.ModButtonClick(QStringLiteral("Gangstawars"));
    QComboBox* bots = main.BotSelector();
    ASSERT_GE(bots->findText(QStringLiteral("GangstaWars")), 0);
    bots->setCurrentIndex(bots->findText(QStringLiteral("GangstaWars")));

    bool edited = false;
    // Drives the Gangsta window in place of its modal loop; any other dialog runs normally.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFGangsta*>(&dialog);
        if (!w)
            return dialog.exec();
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Gangsta Wars - GangstaWars"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Gangsta"));
        // The window has two pages and no bot list at all.
        EXPECT_EQ(w->PC->count(), 2);
        EXPECT_EQ(w->ListBot, nullptr);
        // No store yet, and no complaint.
        EXPECT_TRUE(env.Dialogs.Texts().isEmpty()) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        // The donation point limit 50 and the 3 lives come out as "50.00000" and "3.00000" in
        // game.cfg.
        w->GG_donpointlimit->SetText(QStringLiteral("50"));
        w->GG_gbmaxlifes->SetText(QStringLiteral("3"));
        // A single switch already sets Modified to 1.
        w->GG_fallreal->click();
        EXPECT_EQ(UGangsta::Logic().State.Modified, 1);
        // Both switches go from their first state, "1", to "0".
        w->GG_painsounds->click();
        w->GG_botsswear->click();
        // The count 6 becomes mp_defaultbots "6.00000" in game.cfg and spawnbot=6 in the store.
        w->GG_spawnbot->SetText(QStringLiteral("6"));
        // After adding all maps, the launch starts on gw_docks and mapcycle.txt holds only
        // gw_hood.
        w->AddAllMapsClick();
        w->BApplyConf->click();   // no bot needed
        edited = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_fraglimit\"\t\t\"0.00000\"", "\"mp_timelimit\"\t\t\"0.00000\"",
                    "\"mp_donpointlimit\"\t\t\"50.00000\"", "\"mp_gbpointlimit\"\t\t\"0.00000\"",
                    "\"mp_ctspointlimit\"\t\t\"0.00000\"", "\"mp_gbmaxlifes\"\t\t\"3.00000\"",
                    "\"mp_falldamage\"\t\t\"1\"", "\"mp_friendlyfire\"\t\t\"0\"", "\"mp_weaponstay\"\t\t\"0\"",
                    "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"", "\"mp_flashlight\"\t\t\"1\"",
                    "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_dmteamplay\"\t\t\"1\"", "\"mp_autoteam\"\t\t\"1\"",
                    "\"mp_kickteamkillers\"\t\t\"1\"", "\"mp_painsounds\"\t\t\"0\"", "\"mp_botsswear\"\t\t\"0\"",
                    "\"mp_botusebot\"\t\t\"1\"", "\"mp_botcombatjump\"\t\t\"1\"", "\"mp_bots\"\t\t\"1\"",
                    "\"mp_defaultbots\"\t\t\"6.00000\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"gw_hood"}));
    // The store has no bot sections, so numbot=0; it keeps only the count.
    EXPECT_EQ(TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/GG_Bots.ini"))),
              Crlf({"[Default]", "numbot=0", "spawnbot=6"}));

    main.SB_HLClick();
    ASSERT_TRUE(env.HL.WaitForRuns(1)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const FakeHalfLife::TRun run = env.HL.RecordedRuns().front();
    EXPECT_EQ(run.Args.mid(0, 3), (QStringList{QStringLiteral("-console"), QStringLiteral("-game"),
                                               QStringLiteral("gangstawars")}));
    EXPECT_EQ(run.Args.last(), QStringLiteral("gw_docks"));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"// Gangsta Wars Game .dll Listing File", "// Load order is determined by file order.",
                    "game \"GangstaWars\"", "url_info \"www.gangstawars.com\"", "url_dl \"\"",
                    "version \"2.7\"", "size \"90668658\"", "svonly \"0\"", "cldll \"1\"",
                    "type \"multiplayer_only\"", "nomodels \"1\"  ", "mpentity \"info_gwars_map\"",
                    "gamedll \"dlls\\gwars27.dll\"", "gamedll_linux \"dlls/gansta_i386.so\""}));
    // The mod's own bots are started through game.cfg, and no bot.cfg is written.
    EXPECT_FALSE(TModTestEnv::Exists(env.ModFile(QStringLiteral("bot.cfg"))));
}

// Fixture with GangstaWars selected; two more bot programs are added to Mods/Gangstawars.ini:
// "Other", with map config files (.cfg), and "Waypointed", which needs .gwp waypoints.
class GangstaTest : public TModFixture<TFGangsta> {
protected:
    GangstaTest()
        : TModFixture(QStringLiteral("Gangstawars"), QStringLiteral("gangstawars"), QStringLiteral("GangstaWars"))
    {
        AddTree(Env);
        QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/Gangstawars.ini")));
        Env.Program.AddFile(QStringLiteral("Mods/Gangstawars.ini"),
                            mods + "\r\n[Other]\r\ndll=dlls\\other.dll\r\nconfig=.cfg\r\n"
                                   "\r\n[Waypointed]\r\ndll=dlls\\wp.dll\r\nwaypt=.gwp\r\n");
        // A map cycle already holding gw_docks is in place when the window opens.
        Env.HL.AddFile(QStringLiteral("gangstawars/mapcycle.txt"), "gw_docks\r\n");
        // Mods/Gangstawars.ini was rewritten above, so the cache is cleared to make the window
        // read the new sections.
        TIniFile::FlushCache();
    }
};

struct TBotLinesCase {
    const char* Name;
    const char* Bot;
    // The value given to UInit::DedicatedSetting; the cases use "N" for a listen server and "O"
    // for a dedicated one.
    const char* Dedicated;
    // The text typed into the bot count field.
    const char* Count;
    QByteArray Tail;   // game.cfg after the switches
};

// Names the case in gtest's output by its Name field.
void PrintTo(const TBotLinesCase& c, std::ostream* os) { *os << c.Name; }

class GangstaBotLines : public GangstaTest, public ::testing::WithParamInterface<TBotLinesCase> {};

TEST_P(GangstaBotLines, OnlyTheModsOwnBotsGetThem)
{
    const TBotLinesCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    UInit::DedicatedSetting = QString::fromLatin1(c.Dedicated);
    auto w = Open();
    w->GG_spawnbot->SetText(QString::fromLatin1(c.Count));
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray cfg = TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg")));
    // Every case leaves the switches at their first state, so only the tail after them differs.
    EXPECT_TRUE(cfg.endsWith(kDefaultSwitches + c.Tail)) << cfg.constData();
}

// With another bot program, neither mp_bots nor mp_defaultbots is written; with GangstaWars on a
// listen server, 32 is cut to 31.
INSTANTIATE_TEST_SUITE_P(
    Bots, GangstaBotLines,
    ::testing::Values(
        TBotLinesCase{"OtherBotNone", "Other", "N", "6", Crlf({"\"sv_sendvelocity\"\t\t\"0\""})},
        TBotLinesCase{"OwnBots", "GangstaWars", "N", "12",
                      Crlf({"\"mp_bots\"\t\t\"1\"", "\"mp_defaultbots\"\t\t\"12.00000\"",
                            "\"sv_sendvelocity\"\t\t\"0\""})},
        // The host takes a slot on a listen server; a dedicated one may fill all 32.
        TBotLinesCase{"ListenServerStopsAt31", "GangstaWars", "N", "32",
                      Crlf({"\"mp_bots\"\t\t\"1\"", "\"mp_defaultbots\"\t\t\"31.00000\"",
                            "\"sv_sendvelocity\"\t\t\"0\""})},
        TBotLinesCase{"DedicatedServerTakes32", "GangstaWars", "O", "32",
                      Crlf({"\"mp_bots\"\t\t\"1\"", "\"mp_defaultbots\"\t\t\"32.00000\"",
                            "\"sv_sendvelocity\"\t\t\"0\""})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GangstaTest, RestoreDefaultKeepsTheModesLimitsTheLastSwitchesAndTheCount)
{
    // The store's spawnbot=9 differs from game.cfg's mp_defaultbots 4, so the test can tell which
    // one the window shows.
    Env.Program.AddFile(QStringLiteral("Bots/GG_Bots.ini"), "[Default]\r\nnumbot=0\r\nspawnbot=9\r\n");
    Env.HL.AddFile(QStringLiteral("gangstawars/game.cfg"),
                   Crlf({"\"mp_fraglimit\"\t\t\"30.00000\"", "\"mp_donpointlimit\"\t\t\"70.00000\"",
                         "\"mp_falldamage\"\t\t\"1\"", "\"mp_footsteps\"\t\t\"0\"", "\"mp_autoteam\"\t\t\"0\"",
                         "\"mp_defaultbots\"\t\t\"4.00000\""}));
    TIniFile::FlushCache();
    auto w = Open();
    EXPECT_EQ(w->GG_spawnbot->Text(), QStringLiteral("9"));   // the store's, not game.cfg's
    EXPECT_TRUE(w->GG_fallreal->isChecked());
    // Answers yes to the confirmation that Restore Default asks for.
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    // The frag limit and the fall and footstep switches go back to their defaults, while the
    // donation limit (70), autoteam (off) and the bot count (9) keep what was loaded.
    EXPECT_EQ(w->GG_fraglimit->Text(), QStringLiteral("0"));
    EXPECT_TRUE(w->GG_fallnorm->isChecked());
    EXPECT_TRUE(w->GG_footsteps->isChecked());
    EXPECT_EQ(w->GG_donpointlimit->Text(), QStringLiteral("70"));
    EXPECT_FALSE(w->GG_autoteam->isChecked());
    EXPECT_EQ(w->GG_spawnbot->Text(), QStringLiteral("9"));
}

TEST_F(GangstaTest, EditConfigOpensTheMapsOwnFileAndARequiredWaypointHidesMaps)
{
    // "Other" has config=.cfg and no waypoint rule, so the Edit Config button shows and both maps
    // are offered.
    UInit::SelectedBot = QStringLiteral("Other");
    {
        auto w = Open();
        ASSERT_FALSE(w->BEditCfg->isHidden());
        ASSERT_EQ(w->MapDispo->count(), 2);
        // Row 0 is gw_docks, so that map's file is expected.
        w->MapDispo->setCurrentRow(0);
        QString opened;
        // Queued to run once the editor's modal loop has started; it records the file path and
        // rejects the editor, so click() can return.
        QTimer::singleShot(0, w.get(), [&] {
            if (auto* editor = qobject_cast<TEditor*>(QApplication::activeModalWidget())) {
                opened = editor->FilePath();
                editor->reject();
            }
        });
        w->BEditCfg->click();
        EXPECT_TRUE(opened.endsWith(QStringLiteral("gangstawars/maps/gw_docks.cfg")))
            << opened.toStdString();
    }
    // "Waypointed" sets waypt and no config, so the Edit Config button is hidden and only maps
    // that have a .gwp file are listed.
    UInit::SelectedBot = QStringLiteral("Waypointed");
    Env.HL.AddFile(QStringLiteral("gangstawars/maps/gw_hood.gwp"), "w");
    auto w = Open();
    EXPECT_TRUE(w->BEditCfg->isHidden());
    ASSERT_EQ(w->MapDispo->count(), 1);
    EXPECT_EQ(w->MapDispo->item(0)->text().trimmed(), QStringLiteral("gw_hood"));
    // gw_docks has no waypoint file: not offered, but the map cycle keeps it.
    EXPECT_EQ(w->MapCycle->count(), 1);
    EXPECT_TRUE(w->MapLabel->text().contains(QStringLiteral("Waypoints")));
}

TEST_F(GangstaTest, DamagedStoreReadsTheDefaultCountAndLosesNothing)
{
    // numbot and spawnbot are not numbers; the bot section must come through a save unchanged.
    const QByteArray damaged = "[Default]\r\nnumbot=x\r\nspawnbot=lots\r\n[Bot 1]\r\nnom=Kept\r\n";
    Env.Program.AddFile(QStringLiteral("Bots/GG_Bots.ini"), damaged);
    TIniFile::FlushCache();
    auto w = Open();
    // A non-numeric count reads as 1, with no dialog, and the settings are not marked modified.
    EXPECT_EQ(w->GG_spawnbot->Text(), QStringLiteral("1"));
    EXPECT_TRUE(Env.Dialogs.Texts().isEmpty()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(UGangsta::Logic().State.Modified, 0);
    w->BApplyConf->click();
    // Apply rewrites numbot as 0 and spawnbot as 1, and keeps [Bot 1] as it was.
    EXPECT_EQ(TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/GG_Bots.ini"))),
              QByteArray("[Default]\r\nnumbot=0\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Kept\r\n"));
}

} // namespace
