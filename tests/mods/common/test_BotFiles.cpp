// The files named after bots: a name never leads out of its folder, two bots of one file are
// found, and a replacement writes every new file and the list before it removes an old file.
#include "mods/common/BotFiles.h"

#include "fixtures/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case gives a raw bot name and the stem FileStem must make of it; IsFileStem must hold
// exactly when the name is already its own stem, so "Bob" and "Dr.Who" pass while "  Bob " and
// "Bob." do not. Separators, reserved characters and control bytes drop out ("a/b\\c" gives
// "abc"), and a name that leaves nothing, such as "..." or "", falls back to "NewBot".
TEST(BotFiles, AFileStemStaysInItsFolder)
{
    const struct {
        const char* Name;
        const char* Stem;
    } cases[] = {
        {"Bob", "Bob"},          {"  Bob ", "Bob"},     {"../x", "x"},         {"a/b\\c", "abc"},
        {"...", "NewBot"},       {"Bob.", "Bob"},       {"Dr.Who", "Dr.Who"},  {"a:b*?c<>|\"", "abc"},
        {"", "NewBot"},          {". .", "NewBot"},     {"x\x01y", "xy"},      {"..\\..\\win", "win"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BotFiles::FileStem(QString::fromLatin1(c.Name)), QString::fromLatin1(c.Stem)) << c.Name;
        EXPECT_EQ(BotFiles::IsFileStem(QString::fromLatin1(c.Name)), qstrcmp(c.Name, c.Stem) == 0) << c.Name;
    }
}

TEST(BotFiles, TheSecondNameOfOneFileIsFound)
{
    // The match is trimmed and ignores case, and the later name comes back trimmed as written,
    // "bOB"; a longer name sharing a prefix, "Bobby", is no match, so the result is empty.
    EXPECT_EQ(BotFiles::DuplicateName({QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral(" bOB ")}),
              QStringLiteral("bOB"));
    EXPECT_EQ(BotFiles::DuplicateName({QStringLiteral("Bob"), QStringLiteral("Bobby")}), QString());
}

// Every mod's refusal of two bots of one name names both, as they are written, and where they stand.
TEST(BotFiles, TwoBotsOfOneNameAreNamedWithTheirPlaces)
{
    const struct {
        QStringList Names;
        const char* Message;
    } cases[] = {
        {{"NewBot", "NewBot"},
         "Two bots are named \"NewBot\" (bots 1 and 2 in the list): give each bot a name of its own."},
        {{"Ann", "Bob", "Rex", " bob "},
         "Two bots are named \"Bob\" and \"bob\" (bots 2 and 4 in the list), one name to the game: give each bot "
         "a name of its own."},
        {{"Bob", "Bobby", "Bo b"}, ""},
        {{}, ""},
    };
    // Places are counted from 1, and when the two spellings differ both are quoted and the message
    // adds "one name to the game". An inner space ("Bo b") makes a name of its own, and a list
    // with no pair, the empty list included, gives an empty message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Names.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(BotFiles::SameNameMessage(c.Names), QString::fromLatin1(c.Message));
    }
}

class BotFilesReplace : public ::testing::Test {
protected:
    QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // Each stem gets a bot file whose only line is the stem, and the same stems become the list
    // file's lines; gone holds the names whose old files may be removed.
    bool Replace(const QStringList& stems, const QStringList& gone, QString& error) const
    {
        QList<QStringList> lines;
        for (const QString& s : stems)
            lines << QStringList{s};
        return BotFiles::ReplaceFiles(Dir.filePath(QStringLiteral("bots")), QStringLiteral(".bot"), stems,
                                      lines, Path("list.txt"), stems, gone, error);
    }
    QTemporaryDir Dir;
};

TEST_F(BotFilesReplace, OnlyTheFilesOfBotsThatLeftAreRemoved)
{
    ASSERT_TRUE(PutBytes(Path("bots/Old.bot"), "old") && PutBytes(Path("bots/Kept.bot"), "kept") &&
                PutBytes(Path("bots/Other.bot"), "other") && PutBytes(Path("Out.bot"), "out"));
    QString error;
    // "Kept" leaves while "kept" arrives, so that file is rewritten rather than removed, and
    // "../Out" must not reach the file outside bots; Other.bot, named by neither list, stays.
    ASSERT_TRUE(Replace({QStringLiteral("kept"), QStringLiteral("New")},
                        {QStringLiteral("Old"), QStringLiteral("Kept"), QStringLiteral("../Out")}, error))
        << error.toStdString();
    EXPECT_EQ(FileBytes(Path("list.txt")), Crlf({"kept", "New"}));
    EXPECT_EQ(FileBytes(Path("bots/Kept.bot")), Crlf({"kept"}));   // the file of the name, in its case
    EXPECT_EQ(FileBytes(Path("bots/New.bot")), Crlf({"New"}));
    EXPECT_FALSE(QFile::exists(Path("bots/Old.bot")));
    EXPECT_TRUE(QFile::exists(Path("bots/Other.bot")));
    EXPECT_TRUE(QFile::exists(Path("Out.bot")));
}

TEST_F(BotFilesReplace, AFailedWriteKeepsTheListAndEveryOldFile)
{
    ASSERT_TRUE(PutBytes(Path("bots/Old.bot"), "old") && PutBytes(Path("list.txt"), "Old\r\n"));
    // A folder standing where Bad.bot must be written makes that write fail.
    ASSERT_TRUE(QDir().mkpath(Path("bots/Bad.bot")));
    QString error;
    EXPECT_FALSE(Replace({QStringLiteral("Good"), QStringLiteral("Bad")}, {QStringLiteral("Old")}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Bad.bot"))) << error.toStdString();
    EXPECT_EQ(FileBytes(Path("list.txt")), "Old\r\n");
    EXPECT_EQ(FileBytes(Path("bots/Old.bot")), "old");
}

} // namespace
