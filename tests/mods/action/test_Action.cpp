// Action Half-Life: from the main window's button through its window to the files it and the
// launch write; the bot chat kept in the store; the bot-info files; the game.cfg variations and
// the damaged-store cases.
#include "mods/common/ButtonRounds.h"
#include "mods/common/ModFixture.h"
#include "mods/common/ReaderModel.h"

#include "mods/action/UAction.h"
#include "mods/action/UFAction.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A file built line by line in the test, as the written bytes.
QByteArray CrlfLines(const QStringList& lines)
{
    // Every line gets a CRLF, the last one too. So {"a", ""} gives "a\r\n\r\n", and an empty list
    // gives no bytes. Lines are UTF-8 encoded, which lets the expected files hold non-ASCII text.
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// The chat comment lines and the bot-info file's fixed lines, as the mod's bot documents them.
const char* const kChatComments[] = {
    "//These are the chat sections. At the moment, chat is only used to communicate messages to team members.",
    "//Also note that the %x options in regular chat will work here as well (e.g. %l for location). Each chat",
    "//section can also have an unlimited number of lines (which one is used is decided at random), but remember",
    "//not to exceed the max file size mentioned above.",
    "//Here's what each section (by number) is for:",
    "//1 - Enemy spotted",
    "//2 - Taking fire",
    "//3 - Need backup",
    "//4 - Enemy down",
    "//5 - The bot says it's going to a sniping location",
    "//6 - The bot says it's going directly after the enemy",
    "//7 - Suicide lines (if applicable)",
};

// A .bif file as the mod's bot reads it.
QStringList Bif(const char* name, const char* model, const char* yaw, const char* accuracy, int intlevel,
                const char* fov, const char* distance, const char* reflex, const char* candive,
                const char* suicidal, const char* canchat, const char* fw, const char* fu, const char* fs,
                const QVector<QStringList>& chats)
{
    // The expected .bif layout is fixed comment lines, with each key=value line in the order the
    // bot reads them. The values go in as the test passes them, so a writer must print them as
    // given, for example reflex "0.6" for a stored 6 and not a reformatted number. Only intlevel
    // is built from an int.
    QStringList l{"//THIS FILE CANNOT EXCEED 16384 BYTES IN LENGTH",
                  "//(the caps indicate that this is an important thing)", "",
                  QStringLiteral("name=") + name, QStringLiteral("model=") + model, "",
                  QStringLiteral("yawspeed=") + yaw,
                  "//yawspeed is degrees turned per frame. In this case it's 90 degrees per frame", "",
                  QStringLiteral("accuracy=") + accuracy,
                  "//A low value is good, a high value is bad (so 1 will be basically perfect accuracy, disregarding",
                  "//the standard weapon inaccuracy)", "",
                  QStringLiteral("intlevel=") + QString::number(intlevel),
                  "//Can be 0-4. 4 is a high intelligence level, while 0 is low. The int level just decides whether",
                  "//or not the bot can do certain more advanced things.", "",
                  QStringLiteral("fov=") + fov, "//Field of view, 90 is the default (same as a player's)", "",
                  QStringLiteral("distance=") + distance,
                  "//the maximum distance a bot can see in game units. The default is 0, which means the distance is unlimited.",
                  "", QStringLiteral("reflex=") + reflex,
                  "//Time it takes for the bot to react to a threat. A value of 0.1 would be 1/10 of a second, whereas 1 would be 1 second.",
                  "", QStringLiteral("candive=") + candive,
                  "//This means the bot can dive. If the value is 0 then the bot cannot dive.", "",
                  QStringLiteral("suicidal=") + suicidal, "//Is the bot prone to suiciding in bad situations? (1 means yes)",
                  "", QStringLiteral("canchat=") + canchat,
                  "//A value of 0 means the bot will never speak, a value of 2 means the chat section of default.bif is used.",
                  "//A value of 1 means that the bot will use it's own chat lines.", "",
                  QStringLiteral("favweapon=") + fw, "//Favorite weapon choices are:", "//0 - Random", "//3 - Beretta",
                  "//4 - Magnum", "//5 - Colt", "//6 - DEagle", "//7 - SAA", "",
                  QStringLiteral("favuniqueweapon=") + fu, "//Favorite unique weapon choices are:", "//0 - Random",
                  "//3 - Throwing knives", "//10 - Akimbo berettas", "//11 - Akimbo colts", "//12 - Akimbo SAA's",
                  "//13 - Handcannon", "//14 - Shotgun", "//15 - MP5", "//16 - M4", "//17 - Sniper rifle",
                  "//18 - 50 cal sniper rifle", "", QStringLiteral("favspecial=") + fs,
                  "//Favorite special item choices are:", "//0 - Random", "//2 - Bandolier", "//3 - Flashlight",
                  "//4 - Laser sight", "//5 - Night vision", "//6 - Silencer", "//7 - Stealth", "//8 - Armor vest",
                  "//9 - Holster", "//10 - Frag grenade", ""};
    // The chat comment lines follow the blank line that closes the favspecial list. One more blank
    // line then separates them from the first chat block.
    for (const char* c : kChatComments)
        l << QString::fromUtf8(c);
    l << QString();
    // All seven blocks are always present, each as a blank line, [CHAT=n], that number's lines and
    // [CHATEND=n]. With chats {{}, {}, {"Cover me!", "Need help"}}, only block 3 holds lines; an
    // empty vector gives seven empty blocks.
    for (int c = 1; c <= 7; ++c) {
        l << QString() << QStringLiteral("[CHAT=%1]").arg(c);
        // The size check lets a caller pass fewer than seven lists; the missing numbers stay empty
        // rather than reading past the vector.
        if (c - 1 < chats.size())
            l << chats[c - 1];
        l << QStringLiteral("[CHATEND=%1]").arg(c);
    }
    return l;
}

// The fixture binds the Action window to its mod folder, the bot "AHL bot" and the store
// Bots/AC_Bots.ini. Each test then shapes the store and the Half-Life folder before opening the
// window or running the writers.
class ActionTest : public TModFixture<TFAction> {
protected:
    ActionTest() : TModFixture(QStringLiteral("Action"), QStringLiteral("action"), QStringLiteral("AHL bot"),
                               QStringLiteral("Bots/AC_Bots.ini"))
    {
        // The mod's game library makes the mod present. The two player models arnie and bond are
        // what the model tests below expect: arnie is the one a new or unreadable bot gets, and
        // bond is matched whatever its case.
        Env.HL.AddFile(QStringLiteral("action/dlls/ahl.dll"), "MZ");
        Env.HL.AddMap(QStringLiteral("action"), QStringLiteral("ahl_back"));
        Env.HL.AddMap(QStringLiteral("action"), QStringLiteral("ahl_city"));
        Env.HL.AddPlayerModel(QStringLiteral("arnie"), QStringLiteral("action"));
        Env.HL.AddPlayerModel(QStringLiteral("bond"), QStringLiteral("action"));
        TIniFile::FlushCache();
    }
    // setCurrentIndex emits currentIndexChanged but not activated, which Qt sends only for a
    // user's pick. Emitting activated by hand runs the handlers a real choice runs, and the
    // modified-flag test relies on that.
    static void Choose(QComboBox* c, int index)
    {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
};

// ---------------------------------------------------------------- end to end

TEST_F(ActionTest, FromTheMainWindowThroughApplyAndLaunch)
{
    // Ten known lines let the user.scr check below see that the writer keeps the file's own lines
    // before the gore block it appends.
    QStringList scr;
    for (int i = 1; i <= 10; ++i)
        scr << QStringLiteral("// line %1").arg(i);
    Env.HL.AddFile(QStringLiteral("action/user.scr"), CrlfLines(scr));
    // No bots yet: the window has to create the one the bot files are written from.
    WriteStore("[Default]\r\nnumbot=0\r\n");
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), Env.Program.Root());
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), Env.HL.Root());
    TMain main;
    // The button makes the Action mod current. The bot selector only lists AHL bot if the
    // fixture's installed library is accepted, hence the assert before choosing it.
    main.ModButtonClick(QStringLiteral("Action"));
    QComboBox* bots = main.BotSelector();
    ASSERT_GE(bots->findText(QStringLiteral("AHL bot")), 0);
    bots->setCurrentIndex(bots->findText(QStringLiteral("AHL bot")));

    // The modal runner stands in for exec. The Action window is driven here and its result
    // returned, while any other dialog still runs normally. The runner is cleared right after, so
    // it can't leak into later tests.
    bool edited = false;
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFAction*>(&dialog);
        if (!w)
            return dialog.exec();
        // Called by hand because exec, which would show the window, is replaced. The title, tab
        // and snipe checks depend on what this activation set up for the chosen bot.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Action Half-Life - AHL bot"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit Action"));
        // For AHL bot, the behaviour tab and the snipe box are present; the Akimbot test expects
        // both gone.
        EXPECT_GE(w->AC_PC_Bot->indexOf(w->AC_TS_BotBehav), 0);
        EXPECT_FALSE(w->AC_bot_snipe->isHidden());
        // Each edit is traced in the files below. Game type 4 and TK deal 2 go to game.cfg, and
        // gore 5 goes to user.scr as "5.000000". One step on spawnbot from 1 gives "mp_bots"
        // 2.00000. A reflex of 10 becomes reflex=1 in the .bif. The candive click turns the
        // default 1 into 0. Unique weapon index 4 is item 12, and the chat text lands in the store
        // as Bot 1-Chat3.
        Choose(w->AC_gametype, 4);
        Choose(w->AC_Gorelevel, 5);
        Choose(w->AC_tkdeal, 2);
        w->AC_bot_snipe->click();
        w->spawnbot->stepBy(1);
        w->SBCreeBot->click();
        w->AC_reflex->setValue(10);
        w->AC_candive->click();
        Choose(w->AC_favuniqueweapon, 4);
        w->AC_Chat->setPlainText(QStringLiteral("[CHAT=3]\nCover me!\nNeed help\n[CHATEND=3]\n"));
        w->AddAllMapsClick();
        w->BApplyConf->click();
        // ClosedByButtons is read before returning, since the assert after the runner needs to
        // know Apply really closed the window and wasn't stopped by a refusal.
        edited = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    // The window's save writes every game.cfg line with two tabs between name and value. Numeric
    // cvars carry five decimals, and choice cvars are plain integers.
    EXPECT_EQ(ModBytes(QStringLiteral("game.cfg")),
              Crlf({"\"mp_bots\"\t\t\"2.00000\"", "\"bot_snipe\"\t\t\"1\"", "\"mp_gametype\"\t\t\"4\"",
                    "\"mp_fraglimit\"\t\t\"0.00000\"", "\"mp_timelimit\"\t\t\"0.00000\"",
                    "\"mp_roundtimelimit\"\t\t\"0.00000\"", "\"mp_falldamage\"\t\t\"0\"",
                    "\"mp_friendlyfire\"\t\t\"0\"", "\"mp_weaponstay\"\t\t\"0\"", "\"mp_forcerespawn\"\t\t\"0\"",
                    "\"mp_footsteps\"\t\t\"1\"", "\"mp_flashlight\"\t\t\"1\"", "\"mp_autocrosshair\"\t\t\"1\"",
                    "\"mp_teamkills\"\t\t\"0.00000\"", "\"mp_tkdeal\"\t\t\"2\"", "\"sv_sendvelocity\"\t\t\"0\""}));
    // The expected user.scr keeps the ten original lines and pads with empty lines up to 84
    // entries. The appended gore_level block then carries the chosen 5 as its default, followed by
    // the pickup_sounds block and the closing brace.
    QStringList userScr = scr;
    while (userScr.size() < 84)
        userScr << QString();
    userScr << "\t\"gore_level\"" << "\t{" << "\t\t\"Gore Level\"" << "\t\t{" << "\t\t\tLIST"
            << "\t\t\t\"Disabled\" \"0\"" << "\t\t\t\"Low\" \"1\"" << "\t\t\t\"Normal\" \"2\"" << "\t\t\t\"High\" \"3\""
            << "\t\t\t\"Very High\" \"4\"" << "\t\t\t\"Excessive\" \"5\"" << "\t\t\t\"Getting rediculous\" \"6\""
            << "\t\t}" << "\t\t{ \"5.000000\" }" << "\t}" << "" << "\t\"pickup_sounds\"" << "\t{"
            << "\t\t\"Client Side Pickup Sounds\"" << "\t\t{ BOOL }" << "\t\t{ \"1\" }" << "\t}" << "" << "}";
    EXPECT_EQ(ModBytes(QStringLiteral("user.scr")), CrlfLines(userScr));
    const QByteArray store = StoreBytes();
    // Once the bot has chat of its own, numbers without lines are written too: Chat1 appears with
    // NBLigne=0 next to Chat3's two lines.
    EXPECT_TRUE(store.contains("[Bot 1-Chat3]\r\nNBLigne=2\r\nLigne1=Cover me!\r\nLigne2=Need help\r\n")) << store.toStdString();
    EXPECT_TRUE(store.contains("[Bot 1-Chat1]\r\nNBLigne=0\r\n"));
    // The mod's bots have no default skill: [Default] keeps no skill key.
    EXPECT_EQ(TIniFile(Env.ProgramFile(QStringLiteral("Bots/AC_Bots.ini")))
                  .ReadString(QStringLiteral("Default"), QStringLiteral("skill5"), QStringLiteral("none")),
              QStringLiteral("none"));

    // Launching rewrites the files again. WaitForRuns confirms the game was started once, and on
    // failure the dialog texts tell why.
    main.SB_HLClick();
    ASSERT_TRUE(Env.HL.WaitForRuns(1)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // After the launch, the mp_bots line has a single tab, unlike the window's two, while the
    // bot_snipe line still follows it.
    EXPECT_TRUE(ModBytes(QStringLiteral("game.cfg")).startsWith("\"mp_bots\"\t\"2.00000\"\r\n\"bot_snipe\""));
    EXPECT_EQ(ModBytes(QStringLiteral("liblist.gam")),
              Crlf({"// Action Half-life", "game \"AHL Beta 4\"", "gamedir \"action\"",
                    "url_info \"www.actionhalflife.com\"", "date \"April 16, 2001\"", "version \"4.0\"",
                    "size \"124211200\"", "cldll \"1\"", "hlver \"1106\"", "startmap \"c0a0e\"",
                    "gamedll \"dlls\\ahl.dll\"", "gamedll_linux \"dlls/ahl_i386.so\""}));
    // Two bots to spawn, one in the list: the second is named after its number.
    EXPECT_EQ(ModBytes(QStringLiteral("botinfo/biflist.txt")), Crlf({"NewBot", "NewBot2"}));
    // NewBot carries the window's edits: model arnie, reflex 1 from the slider's 10, candive 0,
    // favuniqueweapon 12 and chat block 3. Other values are the new bot's defaults.
    EXPECT_EQ(ModBytes(QStringLiteral("botinfo/NewBot.bif")),
              CrlfLines(Bif("NewBot", "arnie", "90", "30", 0, "90", "0", "1", "0", "0", "1", "0", "12", "0",
                       {{}, {}, {"Cover me!", "Need help"}})));
    // A bot the store lacks is written as the window reads one: its distance row reads a missing
    // key as 1.
    EXPECT_EQ(ModBytes(QStringLiteral("botinfo/NewBot2.bif")),
              CrlfLines(Bif("NewBot2", "arnie", "90", "1", 0, "90", "1", "0.6", "1", "0", "1", "0", "0", "0", {})));
}

