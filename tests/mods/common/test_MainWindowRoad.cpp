// The mods of one bot program end to end, one table: from the main window's button through the
// real window's controls, Apply and Launch, every written file compared byte for byte. The
// listen server's own settings in listenserver.cfg may not undo the mod's, and are commented out.
#include "mods/common/FromMain.h"

#include "mods/common/ModWindow.h"

#include "mods/botm/UBotm.h"
#include "mods/botm/UFBotm.h"
#include "mods/dragonmodz/UDragonmodz.h"
#include "mods/dragonmodz/UFDragonmodz.h"
#include "mods/judgement/UFJudgement.h"
#include "mods/judgement/UJudgement.h"
#include "mods/palisade/UFPalisade.h"
#include "mods/palisade/UPalisade.h"
#include "mods/wizwars/UFWizwars.h"
#include "mods/wizwars/UWizwars.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// One row of the road's table, filled by position. Each field feeds one step of
// PickEditApplyAndLaunch, in the order the fields stand: the tree is built first, then the pick,
// the edit and Apply, then the launch. OpensAt is the only field with a default, so the four rows
// that omit it open the window wherever it opens. A field added before it shifts Wizwars'
// QPoint(4, 22) into the new place.
struct TRoadCase {
    const char* Name;
    const char* Key;
    const char* Folder;
    // The file holds only the two bytes "MZ" and is laid at <Folder>/dlls/<Dll>. Its path, not its
    // content, is what the pick depends on.
    const char* Dll;                      // the bot program's library below the mod folder
    QStringList Maps;                     // the mod folder's maps
    QStringList Models;                   // the mod folder's player models
    QMap<QString, QByteArray> Files;      // other files below Half-Life before the road
    // Passed to road.Pick with Key. The test then asserts that the selector lists exactly one
    // entry.
    const char* Bot;                      // the one bot the selector lists
    // Both paths are relative to the program folder. StoreBefore is written there as it stands,
    // CRLF line ends included, before the main window opens.
    const char* Store;                    // the bot store below the program folder
    QByteArray StoreBefore;
    // What the test checks and does in the window before Apply.
    std::function<void(QDialog& window)> Edit;
    // The files Apply writes: below the mod folder, and "program:" for the program folder's.
    QMap<QString, QByteArray> Applied;
    // Laid down only after Apply, so only the launch meets it. Every row expects the same lines
    // back with the mod's own keys behind "//" and a key of no concern, sv_gravity 800, untouched.
    QByteArray ListenServer;              // the mod's listenserver.cfg before the launch
    // Compared with the third launch argument, after "-console" and "-game". It can differ from
    // Key: Judgement's key is "Judgedm" and its folder is "judgedm".
    const char* GameDir;                  // as the launch names it
    const char* StartMap;
    // Checked by ExpectFiles like Applied, only after the launch. An entry listed in both must
    // come through the launch unchanged.
    QMap<QString, QByteArray> Launched;   // the files after the launch, below the mod folder
    // Checks of what the case makes at random (names): after Apply and after the launch.
    std::function<void(const TModTestEnv& env)> AfterApply;
    // Called only when set. Dragon Mod Z uses it to read log.txt, which the others leave
    // unchecked.
    std::function<void(const TModTestEnv& env)> AfterLaunch;
    // Where the window opens against the main window, for a mod that places it there.
    std::optional<QPoint> OpensAt = {};
};

// GoogleTest finds this printer for the parameter type by argument-dependent lookup. Printing only
// Name keeps a failure report from dumping the whole row's maps and functions.
void PrintTo(const TRoadCase& c, std::ostream* os) { *os << c.Name; }

// The prefix "program:" is 8 characters, so mid(8) leaves the path below the program folder.
// "program:Bots/BO_Bots.ini" reads Bots/BO_Bots.ini there, and any other key is read below the mod
// folder.
QByteArray Read(const TModTestEnv& env, const QString& rel)
{
    return rel.startsWith(QLatin1String("program:")) ? TModTestEnv::Read(env.ProgramFile(rel.mid(8)))
                                                     : TModTestEnv::Read(env.ModFile(rel));
}

