// The files of the bot programs several mods drive (Jumbot's jumbot.cfg, Parabot's parabot.cfg,
// Rho-Bot's files, OddBot's settings lines), the trait scaling their bot lines share, and the model
// names a bot line carries.
#include "core/UQOR_Bots.h"
#include "mods/common/AddbotFile.h"
#include "mods/common/BotProperties.h"
#include "mods/common/BotReaders.h"
#include "mods/common/HpbBot.h"
#include "mods/common/Jumbot.h"
#include "mods/common/OddBot.h"
#include "mods/common/Parabot.h"
#include "mods/common/RhoBot.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes to a file under the temporary folder, making any parent folders first so names
// such as "valve/bots/Old.cfg" work, and flushes TIniFile's cache before returning the path for a
// store to be opened on.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    TIniFile::FlushCache();
    return path;
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so a comparison with expected bytes fails
    // with readable output instead of matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A model folder name on a bot line: ";" ends the command in any .cfg the engine runs and a double
// quote swallows the fields after it, on every line; where the engine's tokenizer reads the line
// (RealBot's "realbot add", a bot.cfg the game executes) its own tokens split the model too. A model
// refused is written as the default one, and the choosers never offer one refused everywhere.
TEST(ModelNames, OnlyAModelTheLineCarriesWholeIsWrittenElseTheDefault)
{
    // Each model with whether it survives two readers: an HPB-style line split by its own reader,
    // and a line the engine's tokenizer reads; "o'neil", "robo(1)", "{red}", "red:blue" and "a,b"
    // survive only the first.
    const struct {
        const char* Model;
        bool Hpb;      // kept on an HPB-style line its own reader splits
        bool Engine;   // kept where the engine's tokenizer reads the line
    } cases[] = {
        {"barney", true, true},
        {"my-model_2.v1", true, true},
        {"x;quit", false, false},
        {"a\"b", false, false},
        {"o'neil", true, false},
        {"robo(1)", true, false},
        {"{red}", true, false},
        {"red:blue", true, false},
        {"a,b", true, false},
        {"my model", false, false},
        {"", false, false},
    };
    const BotReaders::TProfile& hpb = BotReaders::For(QStringLiteral("HPB Bot"));
    const BotReaders::TProfile& realbot = BotReaders::For(QStringLiteral("RealBot:AI"));
    // These two asserts pin that the two profiles take opposite branches, so the Hpb and Engine
    // columns each exercise one value of the flag.
    ASSERT_FALSE(hpb.EngineTokens);
    ASSERT_TRUE(realbot.EngineTokens);
    // An executed bot.cfg format: "007" is written in place of a refused model, and EngineTokens
    // makes its lines follow the Engine column, so "o'neil" gives "addbot 007 Ann 3".
    AddbotFile::TFormat executed;
    executed.BareModel = QStringLiteral("007");
    executed.EngineTokens = true;
    for (const auto& c : cases) {
        const QString model = QString::fromLatin1(c.Model);
        SCOPED_TRACE(c.Model);
        // Model returns the model itself when kept, else the fallback "gordon" passed in.
        EXPECT_EQ(BotReaders::Model(model, QStringLiteral("gordon"), hpb.EngineTokens),
                  c.Hpb ? model : QStringLiteral("gordon"));
        EXPECT_EQ(BotReaders::Model(model, QStringLiteral("gordon"), realbot.EngineTokens),
                  c.Engine ? model : QStringLiteral("gordon"));
        // A bot.cfg the game executes, kept by its own mod (a file of "addbot" lines).
        TBot bot;
        // Field 0 is the name, 1 the model and 2 the skill; the line puts the model first: "addbot
        // barney Ann 3".
        bot[0] = QStringLiteral("Ann");
        bot[1] = model;
        bot[2] = QStringLiteral("3");
        EXPECT_EQ(AddbotFile::AddbotLine(bot, executed),
                  QStringLiteral("addbot ") + (c.Engine ? model : QStringLiteral("007")) + QStringLiteral(" Ann 3"));
        // Refused on every line: never offered by a chooser either.
        if (model.contains(QLatin1Char(';')) || model.contains(QLatin1Char('"'))) {
            // Only models with ";" or a double quote are checked here, the two refused on every
            // line.
            EXPECT_FALSE(UInit::IsOfferedModelName(model));
        }
    }
}

