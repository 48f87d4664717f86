// Snark Wars from the main window's button through its window, Apply and Launch (teams on and
// off), and its map list on Half-Life's maps with the optional and the required waypoint keys.
#include "mods/common/FromMain.h"

#include "core/UQOR.h"
#include "mods/snarkwars/USnarkwars.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// The texts come back in row order, markers and trailing spaces included.
QStringList Entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Items are matched on BareMapName, so "crossfire *" counts as crossfire. Any item not in maps is
// deselected.
void SelectMaps(QListWidget* list, const QStringList& maps)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(maps.contains(UQOR::BareMapName(list->item(i)->text())));
}

// The parameter is true for a team game and false for deathmatch.
class SnarkwarsFromMain : public ::testing::TestWithParam<bool> {};

TEST_P(SnarkwarsFromMain, PickEditApplyAndLaunchWriteTheModsFiles)
{
    const bool teamplay = GetParam();
    TModTestEnv env(QStringLiteral("Snark_wars"), QStringLiteral("snark_wars"), QString());
    env.HL.AddFile(QStringLiteral("snark_wars/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    // A map in the mod's own maps folder is not offered in MapDispo.
    env.HL.AddMap(QStringLiteral("snark_wars"), QStringLiteral("sw_own"));   // not offered
    // This waypoint file is why crossfire is listed as "crossfire *".
    env.HL.AddFile(QStringLiteral("snark_wars/maps/crossfire.wpt"));
    for (const char* m : {"gordon", "gina", "barney"})
        env.HL.AddPlayerModel(QString::fromLatin1(m));
    env.Program.AddFile(QStringLiteral("Bots/SW_Bots.ini"), "[Default]\r\nnumbot=0\r\n");

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("Snark_wars"), QStringLiteral("Akimbot")));
    // Edit runs the lambda on the open window and reports whether Apply closed it.
    const bool closed = road.Edit([&](TModWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Snark Wars - Akimbot"));
        EXPECT_EQ(w.MapLabel->text(), QStringLiteral("* Waypoints\r\n"));
        EXPECT_TRUE(Entries(w.MapDispo).contains(QStringLiteral("crossfire *")));
        EXPECT_TRUE(Entries(w.MapDispo).contains(QStringLiteral("boot_camp ")));
        EXPECT_FALSE(Entries(w.MapDispo).join(QLatin1Char('|')).contains(QStringLiteral("sw_own")));
        // Teamplay is clicked before the teams are chosen. The team list "gina;gordon" is still
        // written after a switch back to deathmatch.
        w.Control<QRadioButton>(QStringLiteral("SW_teamplay"))->click();
        Choose(w, QStringLiteral("SW_team1"), QStringLiteral("gina"));
        Choose(w, QStringLiteral("SW_team2"), QStringLiteral("gordon"));
        if (!teamplay)
            w.Control<QRadioButton>(QStringLiteral("SW_deathmatch"))->click();
        w.Control<QCheckBox>(QStringLiteral("SW_weaponstay"))->click();
        // Every chat rate is a saved setting: moving any of them is an edit.
        for (QSlider* rate : {w.Chatfreq, w.chatfreq_kill, w.Chatfreq_died}) {
            // Modified is reset before each slider, so every one has to raise it alone.
            w.Logic().State.Modified = 0;
            // Each +5 shows in the store as chatfreq 15, chatfreq_kill 25 and chatfreq_died 15.
            rate->setValue(rate->value() + 5);
            EXPECT_EQ(w.Logic().State.Modified, 1) << rate->objectName().toStdString();
        }
        // Both maps go to the cycle. mapcycle.txt then holds crossfire only, and boot_camp is the
        // launch map.
        SelectMaps(w.MapDispo, {QStringLiteral("boot_camp"), QStringLiteral("crossfire")});
        w.AddMapClick();
        w.SBCreeBot->click();
        w.BApplyConf->click();
    });
    ASSERT_TRUE(closed) << road.Shown().toStdString();
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_teamlist\"\t\t\"gina;gordon\"", "\"mp_fraglimit\"\t\t\"0.00000\"",
                    "\"mp_timelimit\"\t\t\"0.00000\"", "\"mp_falldamage\"\t\t\"0\"",
                    teamplay ? "\"mp_teamplay\"\t\t\"1\"" : "\"mp_teamplay\"\t\t\"0\"",
                    "\"mp_friendlyfire\"\t\t\"0\"", "\"mp_forcerespawn\"\t\t\"0\"",
                    "\"mp_footsteps\"\t\t\"1\"", "\"mp_flashlight\"\t\t\"1\"",
                    "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_weaponstay\"\t\t\"1\"",
                    "\"sv_sendvelocity\"\t\t\"0\""}));
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"crossfire"}));
    // The store gains numbot=1, default skill and spawnbot, the three chat rates and the new bot's
    // record.
    EXPECT_EQ(TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/SW_Bots.ini"))),
              Crlf({"[Default]", "numbot=1", "skill5=1", "spawnbot=1", "chatfreq=15",
                    "chatfreq_kill=25", "chatfreq_died=15", "[Bot 1]", "nom=NewBot",
                    "modele=gordon", "skill5=1"}));

    // The listen server starts on boot_camp.
    EXPECT_EQ(road.Launch(), ListenArgs(QStringLiteral("snark_wars"), QStringLiteral("boot_camp")))
        << road.Shown().toStdString();
    // The mod's gamedll line is replaced by Akimbot's dll.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"game \"Snark Wars\" // Game title",
                    "url_info \"www.planethalflife.com/snarkwars\" // Info URL",
                    "url_dl \"\" // Downloading URL", "version \"0.02\" // version of mod",
                    "size \"notthatbig\" // size of mod",
                    "svonly \"0\" // server side only mod? (1=yes 0=no)",
                    "cldll \"0\" // client side dll? (1=yes 0=no)",
                    "hlversion \"1108\" // version of halflife",
                    "type \"multiplayer_only\" // type of mod--don't know values that go here..",
                    "nomodels \"0\" // game selects player model (1=yes 0=no)",
                    "gamedll \"dlls\\akimbot.dll\""}));
    // The three rates become bot_chat, bot_taunt and bot_whine percents, and the file ends with
    // disablebotwaypointmessage.
    EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                    "bot_chat_percent 15", "bot_taunt_percent 25", "bot_whine_percent 15",
                    "addbot gordon NewBot 1", "disablebotwaypointmessage"}));
}