// ---------------------------------------------------------------- chat text and store sections

TEST(ActionChat, OnlyLinesInsideANumberedBlockOf1To7AreKept)
{
    // Each case names the single block expected to hold lines; every other block must come back
    // empty.
    struct TCase {
        const char* Text;
        int Block;           // 1..7; 0: no block holds anything
        QStringList Lines;
    };
    // A marker opens a block even inside other text ("x [CHAT=2] y"). Blank lines inside a block
    // are kept and CRLF ends are removed. Numbers 0 and 9, an empty number or a non-number open
    // nothing, and text outside blocks is dropped.
    const TCase cases[] = {
        {"//comment\n[CHAT=3]\nCover me!\n[CHATEND=3]\nafter", 3, {"Cover me!"}},
        {"x [CHAT=2] y\none\n\ntwo\n[CHATEND=2]", 2, {"one", "", "two"}},
        {"[CHAT=7]\r\nlast\r\n[CHATEND=7]", 7, {"last"}},
        {"[CHAT=0]\nnone\n[CHATEND=0]", 0, {}},
        {"[CHAT=9]\nnone\n[CHATEND=9]", 0, {}},
        {"[CHAT=]\nnone\n[CHATEND=]", 0, {}},
        {"[CHAT=x]\nnone", 0, {}},
        {"no block at all", 0, {}},
    };
    for (const TCase& c : cases) {
        const QVector<QStringList> blocks = UAction::ChatBlocks(QString::fromUtf8(c.Text));
        // Every text gives exactly seven lists, one per chat number, even with no block at all.
        ASSERT_EQ(blocks.size(), 7);
        for (int b = 1; b <= 7; ++b)
            EXPECT_EQ(blocks[b - 1], b == c.Block ? c.Lines : QStringList()) << c.Text << " block " << b;
    }
}

