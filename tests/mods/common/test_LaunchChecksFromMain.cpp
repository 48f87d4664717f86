// What a user meets first on the main window's road when the settings were edited by hand or
// made twice: a start map the game cannot start on, two bots of one name, and Parabot's file
// with the user's own lines in it.
#include "mods/common/FromMain.h"

#include "platform/Dialogs.h"

#include <QPushButton>

namespace {

// Holy Wars with HPB Bot installed, two maps of its own and an empty bot store.
void HolyWars(TModTestEnv& env)
{
    env.HL.AddFile(QStringLiteral("holywars/dlls/hpb_bot.dll"), "MZ");
    env.HL.AddFile(QStringLiteral("Parabot/dlls/parabot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("holywars"), QStringLiteral("hw_temple"));
    env.HL.AddMap(QStringLiteral("holywars"), QStringLiteral("hw_ruins"));
    env.HL.AddPlayerModel(QStringLiteral("barney"));   // Half-Life's own
    for (const char* m : {"akedo", "ryu"})
        env.HL.AddPlayerModel(QString::fromLatin1(m), QStringLiteral("holywars"));
    env.Program.AddFile(QStringLiteral("Bots/HW_Bots.ini"),
                        "[Default]\r\nnumbot=1\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Ryu\r\nmodele=ryu\r\nskill=2\r\n");
}

// A hand-edited "First Map" is checked as a picked one: a map the mod lacks or the game cannot
// read stops the launch with a message before any file is written, and no game starts; a map
// typed in another case starts as its file is named.
TEST(LaunchChecksFromMain, AHandEditedStartMapIsCheckedBeforeAnythingIsWritten)
{
    const struct {
        const char* Stored;
        const char* Refusal;   // "" : the game starts on Started
        const char* Started;
    } cases[] = {
        {"nosuch",
         "The start map \"nosuch\" (First Map in QOR.ini) is not among the maps of Holy Wars. Pick a start map on "
         "the Maps page of Holy Wars.",
         ""},
        {"de dust",
         "The start map \"de dust\" (First Map in QOR.ini) is not a name the game can read: a map name has at "
         "most 31 characters, all plain ASCII, no blank, none of ; \" ' ( ) { } , : / \\ and no + or - in "
         "front. Pick a start map on the Maps page of "
         "Holy Wars.",
         ""},
        {"HW_Temple", "", "hw_temple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        TModTestEnv env(QStringLiteral("Holywars"), QStringLiteral("holywars"), QString());
        HolyWars(env);
        env.Program.AddFile(QStringLiteral("QOR.ini"), QByteArray("[Holywars]\r\nFirst Map=") + c.Stored + "\r\n");
        const QMap<QString, QByteArray> before = FilesBelow(env.HL.Root());

        TFromMain road(env);
        ASSERT_TRUE(road.Pick(QStringLiteral("Holywars"), QStringLiteral("HPB Bot")));
        if (*c.Refusal) {
            // Refused before anything starts: nothing to wait for.
            road.Main->SB_HLClick();
            EXPECT_TRUE(env.HL.RecordedRuns().empty());
            EXPECT_EQ(env.Dialogs.Texts(Dialogs::TKind::Error), QStringList{QString::fromLatin1(c.Refusal)});
            ExpectWritten(before, env.HL.Root(), {});
            EXPECT_FALSE(env.Exists(env.ProgramFile(QStringLiteral("log.txt"))));
        } else {
            EXPECT_EQ(road.Launch(), ListenArgs(QStringLiteral("holywars"), QString::fromLatin1(c.Started)))
                << road.Shown().toStdString();
        }
    }
}

// Rho-Bot keeps one file per bot name: "+" pressed twice makes two names of their own, and the
// second bot renamed to the first's name in another case is refused by Apply with a message
// naming them; nothing is saved.
TEST(LaunchChecksFromMain, ApplyRefusesRhoBotsTwoNewBots)
{
    TModTestEnv env(QStringLiteral("Deathmatch"), QStringLiteral("valve"), QString());
    env.HL.AddFile(QStringLiteral("valve/dlls/rhobot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    env.HL.AddPlayerModel(QStringLiteral("gordon"));
    const QMap<QString, QByteArray> hl = FilesBelow(env.HL.Root());

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("Deathmatch"), QStringLiteral("Rho-Bot")));
    const bool closed = road.Edit([&](TModWindow& w) {
        SelectItems(w.MapDispo, {QStringLiteral("crossfire")});
        w.AddMapClick();
        w.SBCreeBot->click();
        w.SBCreeBot->click();
        EXPECT_EQ(w.botname->text(), QStringLiteral("NewBot2"));
        w.botname->clear();
        TModTestEnv::Type(w.botname, QStringLiteral("newbot"));
        env.Dialogs.Clear();
        w.BApplyConf->click();
        EXPECT_EQ(env.Dialogs.Texts(Dialogs::TKind::Error),
                  QStringList{QStringLiteral("Two bots are named \"NewBot\" and \"newbot\" (bots 1 and 2 in the list), "
                                             "one name to the game: give each bot a name of its own.")});
    });
    EXPECT_FALSE(closed) << "the window stays open with the bots as they were";
    EXPECT_FALSE(env.Exists(env.ProgramFile(QStringLiteral("Bots/HL_Bots.ini"))));
    EXPECT_FALSE(env.Exists(env.ProgramFile(QStringLiteral("mapcycle.txt"))));
    ExpectWritten(hl, env.HL.Root(), {});
}

// The same pair in a hand-edited store stops the launch before game.cfg, mapcycle.txt,
// liblist.gam or a bot file is written, with the same message; no game starts.
TEST(LaunchChecksFromMain, AHandEditedRhoBotStoreWithTwoNewBotsStartsNothing)
{
    TModTestEnv env(QStringLiteral("Deathmatch"), QStringLiteral("valve"), QString());
    env.HL.AddFile(QStringLiteral("valve/dlls/rhobot.dll"), "MZ");
    env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    env.Program.AddFile(QStringLiteral("Bots/HL_Bots.ini"),
                        "[Default]\r\nnumbot=2\r\nspawnbot=2\r\n[Bot 1]\r\nnom=NewBot\r\n[Bot 2]\r\nnom=NewBot\r\n");
    env.Program.AddFile(QStringLiteral("mapcycle.txt"), "crossfire\r\n");
    env.HL.AddPlayerModel(QStringLiteral("gordon"));
    const QMap<QString, QByteArray> hl = FilesBelow(env.HL.Root());

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("Deathmatch"), QStringLiteral("Rho-Bot")));
    road.Main->SB_HLClick();
    EXPECT_TRUE(env.HL.RecordedRuns().empty());
    EXPECT_EQ(env.Dialogs.Texts(Dialogs::TKind::Error),
              QStringList{QStringLiteral("Two bots are named \"NewBot\" (bots 1 and 2 in the list): give each bot a "
                                         "name of its own.")});
    ExpectWritten(hl, env.HL.Root(), {});
}

// parabot.cfg is rewritten at every launch, but the user's own lines in it stay, byte for byte
// and in their places; the program's keys get their values where they stand, the missing ones
// after them.
TEST(LaunchChecksFromMain, ParabotKeepsTheUsersLines)
{
    TModTestEnv env(QStringLiteral("Holywars"), QStringLiteral("holywars"), QString());
    HolyWars(env);
    const QString cfg = env.HL.AddFile(QStringLiteral("Parabot/holywars/parabot.cfg"),
                                       "# my server\r\nMaxPlayers = 12\r\nMinPlayers = 9\r\n\r\n"
                                       "BotChat = on\r\nChatFile = \"Deutsch.txt\"\r\nWelcomeMessage = Hallo, sch\xF6n!\r\n");

    TFromMain road(env);
    ASSERT_TRUE(road.Pick(QStringLiteral("Holywars"), QStringLiteral("Parabot")));
    const bool closed = road.Edit([&](TModWindow& w) {
        w.AddAllMapsClick();
        w.BApplyConf->click();
    });
    ASSERT_TRUE(closed) << road.Shown().toStdString();
    ASSERT_FALSE(road.Launch().isEmpty()) << road.Shown().toStdString();
    EXPECT_EQ(TModTestEnv::Read(cfg),
              QByteArray("# my server\r\nMaxPlayers = 12\r\nMinPlayers = 2\r\n\r\n"
                         "BotChat = off\r\nChatFile = \"ChatEnglish.txt\"\r\nWelcomeMessage = Hallo, sch\xF6n!\r\n"
                         "PeaceMode = off\r\nRestrictedWeaponMode = off\r\nMinAimSkill = 1\r\nMaxAimSkill = 10\r\n"
                         "AlwaysRespond = off\r\n"));
}

} // namespace
