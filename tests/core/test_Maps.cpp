// The Maps page routines: available list, map cycle files, list edits and map comments.
#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR_Launch.h"
#include "core/UQOR_Maps.h"
#include "core/UQOR_Settings.h"
#include "CoreTestHelpers.h"
#include "fixtures/FakeHalfLife.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ScriptedDialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Returns the whole file, or the text "<missing>" when it cannot be opened. A file that was never
// written therefore fails a comparison against empty bytes instead of passing as an empty file, as
// the single-entry cycle case expects.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A program folder, a Half-Life tree and the selected mod; counts how often the mod is marked
// modified. The mod table row's hooks and the globals are put back afterwards.
class MapsTest : public ::testing::Test {
protected:
    // The four UInit globals are saved before they are pointed at the temporary program folder and
    // Half-Life tree, so that TearDown can put them back. CStrike is selected before its folder is
    // made, because the mod's own paths come from m_hl.
    void SetUp() override {
        m_savedApp = UInit::AppPath;
        m_savedHL = UInit::HLPath;
        m_savedExe = UInit::HLExe;
        m_savedMod = UInit::SelectedMod;
        UInit::AppPath = m_program.Root();
        UInit::HLPath = m_hl.Root();
        UInit::HLExe = QStringLiteral("hl.exe");
        Select(QStringLiteral("CStrike"));
        m_modDir = m_hl.AddMod(QStringLiteral("cstrike"));
        m_maps = m_modDir + QStringLiteral("/maps");
        // Both lists allow several selected rows, so tests can call setSelected on more than one
        // item for the add, delete, move and config routines.
        m_available.setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_cycle.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // The INI cache is flushed last, so a value cached from this test's program folder is not seen
    // by the next test's folder.
    void TearDown() override {
        m_mod.Restore();
        UInit::AppPath = m_savedApp;
        UInit::HLPath = m_savedHL;
        UInit::HLExe = m_savedExe;
        UInit::SelectedMod = m_savedMod;
        TIniFile::FlushCache();
    }

    void Select(const QString& key) { m_mod.Select(key); }

    // Reads the selected mod's stored "First Map" through AccessModSetting in "Read" mode, the
    // same accessor the map cycle routines use. It fills value by reference.
    QString FirstMap() {
        QString value;
        UQOR::AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), value);
        return value;
    }

    // The program folder holds QOR.ini and the Maps comment files. m_hl is the game tree whose
    // cstrike folder is m_modDir.
    ProgramFolder m_program;
    FakeHalfLife m_hl;
    QString m_modDir, m_maps;
    // The available list and the map cycle list that the page routines read and edit.
    QListWidget m_available, m_cycle;
    // Marks counts how often the selected mod was marked modified. Each edit routine is expected
    // to add exactly one per call that changes the list.
    TCountedMod m_mod;
    QString m_savedApp, m_savedHL, m_savedExe, m_savedMod;
};

// ---------------------------------------------------------------- map cycle files

struct TCycleCase {
    // Passed unchanged to both WriteMapCycle and ReadMapCycle, so each case checks one flag's
    // write and read together.
    const char* Flag;
    QStringList Cycle;
    // The exact bytes expected in mapcycle.txt, line endings included.
    QByteArray File;
    QString FirstMap;        // expected "First Map" after the write
    // The cycle list after reading the written file back into a list that held one stale entry.
    QStringList ReadBack;
};

// With "O" the first list entry goes into First Map and only the rest go to the file. For example,
// a,b,c writes "b\r\nc\r\n" and stores a, and reading puts a in front again. A single entry leaves
// an empty file.
TEST_F(MapsTest, MapCycleRoundTripWithFirstMapRule) {
    for (const char* m : {"a", "b", "c"})
        m_hl.AddMap(QStringLiteral("cstrike"), m);
    const TCycleCase cases[] = {
        {"O", {"a", "b", "c"}, "b\r\nc\r\n", "a", {"a", "b", "c"}},
        {"O", {"a"}, "", "a", {"a"}},
        // "N" leaves First Map alone (the previous case stored "a") and the caller keeps the
        // first entry itself.
        {"N", {"c", "b"}, "b\r\n", "a", {"b"}},
    };
    for (const TCycleCase& c : cases) {
        SCOPED_TRACE(c.Cycle.join(',').toStdString() + " flag " + c.Flag);
        // Each case starts from a fresh list, so entries left by the previous case cannot leak
        // into the write.
        m_cycle.clear();
        m_cycle.addItems(c.Cycle);
        QString error;
        ASSERT_TRUE(UQOR::WriteMapCycle(c.Flag, m_modDir, &m_cycle, &error)) << error.toStdString();
        EXPECT_EQ(ReadBytes(m_modDir + "/mapcycle.txt"), c.File);
        EXPECT_EQ(FirstMap(), c.FirstMap);

        // The stale entry makes sure the read replaces the list's content rather than appending to
        // it.
        m_cycle.clear();
        m_cycle.addItem(QStringLiteral("stale"));
        // The read must leave the LoadingDone global as it found it, here 1.
        UInit::LoadingDone = 1;
        UQOR::ReadMapCycle(c.Flag, m_modDir, m_maps, &m_cycle);
        EXPECT_EQ(Items(m_cycle), c.ReadBack);
        EXPECT_EQ(UInit::LoadingDone, 1);
    }
}