TEST_F(ActionTest, StaleChatSectionsNeverComeBack)
{
    // Bot 1-Chat1 holds two Ligne keys but NBLigne=1, so only the first line may be read. The
    // longer stale second line must also vanish from the saved store, not just from the window.
    WriteStore("[Default]\r\nnumbot=3\r\n[Bot 1]\r\nnom=Alpha\r\n[Bot 2]\r\nnom=Bravo\r\n[Bot 3]\r\nnom=Charlie\r\n"
               "[Bot 1-Chat1]\r\nNBLigne=1\r\nLigne1=Go go go\r\nLigne2=old longer line\r\n"
               "[Bot 2-Chat5]\r\nNBLigne=1\r\nLigne1=Sniping\r\n[Bot 3-Chat2]\r\nNBLigne=1\r\nLigne1=Ouch\r\n");
    Env.HL.AddFile(QStringLiteral("action/mapcycle.txt"), "ahl_back\r\n");
    {
        auto w = Open();
        // The window shows only the line NBLigne counts, framed in the same markers the chat
        // parser reads.
        EXPECT_TRUE(w->AC_Chat->toPlainText().contains(QStringLiteral("[CHAT=1]\nGo go go\n[CHATEND=1]")));
        // Bravo's chat emptied, Charlie gone.
        w->ListBot->setCurrentRow(1);
        w->ListBotClick();
        w->B_ResetChat->click();
        w->ListBot->clearSelection();
        w->ListBot->setCurrentRow(2);
        w->ListBot->item(2)->setSelected(true);
        Env.Dialogs.ExpectConfirm(true);
        w->SBDelBot->click();
        w->BApplyConf->click();
        ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    }
    const QByteArray store = StoreBytes();
    EXPECT_FALSE(store.contains("old longer line"));
    EXPECT_FALSE(store.contains("Bot 2-Chat")) << store.toStdString();
    EXPECT_FALSE(store.contains("Bot 3-Chat"));
    EXPECT_FALSE(store.contains("Ouch"));
    EXPECT_TRUE(store.contains("[Bot 1-Chat1]\r\nNBLigne=1\r\nLigne1=Go go go\r\n"));
}

