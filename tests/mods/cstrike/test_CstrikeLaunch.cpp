// Counter-Strike's launch files, written from the stores alone (no window open): liblist.gam and
// each bot program's file byte for byte, the config.cfg bind, the P.O.D.Bot skill-table format
// and the full launch command.
#include "mods/common/ModFixture.h"

#include "core/UQOR.h"
#include "mods/cstrike/UCstrike.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- botskill.cfg format

TEST(CstrikeSkillTable, ShortBlockShiftsLaterValuesIntoTheNextBand)
{
    // The leading comment line and blank line must not count toward a band, or every expectation
    // below would land one band off.
    QStringList lines{QStringLiteral("# comment"), QString()};
    // The first block lacks SEEN_SHOOTTHRU_PROB, so the band moves on only after the next
    // block's first key.
    for (int k = 0; k < 9; ++k)
        lines << UCstrike::SkillKeys().at(k) + QStringLiteral(" a%1").arg(k);
    // A line of spaces only is skipped like the blank line above, and the padded key lines of the
    // second block are trimmed on both sides, so "  MIN_DELAY   b0 " stores just "b0".
    lines << QStringLiteral("   ");
    for (int k = 0; k < 10; ++k)
        lines << QStringLiteral("  ") + UCstrike::SkillKeys().at(k) + QStringLiteral("   b%1 ").arg(k);

    // Cells are indexed [key][band]. The preset "kept" shows that the parser overwrites cells
    // already filled rather than skipping them.
    UCstrike::TSkillTable table;
    table[9][1] = QStringLiteral("kept");
    // Worked trace: a0..a8 fill keys 0..8 of band 0. b0 is the tenth key line, so it still goes to
    // band 0 and replaces a0 under key 0. The band then advances, so b1..b9 fill keys 1..9 of band
    // 1 and key 0 of band 1 stays empty.
    UCstrike::ParseBotSkill(lines, table);
    EXPECT_EQ(table[0][0], QStringLiteral("b0"));   // the tenth key of band 0 came from block 2
    EXPECT_EQ(table[8][0], QStringLiteral("a8"));
    EXPECT_EQ(table[1][1], QStringLiteral("b1"));
    EXPECT_EQ(table[9][1], QStringLiteral("b9"));
    EXPECT_EQ(table[0][1], QString());
}