// Each listed file is compared whole and the key is named on a mismatch. Files the map does not
// list are never looked at, so an empty map checks nothing.
void ExpectFiles(const TModTestEnv& env, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(Read(env, it.key()), it.value()) << it.key().toStdString();
}

// Botm's and Dragon Mod Z's bots: two made, the second named Rex (two bots of one name are
// refused) at skill 4, with the second character.
void TwoBotsTheSecondRex(TModWindow& w)
{
    // The second click leaves the editor on the second bot, so the rename, skill and character
    // below change only that bot. The expected stores keep bot 1 as NewBot with modele=1 and
    // skill5=1.
    w.SBCreeBot->click();
    w.SBCreeBot->click();
    // Emptied first so the name ends as exactly Rex, as the store's nom=Rex and bot.cfg's "addbot
    // 2 Rex 4" require.
    w.botname->clear();
    TModTestEnv::Type(w.botname, QStringLiteral("Rex"));
    w.Botskill->setValue(4);
    // The expected stores give Rex modele=2, and bot.cfg opens his line with 2.
    w.SpeedButton13->click();
}

// Parameterised over TRoadCase, so each row is its own test, named by the instantiation's
// generator.
class MainWindowRoad : public ::testing::TestWithParam<TRoadCase> {};

// One pass per row: the tree is built, the mod and bot program are picked, the window is edited
// and applied, and then the game is launched. Files are checked after Apply and again after the
// launch.
TEST_P(MainWindowRoad, PickEditApplyAndLaunch)
{
    const TRoadCase& c = GetParam();
    const QString folder = QString::fromLatin1(c.Folder);
    TModTestEnv env(QString::fromLatin1(c.Key), folder, QString());
    // Each path in Maps, Models and Files below is laid under the same folder string. A row whose
    // folder differs in case from its key, as DragonmodZ's does, keeps that case on disk.
    env.HL.AddFile(folder + QStringLiteral("/dlls/") + QString::fromLatin1(c.Dll), "MZ");
    for (const QString& map : c.Maps)
        env.HL.AddMap(folder, map);
    for (const QString& model : c.Models)
        env.HL.AddPlayerModel(model, folder);
    // Keys are paths below the mod folder. Only Palisade uses this, for a game.cfg of the user's
    // own that must come through untouched.
    for (auto it = c.Files.cbegin(); it != c.Files.cend(); ++it)
        env.HL.AddFile(folder + QLatin1Char('/') + it.key(), it.value());
    env.Program.AddFile(QString::fromLatin1(c.Store), c.StoreBefore);

    // The bot program's library in the mod folder shows the button; the selector lists the
    // data file's bots.
    TFromMain road(env);
    // An ASSERT here stops the row before Edit runs, since a failed pick leaves no window to
    // drive.
    ASSERT_TRUE(road.Pick(QString::fromLatin1(c.Key), QString::fromLatin1(c.Bot)));
    // Exactly one entry: the single bot program whose library the row installed.
    ASSERT_EQ(road.Main->BotSelector()->count(), 1);

    // Edit returns true once the window has closed. A refused Apply leaves it open and the row
    // stops there, with the shown messages in the failure.
    const bool edited = road.Edit([&](TModWindow& w) {
        // Only Wizwars sets this: its window must stand 4 pixels right of and 22 below the main
        // window's position.
        if (c.OpensAt) {
            EXPECT_EQ(w.pos(), road.Main->pos() + *c.OpensAt);
        }
        // Each row casts the dialog to its own class and asserts it is not null. A failed ASSERT
        // returns only from that lambda, so Apply below is still clicked.
        c.Edit(w);
        w.BApplyConf->click();
    });
    ASSERT_TRUE(edited) << road.Shown().toStdString();
    // Checked between Apply and the launch, so a wrong file is pinned on the step that wrote it.
    ExpectFiles(env, c.Applied);
    if (c.AfterApply)
        c.AfterApply(env);

    // Written now rather than with the tree, so Apply cannot have touched it before the launch
    // comments out the mod's keys.
    env.HL.AddFile(folder + QStringLiteral("/listenserver.cfg"), c.ListenServer);
    // An empty list means no game was started. The failure then shows what the program said.
    const QStringList args = road.Launch();
    ASSERT_FALSE(args.isEmpty()) << road.Shown().toStdString();
    // Every row picks all its maps, yet expects the first as the start map and only the second in
    // mapcycle.txt. Botm, for instance, starts on botm_asteroid with a cycle of botm_city.
    EXPECT_EQ(args.mid(0, 3), (QStringList{QStringLiteral("-console"), QStringLiteral("-game"),
                                           QString::fromLatin1(c.GameDir)}));
    EXPECT_EQ(args.last(), QString::fromLatin1(c.StartMap));
    // Includes liblist.gam, which each row expects rewritten with the mod's own lines and gamedll
    // naming the row's library.
    ExpectFiles(env, c.Launched);
    if (c.AfterLaunch)
        c.AfterLaunch(env);
}