// ---------------------------------------------------------------- bot-info files

TEST_F(ActionTest, IntelligenceAndReflexesStayWithinWhatTheBotReads)
{
    // Skill is "" for a missing key. ReflexText is the value the .bif line must carry.
    struct TCase {
        const char* Skill;   // "" missing
        const char* Reflex;
        int IntLevel;
        const char* ReflexText;
    };
    // The cases trace two mappings. Skill 1..5 gives intlevel 0..4, so 9 clamps to 4, and 0,
    // missing or "x" give 0. Reflex counts tenths: 1 gives 0.1 and 10 gives 1, while missing or
    // unreadable gives 6 tenths, that is 0.6.
    const TCase cases[] = {{"1", "1", 0, "0.1"}, {"5", "10", 4, "1"}, {"", "6", 0, "0.6"},
                           {"3", "", 2, "0.6"},  {"9", "3", 4, "0.3"}, {"x", "y", 0, "0.6"},
                           {"0", "7", 0, "0.7"}};
    for (const TCase& c : cases) {
        // No [Default] section: the bot-info lines are built from the bot's own section alone.
        QByteArray store = "[Bot 1]\r\nnom=A\r\n";
        if (*c.Skill)
            store += "skill5=" + QByteArray(c.Skill) + "\r\n";
        if (*c.Reflex)
            store += "reflex=" + QByteArray(c.Reflex) + "\r\n";
        WriteStore(store);
        const QStringList lines = UAction::BotInfoLines(TIniFile(Env.ProgramFile(QStringLiteral("Bots/AC_Bots.ini"))),
                                                        1, QStringLiteral("A"), QStringLiteral("5"));
        EXPECT_TRUE(lines.contains(QStringLiteral("intlevel=%1").arg(c.IntLevel))) << c.Skill;
        EXPECT_TRUE(lines.contains(QStringLiteral("reflex=") + QString::fromLatin1(c.ReflexText))) << c.Reflex;
    }
}

