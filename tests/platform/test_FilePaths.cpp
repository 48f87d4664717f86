// Paths and listings: names found without regard to case (the exact one first), folders told
// from files, listings by mask and sorted as every list of the program is.
#include "platform/FilePaths.h"
#include "platform/FileCommit.h"
#include "fixtures/FileSysTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using namespace FileSys;

namespace {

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

} // namespace