// The instances are named "Teamplay" and "DeathMatch" in place of gtest's numbers.
INSTANTIATE_TEST_SUITE_P(Teams, SnarkwarsFromMain, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Teamplay" : "DeathMatch"; });

TEST(Snarkwars, TheWaypointKeysMarkOrHideMapsAndRestoreDefaultEmptiesTheCycle)
{
    TModTestEnv env(QStringLiteral("Snark_wars"), QStringLiteral("snark_wars"), QString());
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    env.HL.AddFile(QStringLiteral("snark_wars/maps/crossfire.wpt"));
    // bounce has only a .way file, and crossfire only a .wpt file.
    env.HL.AddFile(QStringLiteral("snark_wars/maps/bounce.way"));
    env.HL.AddFile(QStringLiteral("snark_wars/mapcycle.txt"), "crossfire\r\nbounce\r\n");
    const QByteArray mods = TModTestEnv::Read(env.ProgramFile(QStringLiteral("Mods/Snark_wars.ini")));
    // Two bot sections are appended: "Only" requires .way, and "Both" requires .way with .wpt as
    // optional.
    env.Program.AddFile(QStringLiteral("Mods/Snark_wars.ini"),
                        mods + "\r\n[Only]\r\ndll=dlls\\only.dll\r\nwaypt=.way\r\n"
                               "\r\n[Both]\r\ndll=dlls\\both.dll\r\nwaypt=.way\r\noptwaypt=.wpt\r\n");
    env.Program.AddFile(QStringLiteral("Bots/SW_Bots.ini"), "[Default]\r\nnumbot=0\r\n");
    struct {
        const char* Bot;
        QStringList Available;   // the first three entries
        // Both names are in the cycle for every bot, so a map the "waypt" filter hides stays in
        // the cycle.
        QStringList Cycle;   // the map cycle keeps a map without the waypoint file "waypt" names
    } cases[] = {
        {"Akimbot", {"boot_camp ", "bounce ", "crossfire *"}, {"crossfire", "bounce"}},
        {"Only", {"bounce "}, {"crossfire", "bounce"}},
        {"Both", {"bounce "}, {"crossfire", "bounce"}},
    };
    for (const auto& c : cases) {
        UInit::SelectedBot = QString::fromLatin1(c.Bot);
        // The selected bot changes, and the Mods ini was rewritten above, so the cache is flushed
        // for each case.
        TIniFile::FlushCache();
        // The unique_ptr deletes each case's window at the end of its loop pass.
        std::unique_ptr<QDialog> d(ModTable::Find(QStringLiteral("Snark_wars"))->Hooks.CreateWindow(nullptr));
        auto* w = qobject_cast<TModWindow*>(d.get());
        w->FormActivate();
        // Akimbot marks crossfire for its .wpt file. Only and Both offer bounce alone, the one map
        // with the required .way file.
        EXPECT_EQ(Entries(w->MapDispo).mid(0, 3), c.Available) << c.Bot;
        EXPECT_EQ(Entries(w->MapCycle), c.Cycle) << c.Bot;
        EXPECT_EQ(w->MapLabel->text(), QStringLiteral("* Waypoints\r\n")) << c.Bot;
        env.Dialogs.ExpectConfirm(true);
        // Confirmed, Restore Default empties the cycle for each bot.
        w->BRestoreDefClick();
        EXPECT_EQ(w->MapCycle->count(), 0) << c.Bot;
    }
}

} // namespace