// A .bif's fields as the mod's bot reads them ("key=value" lines, comments aside): each one the
// window shows for a hand-edited store. The model is a folder the mod has, within what the bot
// programs load (bots.md); a number outside its row's range at the nearer end; a favourite that
// names no item the random one (0).
TEST_F(ActionTest, BotInfoFilesWriteEveryFieldAsTheWindowShowsIt)
{
    // Stored is the store's value and Written the one expected in the .bif. An unknown, overlong
    // or spaced model falls back to arnie, while BOND matches the bond folder. Accuracy 500 clamps
    // to 100 and fov 0 to 1. Yawspeed "abc" reads as 90 and candive 7 as 1. Favweapon 8 and
    // favspecial -3 name no item, so they become 0, and favuniqueweapon 14 names one, so it stays.
    struct TCase {
        const char* Key;
        const char* Stored;
        const char* Written;
    } cases[] = {
        {"modele", "big guy", "arnie"},
        {"modele", "abcdefghijabcdefghijabcdefghijabcdefghij", "arnie"},
        {"modele", "nosuchmodel", "arnie"},
        {"modele", "BOND", "bond"},
        {"accuracy", "500", "100"},
        {"fov", "0", "1"},
        {"yawspeed", "abc", "90"},
        {"candive", "7", "1"},
        {"favweapon", "8", "0"},
        {"favuniqueweapon", "14", "14"},
        {"favspecial", "-3", "0"},
    };
    const QString path = Env.ModFile(QStringLiteral("botinfo/Alpha.bif"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Stored);
        WriteStore(QByteArray("[Default]\r\nnumbot=1\r\nSpawnbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n") + c.Key + "=" +
                   c.Stored + "\r\n");
        QString error;
        ASSERT_TRUE(RunWriters(error)) << error.toStdString();
        // The key is the text before the first '='. section(…, 1) takes all the rest, so a value
        // holding '=' stays whole. The [CHAT=n] markers land under "[CHAT", which no case looks
        // up.
        QMap<QString, QString> fields;
        for (const QString& line : QString::fromUtf8(TModTestEnv::Read(path)).split(QStringLiteral("\r\n")))
            if (!line.startsWith(QLatin1String("//")) && line.contains(QLatin1Char('=')))
                fields.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        // The store calls the model "modele"; the .bif writes it as "model".
        const QString key = QString::fromLatin1(c.Key) == QLatin1String("modele") ? QStringLiteral("model")
                                                                                 : QString::fromLatin1(c.Key);
        EXPECT_EQ(fields.value(key), QString::fromLatin1(c.Written));
        // Whatever the store holds, the model written must be one the bot programs can load.
        EXPECT_TRUE(ReaderModel::LoadableModel(fields.value(QStringLiteral("model")))) << fields.value("model").toStdString();
    }
}