TEST_F(MapsTest, ReadMapCycleTakesTheFirstWordAndDropsMissingMaps) {
    for (const char* m : {"crossfire", "de_dust", "cs_office", "as_oilrig"})
        m_hl.AddMap(QStringLiteral("cstrike"), m);
    // The file is named MapCycle.txt, so the reader must find it whatever the case of its name.
    m_hl.AddFile(QStringLiteral("cstrike/MapCycle.txt"),
                 "crossfire some rules\r\n"
                 "de_dust\tmore text\r\n"
                 "gone_map\r\n"
                 "\r\n"
                 "  cs_office\n"
                 "as_oilrig");
    // No First Map is stored for CStrike in this test, so with "O" nothing is put in front of the
    // four file entries.
    UQOR::ReadMapCycle(QStringLiteral("O"), m_modDir, m_maps, &m_cycle);
    EXPECT_EQ(Items(m_cycle),
              (QStringList{"crossfire", "de_dust", "cs_office", "as_oilrig"}));
}

// On a case-sensitive file system the game finds a map only by its file's name: a map cycle and
// a start map typed by hand in another case are taken, and written back, as the files are named.
TEST_F(MapsTest, HandTypedMapNamesTakeTheirFilesCase) {
    // Only the file names carry the real case: cs_assault.bsp, and De_Dust2.BSP with an upper-case
    // extension.
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("cs_assault"));
    m_hl.AddFile(QStringLiteral("cstrike/maps/De_Dust2.BSP"));
    // The stored start map is upper case, and the cycle file uses two other cases.
    m_program.AddFile(QStringLiteral("QOR.ini"), "[CStrike]\r\nFirst Map=CS_ASSAULT\r\n");
    // Flushed so the QOR.ini written just before is read from disk and not from an earlier cached
    // copy.
    TIniFile::FlushCache();
    m_hl.AddFile(QStringLiteral("cstrike/mapcycle.txt"), "de_dust2\r\nCs_Assault\r\n");
    UQOR::ReadMapCycle(QStringLiteral("O"), m_modDir, m_maps, &m_cycle);
    // The First Map entry comes first, then the two cycle lines, each renamed to its file's case.
    // cs_assault therefore appears twice.
    EXPECT_EQ(Items(m_cycle), (QStringList{"cs_assault", "De_Dust2", "cs_assault"}));
    QString error;
    // The write puts the corrected names back: the first entry into First Map, the other two into
    // the file in the files' case.
    ASSERT_TRUE(UQOR::WriteMapCycle(QStringLiteral("O"), m_modDir, &m_cycle, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(m_modDir + "/mapcycle.txt"), QByteArray("De_Dust2\r\ncs_assault\r\n"));
    EXPECT_EQ(FirstMap(), QStringLiteral("cs_assault"));
}

// CycleMapName takes the first word of a line. Spaces, tabs, vertical tabs, form feeds, low
// control characters and the other non-printing or space characters in the table all separate
// words. A word starting with "//" is a comment, so such a line gives no map.
TEST_F(MapsTest, FirstMapAndCycleLinesAreReadAsTheSameFirstWord) {
    const struct {
        QString Line;
        QString Map;
    } words[] = {
        {"crossfire  // comment", "crossfire"},
        {"\vcrossfire", "crossfire"},
        {"\f\x01" "crossfire\x0bsome rules", "crossfire"},
        {QString::fromUtf8("\xc2\xa0" "crossfire\xe3\x80\x80x"), "crossfire"},
        {QString(QChar(0xFEFF)) + "crossfire", "crossfire"},
        {"  //crossfire", ""},
        {"\t \v", ""},
    };
    for (const auto& w : words)
        EXPECT_EQ(UQOR::CycleMapName(w.Line), w.Map) << w.Line.toStdString();

    // The start map stored with a comment behind it, the cycle with a vertical tab in front:
    // both give the bare map, and a save and a read keep the cycle as it was.
    for (const char* m : {"crossfire", "de_dust"})
        m_hl.AddMap(QStringLiteral("cstrike"), m);
    // The start map is stored with a trailing comment, and each cycle line begins with a vertical
    // tab.
    m_program.AddFile(QStringLiteral("QOR.ini"), "[CStrike]\r\nFirst Map=crossfire  // comment\r\n");
    // The second line also has a vertical tab and a comment after the name.
    m_hl.AddFile(QStringLiteral("cstrike/mapcycle.txt"), "\vde_dust\r\n\vcrossfire\x0b//x\r\n");
    TIniFile::FlushCache();
    UQOR::ReadMapCycle(QStringLiteral("O"), m_modDir, m_maps, &m_cycle);
    const QStringList read{"crossfire", "de_dust", "crossfire"};
    EXPECT_EQ(Items(m_cycle), read);
    QString start;
    TModRow* row = ModTable::Find(QStringLiteral("CStrike"));
    ASSERT_NE(row, nullptr);
    // The row's Dir is swapped for the test mod folder and restored on the next line but one. This
    // keeps the shared mod table row as it was, since TearDown only restores the row's hooks.
    const QString dir = std::exchange(row->Dir, m_modDir);   // the launch looks in the mod's maps
    UQOR::GetStartMap(start);
    row->Dir = dir;
    EXPECT_EQ(start, QStringLiteral("crossfire"));
    // The round trip must keep the three entries: crossfire goes back into First Map, and the file
    // gets de_dust and crossfire without tabs or comments.
    ASSERT_TRUE(UQOR::WriteMapCycle(QStringLiteral("O"), m_modDir, &m_cycle));
    UQOR::ReadMapCycle(QStringLiteral("O"), m_modDir, m_maps, &m_cycle);
    EXPECT_EQ(Items(m_cycle), read);
}

