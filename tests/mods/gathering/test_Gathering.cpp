// The Gathering end to end: from the main window's button through the real window's controls and
// Apply to cfg\multiplayer.cfg, cfg\bot.cfg and mapcycle.txt, then the launch, which writes
// nothing of its own; then what Restore Default keeps, the lines of multiplayer.cfg a save keeps,
// and a bot file that is not there.
#include "mods/common/ModFixture.h"

#include "mods/common/FromMain.h"
#include "mods/common/TeamPanel.h"
#include "mods/gathering/UFGathering.h"
#include "mods/gathering/UGathering.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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

// Reads every row's text in row order, so a whole list can be checked against a QStringList in one
// EXPECT_EQ. An empty list gives an empty QStringList.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The file's own lines, as the mod's description gives them, for the values shown.
QByteArray OwnLines(const char* deathmatch, const char* teamplay, const char* teamlist,
                    std::initializer_list<const char*> settings)
{
    // Builds the lines the mod writes itself, compared byte for byte, so every TAB and stray blank
    // counts (for example the blank after "10" on the motd line). The order is a fixed head, then
    // deathmatch, mp_teamplay, mp_teamoverride, mp_teamlist and mp_allowmonsters, then the
    // settings in the order given, then a fixed tail. OwnLines("0", "1", "gordon;alien", …) gives
    // "deathmatch\t\t0\r\n" and "mp_teamlist\t\t\"gordon;alien\"\r\n". Callers append the user's
    // kept lines after the result.
    QByteArray head = Crlf({"echo \"#1 - Multiplayer.cfg Loaded\"", "// Multiplayer Config File", "",
                            "hostname \"The Gathering v2.3\"", "", "log off", ""});
    head += QByteArray("deathmatch\t\t") + deathmatch + "\r\n";
    head += QByteArray("mp_teamplay\t\t") + teamplay + "\r\n";
    head += "mp_teamoverride\t\t1\r\n";
    head += QByteArray("mp_teamlist\t\t\"") + teamlist + "\"\r\n";
    head += Crlf({"mp_allowmonsters\t\t0", ""});
    head += Crlf(settings);
    return head + Crlf({"\"sv_sendvelocity\"\t\t\"0\"", "", "// Disable the bots from joining",
                        "sv_disable_bots\t\t0", "", "sv_password\t\t\"\"", "sv_maxrate\t\t\"7500\"",
                        "sv_minrate\t\t\"0\"", "sv_allowupload\t\t1", "sv_allowdownload\t\t1", "",
                        "sv_cheats\t\t0", "", "motd_display_time\t\t10 ", "", "decalfrequency\t\t20", "",
                        "mapcyclefile\t\t\"mapcycle.txt\"", "servercfgfile\t\t\"server.cfg\"",
                        "lservercfgfile\t\t\"listenserver.cfg\"", "", "sv_gravity 800", "", "maxplayers 32",
                        "", "// disable autoaim", "sv_aim 0", "",
                        "// player bounding boxes (collisions, not clipping)", "sv_clienttrace 3.5", "",
                        "// disable clients' ability to pause the server", "pausable 0", "",
                        "// Set your Remote Console password", "rcon_password\t\t\"\""});
}

// Adds two maps, and only gt_arena gets a .cfg beside it. That is why the available list shows
// "gt_arena +" and "gt_lab ".
void AddTree(TModTestEnv& env)
{
    env.HL.AddMap(QStringLiteral("gathering"), QStringLiteral("gt_arena"));
    env.HL.AddFile(QStringLiteral("gathering/maps/gt_arena.cfg"), "sv_gravity 400\r\n");
    env.HL.AddMap(QStringLiteral("gathering"), QStringLiteral("gt_lab"));
}