TEST_F(ActionTest, BotInfoFilesStayInTheirFolderAndTwoOfOneNameAreRefused)
{
    // A name becomes a file name inside botinfo. Separators, dots and other unsafe characters are
    // dropped, so "../../evil" gives "evil" and "a\b:c" gives "abc". Spaces are removed too, so
    // "Big Bob" gives "BigBob". A name left empty ("  " or "..") takes NewBot plus the bot's
    // number, here 4.
    for (const auto& [name, file] : {std::pair{"../../evil", "evil"}, std::pair{"a\\b:c", "abc"},
                                     std::pair{"  ", "NewBot4"}, std::pair{"..", "NewBot4"},
                                     std::pair{"Big Bob", "BigBob"}})
        EXPECT_EQ(UAction::BotInfoName(QString::fromLatin1(name), 4), QString::fromLatin1(file)) << name;

    // Old files of bots still listed are replaced, those of bots gone removed after the new ones.
    Env.HL.AddFile(QStringLiteral("action/botinfo/biflist.txt"), "Gone\r\nAlpha\r\n");
    Env.HL.AddFile(QStringLiteral("action/botinfo/Gone.bif"), "old");
    Env.HL.AddFile(QStringLiteral("action/botinfo/Other.bif"), "not ours");
    Env.HL.AddFile(QStringLiteral("action/game.cfg"), "// mp_bots here\r\n\"mp_fraglimit\"\t\t\"5.00000\"\r\n");
    WriteStore("[Default]\r\nspawnbot=2\r\n[Bot 1]\r\nnom=Alpha\r\n[Bot 2]\r\nnom=../Bravo\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    EXPECT_EQ(ModBytes(QStringLiteral("botinfo/biflist.txt")), Crlf({"Alpha", "Bravo"}));
    EXPECT_TRUE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("botinfo/Bravo.bif"))));
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("botinfo/Gone.bif"))));
    EXPECT_TRUE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("botinfo/Other.bif"))));
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("Bravo.bif"))));
    // Bravo's file name loses its "../" and stays in botinfo. game.cfg starts with the single-tab
    // mp_bots line for the spawn count of 2, and the comment line mentioning mp_bots doesn't
    // survive. The fraglimit line is kept byte for byte.
    EXPECT_EQ(ModBytes(QStringLiteral("game.cfg")), Crlf({"\"mp_bots\"\t\"2.00000\"", "\"mp_fraglimit\"\t\t\"5.00000\""}));

    // " alpha" matches "Alpha" once trimmed and compared without case. The launch refuses, names
    // the bot in the error and leaves the previous biflist untouched.
    WriteStore("[Default]\r\nspawnbot=2\r\n[Bot 1]\r\nnom=Alpha\r\n[Bot 2]\r\nnom= alpha\r\n");
    ASSERT_FALSE(RunWriters(error));
    EXPECT_TRUE(error.contains(QStringLiteral("alpha")));
    EXPECT_EQ(ModBytes(QStringLiteral("botinfo/biflist.txt")), Crlf({"Alpha", "Bravo"}));

    // The window refuses them before saving.
    WriteStore("[Default]\r\nnumbot=2\r\n[Bot 1]\r\nnom=Alpha\r\n[Bot 2]\r\nnom=ALPHA\r\n");
    Env.HL.AddFile(QStringLiteral("action/mapcycle.txt"), "ahl_back\r\n");
    const QByteArray before = StoreBytes();
    auto w = Open();
    // Modif_Param marks the settings changed, so Apply does try to save. The duplicate names must
    // stop it with the window still open and the store byte for byte as before.
    w->Modif_Param();
    w->BApplyConf->click();
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_EQ(StoreBytes(), before);
}

// ---------------------------------------------------------------- Akimbot and game.cfg reads

TEST_F(ActionTest, AkimbotGetsNoBotsInGameCfgAndTheTemplateFile)
{
    // With Akimbot, the store's chatfreq=5 becomes bot_chat_percent 5. The unreadable skill5 "x"
    // gives skill 1 in the addbot line, and the model bond is taken from the store.
    UInit::SelectedBot = UAction::Akimbot;
    WriteStore("[Default]\r\nspawnbot=1\r\nchatfreq=5\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=bond\r\nskill5=x\r\n");
    QString error;
    // No game.cfg yet: the launch goes on and writes none.
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
    EXPECT_EQ(ModBytes(QStringLiteral("bot.cfg")),
              Crlf({"# addbot <model> <name> <skill>", "pause 3", "", "botskill 1", " ",
                    "bot_chat_percent 5", "bot_taunt_percent 20", "bot_whine_percent 10",
                    "addbot bond Alpha 1", "disablebotwaypointmessage"}));

    auto w = Open();
    // Akimbot has no behaviour tab and no snipe option in the window.
    EXPECT_LT(w->AC_PC_Bot->indexOf(w->AC_TS_BotBehav), 0);
    EXPECT_TRUE(w->AC_bot_snipe->isHidden());
    QString why;
    // Saving from the window does create game.cfg. mp_bots is 0.00000, and no bot_snipe line comes
    // before mp_gametype.
    ASSERT_TRUE(UAction::Logic().WriteGameCfg(why));
    const QByteArray cfg = ModBytes(QStringLiteral("game.cfg"));
    EXPECT_TRUE(cfg.startsWith("\"mp_bots\"\t\t\"0.00000\"\r\n\"mp_gametype\"")) << cfg.toStdString();
}