// A stored start map of more than one word names no map of its first word: "de dust" is not
// "de", on the Maps page as at the launch; a comment behind a map is no second word.
TEST_F(MapsTest, AStoredStartMapOfTwoWordsIsNoMapOfTheFirst) {
    // FirstMapName keeps every word of the stored value and strips only outer blanks, control
    // characters and a trailing "//" comment. "de dust" stays whole, so it never matches the map
    // "de".
    const struct {
        QString Stored;
        QString Map;
    } cases[] = {
        {"de dust", "de dust"}, {" de_dust\t// mine", "de_dust"}, {"\vde_dust\x01", "de_dust"},
        {"de_dust de", "de_dust de"}, {"// de_dust", ""}, {"  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UQOR::FirstMapName(c.Stored), c.Map) << c.Stored.toStdString();

    for (const char* m : {"de", "de_dust"})
        m_hl.AddMap(QStringLiteral("cstrike"), m);
    // "de dust" names no map even though de.bsp exists, so with "O" nothing is put in front of the
    // cycle.
    m_program.AddFile(QStringLiteral("QOR.ini"), "[CStrike]\r\nFirst Map=de dust\r\n");
    m_hl.AddFile(QStringLiteral("cstrike/mapcycle.txt"), "de_dust\r\n");
    TIniFile::FlushCache();
    UQOR::ReadMapCycle(QStringLiteral("O"), m_modDir, m_maps, &m_cycle);
    EXPECT_EQ(Items(m_cycle), QStringList{QStringLiteral("de_dust")});
}

// Wantedhl accepts any non-blank name as a map, as the IsMapPresent table below shows. The quoted
// name is still stored as typed, yet the read drops it.
TEST_F(MapsTest, AQuotedStartMapSurvivesTheSaveAndARefusedOneSaysWhy) {
    // The profile reader would drop the quotes of "'a'"; the game's readers split the name at
    // them, so it comes back as no map, even where any name is a map.
    Select(QStringLiteral("Wantedhl"));
    m_cycle.addItems({"'a'", "b"});
    ASSERT_TRUE(UQOR::WriteMapCycle(QStringLiteral("O"), m_modDir, &m_cycle));
    // The quotes are kept in the stored value.
    EXPECT_EQ(FirstMap(), QStringLiteral("'a'"));
    // Only b comes back: the quoted start map is rejected when the cycle is read.
    UQOR::ReadMapCycle(QStringLiteral("O"), m_modDir, m_maps, &m_cycle);
    EXPECT_EQ(Items(m_cycle), (QStringList{"b"}));

    // A QOR.ini in another code page that the new start map would turn into UTF-8.
    m_program.AddFile(QStringLiteral("QOR.ini"), "[Wantedhl]\r\nFirst Map=\xff\r\nName=Caf\xc3\xa9\r\n");
    // Flushed so the write sees the newly placed QOR.ini.
    TIniFile::FlushCache();
    QString error;
    // The write is refused with an error rather than rewriting the file. The reason given mentions
    // the code page.
    EXPECT_FALSE(UQOR::WriteMapCycle(QStringLiteral("O"), m_modDir, &m_cycle, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("code page"))) << error.toStdString();
}

// A line whose first word starts with "//" is skipped even under Wantedhl, where "//dusk" would
// otherwise pass as a map name.
TEST_F(MapsTest, ReadMapCycleSkipsCommentLinesEvenWhereAnyNameIsAMap) {
    Select(QStringLiteral("Wantedhl"));
    m_hl.AddFile(QStringLiteral("cstrike/mapcycle.txt"), "// my cycle\r\ncanyon\r\n//dusk\r\n");
    UQOR::ReadMapCycle(QStringLiteral("N"), m_modDir, m_maps, &m_cycle);
    EXPECT_EQ(Items(m_cycle), QStringList{"canyon"});
}

// The last two arguments require a ".wpt" file in the wpt folder. Only a has one, named A.WPT, so
// the extension and name match without regard to case.
TEST_F(MapsTest, ReadMapCycleKeepsOnlyMapsWithTheRequiredWaypointFile) {
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("a"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("b"));
    m_hl.AddFile(QStringLiteral("cstrike/wpt/A.WPT"));
    m_hl.AddFile(QStringLiteral("cstrike/mapcycle.txt"), "a\r\nb\r\n");
    UQOR::ReadMapCycle(QStringLiteral("N"), m_modDir, m_maps, &m_cycle, QStringLiteral(".wpt"),
                       m_modDir + QStringLiteral("/wpt"));
    EXPECT_EQ(Items(m_cycle), QStringList{"a"});
}

// The first write succeeds and stores x as First Map. The later failing writes must not replace it
// with p.
TEST_F(MapsTest, WriteMapCycleFailureIsReportedAndKeepsFirstMap) {
    m_cycle.addItems({"x", "y"});
    ASSERT_TRUE(UQOR::WriteMapCycle("O", m_modDir, &m_cycle));
    m_cycle.clear();
    m_cycle.addItems({"p", "q"});
    QString error;
    const QString missing = m_hl.Path(QStringLiteral("no/such/folder"));
    // A plain file named "no" means that no/such/folder can never be created.
    QFile blocker(m_hl.Path(QStringLiteral("no")));   // a file where a folder would have to be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Returns false, fills error naming mapcycle.txt, and leaves First Map at x.
    EXPECT_FALSE(UQOR::WriteMapCycle("O", missing, &m_cycle, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("mapcycle.txt"))) << error.toStdString();
    EXPECT_EQ(FirstMap(), QStringLiteral("x"));

    // A mapcycle.txt that is a folder: the reason is given once, with the file's name once.
    ASSERT_TRUE(QFile::remove(m_modDir + QStringLiteral("/mapcycle.txt")));
    // A folder now sits where the file must go, so the write has to fail on opening the file
    // itself.
    ASSERT_TRUE(QDir(m_modDir).mkpath(QStringLiteral("mapcycle.txt")));
    error.clear();
    EXPECT_FALSE(UQOR::WriteMapCycle("O", m_modDir, &m_cycle, &error));
    // The file's name appears exactly once in the message, so it is not repeated by a nested
    // error.
    EXPECT_EQ(error.count(QStringLiteral("mapcycle.txt")), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Can't write "))) << error.toStdString();
}

// ---------------------------------------------------------------- which maps are present

struct TPresentCase {
    const char* Mod;
    const char* Map;
    bool Present;
};

// Names are trimmed before the check, so " de_dust " matches de_dust.bsp. Some names count as
// present for one mod without any file (bounce for CStrike and Opera, c2a5 only for Rocket,
// op4_park only for Op4). Under Goldeneye ge2_tower is absent even though its file exists.
// Wantedhl accepts any non-blank name.
TEST_F(MapsTest, IsMapPresentHonoursStockMapsPerMod) {
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("de_dust"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("ge2_tower"));
    const TPresentCase cases[] = {
        {"CStrike", "de_dust", true},     {"CStrike", " de_dust ", true},
        {"CStrike", "de_nothere", false}, {"CStrike", "bounce", true},
        {"Opera", "bounce", true},        {"CStrike", "c2a5", false},
        {"Rocket", "c2a5", true},         {"CStrike", "op4_park", false},
        {"Op4", "op4_park", true},        {"Wantedhl", "anything_at_all", true},
        {"Wantedhl", "   ", false},       {"CStrike", "", false},
        {"CStrike", "ge2_tower", true},   {"Goldeneye", "ge2_tower", false},
        {"Goldeneye", "de_dust", true},
    };
    // Each case selects its mod first, because presence depends on the selected mod.
    for (const TPresentCase& c : cases) {
        Select(c.Mod);
        EXPECT_EQ(UQOR::IsMapPresent(c.Map, m_maps), c.Present) << c.Mod << " / '" << c.Map << "'";
    }
}

// The waypoint folder is passed as "WPT" while the disk has "wpt" and "De_Dust.WPT". Both the
// folder and the file are therefore matched without regard to case.
TEST_F(MapsTest, MapFileExistsMatchesWithoutRegardToCase) {
    m_hl.AddFile(QStringLiteral("cstrike/wpt/De_Dust.WPT"));
    const QString folder = m_modDir + QStringLiteral("/WPT");
    EXPECT_TRUE(UQOR::MapFileExists(QStringLiteral("de_dust"), folder, QStringLiteral(".wpt")));
    EXPECT_FALSE(UQOR::MapFileExists(QStringLiteral("de_aztec"), folder, QStringLiteral(".wpt")));
    // With an empty extension no file is required, so any name counts as existing.
    EXPECT_TRUE(UQOR::MapFileExists(QStringLiteral("de_aztec"), folder, QString()));
    Select(QStringLiteral("Goldeneye"));
    // Under Goldeneye the same empty-extension call rejects a ge3_ name.
    EXPECT_FALSE(UQOR::MapFileExists(QStringLiteral("ge3_x"), folder, QString()));
}

// ---------------------------------------------------------------- the available list

TEST_F(MapsTest, ListMapsMarksWaypointsAndConfigsAndSortsWithoutCase) {
    // Each entry is the map name, a space, then "*" for a waypoint file and "+" for a config file
    // of that name, in any case. Entries sort without regard to case, and readme.txt is not a map.
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("Boot_Camp"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("zoo"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("Alpha"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("beta"));
    m_hl.AddFile(QStringLiteral("cstrike/maps/readme.txt"));
    m_hl.AddFile(QStringLiteral("cstrike/wpt/boot_camp.WPT"));
    m_hl.AddFile(QStringLiteral("cstrike/wpt/zoo.wpt"));
    m_hl.AddFile(QStringLiteral("cstrike/cfg/BOOT_CAMP.cfg"));
    m_hl.AddFile(QStringLiteral("cstrike/cfg/beta.cfg"));
    QLabel legend;
    // The second pass must give the same list, so ListMaps replaces the entries instead of
    // appending them.
    for (int pass = 0; pass < 2; ++pass) {   // a reload gives the same list and legend
        UInit::ListMaps(&m_available, m_maps, &legend, m_modDir + "/cfg", ".cfg", ".wpt",
                        m_modDir + "/wpt");
        EXPECT_EQ(Items(m_available),
                  (QStringList{"Alpha ", "beta +", "Boot_Camp *+", "zoo *"}));
        EXPECT_EQ(legend.text(), QStringLiteral("* Waypoints\r\n+ Self config"));
    }
    // Only the waypoint marker: the legend loses the config line.
    UInit::ListMaps(&m_available, m_maps, &legend, QString(), QString(), ".wpt", m_modDir + "/wpt");
    // The legend keeps its trailing line break even when only one line remains.
    EXPECT_EQ(legend.text(), QStringLiteral("* Waypoints\r\n"));

    // Adding the marked entry gives the bare name, twice when added twice.
    m_available.item(2)->setSelected(true);
    // Row 2 is "Boot_Camp *+". Each call appends the bare name and marks the mod once, so two
    // calls give two entries and Marks 2. The source selection is left as it was.
    UQOR::AddSelectedMaps(&m_available, &m_cycle);
    UQOR::AddSelectedMaps(&m_available, &m_cycle);
    EXPECT_EQ(Items(m_cycle), (QStringList{"Boot_Camp", "Boot_Camp"}));
    EXPECT_TRUE(m_available.item(2)->isSelected());
    EXPECT_EQ(m_mod.Marks, 2);
}

// All three folders are the maps folder here. A marker file must be exactly the map name plus the
// extension, in any case, so zulu.wpt.cfg and under.bsp.wpt mark nothing. A file named just "bsp"
// is no map, and the sort puts "_x" first.
TEST_F(MapsTest, ListMapsFindsMarkersBesideTheMapsAndSortsTheEntries) {
    // Waypoints and configurations in the maps folder itself, as many bots keep them; the
    // entries sort with their markers ("a " before "a-b ", though "a-b.bsp" lists first).
    for (const char* map : {"a-b", "a", "Über", "under", "_x", "Zulu"})
        m_hl.AddMap(QStringLiteral("cstrike"), QString::fromUtf8(map));
    m_hl.AddFile(QStringLiteral("cstrike/maps/A.WPT"));
    m_hl.AddFile(QStringLiteral("cstrike/maps/a-b.Cfg"));
    m_hl.AddFile(QString::fromUtf8("cstrike/maps/über.wpt"));
    m_hl.AddFile(QString::fromUtf8("cstrike/maps/über.cfg"));
    m_hl.AddFile(QStringLiteral("cstrike/maps/zulu.wpt.cfg"));   // neither marker
    m_hl.AddFile(QStringLiteral("cstrike/maps/under.bsp.wpt"));  // neither marker
    m_hl.AddFile(QStringLiteral("cstrike/maps/Yard.BSP"));       // a map in any case
    m_hl.AddFile(QStringLiteral("cstrike/maps/yard.WPT"));
    m_hl.AddFile(QStringLiteral("cstrike/maps/bsp"));            // no map at all
    UInit::ListMaps(&m_available, m_maps, nullptr, m_maps, ".cfg", ".wpt", m_maps);
    // "Über" is not offered: the game's map-cycle reader cannot read its name.
    EXPECT_EQ(Items(m_available), (QStringList{"_x ", "a *", "a-b +", "under ", "Yard *", "Zulu "}));
}

// A name with a space, a non-ASCII character, a semicolon or 32 characters is not offered. 31
// characters still are, which sets the limit between the two lengths.
TEST_F(MapsTest, MapsTheGameCannotReadAreNotOfferedAndAStoredCycleSaysWhichWentMissing) {
    const QString longName(32, QLatin1Char('l'));
    for (const QString& map : {QStringLiteral("fine"), QStringLiteral("my map"), QString::fromUtf8("caf\xC3\xA9"),
                               longName, QString(31, QLatin1Char('k')), QStringLiteral("op_x;quit")})
        m_hl.AddMap(QStringLiteral("cstrike"), map);
    UInit::ListMaps(&m_available, m_maps, nullptr);
    EXPECT_EQ(Items(m_available), (QStringList{"fine ", QString(31, QLatin1Char('k')) + " "}));
    // "my" is the first word of "my map", yet it is no map either, since only the file "my
    // map.bsp" exists.
    for (const QString& map : {QStringLiteral("my"), QString::fromUtf8("caf\xC3\xA9"), longName, QStringLiteral("op_x;quit")})
        EXPECT_FALSE(UQOR::IsMapPresent(map, m_maps)) << map.toStdString();

    m_hl.AddFile(QStringLiteral("cstrike/mapcycle.txt"),
                 QByteArray("fine\r\ncaf\xC3\xA9\r\n") + longName.toLatin1() + "\r\nop_x;quit\r\n");
    // Collects the texts of dialogs shown while it lives, so the warning can be checked below.
    ScriptedDialogs dialogs;
    UQOR::ReadMapCycle(QStringLiteral("N"), m_modDir, m_maps, &m_cycle);
    EXPECT_EQ(Items(m_cycle), QStringList{"fine"});
    // A single warning lists all the dropped names, each on its own line, in file order.
    const QStringList warnings = dialogs.Texts(Dialogs::TKind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QString::fromUtf8("\r\ncaf\xC3\xA9\r\n") + longName + "\r\nop_x;quit"))
        << warnings.first().toStdString();
}

// A .bsp the game cannot open is no map: a link that loops or leads nowhere is neither offered
// nor accepted by name, while a link to a map file elsewhere is a map like its target.
TEST_F(MapsTest, LinksThatLeadToNoFileAreNoMaps) {
    // The links are created with QFile::link, which makes symbolic links on Unix-like systems.
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("real"));
    const QString elsewhere = m_hl.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    // A link to a real map in the valve folder counts as that map and is offered under the link's
    // name.
    ASSERT_TRUE(QFile::link(elsewhere, m_maps + QStringLiteral("/Linked.bsp")));
    // A link to itself, a link to a missing file and a folder named folder.bsp are none of them
    // maps.
    ASSERT_TRUE(QFile::link(QStringLiteral("self.bsp"), m_maps + QStringLiteral("/self.bsp")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere.bsp"), m_maps + QStringLiteral("/gone.bsp")));
    ASSERT_TRUE(QDir().mkpath(m_maps + QStringLiteral("/folder.bsp")));
    UInit::ListMaps(&m_available, m_maps, nullptr);
    // Only the real file and the working link are offered, sorted without regard to case.
    EXPECT_EQ(Items(m_available), (QStringList{"Linked ", "real "}));
    const struct {
        const char* Map;
        bool Present;
    } cases[] = {{"real", true}, {"linked", true}, {"self", false}, {"gone", false}, {"folder", false}};
    for (const auto& c : cases)
        EXPECT_EQ(UQOR::IsMapPresent(QString::fromLatin1(c.Map), m_maps), c.Present) << c.Map;
}

// The final argument requires a ".pwf" file in the wpt folder. Only b has one, so a is not listed
// at all, while b shows no marker because no marker extensions are given.
TEST_F(MapsTest, ListMapsWithRequiredExtensionListsOnlyMapsWithThatFile) {
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("a"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("b"));
    m_hl.AddFile(QStringLiteral("cstrike/wpt/b.pwf"));
    UInit::ListMaps(&m_available, m_maps, nullptr, QString(), QString(), QString(),
                    m_modDir + "/wpt", ".pwf");
    EXPECT_EQ(Items(m_available), QStringList{"b "});
}

// For Deathmatch the list joins the maps on disk with DeathmatchStockMaps. bounce is on disk and
// is also a stock name, yet it is listed once. The expected list is built and sorted the same
// case-blind way.
TEST_F(MapsTest, StockMapsAreListedForDeathmatchButNotWithCounterStrikeRetail) {
    const QString valveMaps = m_hl.Path(QStringLiteral("valve/maps"));
    m_hl.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    m_hl.AddMap(QStringLiteral("valve"), QStringLiteral("bounce"));   // also a stock map: once
    Select(QStringLiteral("Deathmatch"));
    UInit::ListMaps(&m_available, valveMaps, nullptr);
    QStringList expected{"crossfire "};
    // Each stock name is given the same trailing space that an unmarked entry carries.
    for (const QString& m : UQOR::DeathmatchStockMaps())
        expected << m + " ";
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(Items(m_available), expected);

    Select(QStringLiteral("Rocket"));
    UInit::ListMaps(&m_available, valveMaps, nullptr);
    EXPECT_EQ(m_available.count(), 1 + 8 + 8);
    EXPECT_TRUE(Items(m_available).contains("c2a5 "));

    // With cstrike.exe as the game, the Deathmatch list shows only the two maps on disk.
    UInit::HLExe = QStringLiteral("cstrike.exe");
    Select(QStringLiteral("Deathmatch"));
    UInit::ListMaps(&m_available, valveMaps, nullptr);
    EXPECT_EQ(Items(m_available), (QStringList{"bounce ", "crossfire "}));
    // Even with that game, a stock name without a file is still accepted by IsMapPresent.
    EXPECT_TRUE(UQOR::IsMapPresent(QStringLiteral("stalkyard"), valveMaps));
}

TEST_F(MapsTest, WantedKeepsItsFixedEntriesWithoutDoubling) {
    Select(QStringLiteral("Wantedhl"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("canyon"));
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("dusk"));
    // Entries already in the list before ListMaps runs, including one with no map file on disk.
    m_available.addItems({"canyon *", "wanted *"});
    for (int pass = 0; pass < 2; ++pass)
        UInit::ListMaps(&m_available, m_maps, nullptr, QString(), QString(), ".nav", m_maps);
    // The fixed entries survive both reloads. dusk is added once, and canyon is not added a second
    // time without its marker.
    EXPECT_EQ(Items(m_available), (QStringList{"canyon *", "dusk ", "wanted *"}));
}

// ge2_ and ge3_ maps, in any case, are left out of the list. ge1_ maps and other names are listed.
TEST_F(MapsTest, GoldeneyeNeverListsItsSinglePlayerMaps) {
    Select(QStringLiteral("Goldeneye"));
    for (const char* m : {"ge2_tower", "GE3_dam", "ge1_caves", "temple"})
        m_hl.AddMap(QStringLiteral("cstrike"), m);
    UInit::ListMaps(&m_available, m_maps, nullptr);
    EXPECT_EQ(Items(m_available), (QStringList{"ge1_caves ", "temple "}));
}

// ---------------------------------------------------------------- list edits

TEST_F(MapsTest, AddAllMapsAppendsBareNamesAndLeavesNoFocus) {
    // AddAllMaps appends every entry with its markers and the space removed, after what the cycle
    // already holds, and marks the mod once.
    m_available.addItems({"a *", "b +", "c *+"});
    m_available.setCurrentRow(1);
    m_cycle.addItem(QStringLiteral("z"));
    UQOR::AddAllMaps(&m_available, &m_cycle);
    EXPECT_EQ(Items(m_cycle), (QStringList{"z", "a", "b", "c"}));
    // The current row of the available list is cleared to -1 rather than left on row 1.
    EXPECT_EQ(m_available.currentRow(), -1);
    EXPECT_EQ(m_mod.Marks, 1);
}

// After a delete, the row just after the last deleted run becomes both the current row and the
// only selected row. For example, deleting rows 0, 2 and 3 of a to e leaves b,e with e at row 1.
// Deleting the last row falls back to the new last row, and an empty list gives -1.
TEST_F(MapsTest, DeleteSelectedMapsFocusesTheFollowingEntry) {
    struct TCase {
        QStringList Items;
        QList<int> Selected;
        QStringList Left;
        int Focus;
    };
    const TCase cases[] = {
        {{"a", "b", "c", "d"}, {1}, {"a", "c", "d"}, 1},
        {{"a", "b", "c", "d"}, {1, 2}, {"a", "d"}, 1},
        {{"a", "b", "c"}, {2}, {"a", "b"}, 1},
        {{"a", "b", "c", "d", "e"}, {0, 2, 3}, {"b", "e"}, 1},   // two runs
        {{"a", "b", "c"}, {0, 1, 2}, {}, -1},   // fully selected: empty, nothing selected
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Items.join(',').toStdString());
        m_cycle.clear();
        m_cycle.addItems(c.Items);
        for (int r : c.Selected)
            m_cycle.item(r)->setSelected(true);
        UQOR::DeleteSelectedMaps(&m_cycle);
        EXPECT_EQ(Items(m_cycle), c.Left);
        EXPECT_EQ(m_cycle.currentRow(), c.Focus);
        EXPECT_EQ(SelectedRows(m_cycle), c.Focus < 0 ? QList<int>{} : QList<int>{c.Focus});
    }
    // DeleteAllMaps on an empty list simply returns.
    UQOR::DeleteAllMaps(&m_cycle);   // already empty: no error
    m_cycle.addItems({"a", "b"});
    UQOR::DeleteAllMaps(&m_cycle);
    EXPECT_EQ(m_cycle.count(), 0);
}

// Moving the first row up, the last row down, or with no current row changes nothing and marks
// nothing.
TEST_F(MapsTest, MoveListItemStopsAtTheEndsWithoutMarking) {
    m_cycle.addItems({"a", "b", "c"});
    m_cycle.setCurrentRow(0);
    UQOR::MoveListItem(-1, &m_cycle);
    m_cycle.setCurrentRow(2);
    UQOR::MoveListItem(+1, &m_cycle);
    m_cycle.setCurrentRow(-1);
    UQOR::MoveListItem(+1, &m_cycle);
    EXPECT_EQ(Items(m_cycle), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(m_mod.Marks, 0);

    m_cycle.setCurrentRow(0);
    m_cycle.item(2)->setSelected(true);
    // Only the current row moves. a swaps with b, the current row follows it to row 1, and the
    // other selection on row 2 is dropped.
    UQOR::MoveListItem(+1, &m_cycle);
    EXPECT_EQ(Items(m_cycle), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(m_cycle.currentRow(), 1);
    EXPECT_EQ(SelectedRows(m_cycle), QList<int>{1});
    EXPECT_EQ(m_mod.Marks, 1);
}

// Every shuffle keeps the same three names, and all six orders must appear. If the orders were
// equally likely, a given order would be missing from 600 draws with probability (5/6)^600, about
// e^-109.
TEST_F(MapsTest, ShuffleKeepsTheMapsAndReachesEveryOrder) {
    QSet<QString> orders;
    for (int i = 0; i < 600; ++i) {
        m_cycle.clear();
        m_cycle.addItems({"a", "b", "c"});
        UQOR::ShuffleMapCycle(&m_cycle);
        QStringList got = Items(m_cycle);
        orders.insert(got.join(','));
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, (QStringList{"a", "b", "c"}));
    }
    EXPECT_EQ(orders.size(), 6);
    // Every call marks the mod, even one that leaves the order unchanged.
    EXPECT_EQ(m_mod.Marks, 600);
}

// ---------------------------------------------------------------- comments and map configs

TEST_F(MapsTest, MapCommentsStoreLineBreaksAsCodes) {
    // The comment is stored under the focused entry's bare name, so "de_dust *+" gives the section
    // "de_dust", in Maps/CS_mapcom.ini in the program folder.
    m_available.addItems({"de_dust *+", "cs_office "});
    m_available.setCurrentRow(0);
    QString result;
    // In "Write" mode the text is the last argument. Each CR and LF is stored as the codes #13 and
    // #10.
    ASSERT_TRUE(UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", result,
                                       "First line\r\nSecond line"));
    const QString file = m_program.Path(QStringLiteral("Maps/CS_mapcom.ini"));
    EXPECT_EQ(TIniFile(file).ReadString("de_dust", "comment", "?"),
              QStringLiteral("First line#13#10Second line"));
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Read", result);
    EXPECT_EQ(result, QStringLiteral("First line\r\nSecond line"));

    // The memo: its LF line breaks are stored as the pair and come back as lines.
    QPlainTextEdit memo;
    // The memo overload works on the list's current row, so row 1 is focused first.
    m_available.setCurrentRow(1);
    memo.setPlainText(QStringLiteral("one\ntwo"));
    // The memo's LF line breaks are written as a CR LF pair, and a read turns the pair back into a
    // line break in the memo.
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", &memo);
    memo.clear();
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Read", &memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(TIniFile(file).ReadString("cs_office", "comment", "?"), QStringLiteral("one#13#10two"));
}

TEST_F(MapsTest, MapCommentsComeBackAsTyped) {
    m_available.addItems({"de_dust "});
    m_available.setCurrentRow(0);
    // Quotes, leading and trailing spaces, "=" and ";" must all come back exactly as typed.
    for (const QString& typed : {QStringLiteral("plain words"), QStringLiteral("\"Best map\""),
                                QStringLiteral("'ok'"), QStringLiteral("  indented"),
                                QStringLiteral("ends in a blank "), QStringLiteral("a = b ; c")}) {
        QString result;
        ASSERT_TRUE(UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", result, typed));
        UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Read", result);
        EXPECT_EQ(result, typed);
    }
}

// Only the pair "#13#10" decodes, to CR LF. In "#10#13#10x#13#1" the leading #10 and the final #13
// followed by "#1" stay as text. Encoding replaces each CR and LF on its own.
TEST_F(MapsTest, DecodeLeavesLoneCodesAsText) {
    EXPECT_EQ(UQOR::DecodeMapComment("ends with#13"), QStringLiteral("ends with#13"));
    EXPECT_EQ(UQOR::DecodeMapComment("#10#13#10x#13#1"), QStringLiteral("#10\r\nx#13#1"));
    EXPECT_EQ(UQOR::EncodeMapComment("a\rb\nc"), QStringLiteral("a#13b#10c"));
}

// With no current row nothing is written: the call still returns true and no comment file is
// created.
TEST_F(MapsTest, NoFocusedMapReadsAndWritesNothing) {
    m_available.addItems({"de_dust "});
    m_available.setCurrentRow(-1);
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("typed"));
    // A true return here means nothing failed, not that anything was stored.
    EXPECT_TRUE(UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", &memo));
    EXPECT_FALSE(FileSys::FileExists(m_program.Path(QStringLiteral("Maps/CS_mapcom.ini"))));
    // The read leaves the memo's typed text untouched.
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Read", &memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("typed"));
}

// The memo's text belongs to the map it was last read for. A write goes to that map or nowhere,
// whatever row is current at the time.
TEST_F(MapsTest, AnEditedCommentStaysWithItsMapWhenTheFocusMoves) {
    m_available.addItems({"a ", "b ", "c "});
    const QString file = m_program.Path(QStringLiteral("Maps/CS_mapcom.ini"));
    m_program.AddFile(QStringLiteral("Maps/CS_mapcom.ini"), "[a]\r\ncomment=first\r\n");
    QPlainTextEdit memo;
    m_available.setCurrentRow(0);
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Read", &memo);
    ASSERT_EQ(memo.toPlainText(), QStringLiteral("first"));

    // "Add all" leaves no map focused while the memo still shows a's comment: unedited, nothing
    // is written; edited, the text goes to a.
    UQOR::AddAllMaps(&m_available, &m_cycle);
    // The file bytes before and after an unedited write must be identical, so nothing is
    // rewritten.
    const QByteArray before = ReadBytes(file);
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", &memo);
    EXPECT_EQ(ReadBytes(file), before);
    memo.moveCursor(QTextCursor::End);
    memo.insertPlainText(QStringLiteral(" and more"));
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", &memo);
    EXPECT_EQ(TIniFile(file).ReadString("a", "comment", "?"), QStringLiteral("first and more"));

    // Another map focused by the program: a's edit does not become b's comment.
    m_available.setCurrentRow(1);
    // This edit is written to a again, even though row 1 is now current.
    memo.insertPlainText(QStringLiteral("!"));
    UQOR::AccessMapComment(&m_available, "CS_mapcom.ini", "Write", &memo);
    EXPECT_EQ(TIniFile(file).ReadString("a", "comment", "?"), QStringLiteral("first and more!"));
    EXPECT_EQ(TIniFile(file).ReadString("b", "comment", "?"), QStringLiteral("?"));
}

// MapCfgPath takes the first selected entry in row order, strips its markers, and returns the
// config file found in the given folder. With nothing selected it returns an empty string.
TEST_F(MapsTest, MapCfgPathUsesTheFirstSelectedMapWithoutMarkers) {
    m_available.addItems({"a *", "b *+", "c +"});
    // No row is selected yet, so the path is empty.
    EXPECT_EQ(UQOR::MapCfgPath(&m_available, m_modDir + "\\maps\\", ".cfg"), QString());
    // Row 2 is selected before row 1, yet row 1 (b) wins, because the order is by row.
    m_available.item(2)->setSelected(true);
    m_available.item(1)->setSelected(true);
    m_hl.AddFile(QStringLiteral("cstrike/maps/B.CFG"));
    // The folder is given with backslashes, but the result has forward slashes and the file's own
    // case, B.CFG.
    EXPECT_EQ(UQOR::MapCfgPath(&m_available, m_modDir + "\\maps\\", ".cfg"),
              m_modDir + QStringLiteral("/maps/B.CFG"));
}

} // namespace