// The starting multiplayer.cfg mixes commands the mod writes (mp_teamplay, mp_teamlist,
// sv_gravity, sv_aim) with the user's own lines. The compound "sv_aim 1; say hi" loses its sv_aim
// part and keeps " say hi", leading blank included.
TEST(GatheringFromMainWindow, EditApplyAndLaunch)
{
    TModTestEnv env(QStringLiteral("Gathering"), QStringLiteral("gathering"), QString());
    AddTree(env);
    // mp_teamplay 1 with "gordon;robo" makes the window open on teamplay with robo as the second
    // team (Teams[1]).
    env.HL.AddFile(QStringLiteral("gathering/cfg/multiplayer.cfg"),
                   Crlf({"mp_teamplay 1", "mp_teamlist \"gordon;robo\"", "exec extra.cfg", "sv_gravity 600",
                         "// my note", "sv_aim 1; say hi"}));
    // The bare addbot shows as <RandomBot1> and the named one as Robby. The botskill 3 line does
    // not come back in the written bot.cfg.
    env.HL.AddFile(QStringLiteral("gathering/cfg/bot.cfg"), Crlf({"botskill 3", "addbot", "addbot robo Robby 2"}));
    TFromMain road(env);
    road.Main->FormActivate();
    QToolButton* button = road.Main->ModButton(QStringLiteral("Gathering"));
    ASSERT_TRUE(button && !button->isHidden());
    button->click();

    // The lambda runs on the opened window, and the result says whether the buttons closed it.
    const bool closed = road.Edit([&](TModWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("The Gathering"));
        EXPECT_EQ(w.BClose->text(), QStringLiteral("Exit Gathering "));
        EXPECT_EQ(w.PC->count(), 3);   // Game, Maps, Bots: no Chat page
        EXPECT_EQ(Items(w.MapDispo), (QStringList{QStringLiteral("gt_arena +"), QStringLiteral("gt_lab ")}));
        EXPECT_FALSE(w.BEditCfg->isHidden());
        EXPECT_TRUE(w.TeamPanel->Teamplay->isChecked());
        EXPECT_EQ(w.TeamPanel->Teams[1]->currentText(), QStringLiteral("robo"));
        EXPECT_EQ(w.botmodel->count(), 18);
        EXPECT_EQ(Items(w.ListBot), (QStringList{QStringLiteral("<RandomBot1>"), QStringLiteral("Robby")}));
        // Loading alone leaves Modified at 0.
        EXPECT_EQ(w.Logic().State.Modified, 0);

        Choose(w, QStringLiteral("GA_team2"), QStringLiteral("alien"));
        w.Control<TNumberEdit>(QStringLiteral("GA_timelimit"))->SetText(QStringLiteral("20"));
        w.Control<TNumberEdit>(QStringLiteral("GA_fraglimit"))->SetText(QStringLiteral("40"));
        w.Control<QCheckBox>(QStringLiteral("GA_friendlyfire"))->click();
        w.Control<QCheckBox>(QStringLiteral("GA_footsteps"))->click();
        // Five edits still give 1, so Modified works as a flag, not a count.
        EXPECT_EQ(w.Logic().State.Modified, 1);
        w.SBCreeBot->click();
        // Only "x" of "x <" survives into the new bot's name, giving NewBotx in the written file.
        TModTestEnv::Type(w.botname, QStringLiteral("x <"));
        // This skill becomes the trailing 3 of the new bot's addbot line.
        w.Botskill->setValue(3);
        // Both maps go into the cycle. The files below show gt_arena as the launch map and only
        // gt_lab in mapcycle.txt.
        w.AddAllMapsClick();
        w.BApplyConf->click();
    });
    // On failure, prints the dialog texts shown so far.
    ASSERT_TRUE(closed) << road.Shown().toStdString();

    // The user's lines stay after the mod's own; those of commands the mod writes go.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("cfg/multiplayer.cfg"))),
              OwnLines("0", "1", "gordon;alien",
                       {"\"mp_fraglimit\"\t\t\"40.00000\"", "\"mp_timelimit\"\t\t\"20.00000\"",
                        "\"mp_friendlyfire\"\t\t\"1\"", "\"mp_weaponstay\"\t\t\"0\"", "\"mp_forcerespawn\"\t\t\"0\"",
                        "\"mp_footsteps\"\t\t\"0\"", "\"mp_flashlight\"\t\t\"1\"", "\"mp_autocrosshair\"\t\t\"1\""}) +
                  Crlf({"exec extra.cfg", "// my note", " say hi"}));
    // The bare line is written back bare; every named bot's line carries its skill.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("cfg/bot.cfg"))),
              Crlf({"addbot", "addbot robo Robby 2", "addbot gordon NewBotx 3"}));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"gt_lab"}));

    // The listen-server arguments start the game on the first cycle map, gt_arena.
    EXPECT_EQ(road.Launch(), ListenArgs(QStringLiteral("gathering"), QStringLiteral("gt_arena")));
    EXPECT_FALSE(TModTestEnv::Exists(env.ModFile(QStringLiteral("liblist.gam"))));
    EXPECT_FALSE(TModTestEnv::Exists(env.ModFile(QStringLiteral("game.cfg"))));
}

