#include "fixtures/FileBytes.h"
#include "fixtures/NoPermissionOverride.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <ctime>

using namespace FileSys;

namespace {

class FileSysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A tree spelled the way Windows installs leave it.
        Make("Valve/MAPS/Crossfire.BSP", "x");
        Make("Valve/MAPS/boot_camp.bsp", "x");
        Make("Valve/MAPS/readme.TXT", "x");
        Make("Valve/MAPS/Sub.bsp/inside", "x");   // a folder named like a map
        Make("EXistence/dlls/Existence.dll", "x");
    }
    QString Make(const QString& rel, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(rel);
        EXPECT_TRUE(PutBytes(path, bytes)) << rel.toStdString();
        return path;
    }
    QByteArray Bytes(const QString& rel) const { return FileBytes(m_dir.filePath(rel)); }
    QString P(const QString& rel) const { return m_dir.path() + "/" + rel; }
    QTemporaryDir m_dir;
};

TEST_F(FileSysTest, ResolveFindsEveryComponentWithoutRegardToCase)
{
    const struct {
        const char* Asked;
        const char* OnDisk;
    } cases[] = {
        {"valve/maps/crossfire.bsp", "Valve/MAPS/Crossfire.BSP"},
        {"VALVE\\Maps\\BOOT_CAMP.bsp", "Valve/MAPS/boot_camp.bsp"},
        {"existence\\DLLS\\existence.DLL", "EXistence/dlls/Existence.dll"},
        {"Valve/maps/newfile.txt", "Valve/MAPS/newfile.txt"},   // missing tail kept as asked
        {"valve/NoDir/Deeper/x", "Valve/NoDir/Deeper/x"},
        // Dots, doubled and trailing separators, around a folder found in another case.
        {"Valve/maps/../MAPS/crossfire.bsp", "Valve/MAPS/../MAPS/Crossfire.BSP"},
        {"Valve//maps//crossfire.bsp", "Valve/MAPS/Crossfire.BSP"},
        {"valve/maps/", "Valve/MAPS/"},
        {"Valve/./maps/NoDir/x", "Valve/./MAPS/NoDir/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resolve(P(c.Asked)), P(c.OnDisk)) << c.Asked;
}

TEST_F(FileSysTest, ResolvePrefersTheExactNameAndSeesOurOwnChanges)
{
    Make("Valve/MAPS/crossfire.bsp", "lower");
    EXPECT_EQ(Resolve(P("Valve/MAPS/crossfire.bsp")), P("Valve/MAPS/crossfire.bsp"));
    EXPECT_EQ(Resolve(P("Valve/MAPS/Crossfire.BSP")), P("Valve/MAPS/Crossfire.BSP"));
    // Without the exact name, the first spelling in name order (by code units) wins, and every
    // entry counts: a hidden one, a link that leads nowhere.
    EXPECT_EQ(Resolve(P("Valve/MAPS/CROSSFIRE.bsp")), P("Valve/MAPS/Crossfire.BSP"));
    Make("Valve/MAPS/.Hidden.cfg", "x");
    ASSERT_EQ(symlink("nowhere", QFile::encodeName(P("Valve/MAPS/Dangling.lnk")).constData()), 0);
    EXPECT_EQ(Resolve(P("valve/maps/.hidden.CFG")), P("Valve/MAPS/.Hidden.cfg"));
    EXPECT_EQ(Resolve(P("valve/maps/dangling.LNK")), P("Valve/MAPS/Dangling.lnk"));

    // Listings are reused; a delete or a new file must never leave a stale answer.
    EXPECT_EQ(Resolve(P("valve/maps/STALKYARD.bsp")), P("Valve/MAPS/STALKYARD.bsp"));
    ASSERT_TRUE(WriteLines(P("Valve/MAPS/Stalkyard.bsp"), {"x"}));
    EXPECT_EQ(Resolve(P("valve/maps/STALKYARD.bsp")), P("Valve/MAPS/Stalkyard.bsp"));
    ASSERT_TRUE(DeleteFile(P("valve/maps/stalkyard.BSP")));
    EXPECT_FALSE(FileExists(P("Valve/MAPS/Stalkyard.bsp")));
    EXPECT_EQ(Resolve(P("valve/maps/STALKYARD.bsp")), P("Valve/MAPS/STALKYARD.bsp"));
}

TEST_F(FileSysTest, NamesAddedByOthersWithinOneClockTickAreFound)
{
    // Pin the folder's time (in the future, so it counts as "just changed") around a change
    // made behind our back: the folder looks untouched by its time stamp alone.
    const QByteArray dir = QFile::encodeName(P("Valve/MAPS"));
    const timespec pinned[2] = {{time(nullptr) + 60, 0}, {time(nullptr) + 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.constData(), pinned, 0), 0);
    EXPECT_EQ(Resolve(P("valve/maps/DATACORE.bsp")), P("Valve/MAPS/DATACORE.bsp"));
    Make("Valve/MAPS/Datacore.bsp", "x");
    ASSERT_EQ(utimensat(AT_FDCWD, dir.constData(), pinned, 0), 0);
    EXPECT_EQ(Resolve(P("valve/maps/DATACORE.bsp")), P("Valve/MAPS/Datacore.bsp"));
}

TEST_F(FileSysTest, ExistenceTellsFilesFromFolders)
{
    EXPECT_TRUE(FileExists(P("valve/maps/crossfire.bsp")));
    EXPECT_FALSE(FileExists(P("valve/maps/sub.bsp")));
    EXPECT_TRUE(DirectoryExists(P("valve/maps/sub.bsp")));
    EXPECT_FALSE(DirectoryExists(P("valve/maps/crossfire.bsp")));
    EXPECT_FALSE(FileExists(P("valve/maps/none.bsp")));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(DirectoryExists(QString()));
}

TEST_F(FileSysTest, ListingsMatchMasksWithoutRegardToCaseAndSkipFolders)
{
    EXPECT_EQ(ListFiles(P("VALVE/maps"), "*.bsp"), (QStringList{"boot_camp.bsp", "Crossfire.BSP"}));
    EXPECT_EQ(ListFiles(P("valve/maps")), (QStringList{"boot_camp.bsp", "Crossfire.BSP", "readme.TXT"}));
    EXPECT_EQ(ListDirs(P("valve")), QStringList{"MAPS"});
    EXPECT_TRUE(ListFiles(P("nowhere"), "*.bsp").isEmpty());
}

TEST_F(FileSysTest, ListingsTellLinksToFoldersFromLinksToFiles)
{
    // The listing takes entry types from the folder itself; a link has to be followed.
    ASSERT_EQ(symlink(QFile::encodeName(P("Valve/MAPS/boot_camp.bsp")).constData(),
                      QFile::encodeName(P("Valve/MAPS/linked.bsp")).constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(P("Valve/MAPS/Sub.bsp")).constData(),
                      QFile::encodeName(P("Valve/MAPS/folder.bsp")).constData()), 0);
    Make("Valve/MAPS/.hidden.bsp", "x");
    EXPECT_EQ(ListFiles(P("valve/maps"), "*.bsp"),
              (QStringList{".hidden.bsp", "boot_camp.bsp", "Crossfire.BSP", "linked.bsp"}));
    QStringList unsorted = ListFilesUnsorted(P("valve/maps"), "*.BSP");
    SortInsensitive(unsorted);
    EXPECT_EQ(unsorted, ListFiles(P("valve/maps"), "*.bsp"));
    EXPECT_EQ(ListFiles(P("valve/maps"), "readme.*"), QStringList{"readme.TXT"});
}

TEST(SortInsensitiveTest, OrdersAsTheCaseInsensitiveCompare)
{
    // Names whose order a plain lower-casing or a byte compare gets wrong: "_" lies between
    // the upper- and lower-case letters, accents and Greek fold, "ς" folds to "σ", a blank or a
    // dash sorts before the dot of an extension, and a surrogate pair folds as one letter.
    // Lists of plain ASCII names, as map folders hold, are sorted by their bytes: the second
    // list checks that road, with names that are prefixes of others and names equal but for case.
    const QStringList lists[] = {
        {"zoo", "Zeta", "_under", "a-b", "a", "A", "a.b", "a b", "École", "ecole", "éclair", "ΣΟΦΙΑ",
         "σοφια", "σοφιας", "σοφιαΣ", "Straße", "STRASSE", "\U00010400x", "\U00010428a", "map10", "Map9",
         "MAP_1", ""},
        {"zoo", "Zeta", "_under", "a-b", "a", "A", "a.b", "a b", "ab", "aB", "Ab", "AB", "ab_", "a~",
         "[x]", "de_dust *+", "De_Dust *", "de_dust2 ", "map10", "Map9", "MAP_1", "", "a\x7f"}};
    for (QStringList names : lists) {
        QStringList expected = names;
        std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        for (int round = 0; round < 3; ++round) {
            std::rotate(names.begin(), names.begin() + 7, names.end());
            QStringList sorted = names;
            SortInsensitive(sorted);
            EXPECT_EQ(sorted, expected);
        }
    }
}

TEST_F(FileSysTest, JoinAcceptsBackslashes)
{
    EXPECT_EQ(JoinPath("/hl/", "cstrike\\dlls\\mp.dll"), "/hl/cstrike/dlls/mp.dll");
    EXPECT_EQ(JoinPath("/hl", "\\valve"), "/hl/valve");
    EXPECT_EQ(JoinPath("", "a\\b"), "a/b");
    EXPECT_EQ(JoinPath("/hl", ""), "/hl");
}

TEST_F(FileSysTest, ReadLinesAcceptsEveryLineEnding)
{
    const struct {
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) {
        Make("lines.txt", c.Bytes);
        QStringList lines{"stale"};
        ASSERT_TRUE(ReadLines(P("LINES.txt"), lines));
        EXPECT_EQ(lines, c.Lines) << c.Bytes.toStdString();
    }
    QStringList lines;
    QString error;
    EXPECT_FALSE(ReadLines(P("absent.txt"), lines, nullptr, &error));
    EXPECT_TRUE(error.contains("absent.txt")) << error.toStdString();
}

TEST_F(FileSysTest, AnyBytesSurviveALoadAndSaveInTheirEncoding)
{
    const QByteArray cases[] = {
        "caf\xe9 cr\xe8me\r\n\xff\xfe\r\n",             // Latin-1 / another code page
        "caf\xc3\xa9\r\n\xe2\x82\xac\r\n",              // UTF-8
        "\xef\xbb\xbf" "bom first\r\n",                 // UTF-8 with a byte order mark
    };
    for (const QByteArray& bytes : cases) {
        Make("text.cfg", bytes);
        QStringList lines;
        TEncoding encoding;
        ASSERT_TRUE(ReadLines(P("text.cfg"), lines, &encoding));
        ASSERT_TRUE(WriteLines(P("text.cfg"), lines, encoding));
        EXPECT_EQ(Bytes("text.cfg"), bytes);
    }
    // Latin-1 cannot hold the euro sign: the file becomes UTF-8 rather than losing it.
    ASSERT_TRUE(WriteLines(P("euro.txt"), {QString::fromUtf8("\xe2\x82\xac")}, TEncoding::Latin1));
    EXPECT_EQ(Bytes("euro.txt"), QByteArray("\xe2\x82\xac\r\n"));
}

TEST_F(FileSysTest, MarksAndCodePagesDecodeAndEncodeBackToTheSameBytes)
{
    const QString mark(QChar(0xFEFF));
    const struct {
        QByteArray Bytes;
        QString Text;
        TEncoding Encoding;
    } cases[] = {
        // The mark before a name typed in another code page is still no part of the text.
        {"\xef\xbb\xbf[Default]\r\nnom=Caf\xe9", QString::fromLatin1("[Default]\r\nnom=Caf\xe9"),
         TEncoding::Latin1Bom},
        // Only the first of two marks is the file's; the second is text.
        {"\xef\xbb\xbf\xef\xbb\xbfx", mark + "x", TEncoding::Utf8Bom},
        {"\xef\xbb\xbf", "", TEncoding::Utf8Bom},
        {"\xef\xbb", QString::fromLatin1("\xef\xbb"), TEncoding::Latin1},
        {QByteArray("a\0b", 3), QString("a") + QChar(0) + "b", TEncoding::Utf8},
        {"\xed\xa0\x80", QString::fromLatin1("\xed\xa0\x80"), TEncoding::Latin1},   // a lone surrogate
        {"\xc0\xaf", QString::fromLatin1("\xc0\xaf"), TEncoding::Latin1},           // overlong "/"
        {"\xf4\x90\x80\x80", QString::fromLatin1("\xf4\x90\x80\x80"), TEncoding::Latin1},
        // UTF-16 after its mark, as a Windows editor saves "Unicode": little and big endian, the
        // mark alone, a second mark as text, a lone surrogate kept as it stands.
        {QByteArray("\xff\xfe[\0A\0]\0\r\0\n\0\xe9\0\xac\x20", 16), QString::fromUtf8("[A]\r\n\xc3\xa9\xe2\x82\xac"),
         TEncoding::Utf16Le},
        {QByteArray("\xfe\xff\0[\0A\0]\0\xe9", 10), QString::fromUtf8("[A]\xc3\xa9"), TEncoding::Utf16Be},
        {"\xff\xfe", "", TEncoding::Utf16Le},
        {QByteArray("\xff\xfe\xff\xfex\0", 6), mark + "x", TEncoding::Utf16Le},
        {QByteArray("\xff\xfe\x00\xd8", 4), QString(QChar(0xD800)), TEncoding::Utf16Le},
    };
    for (const auto& c : cases) {
        TEncoding encoding;
        EXPECT_EQ(DecodeProfile(c.Bytes, &encoding), c.Text) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(encoding, c.Encoding) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(Encode(DecodeProfile(c.Bytes, &encoding), encoding), c.Bytes) << c.Bytes.toHex().toStdString();
        // Any other file is read as the bytes it is: the game reads no UTF-16.
        const bool utf16 = c.Encoding == TEncoding::Utf16Le || c.Encoding == TEncoding::Utf16Be;
        const QString asBytes = Decode(c.Bytes, &encoding);
        EXPECT_EQ(Encode(asBytes, encoding), c.Bytes) << c.Bytes.toHex().toStdString();
        EXPECT_FALSE(encoding == TEncoding::Utf16Le || encoding == TEncoding::Utf16Be) << c.Bytes.toHex().toStdString();
        if (!utf16) {
            EXPECT_EQ(Decode(c.Bytes), c.Text) << c.Bytes.toHex().toStdString();
        }
    }
    // The mark alone makes a profile file UTF-16, whatever its length: an odd last byte is a code
    // unit completed by a NUL, kept as text, so a save that makes the length even reads the same.
    TEncoding encoding;
    EXPECT_EQ(DecodeProfile("\xff\xfe" "ABC", &encoding), QString(QChar(0x4241)) + QChar(0x43));
    EXPECT_EQ(encoding, TEncoding::Utf16Le);
    EXPECT_EQ(Encode(DecodeProfile("\xff\xfe" "ABC"), encoding), QByteArray("\xff\xfe" "ABC\0", 6));
    EXPECT_EQ(DecodeProfile(QByteArray("\xff\xfe" "ABC\0", 6)), DecodeProfile("\xff\xfe" "ABC"));
    EXPECT_EQ(DecodeProfile("\xfe\xff" "C", &encoding), QString(QChar(0x4300)));
    EXPECT_EQ(encoding, TEncoding::Utf16Be);
}

TEST_F(FileSysTest, RewrittenLinesReadBackAsWritten)
{
    // Latin-1 text whose bytes happen to be valid UTF-8 ("\xc3\xa9" read in another code page)
    // would come back as other text: it is written as UTF-8 instead.
    const QStringList latin{QString::fromLatin1("caf\xc3\xa9"), "plain"};
    ASSERT_TRUE(WriteLines(P("memo.txt"), latin, TEncoding::Latin1));
    QStringList lines;
    ASSERT_TRUE(ReadLines(P("memo.txt"), lines));
    EXPECT_EQ(lines, latin);
    // Text that begins with a mark keeps it as text.
    const QStringList marked{QString(QChar(0xFEFF)) + "x"};
    for (TEncoding e : {TEncoding::Utf8, TEncoding::Latin1, TEncoding::Utf8Bom}) {
        ASSERT_TRUE(WriteLines(P("marked.txt"), marked, e));
        ASSERT_TRUE(ReadLines(P("marked.txt"), lines));
        EXPECT_EQ(lines, marked) << int(e);
    }
    // A file that stays in its code page keeps its bytes.
    ASSERT_TRUE(WriteLines(P("latin.txt"), {QString::fromLatin1("Jos\xe9")}, TEncoding::Latin1Bom));
    EXPECT_EQ(Bytes("latin.txt"), QByteArray("\xef\xbb\xbfJos\xe9\r\n"));
}

TEST_F(FileSysTest, SaveIntoReadOnlyFolderReportsAndKeepsTheOldFile)
{
    Make("locked/game.cfg", "old contents\r\n");
    const QString dir = P("locked");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        NoPermissionOverride enforce;
        ASSERT_TRUE(enforce.Active()) << "cannot make permissions count for this test";
        QString error;
        EXPECT_FALSE(WriteLines(P("LOCKED/Game.cfg"), {"new"}, TEncoding::Utf8, &error));
        EXPECT_TRUE(error.contains("game.cfg")) << error.toStdString();
        TOutFile out;
        ASSERT_TRUE(out.Rewrite(P("locked/game.cfg")));
        out.WriteLn("new");
        EXPECT_FALSE(out.Close(&error));
        EXPECT_FALSE(CopyFile(P("valve/maps/crossfire.bsp"), P("locked/game.cfg")));
        // Asked before a save of several files writes any: the same answer, the same message.
        QString asked;
        EXPECT_FALSE(CanWrite(P("LOCKED/Game.cfg"), &asked));
        EXPECT_FALSE(CanWrite(P("locked/new/deeper.cfg")));
        EXPECT_TRUE(CanWrite(P("Valve/new/deeper.cfg")));
        EXPECT_FALSE(CanWrite(P("Valve/MAPS")));

        // A read-only file in a writable folder stays as it is too.
        Make("Valve/server.cfg", "hostname x\r\n");
        QFile::setPermissions(P("Valve/server.cfg"), QFileDevice::ReadOwner);
        EXPECT_FALSE(WriteLines(P("valve/SERVER.cfg"), {"new"}, TEncoding::Utf8, &error));
        EXPECT_TRUE(error.contains("server.cfg") && error.contains("read-only")) << error.toStdString();
        EXPECT_FALSE(CopyFile(P("valve/maps/crossfire.bsp"), P("Valve/server.cfg")));
        EXPECT_FALSE(CanWrite(P("valve/SERVER.cfg"), &asked));
        EXPECT_EQ(asked, error);
        QFile::setPermissions(P("Valve/server.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_EQ(Bytes("Valve/server.cfg"), QByteArray("hostname x\r\n"));
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   | QFileDevice::ExeOwner);
    EXPECT_EQ(Bytes("locked/game.cfg"), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"game.cfg"});
}

TEST_F(FileSysTest, SaveKeepsTheFilesModeAndWritesThroughALink)
{
    // A server.cfg shared between installs is often a link, and a script keeps its exec bit:
    // replacing the file must not turn either into a plain new file.
    Make("Valve/shared/server.cfg", "old\r\n");
    ASSERT_TRUE(QFile::link(P("Valve/shared/server.cfg"), P("Valve/server.cfg")));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(P("Valve/shared/server.cfg"), mode));
    ASSERT_TRUE(WriteLines(P("valve/SERVER.cfg"), {"new"}));
    EXPECT_TRUE(QFileInfo(P("Valve/server.cfg")).isSymLink());
    EXPECT_EQ(Bytes("Valve/shared/server.cfg"), QByteArray("new\r\n"));
    const auto ownerGroupOther = QFileDevice::Permissions(0xF0FF);   // "user" mirrors "owner"
    EXPECT_EQ(QFile::permissions(P("Valve/shared/server.cfg")) & ownerGroupOther, mode);
}

// A pid that no longer runs: a child that has exited and been reaped.
pid_t GonePid()
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    int status = 0;
    waitpid(gone, &status, 0);
    return gone;
}