TEST_F(ActionTest, ChooserIndexesReadFromTheFirstDigitOnly)
{
    struct TCase {
        const char* Value;
        int GameType;   // AC_gametype after reading, from the default 0 ... or 3 before
    };
    // A value sets the index only when its first character is a digit the chooser has. "12" reads
    // as 1, "x2", "" and "7" leave the 3 that was set before, and "4.00000" reads as 4.
    const TCase cases[] = {{"4.00000", 4}, {"5", 5}, {"", 3}, {"x2", 3}, {"7", 3}, {"12", 1}};
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    for (const TCase& c : cases) {
        w->AC_gametype->setCurrentIndex(3);
        UAction::Logic().ApplyGameCfgCvar(QStringLiteral("mp_gametype"), QString::fromLatin1(c.Value));
        EXPECT_EQ(w->AC_gametype->currentIndex(), c.GameType) << c.Value;
    }
}

TEST_F(ActionTest, DamagedStoreReadsAsDefaults)
{
    // Each damaged value has its own expected result in the window. Gore "zz" gives index 1, and
    // Bot_Snipe "Yes" counts as checked. Spawnbot "x" shows 1, skill "abc" the slider's 1, and
    // accuracy "x" 1. Reflex 99 clamps to 10 and fov -5 to 1. An empty yawspeed gives 90, and
    // favweapon 1, which isn't an item, gives index 0.
    WriteStore("[Default]\r\nnumbot=1\r\ngore level=zz\r\nBot_Snipe=Yes\r\nspawnbot=x\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nmodele=bond\r\nskill5=abc\r\naccuracy=x\r\nreflex=99\r\n"
               "fov=-5\r\nfavweapon=1\r\nfavuniqueweapon=12\r\nyawspeed=\r\n");
    auto w = Open();
    EXPECT_EQ(w->AC_Gorelevel->currentIndex(), 1);
    EXPECT_TRUE(w->AC_bot_snipe->isChecked());
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("1"));
    EXPECT_EQ(w->Botskill->value(), 1);   // the slider counts from 1
    EXPECT_EQ(w->AC_accuracy->value(), 1);
    EXPECT_EQ(w->AC_reflex->value(), 10);
    EXPECT_EQ(w->AC_fov->value(), 1);
    EXPECT_EQ(w->AC_yawspeed->value(), 90);
    EXPECT_EQ(w->AC_favweapon->currentIndex(), 0);
    EXPECT_EQ(w->AC_favuniqueweapon->currentText(), QStringLiteral("12 - Akimbo SAA's"));
    // Reading, even a damaged store, must not count as an edit, or closing would ask to save
    // unchanged settings.
    EXPECT_EQ(UAction::Logic().State.Modified, 0);
}

// ---------------------------------------------------------------- the window's own behaviour

TEST_F(ActionTest, EveryEditMarksTheSettingsModifiedAndExitAsksFirst)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    auto w = Open();
    w->ListBot->setCurrentRow(0);
    w->ListBotClick();
    // Selecting the bot must leave the flag at 0, so each edit below is the only thing that can
    // set it.
    ASSERT_EQ(UAction::Logic().State.Modified, 0);
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"game type", [&] { Choose(w->AC_gametype, 2); }},
        {"gore level", [&] { Choose(w->AC_Gorelevel, 3); }},
        {"dealing with TK", [&] { Choose(w->AC_tkdeal, 1); }},
        {"round limit", [&] { w->AC_roundtimelimit->stepBy(1); }},
        {"teamkills", [&] { w->AC_teamkills->stepBy(1); }},
        {"bots snipe", [&] { w->AC_bot_snipe->click(); }},
        {"fall damage", [&] { w->Control<QRadioButton>(QStringLiteral("AC_fallreal"))->click(); }},
        {"reflexes", [&] { w->AC_reflex->setValue(3); }},
        {"turn speed", [&] { w->AC_yawspeed->setValue(200); }},
        {"accuracy", [&] { w->AC_accuracy->setValue(50); }},
        {"field of view", [&] { w->AC_fov->setValue(120); }},
        {"view distance", [&] { w->AC_distance->setValue(1024); }},
        {"can dive", [&] { w->AC_candive->click(); }},
        {"suicidal", [&] { w->AC_suicidal->click(); }},
        {"can chat", [&] { w->AC_canchat->click(); }},
        {"weapon", [&] { Choose(w->AC_favweapon, 2); }},
        {"unique weapon", [&] { Choose(w->AC_favuniqueweapon, 3); }},
        {"special item", [&] { Choose(w->AC_favspecial, 4); }},
        {"bot chat", [&] { TModTestEnv::Type(w->AC_Chat, QStringLiteral("x")); }},
        {"reset chat", [&] { w->B_ResetChat->click(); }},
        {"bot name", [&] { TModTestEnv::Type(w->botname, QStringLiteral("y")); }},
        {"number of bots", [&] { w->spawnbot->stepBy(1); }},
    };
    // The flag is reset before each edit, so every row proves its own control marks the settings;
    // one shared pass would hide a control that doesn't.
    for (const auto& [what, edit] : edits) {
        UAction::Logic().State.Modified = 0;
        edit();
        EXPECT_EQ(UAction::Logic().State.Modified, 1) << what;
    }
    // The record took the behaviours as the controls show them.
    const TBot& bot = UAction::Logic().Bots().at(0);
    // The record keeps item numbers, not chooser indexes. Weapon index 2 is stored as 4, unique
    // weapon index 3 as 11, and special index 4 as 5, next to the slider values 3, 200, 50, 120
    // and 1024.
    EXPECT_EQ((QStringList{bot[9], bot[23], bot[6], bot[8], bot[7], bot[10], bot[11], bot[12]}),
              (QStringList{"3", "200", "50", "120", "1024", "4", "11", "5"}));

    // Declining the save question closes the window without writing. No game.cfg appears, and the
    // question is asked exactly once.
    Env.Dialogs.ExpectConfirm(false);
    w->BClose->click();
    EXPECT_EQ(Env.Dialogs.Texts(Dialogs::TKind::Confirmation),
              QStringList{QStringLiteral("Do you want to save your settings ?")});
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
}