// Builds the same map tree for every test. AddFile and Read take paths relative to the mod folder,
// and Shown joins all dialog texts with '|' for failure messages.
class GatheringTest : public TModFixture<TFGathering> {
protected:
    GatheringTest() : TModFixture(QStringLiteral("Gathering"), QStringLiteral("gathering"), QString()) { AddTree(Env); }
    void AddFile(const QString& rel, const QByteArray& bytes) { Env.HL.AddFile(QStringLiteral("gathering/") + rel, bytes); }
    QByteArray Read(const QString& rel) const { return TModTestEnv::Read(Env.ModFile(rel)); }
    QString Shown() const { return Env.Dialogs.Texts().join(QLatin1Char('|')); }
};

// Restore Default keeps teamplay and the three teams, resets fraglimit to 0 and footsteps to
// checked, and empties the cycle. It reloads bot.cfg, so the unsaved new bot is gone and only Zed
// remains.
TEST_F(GatheringTest, RestoreDefaultKeepsTheGameTypeAndTeamsAndReloadsTheBots)
{
    AddFile(QStringLiteral("cfg/multiplayer.cfg"),
            Crlf({"mp_teamplay\t\t1", "mp_teamlist\t\t\"alien;barney;zombie\"", "\"mp_fraglimit\"\t\t\"25.00000\"",
                  "\"mp_footsteps\"\t\t\"0\""}));
    AddFile(QStringLiteral("cfg/bot.cfg"), Crlf({"addbot alien Zed 4"}));
    AddFile(QStringLiteral("mapcycle.txt"), "gt_lab\r\n");
    auto w = Open();
    // The team count comes from the three names in mp_teamlist.
    EXPECT_EQ(w->TeamPanel->NumTeam->Text(), QStringLiteral("3"));
    EXPECT_EQ(w->MapCycle->count(), 1);
    w->SBCreeBot->click();
    // The confirmation is queued before the click because Restore Default asks first.
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    EXPECT_TRUE(w->TeamPanel->Teamplay->isChecked());
    EXPECT_EQ(w->TeamPanel->Teams[2]->currentText(), QStringLiteral("zombie"));
    EXPECT_EQ(w->Control<TNumberEdit>(QStringLiteral("GA_fraglimit"))->Text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Control<QCheckBox>(QStringLiteral("GA_footsteps"))->isChecked());
    EXPECT_EQ(w->MapCycle->count(), 0);
    EXPECT_EQ(Items(w->ListBot), QStringList{QStringLiteral("Zed")});
}

// Matching is case-insensitive (SV_GRAVITY goes) and splits on ";" (the part after "//x" goes). A
// ";" inside quotes does not split, so the alias line is kept whole. The blank-only line,
// deathmatch and mp_teamplay go and are replaced by the mod's own lines.
TEST_F(GatheringTest, ASaveKeepsEveryLineThatSetsNoneOfItsCommands)
{
    AddFile(QStringLiteral("cfg/multiplayer.cfg"),
            Crlf({"SV_GRAVITY 100", "//x; mp_footsteps 0", "\"mp_fraglimit\" \"9\"", "alias go \"say x; kill\"",
                  "echo hello", "deathmatch 1", "  ", "mp_teamplay 0"}));
    AddFile(QStringLiteral("cfg/bot.cfg"), Crlf({"addbot alien Zed 4"}));
    auto w = Open();
    // mp_teamplay 0 shows as deathmatch.
    EXPECT_TRUE(w->TeamPanel->DeathMatch->isChecked());
    // Saves through the logic directly, without Apply, so no map cycle or bot checks run.
    ASSERT_TRUE(w->Logic().SaveConf()) << Shown().toStdString();
    const std::initializer_list<const char*> settings = {
        "\"mp_fraglimit\"\t\t\"9.00000\"", "\"mp_timelimit\"\t\t\"0.00000\"", "\"mp_friendlyfire\"\t\t\"0\"",
        "\"mp_weaponstay\"\t\t\"0\"",      "\"mp_forcerespawn\"\t\t\"0\"",   "\"mp_footsteps\"\t\t\"0\"",
        "\"mp_flashlight\"\t\t\"1\"",      "\"mp_autocrosshair\"\t\t\"1\""};
    // The commented-out line still sets mp_footsteps for the engine: the window reads its 0 and
    // that part goes.
    EXPECT_EQ(Read(QStringLiteral("cfg/multiplayer.cfg")),
              OwnLines("1", "0", "", settings) + Crlf({"//x", "alias go \"say x; kill\"", "echo hello"}));
}