TEST_F(FileSysTest, LeftoversOfAKilledRunGoAndNothingElse)
{
    const QString folder = m_dir.path() + QStringLiteral("/saves");
    QDir().mkpath(folder);
    const pid_t gone = GonePid();
    const QString leftover = folder + QStringLiteral("/.store.ini.qorvane-%1.tmp").arg(gone);
    const QString upper = folder + QStringLiteral("/.game.cfg.QORVANE-%1.TMP").arg(gone);
    const QString running = folder + QStringLiteral("/.store.ini.qorvane-%1.tmp").arg(getppid());
    // Only look like leftovers: no leading dot, a folder, another ending, no pid.
    const QString undotted = folder + QStringLiteral("/other.ini.qorvane-%1.tmp").arg(gone);
    const QString asFolder = folder + QStringLiteral("/.dir.qorvane-%1.tmp").arg(gone);
    const QString otherEnd = folder + QStringLiteral("/.other.ini.qorvane-%1.tmpx").arg(gone);
    const QString noPid = folder + QStringLiteral("/.other.ini.qorvane-x.tmp");
    for (const QString& f : {leftover, upper, running, undotted, otherEnd, noPid})
        PutBytes(f, "half");
    QDir().mkpath(asFolder);

    ASSERT_TRUE(WriteBytes(folder + QStringLiteral("/store.ini"), "new"));
    EXPECT_TRUE(QFile::exists(leftover)) << "a save does not list its folder";
    RemoveStaleTemporaries(folder);
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{QFileInfo(asFolder).fileName(), QFileInfo(otherEnd).fileName(),
                                 QFileInfo(noPid).fileName(), QFileInfo(running).fileName(),
                                 QFileInfo(undotted).fileName(), QStringLiteral("store.ini")}));
}