// The cases fit value / 10 + 1 with halves rounded away from zero: "5" gives 1.5 and so 2, "45"
// gives 5.5 and so 6, "-15" gives -0.5 and so -1, " 34 " is trimmed and gives 4.4 and so 4; text
// that is no number, "abc" or "", scales as 0 and gives "1".
TEST(TraitScaling, RoundsHalvesAwayFromZero)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"}, {"5", "2"}, {"45", "6"}, {"50", "6"}, {"88", "10"}, {"100", "11"},
        {"-15", "-1"}, {"-10", "0"}, {"abc", "1"}, {"", "1"}, {" 34 ", "4"}};
    for (const auto& [value, scaled] : cases)
        EXPECT_EQ(BotProperties::ScaleTrait(QString::fromLatin1(value)), QString::fromLatin1(scaled)) << value;
    // The second argument stands in for a value that is no number: 10 / 10 + 1 gives "2".
    EXPECT_EQ(BotProperties::ScaleTrait(QStringLiteral("x"), 10), QStringLiteral("2"));
}

TEST(JumbotTenths, TenMeansOneSecondAndOldFilesStillRead)
{
    // Tenths of a second as text: 10 is the whole "1", while 1 and 0 keep one decimal, "0.1" and
    // "0.0".
    EXPECT_EQ(Jumbot::TenthsText(10), QStringLiteral("1"));
    EXPECT_EQ(Jumbot::TenthsText(1), QStringLiteral("0.1"));
    EXPECT_EQ(Jumbot::TenthsText(0), QStringLiteral("0.0"));
    // Seconds read back into tenths; "abc", "", "0.x" and "2" all come back as the fallback 7,
    // while "1" and "0.10" both give 10.
    const std::pair<const char*, int> reads[] = {
        {"1", 10}, {"0.10", 10}, {"0.3", 3}, {"0.5", 5}, {"abc", 7}, {"", 7}, {"0.x", 7}, {"2", 7}};
    for (const auto& [text, value] : reads)
        EXPECT_EQ(Jumbot::TenthsValue(QString::fromLatin1(text), 7), value) << text;
}

TEST(JumbotPatcher, RenewsTheFiveCommandsWhereverTheEngineFindsThemAndNothingElse)
{
    // The five values land, as the expected lines show, on map, bot_random, bot_num, spawndelay
    // and bot_skill in that order.
    const Jumbot::TPatch patch{QStringLiteral("crossfire"), QStringLiteral("1"), QStringLiteral("6"),
                               QStringLiteral("3"), QStringLiteral("2")};
    // Only whole command names change (bot_numbers and bot_skilled stay), leading blanks survive
    // while a tab before the value becomes one space, commands after a ";" on one line are renewed
    // too, a "//" comment is kept, and a quoted value with "x" glued on becomes the new value, a
    // blank and the "x".
    const QStringList in{QStringLiteral("// bots play every map of the cycle"),
                         QStringLiteral("map stalkyard"),
                         QStringLiteral("  bot_num\t4"),
                         QStringLiteral("bot_numbers 9"),
                         QStringLiteral("bot_random 0"),
                         QStringLiteral("spawndelay 9"),
                         QStringLiteral("bot_skill 5"),
                         QStringLiteral("bot_skilled 1"),
                         QStringLiteral("wp_edit 0"),
                         QStringLiteral("bot_hunt 0; bot_num 4 // four;bot_skill \"5\"x"),
                         QString()};
    const QStringList expected{QStringLiteral("// bots play every map of the cycle"),
                               QStringLiteral("map crossfire"),
                               QStringLiteral("  bot_num 6"),
                               QStringLiteral("bot_numbers 9"),
                               QStringLiteral("bot_random 1"),
                               QStringLiteral("spawndelay 3"),
                               QStringLiteral("bot_skill 2"),
                               QStringLiteral("bot_skilled 1"),
                               QStringLiteral("wp_edit 0"),
                               QStringLiteral("bot_hunt 0; bot_num 6 // four;bot_skill 2 x"),
                               QString()};
    // PatchLines returns the whole list, the empty last line included, so the comparison covers
    // every untouched line as well.
    EXPECT_EQ(Jumbot::PatchLines(in, patch), expected);
}