// The window reads multiplayer.cfg as the engine runs it and the save replaces what the window
// read: a command whose quoted name holds a TAB is no mp_footsteps, so the engine's 1 is shown,
// written, and read again the same; a second save with nothing changed changes no byte.
TEST_F(GatheringTest, TheWindowReadsWhatTheEngineRanAndASecondSaveChangesNothing)
{
    // The first line's quoted name runs on past a TAB, so it sets no mp_footsteps; the second
    // line's 1 is the value the window shows.
    AddFile(QStringLiteral("cfg/multiplayer.cfg"), Crlf({"\"mp_footsteps\t\"0\"", "\"mp_footsteps\"\t\t\"1\""}));
    AddFile(QStringLiteral("cfg/bot.cfg"), Crlf({"addbot alien Zed 4"}));
    QByteArray saved;
    // Each round reopens the window on the file the round before saved.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        auto w = Open();
        EXPECT_TRUE(w->Control<QCheckBox>(QStringLiteral("GA_footsteps"))->isChecked());
        ASSERT_TRUE(w->Logic().SaveConf()) << Shown().toStdString();
        const QByteArray now = Read(QStringLiteral("cfg/multiplayer.cfg"));
        EXPECT_TRUE(now.contains("\"mp_footsteps\"\t\t\"1\"\r\n")) << now.toStdString();
        EXPECT_FALSE(now.contains("\"mp_footsteps\"\t\t\"0\"")) << now.toStdString();
        if (round == 2) {
            // The second save's bytes equal the first's.
            EXPECT_EQ(now, saved);
        }
        saved = now;
    }
}

TEST_F(GatheringTest, WithoutABotFileTheWarningSaysItIsEmpty)
{
    // No bot.cfg is added for this test.
    auto w = Open();
    EXPECT_EQ(w->ListBot->count(), 0);
    EXPECT_EQ(Env.Dialogs.Texts(Dialogs::TKind::Warning),
              QStringList{QStringLiteral("Bots definition file empty. No bot loaded.\r\nYou must create your own bots.")});
    // With no bot to show, the bot property box stays hidden.
    EXPECT_TRUE(w->GB_BotProp->isHidden());
}

// Names of cfg\bot.cfg that the one name rule changes are named in one note when the window
// loads: the next save writes them so.
TEST_F(GatheringTest, NamesTheRuleChangesAreNamedOnceWhenTheWindowLoads)
{
    // Ze'd holds an apostrophe and J\xE4ger a byte outside printable ASCII; Kim breaks no rule.
    AddFile(QStringLiteral("cfg/bot.cfg"), "addbot alien Ze'd 4\r\naddbot alien J\xE4ger 2\r\naddbot alien Kim 1\r\n");
    auto w = Open();
    // The offending characters are dropped, not replaced.
    EXPECT_EQ(Items(w->ListBot), (QStringList{"Zed", "Jger", "Kim"}));
    // There is one warning naming only the changed names, with the file's path in native form. Kim
    // is not listed.
    EXPECT_EQ(Env.Dialogs.Texts(Dialogs::TKind::Warning),
              QStringList{QStringLiteral("Some bot names in ") + ModControls::NativePath(Env.ModFile(QStringLiteral("cfg/bot.cfg"))) +
                          QStringLiteral(" are not names the game takes whole (no blank, quote, apostrophe or \";\", "
                                         "printable ASCII, at most 30 characters). They read as:\r\n\"Ze'd\" as \"Zed\"\r\n"
                                         "\"J\u00E4ger\" as \"Jger\"\r\nThe file keeps the old names until the settings are "
                                         "saved.")});
}

// Every bot of cfg\bot.cfg joins the game: a list longer than a listen server leaves room for
// is refused before anything is written.
TEST_F(GatheringTest, MoreBotsThanAListenServerHoldsAreRefused)
{
    // Writes 32 bots, one more than the 31 the refusal names.
    QByteArray lines;
    for (int i = 1; i <= 32; ++i)
        lines += "addbot gordon Bot" + QByteArray::number(i) + " 1\r\n";
    AddFile(QStringLiteral("cfg/bot.cfg"), lines);
    AddFile(QStringLiteral("mapcycle.txt"), "gt_lab\r\n");
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 32);
    // Apply is refused: the window stays open, and multiplayer.cfg, absent before, is still not
    // created.
    w->BApplyConf->click();
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_TRUE(Shown().contains(QStringLiteral("at most 31 bots"))) << Shown().toStdString();
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("cfg/multiplayer.cfg"))));
}

} // namespace