TEST_F(ActionTest, RestoreDefaultResetsTheGameAndRestoreConfigReadsTheFilesAgain)
{
    // game.cfg and the store give values that differ from every default, so the two buttons'
    // effects can be told apart in the shown list.
    Env.HL.AddFile(QStringLiteral("action/game.cfg"),
                   Crlf({"\"mp_gametype\"\t\t\"4\"", "\"mp_roundtimelimit\"\t\t\"5.00000\"", "\"mp_falldamage\"\t\t\"1\"",
                         "\"mp_footsteps\"\t\t\"0\"", "\"mp_teamkills\"\t\t\"3.00000\"", "\"mp_tkdeal\"\t\t\"2\""}));
    Env.HL.AddFile(QStringLiteral("action/mapcycle.txt"), "ahl_city\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\nspawnbot=4\r\ngore level=6\r\n[Bot 1]\r\nnom=Alpha\r\nreflex=2\r\n");
    auto w = Open();
    const auto shown = [&] {
        return QStringList{QString::number(w->AC_gametype->currentIndex()), w->AC_roundtimelimit->Text(),
                           w->Control<QRadioButton>(QStringLiteral("AC_fallreal"))->isChecked() ? "real" : "normal",
                           w->Control<QCheckBox>(QStringLiteral("AC_footsteps"))->isChecked() ? "steps" : "quiet",
                           w->AC_teamkills->Text(), QString::number(w->AC_tkdeal->currentIndex()),
                           QString::number(w->AC_Gorelevel->currentIndex()), w->spawnbot->Text(),
                           QString::number(w->ListBot->count())};
    };
    // The shown list in window order is game type, round limit, fall damage, footsteps, teamkills,
    // TK deal, gore level, spawn count and bot count.
    const QStringList read{"4", "5", "real", "quiet", "3", "2", "6", "4", "1"};
    EXPECT_EQ(shown(), read);
    // Restore default resets the game page only: gore level 6, spawn count 4 and the one bot stay
    // as read. Restore config must then bring back the read list.
    ButtonRounds::ExpectRestoreDefaultThenConfig(*w, Env, UAction::Logic().State.Modified, shown, read,
                                                 QStringList{"0", "0", "normal", "steps", "0", "0", "6", "4", "1"});
}

TEST_F(ActionTest, WithoutABotStoreTheWindowSaysSoAndTheFirstSaveWritesTheDefaults)
{
    // No store is written. The helper creates the first bot and applies, so the saved store below
    // is made entirely of defaults.
    Env.HL.AddFile(QStringLiteral("action/mapcycle.txt"), "ahl_back\r\n");
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(ButtonRounds::MakeTheFirstBotAndApply(*w, Env));
    // A bot without chat of its own keeps no chat sections.
    EXPECT_EQ(StoreBytes(),
              "[Default]\r\nnumbot=1\r\nspawnbot=1\r\ngore level=1\r\nBot_Snipe=0\r\n"
              "chatfreq=10\r\nchatfreq_kill=20\r\nchatfreq_died=10\r\n"
              "[Bot 1]\r\nnom=NewBot\r\nmodele=arnie\r\nskill5=1\r\naccuracy=30\r\ncandive=1\r\nreflex=6\r\n"
              "fov=90\r\ndistance=0\r\nsuicidal=0\r\ncanchat=1\r\nfavweapon=0\r\nfavuniqueweapon=0\r\n"
              "favspecial=0\r\nyawspeed=90\r\n");
}

TEST_F(ActionTest, TypedAndDrawnNamesKeepTheOneNameRuleAndMakeAFileName)
{
    // The drawn name "Dr.Who*<x>" must lose its dot, star and angle brackets. ReadBotNames is
    // rerun so the draw uses this list.
    Env.Program.AddFile(QStringLiteral("bot_names.txt"), "Dr.Who*<x>\r\n");
    UInit::ReadBotNames();
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    w->SBCreeRandomBot->click();
    EXPECT_EQ(w->botname->text(), QStringLiteral("DrWhox"));
    w->botname->clear();
    // Typed text is filtered as it is entered: spaces, the apostrophe, dots, slashes and the other
    // punctuation are dropped, leaving "BigBobsx".
    TModTestEnv::Type(w->botname, QStringLiteral("Big Bob's ./\\|?\"*;x"));
    EXPECT_EQ(w->botname->text(), QStringLiteral("BigBobsx"));
}

} // namespace