// An empty value set on a line where another word follows the old one ("map de_x"y, a quote
// glued on) keeps that word from becoming the value: "" holds the value's place, and a second
// save changes nothing.
TEST(JumbotPatcher, AnEmptyValueHoldsItsPlaceBeforeAWordThatFollows)
{
    const QStringList fresh{QStringLiteral("map ")};
    // The quote glued to the old value stays after the new empty value: "map de_x\"y" becomes map,
    // "" and then "y, so a reread does not take "y as the map.
    const QStringList once = Jumbot::MergeLines({QStringLiteral("map de_x\"y")}, fresh);
    EXPECT_EQ(once, QStringList{QStringLiteral("map \"\"\"y")});
    // Merging the result again with the same fresh line changes nothing.
    EXPECT_EQ(Jumbot::MergeLines(once, fresh), once);
    // With no word after the old value, the empty value is written as nothing at all: "map ".
    EXPECT_EQ(Jumbot::MergeLines({QStringLiteral("map de_x")}, fresh), QStringList{QStringLiteral("map ")});
}

TEST(ParabotCfg, LinesFromTheStore)
{
    QTemporaryDir dir;
    struct TCase {
        const char* Store;
        int Spawn;
        bool Peace;
        const char* Expected;
    } cases[] = {
        {"[Default]\r\nBotChat=Yes\r\nbotdontshoot=1\r\nRestrictedWeaponMode=1\r\nAlwaysRespond=yes\r\n", 5, true,
         "MinPlayers = 6\r\nPeaceMode = on\r\nRestrictedWeaponMode = on\r\nMinAimSkill = 1\r\nMaxAimSkill = 10\r\n"
         "BotChat = on\r\nChatFile = \"ChatEnglish.txt\"\r\nAlwaysRespond = off\r\n"},
        {"[Default]\r\nBotChat=2\r\nbotdontshoot=1\r\n", 0, false,
         "MinPlayers = 1\r\nPeaceMode = off\r\nRestrictedWeaponMode = off\r\nMinAimSkill = 1\r\nMaxAimSkill = 10\r\n"
         "BotChat = off\r\nChatFile = \"ChatEnglish.txt\"\r\nAlwaysRespond = off\r\n"},
    };
    for (const TCase& c : cases) {
        // The same store.ini is rewritten for each case and opened afresh.
        const TIniFile store(Write(dir, QStringLiteral("store.ini"), c.Store));
        const QString out = dir.filePath(QStringLiteral("Parabot/dmc/parabot.cfg"));
        // The dmc folder is made here because WriteCfg does not make a missing one, as the gearbox
        // check below shows.
        QDir().mkpath(QFileInfo(out).absolutePath());
        QString error;
        ASSERT_TRUE(Parabot::WriteCfg(out, store, c.Spawn, c.Peace, error)) << error.toStdString();
        EXPECT_EQ(Read(out), QByteArray(c.Expected)) << c.Store;
    }
    // Parabot's folder is its own: a missing one is reported, not made.
    QString error;
    // none.ini is never written, so this store is of a file that does not exist.
    const TIniFile store(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(Parabot::WriteCfg(dir.filePath(QStringLiteral("Parabot/gearbox/parabot.cfg")), store, 1, true, error));
    EXPECT_TRUE(error.contains(QStringLiteral("parabot.cfg"))) << error.toStdString();
    // The refused write leaves no folder behind either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Parabot/gearbox"))));
}

// parabot.cfg is the user's file too: the program sets its eight keys and keeps every other line,
// byte for byte with its own line end, where it stood.
TEST(ParabotCfg, TheUsersOwnLinesStayWhereTheyWere)
{
    // Three of the managed keys stand in for all eight; MergeCfg works on raw bytes, which lets
    // the cases carry a byte order mark, Latin-1 text and lone CR line ends.
    const QStringList managed{QStringLiteral("MinPlayers = 3"), QStringLiteral("PeaceMode = off"),
                              QStringLiteral("ChatFile = \"ChatEnglish.txt\"")};
    const struct {
        const char* Name;
        QByteArray Old;
        QByteArray Merged;
    } cases[] = {
        {"keys in place, the user's lines kept",
         "# my server\r\nMaxPlayers = 12\r\nMinPlayers = 7\r\n\r\nPeaceMode=on\r\nChatFile = \"Mine.txt\"\r\n",
         "# my server\r\nMaxPlayers = 12\r\nMinPlayers = 3\r\n\r\nPeaceMode = off\r\nChatFile = \"ChatEnglish.txt\"\r\n"},
        {"missing keys appended in order with the file's line end",
         "MaxPlayers = 12\nPeaceMode = on\n", "MaxPlayers = 12\nPeaceMode = off\nMinPlayers = 3\nChatFile = \"ChatEnglish.txt\"\n"},
        {"a last line without an end gets one before the appended keys",
         "MaxPlayers = 12", "MaxPlayers = 12\r\nMinPlayers = 3\r\nPeaceMode = off\r\nChatFile = \"ChatEnglish.txt\"\r\n"},
        {"keys without regard to case and blanks, every line of a key set, comments left alone",
         "  minplayers\t=  9 \r\n// MinPlayers = 2\r\n# PeaceMode = on\r\nMINPLAYERS = 1\r\nPeaceMode = on\r\nChatFile = x\r\n",
         "MinPlayers = 3\r\n// MinPlayers = 2\r\n# PeaceMode = on\r\nMinPlayers = 3\r\nPeaceMode = off\r\nChatFile = \"ChatEnglish.txt\"\r\n"},
        {"other bytes, mixed and lone-CR line ends, a byte order mark",
         "\xEF\xBB\xBFMinPlayers = 1\rName = Ren\xE9" "e\n\tBotChat = on \r\nPeaceMode = on\r\nChatFile = y",
         "\xEF\xBB\xBFMinPlayers = 3\rName = Ren\xE9" "e\n\tBotChat = on \r\nPeaceMode = off\r\nChatFile = \"ChatEnglish.txt\""},
        {"an empty file takes the keys alone", "",
         "MinPlayers = 3\r\nPeaceMode = off\r\nChatFile = \"ChatEnglish.txt\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // In the first case "PeaceMode=on" without blanks is still found and rewritten as
        // "PeaceMode = off" on its own line.
        EXPECT_EQ(Parabot::MergeCfg(c.Old, managed), c.Merged);
    }
}

// The launch writer keeps the user's lines of the file on disk; a parabot.cfg it cannot replace
// stops it with a sentence naming the file.
TEST(ParabotCfg, WritingKeepsTheFileOnDisk)
{
    QTemporaryDir dir;
    const QByteArray user = "// tuned by hand\r\nMaxPlayers = 12\r\nBotChat = on\r\nMaxAimSkill = 4\r\n";
    const QString path = Write(dir, QStringLiteral("Parabot/gearbox/parabot.cfg"), user);
    const TIniFile store(Write(dir, QStringLiteral("store.ini"), "[Default]\r\nBotChat=0\r\n"));
    QString error;
    // Spawn 2 gives MinPlayers = 3; PeaceMode is off because the store has no botdontshoot even
    // though the peace argument is true.
    ASSERT_TRUE(Parabot::WriteCfg(path, store, 2, true, error)) << error.toStdString();
    // Keys already in the file (BotChat, MaxAimSkill) are rewritten where they stand, MaxAimSkill
    // from 4 to 10, and the six it lacked follow in their own order with the file's CRLF.
    EXPECT_EQ(Read(path), QByteArray("// tuned by hand\r\nMaxPlayers = 12\r\nBotChat = off\r\nMaxAimSkill = 10\r\n"
                                     "MinPlayers = 3\r\nPeaceMode = off\r\nRestrictedWeaponMode = off\r\n"
                                     "MinAimSkill = 1\r\nChatFile = \"ChatEnglish.txt\"\r\nAlwaysRespond = off\r\n"));

    QFile::remove(path);
    // A folder of the file's name keeps WriteCfg from replacing it; the message must name
    // parabot.cfg and end as a sentence.
    QDir().mkpath(path);   // a folder where the file should be
    EXPECT_FALSE(Parabot::WriteCfg(path, store, 2, true, error));
    EXPECT_TRUE(error.contains(QStringLiteral("parabot.cfg"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QLatin1Char('.'))) << error.toStdString();
}

RhoBot::TFlavour Flavour()
{
    // SkillKey names the store key read for the skill; each weapon pair maps a Rho-Bot setting to
    // a store key, and one the store lacks is written as 1, as bot_wp_crowbar is below.
    RhoBot::TFlavour f;
    f.SkillKey = QStringLiteral("skill5");
    f.WeaponHeading = QStringLiteral("// Rho-Bot weapons preferences");
    f.Weapons = {qMakePair(QStringLiteral("bot_wp_crowbar"), QStringLiteral("CROWBAR")),
                 qMakePair(QStringLiteral("bot_wp_mp5"), QStringLiteral("MP5"))};
    return f;
}

TEST(RhoBotFiles, NewFilesFirstThenOnlyTheGoneBotsFiles)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("valve"));
    QDir().mkpath(root);
    // Old.cfg belongs to no bot named below and must be deleted, ann.cfg must be rewritten in
    // place for "Ann", and notes.txt, not a .cfg, must be left alone.
    Write(dir, QStringLiteral("valve/bots/Old.cfg"), "old\r\n");
    Write(dir, QStringLiteral("valve/bots/ann.cfg"), "stale\r\n");
    Write(dir, QStringLiteral("valve/bots/notes.txt"), "keep\r\n");
    // For Ann, param1=7 ends up as bot_bottom_color and param2=9 as bot_top_color; JUMP=40 is
    // written as is and the traits the store lacks as 1.
    const TIniFile store(Write(dir, QStringLiteral("store.ini"),
                               "[Default]\r\nspawnbot=2\r\nskill5=3\r\nchatfreq=30\r\n"
                               "[Bot 1]\r\nnom=Ann\r\nmodele=barney\r\nparam1=7\r\nparam2=9\r\nJUMP=40\r\nMP5=90\r\n"
                               "[Bot 2]\r\nnom=..\\..\\evil/name\r\n"));
    QString error;
    // The names as the window shows them.
    ASSERT_TRUE(RhoBot::WriteFiles(root, store, {QStringLiteral("Ann"), QStringLiteral("..\\..\\evil/name")}, Flavour(),
                                   error))
        << error.toStdString();
    // The path parts of "..\\..\\evil/name" are stripped: separators and dots go, leaving
    // "evilname".
    EXPECT_EQ(Read(root + QStringLiteral("/botcycle.txt")), QByteArray("Ann\r\nevilname\r\n"));
    // Names match without regard to case: the old file of the bot is rewritten in place.
    EXPECT_EQ(Read(root + QStringLiteral("/bots/ann.cfg")),
              QByteArray("//\r\n// Rho-Bot name, model, and model colors\r\n//\r\n"
                         "bot_name\t\t\"Ann\"\r\nbot_model\t\t\"barney\"\r\nbot_top_color\t\t\"9\"\r\n"
                         "bot_bottom_color\t\t\"7\"\r\n//\r\n// Rho-Bot traits\r\n//\r\n"
                         "bot_trait_jump\t\t40\r\nbot_trait_accuracy\t\t1\r\nbot_trait_aggression\t\t1\r\n"
                         "bot_trait_perception\t\t1\r\nbot_trait_reflexes\t\t1\r\n//\r\n"
                         "// Rho-Bot weapons preferences\r\n//\r\nbot_wp_crowbar\t\t1\r\nbot_wp_mp5\t\t90\r\n"));
    // The name's path never leaves the bots folder.
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/bots/evilname.cfg")));
    // Only store.ini sits in the temporary root, so no bot file was written outside valve/bots.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("store.ini")});
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/bots/Old.cfg")));
    EXPECT_EQ(Read(root + QStringLiteral("/bots/notes.txt")), QByteArray("keep\r\n"));
    const QByteArray cfg = Read(root + QStringLiteral("/cfg/rhobot.cfg"));
    // From [Default]: spawnbot=2 becomes bot_number 2, skill5=3 bot_skill 3 and chatfreq=30
    // bot_chat 30, in a file of 32 CRLF-ended lines.
    EXPECT_TRUE(cfg.contains("\r\nbot_number 2\r\n"));
    EXPECT_TRUE(cfg.contains("\r\nbot_skill 3\r\n"));
    EXPECT_TRUE(cfg.contains("\r\nbot_chat 30\r\n"));
    EXPECT_TRUE(cfg.endsWith("// Debug variables\r\nbot_observer 0\r\n"));
    EXPECT_EQ(cfg.count("\r\n"), 32);
}

TEST(RhoBotFiles, TwoBotsOfOneNameAreRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("dmc"));
    Write(dir, QStringLiteral("dmc/bots/Keep.cfg"), "keep\r\n");
    const TIniFile store(Write(dir, QStringLiteral("store.ini"),
                               "[Bot 1]\r\nnom=Ann\r\n[Bot 2]\r\nnom=Keep\r\n[Bot 3]\r\nnom= ann \r\n"));
    QString error;
    // "Ann" and " ann " clash once trimmed and compared without case, so the call fails before
    // Keep.cfg is touched or botcycle.txt exists.
    EXPECT_FALSE(RhoBot::WriteFiles(root, store, {QStringLiteral("Ann"), QStringLiteral("Keep"), QStringLiteral(" ann ")},
                                    Flavour(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("ann"))) << error.toStdString();
    EXPECT_EQ(Read(root + QStringLiteral("/bots/Keep.cfg")), QByteArray("keep\r\n"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/botcycle.txt")));
    // Empty names take their position and never clash.
    const TIniFile empty(Write(dir, QStringLiteral("empty.ini"), "[Bot 1]\r\nnom=\r\n"));
    // Empty names are filled from their position in the list, 1-based: NewBot1, NewBot2.
    EXPECT_EQ(RhoBot::BotNames({QString(), QString()}), (QStringList{QStringLiteral("NewBot1"), QStringLiteral("NewBot2")}));
    EXPECT_TRUE(RhoBot::WriteFiles(root, empty, {QString(), QString()}, Flavour(), error)) << error.toStdString();
    EXPECT_EQ(QDir(root + QStringLiteral("/bots")).entryList(QDir::Files),
              (QStringList{QStringLiteral("NewBot1.cfg"), QStringLiteral("NewBot2.cfg")}));
}

TEST(HpbBotSettings, LinesInTheOrderAskedAndADefaultForWhatIsNoNumber)
{
    QTemporaryDir dir;
    using HpbBot::TSetting;
    const TIniFile empty(Write(dir, QStringLiteral("empty.ini"), "[Default]\r\n"));
    // With an empty [Default] every setting writes its default, in the order the settings were
    // asked for, not a fixed one.
    EXPECT_EQ(HpbBot::SettingsLines(empty, {TSetting::Whine, TSetting::DontShoot, TSetting::Strafe, TSetting::Chat,
                                            TSetting::Taunt, TSetting::Grenade, TSetting::Logo, TSetting::Reaction})
                  .join(QLatin1Char('|')),
              QStringLiteral("bot_whine_percent 10|botdontshoot 0|bot_strafe_percent 20|bot_chat_percent 10|"
                             "bot_taunt_percent 20|bot_grenade_time 15|bot_logo_percent 40|bot_reaction_time 0"));
    // strafe=35 is used as stored, while "abc" for grenade and an empty logo fall back to 15 and
    // 40, the same as a missing key.
    const TIniFile edited(Write(dir, QStringLiteral("edited.ini"),
                                "[Default]\r\nstrafe=35\r\ngrenade=abc\r\nlogo=\r\nreaction_time=2\r\n"));
    EXPECT_EQ(HpbBot::SettingsLines(edited, {TSetting::Strafe, TSetting::Grenade, TSetting::Logo, TSetting::Reaction})
                  .join(QLatin1Char('|')),
              QStringLiteral("bot_strafe_percent 35|bot_grenade_time 15|bot_logo_percent 40|bot_reaction_time 2"));
    // The colour switch: its number as stored, off when missing or no number.
    const TIniFile colours(Write(dir, QStringLiteral("colours.ini"), "[Default]\r\nrandom_color=1\r\n"));
    const TIniFile wordy(Write(dir, QStringLiteral("wordy.ini"), "[Default]\r\nrandom_color=yes\r\n"));
    EXPECT_EQ(HpbBot::SettingsLines(colours, {TSetting::RandomColor}), QStringList{QStringLiteral("random_color 1")});
    // random_color is written as its number only when it is one: "yes" and a missing key both give
    // 0.
    EXPECT_EQ(HpbBot::SettingsLines(wordy, {TSetting::RandomColor}), QStringList{QStringLiteral("random_color 0")});
    EXPECT_EQ(HpbBot::SettingsLines(empty, {TSetting::RandomColor}), QStringList{QStringLiteral("random_color 0")});
}

TEST(OddBotSettings, TheBotsShootUnlessTheFlagIsSetAndTheChatRateIsANumber)
{
    QTemporaryDir dir;
    // The key order in each case is free: the lines come out in one fixed order, with
    // bot_exec_default always 0; botdontshoot and team_even read "1" and "Yes" as set, and "0",
    // "", "abc" or a missing key as clear.
    const std::pair<const char*, const char*> cases[] = {
        {"", "bot_shoot on|bot_balance off|bot_chat 0|bot_exec_default 0"},
        {"botdontshoot=0\r\nteam_even=1\r\nchatfreq=30\r\n", "bot_shoot on|bot_balance on|bot_chat 30|bot_exec_default 0"},
        {"botdontshoot=1\r\nteam_even=0\r\nchatfreq=abc\r\n", "bot_shoot off|bot_balance off|bot_chat 0|bot_exec_default 0"},
        {"botdontshoot=Yes\r\nteam_even=Yes\r\n", "bot_shoot off|bot_balance on|bot_chat 0|bot_exec_default 0"},
        // A flag that is neither set nor clear reads as the key left out: the bots shoot.
        {"botdontshoot=\r\n", "bot_shoot on|bot_balance off|bot_chat 0|bot_exec_default 0"},
        {"botdontshoot=abc\r\nteam_even=abc\r\n", "bot_shoot on|bot_balance off|bot_chat 0|bot_exec_default 0"},
    };
    int n = 0;
    for (const auto& [keys, lines] : cases) {
        // Each case gets a file of its own name, store0.ini, store1.ini and so on, prefixed with
        // its [Default] header.
        const TIniFile store(Write(dir, QStringLiteral("store%1.ini").arg(n++), "[Default]\r\n" + QByteArray(keys)));
        EXPECT_EQ(OddBot::SettingsLines(store).join(QLatin1Char('|')), QString::fromLatin1(lines)) << keys;
    }
}

} // namespace

namespace {

TEST(JumbotDialect, LeavesOutAndReplacesCommandsInTheSharedOrder)
{
    Jumbot::TCommand num;
    num.Name = QStringLiteral("bot_num");
    num.Stem = QStringLiteral("bot_num");
    num.Default = QStringLiteral("4");
    // Dialect drops the two named commands and puts the given bot_num in place of the shared one,
    // so the names must equal the shared table minus the dropped two, in the same order.
    const Jumbot::TCommandTable table =
        Jumbot::Dialect({QStringLiteral("bot_ordering"), QStringLiteral("bot_squads")}, {num});
    QStringList names;
    for (const Jumbot::TCommand& c : table)
        names << c.Name;
    QStringList shared;
    for (const Jumbot::TCommand& c : Jumbot::Commands())
        if (c.Name != QStringLiteral("bot_ordering") && c.Name != QStringLiteral("bot_squads"))
            shared << c.Name;
    EXPECT_EQ(names, shared);
    const auto at = names.indexOf(QStringLiteral("bot_num"));
    EXPECT_EQ(table[at].Stem, QStringLiteral("bot_num"));
    // The entry at bot_num's position is the replacement: its Stem and Default "4" come through,
    // and Read is true.
    EXPECT_TRUE(table[at].Read);
    EXPECT_EQ(table[at].Default, QStringLiteral("4"));
}

TEST(JumbotFileNames, AValueReadKeepsOnlyItsBareFileName)
{
    // Only the last path part is kept, for either separator; quotes and outer blanks are removed,
    // and ".." or an empty value give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"bots.cfg", "bots.cfg"}, {"..\\..\\evil.cfg", "evil.cfg"}, {"a/b/c.cfg", "c.cfg"},
        {"..", ""}, {" x\"y.cfg ", "xy.cfg"}, {"", ""}};
    for (const auto& [value, name] : cases)
        EXPECT_EQ(Jumbot::BareFileName(QString::fromLatin1(value)), QString::fromLatin1(name)) << value;
}

} // namespace