// The bytes expected before Apply, after it and after the launch, since Palisade never writes
// game.cfg.
const QByteArray kPalisadeGameCfg = Crlf({"\"mp_timelimit\"\t\t\"25.00000\"", "// the user's own"});

// Palisade's random bot: its name, as the store keeps it.
QByteArray RandomName(const TModTestEnv& env)
{
    // The random bot is the second one made, so its name is looked up under the [Bot 2] header.
    const QByteArray store = TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/PA_Bots.ini")));
    // "[Bot 2]\r\nnom=" is 7 + 2 + 4 = 13 bytes, so the name starts just past them and runs to the
    // next CR. From "[Bot 2]\r\nnom=Xyz\r\nmodele=bobby" it reads Xyz.
    return store.mid(store.indexOf("[Bot 2]\r\nnom=") + 13).split('\r').first();
}

// The name generator uses each row's Name, so every Name must be unique and made of letters and
// digits only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Mods, MainWindowRoad,
    ::testing::Values(
        TRoadCase{
            "Botm", "Botm", "botm", "akimbot.dll", {"botm_asteroid", "botm_city"}, {}, {}, "Akimbot",
            "Bots/BO_Bots.ini",
            // Rates kept from an earlier version of the store: no slider shows them, yet they are kept.
            "[Default]\r\nnumbot=0\r\nChatfreq=40\r\nChatfreq_kill=5\r\nChatfreq_died=0\r\n",
            [](QDialog& dialog) {
                // qobject_cast yields null when the window is of another class. The ASSERT then
                // leaves the lambda before any member is touched.
                auto* w = qobject_cast<TFBotm*>(&dialog);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Battle of the Millenium - Akimbot"));
                EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit BotM"));
                EXPECT_EQ(w->PC->count(), 4);
                // The slider is hidden, yet the expected store still holds Chatfreq=40, 5 and 0.
                // bot.cfg turns them into chat, taunt and whine percents of 40, 5 and 0.
                EXPECT_TRUE(w->Chatfreq->isHidden());
                EXPECT_TRUE(w->Lab_chatfreq->isHidden());
                // Seven entries, the last of them the random choice rather than a character.
                EXPECT_EQ(w->botmodel->count(), 7);
                EXPECT_EQ(w->botmodel->itemText(6), QStringLiteral("< Random >"));
                EXPECT_EQ(w->spawnbot->Maximum(), 9);
                w->BO_timelimit->SetText(QStringLiteral("20"));
                w->BO_fraglimit->SetText(QStringLiteral("25"));
                w->BO_friendlyfire->click();
                // After these first edits, the logic's state is already flagged as changed before
                // Apply.
                EXPECT_EQ(UBotm::Logic().State.Modified, 1);
                w->BO_autocrosshair->click();
                // One step up is what the expected store records as spawnbot=2, beside numbot=2
                // for the two bots made.
                w->spawnbot->stepBy(1);
                TwoBotsTheSecondRex(*w);
                // Botm's window spells this AddAllMapClick, where the other windows use
                // AddAllMapsClick.
                w->AddAllMapClick();
            },
            {{"game.cfg", Crlf({"\"mp_teamlist\"\t\t\"\"", "\"mp_fraglimit\"\t\t\"25.00000\"",
                                "\"mp_timelimit\"\t\t\"20.00000\"", "\"mp_teamplay\"\t\t\"0\"",
                                "\"mp_friendlyfire\"\t\t\"1\"", "\"mp_footsteps\"\t\t\"1\"",
                                "\"mp_autocrosshair\"\t\t\"0\"", "\"mp_weaponstay\"\t\t\"0\"",
                                "\"sv_sendvelocity\"\t\t\"0\""})},
             {"mapcycle.txt", Crlf({"botm_city"})},
             {"program:Bots/BO_Bots.ini",
              Crlf({"[Default]", "numbot=2", "Chatfreq=40", "Chatfreq_kill=5", "Chatfreq_died=0", "skill5=1",
                    "spawnbot=2", "[Bot 1]", "nom=NewBot", "modele=1", "skill5=1", "[Bot 2]", "nom=Rex",
                    "modele=2", "skill5=4"})}},
            Crlf({"mp_teamplay 1", "mp_weaponstay 1", "mp_teamlist \"a;b\"", "sv_gravity 800"}), "botm",
            "botm_asteroid",
            {{"listenserver.cfg",
              Crlf({"//mp_teamplay 1", "//mp_weaponstay 1", "//mp_teamlist \"a;b\"", "sv_gravity 800"})},
             {"liblist.gam",
              Crlf({"game \"Battle of the Millennium\" // Game title", "url_info \"www.botm.net\" // Info URL",
                    "url_dl \"\" // Downloading URL", "version \"Beta 3.0\" // version of mod",
                    "size \"0\" // size of mod", "svonly \"0\" // server side only mod? (1=yes 0=no)",
                    "cldll \"1\" // client side dll? (1=yes 0=no)", "hlversion \"1100\" // version of halflife",
                    "type \"multiplayer_only\" // type of mod--don't know values that go here.. multiplayer_only",
                    "nomodels \"1\" // game selects player model (1=yes 0=no)",
                    "gamedll \"dlls\\akimbot.dll\"  // file and location of dll"})},
             // The rates no slider showed still reach Akimbot.
             {"bot.cfg", Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                               "bot_chat_percent 40", "bot_taunt_percent 5", "bot_whine_percent 0",
                               "addbot 1 NewBot 1", "addbot 2 Rex 4", "disablebotwaypointmessage"})}},
            {}, {}},
        TRoadCase{
            "DragonmodZ", "DragonmodZ", "DragonmodZ", "akimbot.dll", {"dmz_astroid", "dmz_namek"}, {}, {},
            "Akimbot", "Bots/DZ_Bots.ini", "[Default]\r\nnumbot=0\r\n",
            [](QDialog& dialog) {
                auto* w = qobject_cast<TFDragonmodz*>(&dialog);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Dragonmod Z - Akimbot"));
                EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit DMZ"));
                // The page control's object name is checked as well as its tab count.
                EXPECT_EQ(w->PC->objectName(), QStringLiteral("PC_DMZ"));
                EXPECT_EQ(w->PC->count(), 4);
                EXPECT_EQ(w->botmodel->count(), 10);
                EXPECT_EQ(w->spawnbot->Maximum(), 9);
                w->DZ_timelimit->SetText(QStringLiteral("20"));
                w->DZ_fraglimit->SetText(QStringLiteral("25"));
                // Turns fall damage on: game.cfg expects mp_falldamage 1, and the listen server's
                // mp_falldamage 0 is commented out.
                w->DZ_fallreal->click();
                EXPECT_EQ(UDragonmodz::Logic().State.Modified, 1);
                // mp_flashlight 1 in game.cfg; the listen server's mp_flashlight 0 is commented
                // out.
                w->DZ_Flashlight->click();
                w->spawnbot->stepBy(1);
                TwoBotsTheSecondRex(*w);
                w->AddAllMapsClick();
            },
            {{"game.cfg", Crlf({"\"mp_teamlist\"\t\t\"\"", "\"mp_fraglimit\"\t\t\"25.00000\"",
                                "\"mp_timelimit\"\t\t\"20.00000\"", "\"mp_falldamage\"\t\t\"1\"",
                                "\"mp_teamplay\"\t\t\"0\"", "\"mp_friendlyfire\"\t\t\"0\"",
                                "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"",
                                "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_weaponstay\"\t\t\"0\"",
                                "\"mp_flashlight\"\t\t\"1\"", "\"sv_sendvelocity\"\t\t\"0\""})},
             {"mapcycle.txt", Crlf({"dmz_namek"})},
             {"program:Bots/DZ_Bots.ini",
              Crlf({"[Default]", "numbot=2", "skill5=1", "spawnbot=2", "chatfreq=10", "chatfreq_kill=20",
                    "chatfreq_died=10", "[Bot 1]", "nom=NewBot", "modele=1", "skill5=1", "[Bot 2]", "nom=Rex",
                    "modele=2", "skill5=4"})}},
            Crlf({"mp_flashlight 0", "mp_falldamage 0", "mp_teamlist \"a;b\"", "sv_gravity 800"}),
            // The folder named as it lies on disk: a case-sensitive disk has no "dragonmodz".
            "DragonmodZ", "dmz_astroid",
            {{"listenserver.cfg",
              Crlf({"//mp_flashlight 0", "//mp_falldamage 0", "//mp_teamlist \"a;b\"", "sv_gravity 800"})},
             {"liblist.gam",
              Crlf({"game \"Dragon Mod Z\"", "url_info \"www.dragonmodz.com\"", "url_dl \"\"", "version \"1\"",
                    "size \"1\"", "svonly \"0\"", "//cldll \"1\" ", "hlversion \"1100\"",
                    "type \"multiplayer_only\"", "nomodels \"1\"", "gamedll \"dlls\\akimbot.dll\""})},
             {"bot.cfg", Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                               "bot_chat_percent 10", "bot_taunt_percent 20", "bot_whine_percent 10",
                               "addbot 1 NewBot 1", "addbot 2 Rex 4", "disablebotwaypointmessage"})}},
            {},
            [](const TModTestEnv& env) {
                // The log starts with a blank before -console, and it names the folder in its
                // on-disk case.
                EXPECT_TRUE(TModTestEnv::Read(env.ProgramFile(QStringLiteral("log.txt")))
                                .startsWith(" -console -game DragonmodZ "));
            }},
        TRoadCase{
            "Wizwars", "Wizwars", "wizwars", "akimbot.dll", {"ww_2fort", "ww_castle"}, {}, {}, "Akimbot",
            "Bots/WZ_Bots.ini", "[Default]\r\nnumbot=0\r\n",
            [](QDialog& dialog) {
                auto* w = qobject_cast<TFWizwars*>(&dialog);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Wizard Wars - Akimbot"));
                EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Wizwars"));
                EXPECT_EQ(w->PC->count(), 4);
                EXPECT_EQ(w->botmodel->count(), 9);
                // Wizard Wars allows up to 32 bots to spawn, where Botm and Dragon Mod Z stop at
                // 9.
                EXPECT_EQ(w->spawnbot->Maximum(), 32);
                // The chat memo is a setting like the others.
                TModTestEnv::Type(w->chatkill, QStringLiteral("gg %n"));
                // Typing in the chat memo alone flags the state. Apply then writes
                // akimbot_chat.txt holding "gg %n".
                EXPECT_EQ(UWizwars::Logic().State.Modified, 1);
                w->WZ_timelimit->SetText(QStringLiteral("30"));
                w->WZ_fraglimit->SetText(QStringLiteral("50"));
                w->WZ_coop->click();
                // This click turns combo chaos off: game.cfg expects mp_combochaos 0.
                w->WZ_combochaos->click();
                w->spawnbot->stepBy(1);
                w->SBCreeBot->click();
                EXPECT_TRUE(w->WZ_TeamAuto->isChecked());
                // Set on the first bot, which the store records as team=1 and bot.cfg starts with
                // 1.
                w->WZ_TeamBlue->click();
                w->SBCreeBot->click();
                w->botname->clear();
                TModTestEnv::Type(w->botname, QStringLiteral("Rex"));   // two bots of one name are refused
                EXPECT_TRUE(w->WZ_TeamAuto->isChecked());   // the new bot's radios, not the last bot's
                w->Botskill->setValue(3);
                // Qt's setCurrentIndex does not emit activated, so the signal is sent by hand to
                // reach the window's handler. The store then holds modele=9, and bot.cfg reads
                // "addbot 5 10 Rex 3".
                w->botmodel->setCurrentIndex(8);
                emit w->botmodel->activated(8);            // Dracomancer
                w->AddAllMapsClick();
            },
            {{"game.cfg", Crlf({"\"mp_fraglimit\"\t\t\"50.00000\"", "\"mp_timelimit\"\t\t\"30.00000\"",
                                "\"mp_friendlyfire\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"1\"",
                                "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_allowdmthorns\"\t\t\"1\"",
                                "\"mp_coop\"\t\t\"1\"", "\"mp_combochaos\"\t\t\"0\"", "\"sv_sendvelocity\"\t\t\"0\""})},
             {"mapcycle.txt", Crlf({"ww_castle"})},
             {"akimbot_chat.txt", Crlf({"gg %n"})},
             {"program:Bots/WZ_Bots.ini",
              Crlf({"[Default]", "numbot=2", "skill5=1", "spawnbot=2", "chatfreq=10", "chatfreq_kill=20",
                    "chatfreq_died=10", "[Bot 1]", "nom=NewBot", "team=1", "modele=1", "skill5=0", "type=",
                    "[Bot 2]", "nom=Rex", "team=0", "modele=9", "skill5=3", "type="})}},
            Crlf({"mp_allowdmthorns 0", "mp_coop 1", "mp_combochaos 0", "sv_gravity 800"}), "wizwars", "ww_2fort",
            {{"listenserver.cfg",
              Crlf({"//mp_allowdmthorns 0", "//mp_coop 1", "//mp_combochaos 0", "sv_gravity 800"})},
             {"liblist.gam",
              Crlf({"// Wizard Wars liblist.gam", "// Wizard Wars (c) 2001 the Wizard Wars team",
                    "// Wizard Wars is a mod by the Wizard Wars team", "", "game \"Wizard Wars\"",
                    "url_info \"www.wizardwars.net\"", "url_dl \"\" // Downloading URL",
                    "version \"1.05\" // version of mod", "size \"23000000\" // size of mod",
                    "svonly \"0\" // server side only mod? (1=yes 0=no)",
                    "cldll \"1\" // client side dll? (1=yes 0=no)", "hlversion \"1101\" // version of halflife",
                    "type \"multiplayer_only\"", "nomodels \"1\" // game selects player model (1=yes 0=no)",
                    "mpentity \"info_player_start\" // name of multiplayer spawn entity",
                    "gamedll \"dlls\\akimbot.dll\" // file and location of dll"})},
             {"bot.cfg", Crlf({"# addbot <team> <model> <name> <skill>", "pause 2", "", "botskill 1", " ",
                               "bot_chat_percent 10", "bot_taunt_percent 20", "bot_whine_percent 10",
                               "addbot 1 1 NewBot 0", "addbot 5 10 Rex 3", "disablebotwaypointmessage"})}},
            {}, {}, QPoint(4, 22)},
        TRoadCase{
            "Judgement", "Judgedm", "judgedm", "judge.dll", {"jm_museum", "jm_sector"}, {"Anderson", "Dredd"}, {},
            "Judgement", "Bots/JM_Bots.ini", "[Default]\r\nnumbot=0\r\n",
            [](QDialog& dialog) {
                auto* w = qobject_cast<TFJudgement*>(&dialog);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Judgement - Judgement"));
                EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Judgement"));
                // Judgement has no chat page. Its bot.cfg carries no chat percent lines either.
                EXPECT_EQ(w->PC->count(), 3);   // Game, Maps, Bots
                EXPECT_TRUE(w->Botskill->isHidden());
                EXPECT_TRUE(w->defskill->isHidden());
                EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("Label65"))->isHidden());
                // The name cannot be typed: a Judgement bot is named after its model, as nom and
                // modele agree in the store.
                EXPECT_FALSE(w->botname->isEnabled());
                w->JM_timelimit->SetText(QStringLiteral("15"));
                w->JM_fallreal->click();
                EXPECT_EQ(UJudgement::Logic().State.Modified, 1);
                w->JM_mostwanted->click();
                w->JM_footsteps->click();
                w->spawnbot->stepBy(1);
                // Stepping back from this first bot's model turns it into Anderson. The second
                // click then makes Dredd, matching the store's bot 1 Anderson and bot 2 Dredd.
                w->SBCreeBot->click();       // Dredd, named Dredd
                w->SpeedButton14->click();   // the previous model: the bot is renamed after it
                w->SBCreeBot->click();
                w->AddAllMapsClick();
            },
            {{"game.cfg", Crlf({"\"mp_fraglimit\"\t\t\"0.00000\"", "\"mp_timelimit\"\t\t\"15.00000\"",
                                "\"mp_falldamage\"\t\t\"1\"", "\"mp_weaponstay\"\t\t\"0\"",
                                "\"mp_forcerespawn\"\t\t\"0\"", "\"mp_footsteps\"\t\t\"0\"",
                                "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_mostwanted\"\t\t\"1\"",
                                "\"sv_sendvelocity\"\t\t\"0\""})},
             {"mapcycle.txt", Crlf({"jm_sector"})},
             {"program:Bots/JM_Bots.ini",
              Crlf({"[Default]", "numbot=2", "skill1=1", "spawnbot=2", "[Bot 1]", "nom=Anderson",
                    "modele=Anderson", "skill1=1", "[Bot 2]", "nom=Dredd", "modele=Dredd", "skill1=1"})}},
            Crlf({"mp_mostwanted 0", "mp_falldamage 0", "mp_weaponstay 1", "sv_gravity 800"}), "judgedm",
            "jm_museum",
            {{"listenserver.cfg",
              Crlf({"//mp_mostwanted 0", "//mp_falldamage 0", "//mp_weaponstay 1", "sv_gravity 800"})},
             {"liblist.gam",
              Crlf({"game \"Judgement\"", "version \"1.1\"", "url_info \"www.judgementmod.com\"",
                    "url_dl \"www.judgementmod.com/download\"", "date \"August 18, 2001\"", "size \"12913904\"",
                    "svonly \"0\"", "cldll \"1\"", "hlversion \"1107\"", "type \"multiplayer_only\"",
                    "nomodels \"0\"", "mpentity \"info_player_deathmatch\"", "gamedll \"dlls\\judge.dll\"",
                    "gamedll_linux \"dlls/judge_i386.so\""})},
             // The skills saved under skill1 are the ones launched; no chat lines.
             {"bot.cfg", Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                               "addbot Anderson Anderson 1", "addbot Dredd Dredd 1"})}},
            {}, {}},
        TRoadCase{
            "Palisade", "Palisade", "palisade", "akimbot.dll", {"wall1", "wall2"}, {},
            {{"game.cfg", kPalisadeGameCfg}}, "Akimbot", "Bots/PA_Bots.ini", "[Default]\r\nnumbot=0\r\n",
            [](QDialog& dialog) {
                auto* w = qobject_cast<TFPalisade*>(&dialog);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Palisade - Akimbot"));
                EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Palisade"));
                // Only Bots and Chat: Palisade has no game or maps page, which matches its
                // untouched game.cfg and missing map cycle.
                EXPECT_EQ(w->PC->count(), 2);
                EXPECT_EQ(w->PC->tabText(0), QStringLiteral("Bots"));
                EXPECT_EQ(w->PC->tabText(1), QStringLiteral("Chat"));
                // No model list is built, so every bot is stored with modele=bobby.
                EXPECT_EQ(w->botmodel, nullptr);
                // The skill row stands right under the name, inside the bot editor, with no empty
                // room for a picture between them.
                EXPECT_TRUE(w->GB_BotProp->rect().contains(w->Botskill->geometry()));
                // The two rows' tops must lie less than 60 pixels apart.
                EXPECT_LT(w->Botskill->y() - w->botname->y(), 60);
                w->spawnbot->stepBy(1);
                // Stepping spawnbot alone flags the state.
                EXPECT_EQ(UPalisade::Logic().State.Modified, 1);
                w->SBCreeBot->click();
                w->Botskill->setValue(2);
                // A random bot from the empty model list takes the plain model.
                w->SBCreeRandomBot->click();
                // Row 1 is the second bot, the random one. Its entry 1 holds bobby, the value the
                // store writes as modele=bobby.
                EXPECT_EQ(UPalisade::Logic().Bots()[1][1], QStringLiteral("bobby"));
                // Set while the random bot is the current one: the store ends with skill5=5, and
                // bot.cfg adds that bot at 5.
                w->Botskill->setValue(5);
                // Stored as chatfreq=30, written to bot.cfg as bot_chat_percent 30.
                w->Chatfreq->setValue(30);
            },
            // No game.cfg or map cycle is ever written.
            {{"game.cfg", kPalisadeGameCfg}, {"mapcycle.txt", "<missing>"}},
            "mp_timelimit 5\r\nsv_gravity 800\r\n", "palisade", "wall1",
            {{"listenserver.cfg", Crlf({"//mp_timelimit 5", "sv_gravity 800"})},
             {"game.cfg", kPalisadeGameCfg},
             {"mapcycle.txt", "<missing>"},
             {"liblist.gam", Crlf({"game \"Palisade Beta 1\"", "url_info \"\"", "url_dl \"\"", "version \"1\"",
                                   "size \"\"", "svonly \"0\"", "cldll \"1\"", "type \"multiplayer_only\"",
                                   "mpentity \"worldspawn\"", "gamedll \"dlls\\akimbot.dll\""})}},
            [](const TModTestEnv& env) {
                const QByteArray store = TModTestEnv::Read(env.ProgramFile(QStringLiteral("Bots/PA_Bots.ini")));
                // Only the start and the end are fixed, because the random bot's name lies between
                // them.
                EXPECT_TRUE(store.startsWith(Crlf({"[Default]", "numbot=2", "skill5=1", "spawnbot=2", "chatfreq=30",
                                                   "chatfreq_kill=20", "chatfreq_died=10", "[Bot 1]", "nom=NewBot",
                                                   "modele=bobby", "skill5=2", "[Bot 2]"})))
                    << store.constData();
                EXPECT_TRUE(store.endsWith(Crlf({"modele=bobby", "skill5=5"}))) << store.constData();
                EXPECT_FALSE(RandomName(env).isEmpty());
            },
            // The bot file fills only names and skills.
            [](const TModTestEnv& env) {
                // The random name is read back from the store, so bot.cfg must carry the same name
                // the store saved.
                EXPECT_EQ(TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg"))),
                          Crlf({"# addbot <name> <skill>", "pause 3", "", "botskill 1", " ", "bot_chat_percent 30",
                                "bot_taunt_percent 20", "bot_whine_percent 10", "addbot NewBot 2"}) +
                              "addbot " + RandomName(env) + " 5\r\ndisablebotwaypointmessage\r\n");
            }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