TEST(CstrikeSkillTable, FormatReadsBackToTheSameTable)
{
    // Every cell gets a distinct "key.band" value, so any cell written to the wrong place would
    // show in the round trip.
    UCstrike::TSkillTable table;
    for (int k = 0; k < UCstrike::SkillKeyCount; ++k)
        for (int b = 0; b < UCstrike::SkillBandCount; ++b)
            table[k][b] = QStringLiteral("%1.%2").arg(k).arg(b);
    // Two header comment lines are followed by one block per band.
    const QStringList lines = UCstrike::FormatBotSkill(table);
    // Each of the six band blocks is a blank line, a "# Settings" header and ten key lines: 2 + 6
    // * 12 = 74 lines.
    ASSERT_EQ(lines.size(), 2 + 6 * 12);
    EXPECT_EQ(lines[0], QStringLiteral("# The order is from the Worst Bots to the Best. DON'T CHANGE THE"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("# Settings for Bots Skill 0-19"));
    EXPECT_EQ(lines[4], QStringLiteral("MIN_DELAY 0.0"));
    // The last line is key 9 of band 5, which sits at 2 + 12 * 5 + 2 + 9 = 73 and carries the
    // value "9.5".
    EXPECT_EQ(lines[73], QStringLiteral("SEEN_SHOOTTHRU_PROB 9.5"));
    // Band 5's header comes at 2 + 12 * 5 + 1 = 63, right after that block's blank line.
    EXPECT_EQ(lines[63], QStringLiteral("# Settings for Bots Skill 100"));

    UCstrike::TSkillTable back;
    UCstrike::ParseBotSkill(lines, back);
    EXPECT_EQ(back, table);
    // IsEmpty is false once any cell holds text and true for a default-built table.
    EXPECT_FALSE(UCstrike::IsEmpty(back));
    EXPECT_TRUE(UCstrike::IsEmpty(UCstrike::TSkillTable{}));
}

// ---------------------------------------------------------------- launch writers

const QByteArray kLiblistHead = Crlf({"game \"Counterstrike\"", "url_info \"www.counter-strike.net\"",
                                      "url_dl \"\"", "version \"1.3\"", "size \"Largish\"", "svonly \"0\"",
                                      "cldll \"1\" ", "hlversion \"1108\"", "type \"multiplayer_only\"",
                                      "nomodels \"1\"", "mpentity \"info_player_start\""});
// The gamedll line chosen for the selected bot goes between the head and this tail, so each test
// builds the expected liblist.gam as head + its own gamedll line + tail.
const QByteArray kLiblistTail = Crlf({"gamedll_linux \"dlls/cs_i386.so\"", "trainmap \"tr_1\""});

class CstrikeLaunch : public TModFixture<> {
protected:
    // Each bot program's files are seeded below so its folders exist for the writers.
    CstrikeLaunch()
        : TModFixture(QStringLiteral("CStrike"), QStringLiteral("cstrike"), QStringLiteral("P.O.D.Bot"),
                                         QStringLiteral("Bots/CS_Bots.ini"))
    {
        // The wptcs10 waypoint folder matches the store's wptfolder=wptcs10.
        Env.HL.AddFile(QStringLiteral("cstrike/PODBot/wptcs10/de_dust.pwf"), "w");
        Env.HL.AddFile(QStringLiteral("cstrike/joebot/joebot.dll"), "MZ");
        // RealBot's dll lies under the Half-Life folder beside cstrike, not inside it, which is
        // why its gamedll path starts with "..\".
        Env.HL.AddFile(QStringLiteral("realbot/dll/realbot.dll"), "MZ");
        // This map is the one that appears as "+map cs_assault" in the launch command.
        Env.HL.AddMap(QStringLiteral("cstrike"), QStringLiteral("cs_assault"));
    }

    // Changes one key of the shipped Mods\CStrike.ini copy.
    void SetModsKey(const char* section, const char* key, const char* value)
    {
        // The shipped ini copy is changed in place for this fixture's program folder only.
        TIniFile mods(Env.ProgramFile(QStringLiteral("Mods/CStrike.ini")));
        ASSERT_TRUE(mods.WriteString(QString::fromLatin1(section), QString::fromLatin1(key),
                                     QString::fromLatin1(value)));
        // The cache is flushed after each write so the writers read the changed value.
        TIniFile::FlushCache();
    }
};

TEST_F(CstrikeLaunch, PodBotFilesByteForByte)
{
    // Store values traced to the expected file: skill100=40 gives maxbotskill 40, and minskill=10
    // gives minbotskill 10. bot_control=2 gives botsfollowuser 2, and botmenu=F5 gives the
    // podbotmenu bind. imsober=0 writes no omg line. spawnbot=3 with only two bot sections adds a
    // third, default entry "addbot 0 5 5 NewBot".
    WriteStore("[Default]\r\nnumbot=2\r\nskill100=40\r\nspawnbot=3\r\nminskill=10\r\nbotchat=1\r\n"
               "knifeonly=0\r\nbot_control=2\r\ndetailnames=1\r\nbotmenu=F5\r\nwptfolder=wptcs10\r\n"
               "[PODBot]\r\ninhumanturns=1\r\nusespeech=Yes\r\nmaxweaponpickup=3\r\ntimer_sound=1.0\r\n"
               "timer_grenade=0.5\r\nimonmars=1\r\nimstoned=1\r\nimsober=0\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nteam=0\r\nmodele=2\r\nskill100=55\r\n"
               "[Bot 2]\r\nnom=Bravo\r\nteam=2\r\nmodele=0\r\nskill100=90\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();

    // P.O.D.Bot is the fixture's bot, so its dll path is written relative to the cstrike folder.
    EXPECT_EQ(ModBytes(QStringLiteral("liblist.gam")),
              kLiblistHead + "gamedll \"PODBot\\podbot.dll\"\r\n" + kLiblistTail);
    EXPECT_EQ(ModBytes(QStringLiteral("PODBot/podbot.cfg")),
              Crlf({"# addbot <skill> <team> <model> <name>", "pause 3", "", "bind \"F5\" \"podbotmenu\"",
                    "wptfolder wptcs10", "minbotskill 10", "maxbotskill 40", "jasonmode off", "botchat on",
                    "botsfollowuser 2", "detailnames on", "inhumanturns on", "collectexperience off",
                    "shootthruwalls off", "usespeech on", "botvotekick off", "botspray off",
                    "maxweaponpickup 3", "timer_sound 1.0", "timer_pickup 0", "timer_grenade 0.5",
                    "omg imonmars", "omg imstoned", "addbot 55 5 2 Alpha",
                    // "<Random Model>" (0, also what a bot the store lacks shows) is P.O.D.Bot's
                    // random class.
                    "addbot 90 2 5 Bravo", "addbot 0 5 5 NewBot"}));
}

// An empty value and a lone "." are not numbers, so those timer lines are left out and the bot
// keeps its own default. 0.7 is a number and is written.
TEST_F(CstrikeLaunch, PodBotTimerWithoutANumberIsLeftToTheBot)
{
    WriteStore("[Default]\r\nspawnbot=0\r\n[PODBot]\r\ntimer_sound=\r\ntimer_pickup=.\r\ntimer_grenade=0.7\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    const QByteArray file = ModBytes(QStringLiteral("PODBot/podbot.cfg"));
    EXPECT_FALSE(file.contains("timer_sound")) << file.toStdString();
    EXPECT_FALSE(file.contains("timer_pickup")) << file.toStdString();
    EXPECT_TRUE(file.contains("\r\ntimer_grenade 0.7\r\n")) << file.toStdString();
}

// The template is written as the file's first comment line exactly as stored, <CR> included. In
// the bot's own entry, <CR> becomes a line break.
TEST_F(CstrikeLaunch, JoeBotWithCRTemplateAndFavouriteWeapon)
{
    UInit::SelectedBot = UCstrike::JoeBot;
    SetModsKey("JoeBot", "addbot", "addbot <team> <model> <name> <skill><CR>// <name> prefers <weapon>");
    SetModsKey("JoeBot", "size", "Small");
    // skill100=70 feeds both botskill and botskill_max, and minskill=20 feeds botskill_min.
    // chatleet=25 becomes leetposs 25. weapon=9 names weapon_scout.
    WriteStore("[Default]\r\nnumbot=1\r\nskill100=70\r\nspawnbot=1\r\nminskill=20\r\nbotchat=0\r\n"
               "pistolonly=1\r\ndetailnames=0\r\nchatleet=25\r\nbotmenu=F5\r\n"
               "[Bot 1]\r\nnom=Joe\r\nteam=1\r\nmodele=4\r\nskill100=80\r\nweapon=9\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();

    QByteArray head = kLiblistHead;
    // The Mods ini "size" key replaces liblist.gam's size value. Nothing else in the head changes.
    head.replace("size \"Largish\"", "size \"Small\"");
    EXPECT_EQ(ModBytes(QStringLiteral("liblist.gam")), head + "gamedll \"joebot\\joebot.dll\"\r\n" + kLiblistTail);
    // JoeBot has no bot-menu command, so the menu key binds nothing.
    EXPECT_EQ(ModBytes(QStringLiteral("joebot/bot.cfg")),
              Crlf({"# addbot <team> <model> <name> <skill><CR>// <name> prefers <weapon>", "pause 3", "",
                    "botskill 70", "leetposs 25", "botchat off", "pistolonly on", "botskill_min 20",
                    "botskill_max 70", "max_bots 0", "extjoe off", "extskill off", "lbp botbuyweapons.cfg",
                    "addbot 1 4 Joe 80", "// <name> prefers weapon_scout"}));
}

// One bot's entry as a launch writes it from JoeBot's template, whose bots have a favourite
// weapon: each placeholder filled once, the entry cut into lines at "<CR>". No favourite weapon
// (0, an index outside the list, letters) is no weapon name; where the weapon is a field of its
// own with a later field behind it, that empty field would move the later one into its place,
// so it keeps the 0 it was written as.
TEST_F(CstrikeLaunch, JoeBotEntryFillsEachPlaceholderOnceAndSplitsAtCR)
{
    // Entry holds the lines expected after JoeBot's settings, one element per file line.
    const struct {
        const char* Name;
        const char* Template;
        const char* Section;   // the [Bot 1] lines of the store
        QStringList Entry;
    } cases[] = {
        {"AllFour", "addbot <team> <model> <name> <skill>", "nom=Alpha\r\nteam=1\r\nmodele=3\r\nskill100=40\r\n",
         {"addbot 1 3 Alpha 40"}},
        // Auto is JoeBot's 5; the slider's low end is its worst skill, 1.
        {"AutoTeamIsFive", "addbot <team> <model> <name> <skill>", "nom=Alpha\r\nteam=0\r\nmodele=0\r\nskill100=0\r\n",
         {"addbot 5 0 Alpha 1"}},
        {"OnlyFirstOccurrence", "addbot <team> <team> <name> <name>", "nom=Alpha\r\nteam=2\r\n",
         {"addbot 2 <team> Alpha <name>"}},
        {"CRSplitsTheEntry", "addbot <team> <model> <name> <skill><CR>pause 1<CR>",
         "nom=Alpha\r\nteam=2\r\nmodele=1\r\nskill100=2\r\n", {"addbot 2 1 Alpha 2", "pause 1", ""}},
        {"WeaponByIndex", "addbot <name> <weapon>", "nom=Alpha\r\nweapon=10\r\n", {"addbot Alpha weapon_awp"}},
        {"NoWeapon", "addbot <name> <weapon>", "nom=Alpha\r\nweapon=0\r\n", {"addbot Alpha "}},
        {"WeaponOutsideTheList", "addbot <name> <weapon>", "nom=Alpha\r\nweapon=15\r\n", {"addbot Alpha "}},
        {"WeaponOfLetters", "addbot <name> <weapon>", "nom=Alpha\r\nweapon=abc\r\n", {"addbot Alpha "}},
        {"NoWeaponInsideAField", "addbot <name> [<weapon>]", "nom=Alpha\r\nweapon=15\r\n", {"addbot Alpha []"}},
        {"NoWeaponBeforeTheLineBreak", "addbot <name> <weapon><CR>pause 1", "nom=Alpha\r\nweapon=0\r\n",
         {"addbot Alpha ", "pause 1"}},
        {"NoWeaponBeforeAField", "addbot <weapon> <name>", "nom=Alpha\r\nweapon=0\r\n", {"addbot 0 Alpha"}},
        {"UnknownPlaceholderStays", "addbot <name> <class>", "nom=Alpha\r\n", {"addbot Alpha <class>"}},
    };
    UInit::SelectedBot = UCstrike::JoeBot;
    // The same fixture folders serve every case. Each pass rewrites the template and the store, so
    // no case depends on the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetModsKey("JoeBot", "addbot", c.Template);
        WriteStore(QByteArray("[Default]\r\nnumbot=1\r\nspawnbot=1\r\n[Bot 1]\r\n") + c.Section);
        QString error;
        ASSERT_TRUE(RunWriters(error)) << error.toStdString();
        // The file ends with CRLF, so splitting on it leaves one empty last element, which the
        // next lines check and drop.
        QStringList lines = QString::fromLatin1(ModBytes(QStringLiteral("joebot/bot.cfg"))).split(QStringLiteral("\r\n"));
        // After JoeBot's settings, up to the file's last line end.
        const qsizetype settingsEnd = lines.indexOf(QStringLiteral("lbp botbuyweapons.cfg"));
        ASSERT_GE(settingsEnd, 0) << lines.join(QLatin1Char('|')).toStdString();
        // The take also removes that empty element, so a template ending in <CR>
        // (CRSplitsTheEntry) still shows its own empty line in Entry.
        ASSERT_EQ(lines.takeLast(), QString());
        // Worked case AutoTeamIsFive: team 0 becomes 5, model 0 stays 0, and skill 0 becomes 1,
        // giving "addbot 5 0 Alpha 1".
        EXPECT_EQ(lines.mid(settingsEnd + 1), c.Entry) << c.Template;
    }
}

// RealBot's settings go to realbot/bot.cfg under the Half-Life folder, not the mod folder, which
// is why the file is read through Env.HL.
TEST_F(CstrikeLaunch, RealBotWritesNoBotskillLineIntoItsOwnFolder)
{
    UInit::SelectedBot = UCstrike::RealBot;
    // skill10=4 gives rb_skill 4. minskill=2 with skill 4 gives rb_setrandom with both bounds.
    // autoskill=1 gives rb_forceskill 1. The bot's fields are written in RealBot's order: team,
    // skill, model, name.
    WriteStore("[Default]\r\nnumbot=1\r\nskill10=4\r\nspawnbot=1\r\nminskill=2\r\nautoskill=1\r\n"
               "[Bot 1]\r\nnom=Rex\r\nteam=2\r\nmodele=1\r\nskill10=6\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    EXPECT_EQ(ModBytes(QStringLiteral("liblist.gam")),
              kLiblistHead + "gamedll \"..\\realbot\\dll\\realbot.dll\"\r\n" + kLiblistTail);
    EXPECT_EQ(TModTestEnv::Read(Env.HL.Path(QStringLiteral("realbot/bot.cfg"))),
              Crlf({"# realbot add <team> <skill> <model> <name>", "pause 3", "", "rb_skill 4",
                    "rb_setrandom  2 4", "rb_forceskill 1", "rb_internet 1", "realbot add 2 6 1 Rex"}));
}

// A bot left at "Default" (skill 0): RealBot reads 0 as a skill of its own scale and -1 as its
// own choice; P.O.D.Bot refuses -1, so it gets 0. JoeBot's slider has no "Default": its 0 end is
// "Bad", JoeBot's worst skill 1 (a 0 would draw a random one).
TEST_F(CstrikeLaunch, DefaultSkillBotLeavesTheLevelToTheBotProgram)
{
    // Bot refers to UCstrike's named constants, which outlive the loop.
    const struct {
        const QString& Bot;
        const char* SkillKey;
        const char* BotFile;   // below the Half-Life folder
        const char* Entry;
    } cases[] = {
        // P.O.D.Bot makes no bot of a skill outside 0..100: its "Default" is written as stored;
        // "<Random Model>" is its random class, 5.
        {UCstrike::PodBot, "skill100", "cstrike/PODBot/podbot.cfg", "addbot 0 5 5 Zed"},
        {UCstrike::RealBot, "skill10", "realbot/bot.cfg", "realbot add 5 -1 0 Zed"},
        {UCstrike::JoeBot, "skill100", "cstrike/joebot/bot.cfg", "addbot 5 0 Zed 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bot.toStdString());
        UInit::SelectedBot = c.Bot;
        // Zed takes the default skill 0 and Ace a chosen skill of 10, so one file shows both
        // treatments.
        WriteStore(QByteArray("[Default]\r\nnumbot=2\r\nspawnbot=2\r\n[Bot 1]\r\nnom=Zed\r\nteam=0\r\nmodele=0\r\n") +
                   c.SkillKey + "=0\r\n[Bot 2]\r\nnom=Ace\r\nteam=1\r\nmodele=2\r\n" + c.SkillKey + "=10\r\n");
        QString error;
        ASSERT_TRUE(RunWriters(error)) << error.toStdString();
        // Splitting on '\n' keeps each line's '\r', and the final CRLF leaves an empty last
        // element. So size-3 is Zed's entry and size-2 is Ace's.
        const QList<QByteArray> lines = TModTestEnv::Read(Env.HL.Path(QString::fromLatin1(c.BotFile))).split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[lines.size() - 3], QByteArray(c.Entry) + "\r");
        // A chosen skill goes as it is.
        EXPECT_TRUE(lines[lines.size() - 2].contains(" 10") && !lines[lines.size() - 2].contains("-1"))
            << lines[lines.size() - 2].toStdString();
    }
}

// Every skill is clamped to 0..100 and text counts as 0: 250 and 150 become 100, while -4, -20 and
// "abc" become 0.
TEST_F(CstrikeLaunch, PodBotSkillsStayWithinWhatItAccepts)
{
    UInit::SelectedBot = UCstrike::PodBot;
    WriteStore("[Default]\r\nnumbot=3\r\nspawnbot=3\r\nskill100=250\r\nminskill=-4\r\n"
               "[Bot 1]\r\nnom=A\r\nteam=1\r\nmodele=1\r\nskill100=150\r\n"
               "[Bot 2]\r\nnom=B\r\nteam=1\r\nmodele=1\r\nskill100=-20\r\n"
               "[Bot 3]\r\nnom=C\r\nteam=1\r\nmodele=1\r\nskill100=abc\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    const QByteArray file = TModTestEnv::Read(Env.HL.Path(QStringLiteral("cstrike/PODBot/podbot.cfg")));
    for (const char* line : {"\r\nminbotskill 0\r\n", "\r\nmaxbotskill 100\r\n", "\r\naddbot 100 1 1 A\r\n",
                             "\r\naddbot 0 1 1 B\r\n", "\r\naddbot 0 1 1 C\r\n"})
        EXPECT_TRUE(file.contains(line)) << line << "\n" << file.toStdString();
}

// The store asks for 40 bots with no bot sections, so every entry is a default one and only the
// cap limits the count.
TEST_F(CstrikeLaunch, AListenServerLeavesTheHostASlot)
{
    UInit::SelectedBot = UCstrike::JoeBot;
    WriteStore("[Default]\r\nnumbot=0\r\nspawnbot=40\r\n");
    // A listen server ("N") stops at 31 entries, leaving one slot for the host. A dedicated one
    // ("O") stops at 32.
    for (const auto& [dedicated, bots] : {std::pair{"N", 31}, std::pair{"O", 32}}) {
        UInit::DedicatedSetting = QString::fromLatin1(dedicated);
        QString error;
        ASSERT_TRUE(RunWriters(error)) << error.toStdString();
        const QByteArray file = TModTestEnv::Read(Env.HL.Path(QStringLiteral("cstrike/joebot/bot.cfg")));
        // The leading CRLF keeps the "# addbot" header line out of the count.
        EXPECT_EQ(file.count("\r\naddbot "), bots) << dedicated;
    }
    // DedicatedSetting is a global that outlives this test, so it is set back to "N".
    UInit::DedicatedSetting = QStringLiteral("N");
}

// With no store written, SwatBot's file is only the template line, pause 3, a blank line and two
// settings at 0, with no addbot entries.
TEST_F(CstrikeLaunch, NoStoreWritesTheHeaderOnly)
{
    UInit::SelectedBot = UCstrike::SwatBot;
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    EXPECT_EQ(ModBytes(QStringLiteral("bot.cfg")),
              Crlf({"# addbot <team> <model> <name> <skill>", "pause 3", "", "botskill 0", "knifewar 0"}));
}

TEST_F(CstrikeLaunch, BottBotWeaponModeTakesTheLastTickedLimit)
{
    UInit::SelectedBot = UCstrike::BottBot;
    // knifeonly and Snipeonly are both ticked. Snipeonly comes later, so it decides bt_weaponmode,
    // written as 4. skill10=7 becomes bt_maxskill 7 with bt_minskill fixed at 1.
    WriteStore("[Default]\r\nskill10=7\r\nknifeonly=1\r\npistolonly=0\r\nSnipeonly=1\r\nbotchat=1\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error));
    EXPECT_EQ(ModBytes(QStringLiteral("bot.cfg")),
              Crlf({"# addbot <team> <model> <name> <skill>", "pause 3", "", "botchat 1", "bt_minskill 1",
                    "bt_maxskill 7", "bt_showskill 0", "bt_waypointedit 0", "bt_reactions 0.001",
                    "bt_unlocked 1", "bt_weaponmode 4"}));
}

struct TBindCase {
    const char* Name;
    const char* ExecKey;      // the store's display name ("" none)
    const char* Config;       // config.cfg before (nullptr: no file)
    int Launches;
    const char* After;        // config.cfg after (nullptr: still no file)
};

// Without this, gtest prints a TBindCase as raw bytes in failure messages. With it, the case's
// name is shown.
void PrintTo(const TBindCase& c, std::ostream* os) { *os << c.Name; }

class CstrikeBind : public CstrikeLaunch, public ::testing::WithParamInterface<TBindCase> {};

// SwatBot is used for every case, and Launches runs the writers more than once where a case checks
// that the bind is not appended twice.
TEST_P(CstrikeBind, ConfigCfgGetsTheSpawnKeyOnce)
{
    const TBindCase& c = GetParam();
    UInit::SelectedBot = UCstrike::SwatBot;
    WriteStore(QByteArray("[Default]\r\nExecKey=") + c.ExecKey + "\r\n");
    if (c.Config)
        Env.HL.AddFile(QStringLiteral("cstrike/config.cfg"), c.Config);
    for (int i = 0; i < c.Launches; ++i) {
        QString error;
        ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    }
    // config.cfg sits in the mod folder, beside bot.cfg, which the bind execs.
    const QString config = Env.ModFile(QStringLiteral("config.cfg"));
    if (c.After)
        EXPECT_EQ(TModTestEnv::Read(config), QByteArray(c.After));
    else
        EXPECT_FALSE(TModTestEnv::Exists(config));
    // bot.cfg is written in every case, even when config.cfg is missing or left alone.
    EXPECT_TRUE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("bot.cfg"))));
}

// The cases cover these rules. A key's display name maps to its console name ("Num Keypad 5"
// becomes KP_5). A last line without an ending gets CRLF before the bind. An existing identical
// bind is not repeated. An empty or unknown key adds nothing. A missing config.cfg is not created.
INSTANTIATE_TEST_SUITE_P(
    Keys, CstrikeBind,
    ::testing::Values(
        TBindCase{"AppendedOnceOverTwoLaunches", "Num Keypad 5", "bind \"w\" \"+forward\"\r\n", 2,
                  "bind \"w\" \"+forward\"\r\nbind \"KP_5\" \"exec bot.cfg\"\r\n"},
        TBindCase{"LastLineWithoutEndingKept", "F6", "name \"Me\"", 1,
                  "name \"Me\"\r\nbind \"F6\" \"exec bot.cfg\"\r\n"},
        TBindCase{"AlreadyBoundByHand", "F6", "bind \"F6\" \"exec bot.cfg\"\r\nname \"Me\"\r\n", 1,
                  "bind \"F6\" \"exec bot.cfg\"\r\nname \"Me\"\r\n"},
        TBindCase{"NoKeyChosen", "", "name \"Me\"\r\n", 1, "name \"Me\"\r\n"},
        TBindCase{"KeyOutsideTheTable", "F11", "name \"Me\"\r\n", 1, "name \"Me\"\r\n"},
        TBindCase{"MissingConfigIsSkipped", "F6", nullptr, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// Spaces, semicolons and quotes are dropped from names, so "Big Bob" becomes BigBob. A name that
// ends up empty, like ";", falls back to NewBot.
TEST_F(CstrikeLaunch, BotNamesCannotSplitOrEndTheAddCommand)
{
    UInit::SelectedBot = UCstrike::JoeBot;   // its name stands before the skill
    WriteStore("[Default]\r\nspawnbot=4\r\n"
               "[Bot 1]\r\nnom=Big Bob\r\nteam=1\r\nmodele=1\r\nskill100=50\r\n"
               "[Bot 2]\r\nnom=x;quit\r\nteam=1\r\nmodele=1\r\nskill100=50\r\n"
               "[Bot 3]\r\nnom=\"Ace\"\r\nteam=1\r\nmodele=1\r\nskill100=50\r\n"
               "[Bot 4]\r\nnom=;\r\nteam=1\r\nmodele=1\r\nskill100=50\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    const QByteArray file = ModBytes(QStringLiteral("joebot/bot.cfg"));
    for (const char* line : {"\r\naddbot 1 1 BigBob 50\r\n", "\r\naddbot 1 1 xquit 50\r\n",
                             "\r\naddbot 1 1 Ace 50\r\n", "\r\naddbot 1 1 NewBot 50\r\n"})
        EXPECT_TRUE(file.contains(line)) << line << "\n" << file.toStdString();
}

TEST_F(CstrikeLaunch, UnwritableBotFileIsReportedOnceByName)
{
    WriteStore("[Default]\r\nspawnbot=1\r\n");
    // A folder named podbot.cfg takes the file's place, so opening it for writing must fail.
    ASSERT_TRUE(QDir(Env.ModFile(QStringLiteral("PODBot"))).mkpath(QStringLiteral("podbot.cfg")));
    QString error;
    EXPECT_FALSE(RunWriters(error));
    // The file's name appears exactly once in the error, and the message says a folder is in the
    // way.
    EXPECT_EQ(error.count(QStringLiteral("podbot.cfg")), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Can't write ")) && error.contains(QStringLiteral("folder")))
        << error.toStdString();
}

TEST_F(CstrikeLaunch, OutsideBotEditorLeavesTheBotFilesAlone)
{
    UInit::SelectedBot = UCstrike::SwatBot;
    // With a BotEditor set for this bot, the launch writes neither bot.cfg nor the config.cfg
    // bind, even though ExecKey and spawnbot ask for them.
    SetModsKey("Swat Bot", "BotEditor", "editor.exe");
    WriteStore("[Default]\r\nExecKey=F6\r\nspawnbot=2\r\n");
    Env.HL.AddFile(QStringLiteral("cstrike/bot.cfg"), "mine\r\n");
    Env.HL.AddFile(QStringLiteral("cstrike/config.cfg"), "name \"Me\"\r\n");
    QString error;
    ASSERT_TRUE(RunWriters(error));
    EXPECT_EQ(ModBytes(QStringLiteral("bot.cfg")), QByteArray("mine\r\n"));
    EXPECT_EQ(ModBytes(QStringLiteral("config.cfg")), QByteArray("name \"Me\"\r\n"));
    // liblist.gam is still written, with Swat Bot's dll.
    EXPECT_EQ(ModBytes(QStringLiteral("liblist.gam")),
              kLiblistHead + "gamedll \"swatbot\\swat_bot.dll\"\r\n" + kLiblistTail);
}

TEST_F(CstrikeLaunch, MissingBotFolderIsReportedAndNothingIsHalfWritten)
{
    UInit::SelectedBot = UCstrike::JoeBot;
    // The JoeBot folder is removed, so the bot file has no folder to go into.
    QDir(Env.ModFile(QStringLiteral("joebot"))).removeRecursively();
    QString error;
    EXPECT_FALSE(RunWriters(error));
    EXPECT_TRUE(error.contains(QStringLiteral("bot.cfg"))) << error.toStdString();
    // After the failure, liblist.gam is still present in the mod folder.
    EXPECT_TRUE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("liblist.gam"))));
}

// The whole launch as the main window runs it: the selected bot, automatic start, no First Map.
TEST_F(CstrikeLaunch, LaunchWithPodBotAndAutoStart)
{
    WriteStore("[Default]\r\nnumbot=1\r\nskill100=40\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nteam=1\r\n"
               "modele=1\r\nskill100=50\r\n");
    // The bot is chosen through a combo box and group box carrying the main window's object names,
    // with P.O.D.Bot as the only item.
    QWidget main;
    auto* group = new QGroupBox(&main);
    group->setObjectName(QStringLiteral("GB_SelectBot"));
    auto* bots = new QComboBox(group);
    bots->setObjectName(QStringLiteral("CB_SelectBot"));
    bots->addItem(UCstrike::PodBot);
    bots->setCurrentIndex(0);
    // The starter records each request instead of starting a process and reports success.
    std::vector<Shell::TRequest> started;
    Shell::SetStarter([&started](const Shell::TRequest& r, QString*) {
        started.push_back(r);
        return true;
    });
    // Every window lookup answers false, so no window counts as found.
    WindowLookup::SetOverride([](const QString&) { return false; });
    const bool ok = UQOR::LaunchHalfLife(&main);
    // Both hooks are cleared before any ASSERT, since a failing ASSERT returns at once and would
    // leave them set for later tests.
    Shell::SetStarter({});
    WindowLookup::SetOverride({});

    // On failure, the texts of any dialogs shown are printed to explain why.
    ASSERT_TRUE(ok) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QString expected =
        QStringLiteral(" -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Parameters, expected);
    // The same parameters are logged to log.txt, followed by CRLF.
    EXPECT_EQ(TModTestEnv::Read(Env.ProgramFile(QStringLiteral("log.txt"))), expected.toUtf8() + "\r\n");
    // Alpha's entry is skill 50, team 1, model 1, in P.O.D.Bot's order.
    EXPECT_TRUE(ModBytes(QStringLiteral("PODBot/podbot.cfg")).endsWith("addbot 50 1 1 Alpha\r\n"));
    EXPECT_TRUE(ModBytes(QStringLiteral("liblist.gam")).contains("gamedll \"PODBot\\podbot.dll\"\r\n"));
}

} // namespace