// The record of a killed run names the folders it wrote in; the next start looks in those and
// in no other. A child stands for the run: it saves through the record, leaves a temporary as a
// kill inside a write would, and ends without the normal end that removes its record.
TEST_F(FileSysTest, TheNextStartCleansTheFoldersAKilledRunRecorded)
{
    const QString program = P("program");
    const QString mod = P("game/cstrike");
    const QString bots = P("game/cstrike/PODBot");
    const QString untouched = P("game/valve");
    for (const QString& f : {program, bots, untouched})
        QDir().mkpath(f);
    const pid_t gone = GonePid();
    // A leftover of an older version that kept no record: in a folder no record names, it is
    // not looked for.
    const QString unrecorded = untouched + QStringLiteral("/.server.cfg.qorvane-%1.tmp").arg(gone);
    PutBytes(unrecorded, "half");

    const pid_t child = fork();
    if (child == 0) {
        SetTemporaryRecordFolder(program);
        bool ok = WriteBytes(mod + QStringLiteral("/game.cfg"), "whole")
                  && WriteBytes(bots + QStringLiteral("/podbot.cfg"), "whole");
        // Killed while writing these two.
        for (const QString& f : {mod + QStringLiteral("/.liblist.gam.qorvane-%1.tmp"),
                                 bots + QStringLiteral("/.podbot.cfg.qorvane-%1.tmp")})
            ok = PutBytes(f.arg(getpid()), "half") && ok;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QString record = program + QStringLiteral("/.qorvane-%1.inflight").arg(child);
    ASSERT_TRUE(QFile::exists(record));

    RemoveLeftoverTemporaries(program);
    auto names = [](const QString& folder) {
        QStringList n = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        n.sort();
        return n;
    };
    EXPECT_EQ(names(mod), (QStringList{"PODBot", "game.cfg"}));
    EXPECT_EQ(names(bots), QStringList{"podbot.cfg"});
    EXPECT_TRUE(names(program).isEmpty()) << names(program).join(", ").toStdString();
    EXPECT_TRUE(QFile::exists(unrecorded));
    EXPECT_EQ(FileBytes(mod + QStringLiteral("/game.cfg")), QByteArray("whole"));

    // In a container the next start often gets the killed run's pid again: a record under its
    // own pid that it did not open is an earlier run's, and so are its temporaries.
    const pid_t again = fork();
    if (again == 0) {
        const QString mine = QStringLiteral(".qorvane-%1").arg(getpid());
        bool ok = PutBytes(program + QLatin1Char('/') + mine + QStringLiteral(".inflight"),
                           QFile::encodeName(mod) + '\0')
                  && PutBytes(mod + QStringLiteral("/.game.cfg") + mine + QStringLiteral(".tmp"), "half");
        RemoveLeftoverTemporaries(program);
        ok = ok && names(mod) == QStringList({"PODBot", "game.cfg"}) && names(program).isEmpty();
        _exit(ok ? 0 : 1);
    }
    ASSERT_EQ(waitpid(again, &status, 0), again);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a same-pid record was kept";
}

TEST_F(FileSysTest, OutFileWritesCrLfAndAppendKeepsTheOldLines)
{
    TOutFile out;
    ASSERT_TRUE(out.Rewrite(P("Valve/mapcycle.txt")));
    out.WriteLn("crossfire");
    out.WriteLn();
    EXPECT_FALSE(QFile::exists(P("Valve/mapcycle.txt")));   // nothing lands before Close
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(Bytes("Valve/mapcycle.txt"), QByteArray("crossfire\r\n\r\n"));

    Make("log.txt", "first\nsecond");
    ASSERT_TRUE(out.Append(P("LOG.TXT")));
    out.WriteLn("third");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(Bytes("log.txt"), QByteArray("first\r\nsecond\r\nthird\r\n"));

    ASSERT_TRUE(out.Rewrite(P("Valve/mapcycle.txt")));
    out.WriteLn("discarded");
    out.Discard();
    EXPECT_EQ(Bytes("Valve/mapcycle.txt"), QByteArray("crossfire\r\n\r\n"));
}

TEST_F(FileSysTest, CopyAndDelete)
{
    EXPECT_TRUE(CopyFile(P("existence/dlls/EXISTENCE.dll"), P("EXistence/backup.dll")));
    EXPECT_EQ(Bytes("EXistence/backup.dll"), QByteArray("x"));
    Make("EXistence/other.dll", "other");
    EXPECT_FALSE(CopyFile(P("EXistence/other.dll"), P("existence/BACKUP.dll"), false));
    EXPECT_EQ(Bytes("EXistence/backup.dll"), QByteArray("x"));
    EXPECT_TRUE(CopyFile(P("EXistence/other.dll"), P("existence/BACKUP.dll"), true));
    EXPECT_EQ(Bytes("EXistence/backup.dll"), QByteArray("other"));
    EXPECT_FALSE(CopyFile(P("EXistence/none.dll"), P("EXistence/x.dll")));

    EXPECT_TRUE(DeleteFile(P("EXISTENCE/Backup.DLL")));
    EXPECT_FALSE(QFile::exists(P("EXistence/backup.dll")));
    EXPECT_FALSE(DeleteFile(P("EXistence/backup.dll")));
    EXPECT_FALSE(DeleteFile(P("EXistence/dlls")));   // never a folder
    EXPECT_TRUE(MakeDirs(P("existence/maps/deep")));
    EXPECT_TRUE(QFileInfo(P("EXistence/maps/deep")).isDir());
}

// A commit: its reads see its writes, the disk sees none of them until Commit, and a commit that
// ends without it (or whose write failed, as on a full disk), or whose Commit fails partway (a
// target became a folder after three files were put in place, a deletion failed after every
// file was), leaves the tree as it was, with no temporary, backup or folder it made; on a file
// system without hard links too. A file that cannot be put back is named, its backup kept.
TEST_F(FileSysTest, ACommitIsSeenByItsReadsAndLandsWholeOrNotAtAll)
{
    const auto tree = [this] {
        QStringList names;
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            names << QDir(m_dir.path()).relativeFilePath(path) + "=" + QString::fromLatin1(FileBytes(path));
        }
        names.sort();
        return names;
    };
    NoPermissionOverride enforced;
    const QDateTime oldTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc());
    for (const char* ending : {"commit", "no commit", "full disk", "a target became a folder", "no hard links",
                               "a deletion fails", "an undo fails"}) {
        SCOPED_TRACE(ending);
        const QString e = QString::fromLatin1(ending);
        Make("cfg/old.cfg", "old");
        Make("cfg/gone.cfg", "bye");
        QFile::setPermissions(P("cfg/old.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile old(P("cfg/old.cfg"));
        ASSERT_TRUE(old.open(QIODevice::ReadWrite) && old.setFileTime(oldTime, QFileDevice::FileModificationTime));
        old.close();
        QDir(P("bots")).removeRecursively();
        TIniFile::FlushCache();
        const QStringList before = tree();
        const bool commit = e == "commit";
        const bool full = e == "full disk";
        const bool folder = e == "a target became a folder" || e == "no hard links";
        const bool undoFails = e == "an undo fails";
        if (undoFails && !enforced.Active())
            continue;   // nothing here can make a folder refuse its owner
        QString error;
        {
            TCommit scope;
            ASSERT_TRUE(WriteLines(P("cfg/old.cfg"), {"new"}));
            ASSERT_TRUE(MakeDirs(P("bots/sub")));
            ASSERT_TRUE(WriteLines(P("bots/sub/Bot.cfg"), {"b"}));
            ASSERT_TRUE(WriteText(P("bots/store.ini"), "[Bot]\r\nnom=Alpha\r\n"));
            ASSERT_TRUE(DeleteFile(P("cfg/gone.cfg")));
            // The commit's own reads see its files; the disk does not hold them yet.
            QByteArray bytes;
            ASSERT_TRUE(ReadBytes(P("CFG/old.cfg"), bytes));
            EXPECT_EQ(bytes, "new\r\n");
            EXPECT_EQ(Bytes("cfg/old.cfg"), "old");
            EXPECT_TRUE(FileExists(P("bots/sub/BOT.cfg")));
            EXPECT_EQ(Resolve(P("bots/sub/BOT.cfg")), P("bots/sub/Bot.cfg"));
            EXPECT_FALSE(QFile::exists(P("bots/sub/Bot.cfg")));
            EXPECT_EQ(TIniFile(P("bots/store.ini")).ReadString("Bot", "nom", ""), "Alpha");
            EXPECT_FALSE(FileExists(P("cfg/gone.cfg")));
            EXPECT_EQ(Bytes("cfg/gone.cfg"), "bye");
            if (full) {
                SetWriteFault([this](const QString& target) { return target == P("cfg/late.cfg") ? ENOSPC : 0; });
                QString error;
                EXPECT_FALSE(WriteLines(P("cfg/late.cfg"), {"late"}, TEncoding::Utf8, &error));
                SetWriteFault({});
                EXPECT_EQ(error, "Can't write " + P("cfg/late.cfg") + ": No space left on device");
            }
            if (commit) {
                ASSERT_TRUE(scope.Commit());
            } else if (folder || e == "a deletion fails" || undoFails) {
                if (folder) {
                    ASSERT_TRUE(QDir().mkpath(P("bots/store.ini")));
                }
                if (e == "no hard links")
                    SetWriteFault([](const QString&) { return EPERM; }, TFaultAt::Link);
                else if (!folder)
                    SetWriteFault(
                        [this, undoFails](const QString& target) {
                            if (target != P("cfg/gone.cfg"))
                                return 0;
                            // The folder turns read-only: cfg/old.cfg cannot go back.
                            if (undoFails)
                                QFile::setPermissions(P("cfg"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                            return EBUSY;
                        },
                        TFaultAt::Rename);
                EXPECT_FALSE(scope.Commit(&error));
                SetWriteFault({});
            }
        }
        TIniFile::FlushCache();
        if (undoFails) {
            QFile::setPermissions(P("cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            const QString backup = P("cfg/.old.cfg.qorvane-") + QString::number(getpid()) + ".bak";
            EXPECT_EQ(error, "Can't delete " + P("cfg/gone.cfg") + "; " + P("cfg/old.cfg") +
                                 " could not be put back (Permission denied): its old contents are in " + backup);
            EXPECT_EQ(Bytes("cfg/old.cfg"), "new\r\n");
            EXPECT_EQ(FileBytes(backup), "old");
            EXPECT_TRUE(QFile::remove(backup));
            EXPECT_FALSE(QFile::exists(P("bots/sub/Bot.cfg")) || QFile::exists(P("bots/store.ini")));
            continue;
        }
        if (folder) {
            EXPECT_EQ(error, "Can't write " + P("bots/store.ini") + ": Is a directory");
            // Nothing else is left in the folder the commit made.
            EXPECT_TRUE(QDir().rmdir(P("bots/store.ini")) && QDir().rmdir(P("bots")));
        }
        if (e == "a deletion fails") {
            EXPECT_EQ(error, "Can't delete " + P("cfg/gone.cfg"));
        }
        if (!commit) {
            // Put back with its mode and time, a copy too.
            EXPECT_EQ(QFile::permissions(P("cfg/old.cfg")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
            EXPECT_EQ(QFileInfo(P("cfg/old.cfg")).lastModified().toUTC(), oldTime);
        }
        if (commit) {
            EXPECT_EQ(Bytes("cfg/old.cfg"), "new\r\n");
            EXPECT_EQ(Bytes("bots/sub/Bot.cfg"), "b\r\n");
            EXPECT_FALSE(QFile::exists(P("cfg/gone.cfg")));
            EXPECT_EQ(TIniFile(P("bots/store.ini")).ReadString("Bot", "nom", ""), "Alpha");
            EXPECT_FALSE(tree().join(' ').contains(".qorvane-"));
        } else {
            EXPECT_EQ(tree(), before);
            EXPECT_EQ(TIniFile(P("bots/store.ini")).ReadString("Bot", "nom", "none"), "none");
            EXPECT_TRUE(FileExists(P("cfg/gone.cfg")));
        }
    }
}

} // namespace
