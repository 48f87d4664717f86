// Per-mod settings in QOR.ini, memo files and the cvar-line reader.
#include "core/UInit.h"
#include "core/UQOR_Settings.h"
#include "fixtures/TestNames.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A program folder of its own and a selected mod; the globals are put back afterwards.
class ModSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldAppPath = UInit::AppPath;
        m_oldMod = UInit::SelectedMod;
        UInit::AppPath = m_dir.path();
        UInit::SelectedMod = QStringLiteral("CStrike");
        TIniFile::FlushCache();
    }
    void TearDown() override
    {
        UInit::AppPath = m_oldAppPath;
        UInit::SelectedMod = m_oldMod;
        TIniFile::FlushCache();
    }
    QString Ini() const { return m_dir.filePath(QStringLiteral("QOR.ini")); }

    QTemporaryDir m_dir;
    QString m_oldAppPath;
    QString m_oldMod;
};

TEST_F(ModSettingTest, ReadOfAbsentFileOrKeyIsEmpty)
{
    QString result = QStringLiteral("stale");
    EXPECT_TRUE(UQOR::AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), result));
    EXPECT_EQ(result, QString());

    WriteBytes(Ini(), "[CStrike]\r\nLast Bot=POD\r\n");
    result = QStringLiteral("stale");
    UQOR::AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), result);
    EXPECT_EQ(result, QString());
}

TEST_F(ModSettingTest, WriteCreatesFileThenReadsBackInSelectedSectionOnly)
{
    QString result;
    ASSERT_TRUE(UQOR::AccessModSetting(QStringLiteral("First Map"), QStringLiteral("de_dust"),
                                       QStringLiteral("Write"), result));
    EXPECT_EQ(result, QString());
    UQOR::AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), result);
    EXPECT_EQ(result, QStringLiteral("de_dust"));

    // Another mod's section is another setting.
    UInit::SelectedMod = QStringLiteral("TFC");
    UQOR::AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), result);
    EXPECT_EQ(result, QString());

    const TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString(QStringLiteral("CStrike"), QStringLiteral("First Map"), QString()),
              QStringLiteral("de_dust"));
}

// What a user types or picks (a key typed into a key chooser, a start map) reads back as it was
// written, though the profile reader trims a value and drops one pair of enclosing quotes; a
// value the reader keeps as it stands is written as it stands.
TEST_F(ModSettingTest, AWrittenSettingReadsBackAsTyped)
{
    const struct {
        const char* Value;
        QByteArray Line;   // the line in QOR.ini
    } cases[] = {
        {"F6", "GE_botmenu=F6"},
        {"Num Keypad +", "GE_botmenu=Num Keypad +"},
        {"\"F6\"", "GE_botmenu=\"\"F6\"\""},
        {"'a'", "GE_botmenu=\"'a'\""},
        {" F6", "GE_botmenu=\" F6\""},
        {"F6\t", "GE_botmenu=\"F6\t\""},
        {"\"", "GE_botmenu=\""},
        {"\"F6", "GE_botmenu=\"F6"},
        {"a \"b\"", "GE_botmenu=a \"b\""},
        {"", "GE_botmenu="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        QFile::remove(Ini());
        TIniFile::FlushCache();
        QString result;
        ASSERT_TRUE(UQOR::AccessModSetting(QStringLiteral("GE_botmenu"), QString::fromLatin1(c.Value),
                                           QStringLiteral("Write"), result))
            << result.toStdString();
        EXPECT_EQ(ReadBytes(Ini()), "[CStrike]\r\n" + c.Line + "\r\n");
        TIniFile::FlushCache();
        UQOR::AccessModSetting(QStringLiteral("GE_botmenu"), QString(), QStringLiteral("Read"), result);
        EXPECT_EQ(result, QString::fromLatin1(c.Value));
    }
}

TEST_F(ModSettingTest, ModesAreCaseSensitiveAndOthersDoNothing)
{
    WriteBytes(Ini(), "[CStrike]\r\nFirst Map=cs_italy\r\n");
    for (const char* mode : {"write", "WRITE", "Save", ""}) {
        SCOPED_TRACE(mode);
        QString result = QStringLiteral("stale");
        UQOR::AccessModSetting(QStringLiteral("First Map"), QStringLiteral("x"), QString::fromLatin1(mode), result);
        EXPECT_EQ(result, QString());
    }
    EXPECT_EQ(ReadBytes(Ini()), QByteArray("[CStrike]\r\nFirst Map=cs_italy\r\n"));

    QString result = QStringLiteral("stale");
    UQOR::AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("read"), result);
    EXPECT_EQ(result, QString());
}

TEST_F(ModSettingTest, NoSelectedModWritesNothing)
{
    UInit::SelectedMod.clear();
    QString result;
    EXPECT_FALSE(UQOR::AccessModSetting(QStringLiteral("First Map"), QStringLiteral("x"),
                                        QStringLiteral("Write"), result));
    EXPECT_FALSE(QFile::exists(Ini()));
}

class MemoFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // The folder the way the mod windows pass it, with a trailing backslash.
    QString Folder() const { return m_dir.path() + QStringLiteral("\\"); }
    QString File(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(MemoFileTest, ReadLoadsLinesAndMissingFileKeepsMemo)
{
    WriteBytes(File("chat.txt"), "hello there\r\n\r\nCaf\xc3\xa9 time\n");
    QStringList lines{QStringLiteral("old")};
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Read"), lines, Folder(), QStringLiteral("chat.txt")));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("hello there"), QString(), QStringLiteral("Caf\u00e9 time")}));

    lines = QStringList{QStringLiteral("kept")};
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Read"), lines, Folder(), QStringLiteral("none.txt")));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
}

TEST_F(MemoFileTest, WriteReplacesFileWithCrLfAndEmptyNameWritesNothing)
{
    WriteBytes(File("chat.txt"), "a much longer old content that must go\r\n");
    QStringList lines{QStringLiteral("one"), QStringLiteral("two")};
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Write"), lines, Folder(), QStringLiteral("chat.txt")));
    EXPECT_EQ(ReadBytes(File("chat.txt")), QByteArray("one\r\ntwo\r\n"));

    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Write"), lines, Folder(), QString()));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chat.txt")});

    // Modes are case-sensitive here too.
    QStringList other{QStringLiteral("x")};
    UQOR::AccessMemoFile(QStringLiteral("write"), other, Folder(), QStringLiteral("chat.txt"));
    EXPECT_EQ(ReadBytes(File("chat.txt")), QByteArray("one\r\ntwo\r\n"));
}

TEST_F(MemoFileTest, PlainTextMemoRoundTripsKeepingLatin1Bytes)
{
    // A chat file saved in another code page: the accent must come back as the same byte.
    WriteBytes(File("taunts.txt"), "gg \xe9quipe\r\nnice shot\r\n");
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("placeholder"));
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Read"), &memo, Folder(), QStringLiteral("taunts.txt")));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("gg \u00e9quipe\nnice shot"));

    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Write"), &memo, Folder(), QStringLiteral("taunts.txt")));
    EXPECT_EQ(ReadBytes(File("taunts.txt")), QByteArray("gg \xe9quipe\r\nnice shot\r\n"));

    memo.clear();
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Write"), &memo, Folder(), QStringLiteral("taunts.txt")));
    EXPECT_EQ(ReadBytes(File("taunts.txt")), QByteArray());
}

TEST_F(MemoFileTest, AMemoSaveKeepsNoBreakSpaces)
{
    // French chat lines put a no-break space before "!" and "?"; the control's plain text would
    // turn it into an ordinary one.
    const QByteArray bytes = "bien jou\xe9\xa0!\r\nencore\xa0?\r\n";
    WriteBytes(File("chat.txt"), bytes);
    QPlainTextEdit memo;
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Read"), &memo, Folder(), QStringLiteral("chat.txt")));
    ASSERT_TRUE(UQOR::AccessMemoFile(QStringLiteral("Write"), &memo, Folder(), QStringLiteral("chat.txt")));
    EXPECT_EQ(ReadBytes(File("chat.txt")), bytes);
}

struct TSplitCase {
    const char* Case;
    const char* Mod;
    const char* Line;
    const char* Name;
    const char* Value;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TSplitCase& c, std::ostream* os) { *os << c.Mod << ": " << c.Line; }

class SplitCvarLineTest : public ::testing::TestWithParam<TSplitCase> {
protected:
    void SetUp() override { m_oldMod = UInit::SelectedMod; }
    void TearDown() override { UInit::SelectedMod = m_oldMod; }
    QString m_oldMod;
};

TEST_P(SplitCvarLineTest, SplitsNameAndValue)
{
    const TSplitCase& c = GetParam();
    UInit::SelectedMod = QString::fromLatin1(c.Mod);
    QString name = QStringLiteral("stale");
    QString value = QStringLiteral("stale");
    UQOR::SplitCvarLine(QString::fromUtf8(c.Line), name, value);
    EXPECT_EQ(name, QString::fromUtf8(c.Name));
    EXPECT_EQ(value, QString::fromUtf8(c.Value));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCvarLineTest,
    ::testing::Values(
        // The written form: quoted name, two TABs, quoted value with its decimals.
        TSplitCase{"WrittenForm", "CStrike", "\"mp_timelimit\"\t\t\"20.00000\"", "mp_timelimit", "20.00000"},
        TSplitCase{"WholeNumbersOfRocket", "Rocket", "\"mp_timelimit\"\t\t\"20.000000\"", "mp_timelimit", "20"},
        TSplitCase{"CommentAfterTheValue", "CStrike", "mp_fraglimit 30 // thirty frags", "mp_fraglimit", "30"},
        TSplitCase{"CommentLine", "CStrike", "// a comment line", "", ""},
        TSplitCase{"QuotedValueEndsAtASlash", "CStrike", "hostname \"a/b\"", "hostname", "a"},
        TSplitCase{"ScihuntPathInQuotes", "Scihunt", "sh_weapfileloc\t\"weapons/sh/arsenal.txt\"", "sh_weapfileloc",
                   "weapons/sh/arsenal.txt"},
        TSplitCase{"NameAlone", "CStrike", "mp_footsteps", "", "mp_footsteps"},
        TSplitCase{"BlanksAndCarriageReturn", "CStrike", "  \tmp_c4timer  45 \r", "mp_c4timer", "45"},
        // The TAB wins over an earlier blank.
        TSplitCase{"TabWinsOverAnEarlierBlank", "CStrike", "my name\tvalue", "my name", "value"},
        // One unmatched quote at either end goes all the same; inner quotes stay.
        TSplitCase{"UnmatchedQuotesAtTheEnds", "CStrike", "\"sv_name\t\"x\"y\"", "sv_name", "x\"y"},
        TSplitCase{"EmptyLine", "CStrike", "", "", ""}),
    [](const auto& info) { return TestNames::Of(info.param.Case); });

// A .cfg file's settings as the engine runs them: what a window reads from game.cfg (and The
// Gathering's multiplayer.cfg), whose writer keeps what it does not set by the same reading.
TEST(CfgSettings, ReadsTheCommandsTheEngineRuns)
{
    using TSettings = QList<std::pair<QString, QString>>;
    const struct {
        const char* Mod;
        const char* Text;
        TSettings Settings;
    } cases[] = {
        // A quoted word runs to the next quote: the first command's name holds the TAB, and
        // sets no mp_footsteps; the next line does.
        {"Gathering", "\"mp_footsteps\t\"0\"\r\n\"mp_footsteps\"\t\t\"1\"\r\n",
         {{"mp_footsteps\t", "0"}, {"mp_footsteps", "1"}}},
        // The written form, and Rocket Crowbar's whole numbers.
        {"CStrike", "\"mp_timelimit\"\t\t\"20.00000\"", {{"mp_timelimit", "20.00000"}}},
        {"Rocket", "\"mp_timelimit\"\t\t\"20.00000\"", {{"mp_timelimit", "20"}}},
        // A cvar takes its first word; ";" outside quotes ends a command, and a "//" comment
        // does not stop that; a single "/" is no comment.
        {"CStrike", "hostname My Server\nmp_teamlist \"a;b\"; mp_fraglimit 5 // five\n//x; mp_footsteps 0\n",
         {{"hostname", "My"}, {"mp_teamlist", "a;b"}, {"mp_fraglimit", "5"}, {"mp_footsteps", "0"}}},
        {"CStrike", "sh_weapfileloc weapons/sh/arsenal.txt", {{"sh_weapfileloc", "weapons/sh/arsenal.txt"}}},
        // Only LF ends a line: a CR is a blank, so a CR-only file is one command here.
        {"CStrike", "mp_footsteps 0\rmp_flashlight 1", {{"mp_footsteps", "0"}}},
        // Blanks before the name, letters beyond ASCII among them; a command without a value.
        {"CStrike", "\t\xc2\xa0 mp_c4timer 45\r\nstatus\r\n\r\n", {{"mp_c4timer", "45"}, {"status", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString old = UInit::SelectedMod;
        UInit::SelectedMod = QString::fromLatin1(c.Mod);
        TSettings read;
        for (const UQOR::TCfgSetting& s : UQOR::CfgSettings(QString::fromUtf8(c.Text)))
            read.append({s.Name, s.Value});
        UInit::SelectedMod = old;
        EXPECT_EQ(read, c.Settings);
    }
}

struct THexCase {
    const char* Text;
    int Value;
    bool Ok;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const THexCase& c, std::ostream* os) { *os << c.Text; }

class HexPairTest : public ::testing::TestWithParam<THexCase> {};

TEST_P(HexPairTest, ConvertsTwoUpperCaseDigits)
{
    const THexCase& c = GetParam();
    bool ok = !c.Ok;
    EXPECT_EQ(UQOR::HexPairToInt(QString::fromLatin1(c.Text), &ok), c.Value);
    EXPECT_EQ(ok, c.Ok);
}

INSTANTIATE_TEST_SUITE_P(Pairs, HexPairTest,
                         ::testing::Values(THexCase{"FF", 255, true}, THexCase{"0A", 10, true},
                                           THexCase{"A0", 160, true}, THexCase{"00", 0, true},
                                           THexCase{"9C", 156, true}, THexCase{"ff", 0, false},
                                           THexCase{"G1", 0, false}, THexCase{"F", 0, false},
                                           THexCase{"", 0, false}),
                         [](const auto& info) { return TestNames::Of(info.param.Text); });

} // namespace
