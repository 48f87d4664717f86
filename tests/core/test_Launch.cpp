// "Launch Half-Life": the command line, the executable, log.txt, the server-config filter and
// every way a launch can end.
#include "fixtures/FakeHalfLife.h"
#include "fixtures/NoPermissionOverride.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ScriptedDialogs.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR_Launch.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"
#include "ui/UMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// Gives a file's bytes, or the marker "<missing>" when it can't be opened, so a file that is not
// there never compares equal to expected content, empty content included.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The globals and mod rows a launch reads and changes, put back after every test.
struct TSavedState {
    // These initialisers run when the fixture is built, before SetUp overwrites the globals, so
    // the destructor puts back what was there before the test, not the test's own values.
    QString AppPath = UInit::AppPath, HLPath = UInit::HLPath, HLExe = UInit::HLExe;
    QString SelectedMod = UInit::SelectedMod, SelectedBot = UInit::SelectedBot;
    QString AutoStart = UInit::AutoStartSetting, Dedicated = UInit::DedicatedSetting;
    QString HLKeyFr = UInit::HLKeyFrSetting, CloseQOR = UInit::CloseQORSetting;
    QString MaxPlayers = UInit::MaxPlayers;
    QString ValveMapsDir = UInit::ValveMapsDir;
    QStringList MapList = UInit::MapList;
    // Only what the tests change, field by field: sharing the table itself would make it move
    // on the next write and strand every pointer the mod modules keep to their rows.
    struct TRowState {
        QString Dir;
        std::function<bool(QString&)> Writers;
    };
    // Copies each row's folder and launch writers in table order; the index in this vector is what
    // ties a saved state back to its row in the destructor.
    QVector<TRowState> RowStates = [] {
        QVector<TRowState> states;
        for (const TModRow& row : std::as_const(ModTable::Rows()))
            states.append(TRowState{row.Dir, row.Hooks.LaunchWriters});
        return states;
    }();

    // Runs when the fixture is torn down: m_main is destroyed before it and the folders after it,
    // so the globals and rows are restored while the test folders still exist.
    ~TSavedState()
    {
        UInit::AppPath = AppPath;
        UInit::HLPath = HLPath;
        UInit::HLExe = HLExe;
        UInit::SelectedMod = SelectedMod;
        UInit::SelectedBot = SelectedBot;
        UInit::AutoStartSetting = AutoStart;
        UInit::DedicatedSetting = Dedicated;
        UInit::HLKeyFrSetting = HLKeyFr;
        UInit::CloseQORSetting = CloseQOR;
        UInit::MaxPlayers = MaxPlayers;
        UInit::ValveMapsDir = ValveMapsDir;
        UInit::MapList = MapList;
        // Writes each saved field back into the live rows in place, through the same reference the
        // tests change them through.
        QVector<TModRow>& rows = ModTable::Rows();
        // Stops at the shorter of the two lengths, so rows added after the snapshot keep their
        // test values and no saved state is read past the end.
        for (qsizetype i = 0; i < rows.size() && i < RowStates.size(); ++i) {
            rows[i].Dir = RowStates[i].Dir;
            rows[i].Hooks.LaunchWriters = RowStates[i].Writers;
        }
    }
};

// A stand-in for the main window: the bot group with its selector, found by objectName.
class TFakeMain : public QWidget {
public:
    // Builds only what the launch looks up: a group box holding the bot combo box, with the object
    // names the launch searches for.
    TFakeMain()
    {
        Group = new QGroupBox(this);
        Group->setObjectName(QStringLiteral("GB_SelectBot"));
        Bots = new QComboBox(Group);
        Bots->setObjectName(QStringLiteral("CB_SelectBot"));
        // The layout makes the combo a child of the group, so hiding the group in SelectMod hides
        // the selector with it.
        auto* layout = new QVBoxLayout(Group);
        layout->addWidget(Bots);
        resize(400, 300);
    }
    // Both widgets are owned by this widget through Qt's parent chain and are deleted with it; the
    // raw pointers are for the tests' direct access.
    QGroupBox* Group;
    QComboBox* Bots;
};

// Each launch test runs against a fake Half-Life folder and a program folder, with the shell
// starter and the window search replaced by recorders unless a test puts the real ones back.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_hl.IsValid());
        ASSERT_TRUE(m_program.IsValid());
        // The INI cache is flushed first, so settings read by an earlier test from another folder
        // can't answer this test's reads.
        TIniFile::FlushCache();
        UInit::AppPath = m_program.Root();
        UInit::HLPath = m_hl.Root();
        UInit::HLExe = QStringLiteral("hl.exe");
        UInit::ValveMapsDir = m_hl.Path(QStringLiteral("valve/maps"));
        // "O" turns an option on and "N" off; a lower-case "o" counts as off, as the executable
        // cases show. Automatic start is on, and dedicated server, key-layout tool and closing the
        // program are off.
        UInit::AutoStartSetting = QStringLiteral("O");
        UInit::DedicatedSetting = QStringLiteral("N");
        UInit::HLKeyFrSetting = QStringLiteral("N");
        UInit::CloseQORSetting = QStringLiteral("N");
        // The program folder's data may hold a log or settings of its own; start clean.
        QFile::remove(m_program.Path(QStringLiteral("log.txt")));
        QFile::remove(m_program.Path(QStringLiteral("QOR.ini")));

        // Records every window title the launch searches for and answers with m_toolWindowOpen, so
        // the tests can tell whether the search was made at all.
        WindowLookup::SetOverride([this](const QString& title) {
            m_lookedUp << title;
            return m_toolWindowOpen;
        });
        // Records each start request instead of starting anything; when m_startSucceeds is false
        // it fails with a reason, and the dialog the launch then shows ends with a period this
        // text lacks.
        Shell::SetStarter([this](const Shell::TRequest& request, QString* error) {
            m_started.push_back(request);
            if (!m_startSucceeds && error)
                *error = QStringLiteral("Can't start hl.exe: refused");
            return m_startSucceeds;
        });
        // Every test starts with Counter-Strike selected, its folder present and POD-Bot picked,
        // so a plain Launch() goes all the way to the start.
        SelectMod(QStringLiteral("CStrike"), QStringLiteral("cstrike"));
    }
    // The overrides are cleared so later tests get the real shell and window search.
    void TearDown() override
    {
        Shell::SetStarter({});
        WindowLookup::SetOverride({});
        // Override cursors stack in Qt; popping all of them keeps a cursor a failed test left set
        // from reaching the next test. The tests themselves check that none is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // Selects a mod as its button would, with one usable bot picked in the selector.
    TModRow* SelectMod(const QString& key, const QString& folder, const QString& bot = QStringLiteral("POD-Bot"))
    {
        // SelectedMod is set before the lookup, so a key that finds no row still leaves it
        // selected, with a test failure and nullptr returned.
        UInit::SelectedMod = key;
        TModRow* row = ModTable::Find(key);
        EXPECT_NE(row, nullptr) << key.toStdString();
        if (!row)
            return nullptr;
        // An empty folder leaves the row's folder as it was: Deathmatch rows use this, and their
        // folder is set by their writers.
        if (!folder.isEmpty()) {
            row->Dir = m_hl.AddMod(folder);
            // The installation has the mod's own start map: the game starts there unless QOR.ini
            // names another.
            if (!row->StartMap.isEmpty())
                m_hl.AddMap(folder, row->StartMap);
        }
        // The mod's real writers are replaced by a counter that always succeeds, so launch tests
        // write no mod files unless they put other writers in.
        row->Hooks.LaunchWriters = [this](QString&) {
            ++m_writerRuns;
            return true;
        };
        // The selector holds exactly one bot, already picked; tests that need no selection set its
        // index to -1 afterwards.
        m_main.Bots->clear();
        m_main.Bots->addItem(bot);
        m_main.Bots->setCurrentIndex(0);
        // The group is shown only for a mod that has a bot selector; with it hidden, a launch with
        // index -1 still goes on, as ModWithoutBotSelectorNeedsNoSelection checks.
        m_main.Group->setVisible(row->HasBotSelector());
        return row;
    }

    // The flush after writing makes the launch read these bytes rather than a QOR.ini cached
    // before.
    void SetQorIni(const QByteArray& bytes)
    {
        m_program.AddFile(QStringLiteral("QOR.ini"), bytes);
        TIniFile::FlushCache();
    }

    // The fake window is passed as the main window, so the launch finds the bot selector in it and
    // minimises or hides it.
    bool Launch() { return UQOR::LaunchHalfLife(&m_main); }

    // Launches through the real shell layer and checks what the fake game received: its name,
    // the Half-Life folder as working directory and its arguments. log.txt holds the parameter
    // string exactly (the arguments are blank-separated words in these cases).
    void ExpectGameRun(const QString& exe, const QString& parameters)
    {
        // The real starter is put back, so the fake game program records what it was really given.
        Shell::SetStarter({});
        ASSERT_TRUE(Launch());
        ASSERT_TRUE(m_hl.WaitForRuns(1));
        const auto runs = m_hl.RecordedRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Program, exe);
        EXPECT_EQ(runs[0].WorkDir, m_hl.Root());
        // The expected strings begin with a blank; splitting with SkipEmptyParts drops it from the
        // argument list, while log.txt must hold it exactly, leading blank and CRLF included.
        EXPECT_EQ(runs[0].Args, parameters.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        EXPECT_EQ(Log(), parameters.toUtf8() + "\r\n");
    }
    QByteArray Log() { return ReadBytes(m_program.Path(QStringLiteral("log.txt"))); }

    // What every launch that stops early must leave behind.
    void ExpectStoppedEarly(const QString& message)
    {
        // A launch that stops early has asked for no start, shown exactly this one error and left
        // no busy cursor behind.
        EXPECT_TRUE(m_started.empty());
        EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error), QStringList{message});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The member order matters: m_saved is built after the folders and before m_main, so it
    // snapshots the globals before SetUp and is destroyed after the window and before the folders.
    FakeHalfLife m_hl;
    ProgramFolder m_program;
    ScriptedDialogs m_dialogs;
    TSavedState m_saved;
    TFakeMain m_main;
    // Each start request the recording starter received, in order, across every launch of a test.
    std::vector<Shell::TRequest> m_started;
    QStringList m_lookedUp;
    bool m_startSucceeds = true;
    bool m_toolWindowOpen = false;
    // Counts the calls of the writers SelectMod installs; a launch that stops before writing
    // leaves it at 0.
    int m_writerRuns = 0;
};

// The defaults of SetUp alone: automatic start puts +sv_lan, +connect and the mod's stock map on
// the command line, the writers run once and the picked bot becomes SelectedBot.
TEST_F(LaunchTest, AutomaticStartComposesStartsAndLogsTheCommand)
{
    ExpectGameRun(QStringLiteral("hl.exe"),
                  QStringLiteral(" -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault"));
    EXPECT_EQ(m_writerRuns, 1);
    EXPECT_EQ(UInit::SelectedBot, QStringLiteral("POD-Bot"));
    EXPECT_TRUE(m_dialogs.Shown().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One case of command-line settings: the automatic-start letter, the bytes of QOR.ini and the
// parameter string expected in log.txt and as arguments.
struct TCommandCase {
    const char* Name;
    const char* AutoStart;
    const char* QorIni;
    const char* Parameters;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TCommandCase& c, std::ostream* os) { *os << c.Name; }

class LaunchCommandTest : public LaunchTest, public ::testing::WithParamInterface<TCommandCase> {};

// de_dust2 is added to the mod's maps so a stored First Map of de_dust2 passes the check that the
// start map is one of the mod's.
TEST_P(LaunchCommandTest, ParametersFollowSettings)
{
    const TCommandCase& c = GetParam();
    UInit::AutoStartSetting = QString::fromLatin1(c.AutoStart);
    m_hl.AddMap(QStringLiteral("cstrike"), QStringLiteral("de_dust2"));
    SetQorIni(c.QorIni);
    ExpectGameRun(QStringLiteral("hl.exe"), QString::fromLatin1(c.Parameters));
}

// With automatic start off, -nointro comes first and +sv_lan, +connect and +map are left out. A
// Command value is appended after one blank, untrimmed: "... +maxplayers 32" + " " + "  +sv_cheats
// 1  " gives three blanks before +sv_cheats.
INSTANTIATE_TEST_SUITE_P(
    Settings, LaunchCommandTest,
    ::testing::Values(
        TCommandCase{"AutoStartOff", "N", "",
                     " -nointro -console -game cstrike +maxplayers 32"},
        TCommandCase{"StoredFirstMap", "O", "[CStrike]\r\nFirst Map=de_dust2\r\n",
                     " -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map de_dust2"},
        TCommandCase{"BlankFirstMapTakesStockMap", "O", "[CStrike]\r\nFirst Map=\"   \"\r\n",
                     " -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault"},
        TCommandCase{"OtherModsFirstMapIgnored", "O", "[TFC]\r\nFirst Map=2fort\r\n",
                     " -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault"},
        TCommandCase{"BlankCommandNotAppended", "N", "[QOR]\r\nCommand=\"    \"\r\n",
                     " -nointro -console -game cstrike +maxplayers 32"},
        TCommandCase{"CommandAppendedUntrimmed", "N", "[QOR]\r\nCommand=\"  +sv_cheats 1  \"\r\n",
                     " -nointro -console -game cstrike +maxplayers 32   +sv_cheats 1  "},
        TCommandCase{"CommandAfterStartMap", "O", "[QOR]\r\nCommand=+fps_max 100\r\n",
                     " -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault +fps_max 100"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The game folder may lie on a case-sensitive file system: a start map typed by hand goes to the
// game with the case of its file.
TEST_F(LaunchTest, AHandTypedStartMapTakesItsFilesCase)
{
    // The map files differ in case from what is typed: "DE_Dust2" gives de_dust2, and " crossfire
    // " is trimmed and gives CrossFire, the file name without its .BSP ending.
    m_hl.AddFile(QStringLiteral("cstrike/maps/de_dust2.bsp"));
    m_hl.AddFile(QStringLiteral("cstrike/maps/CrossFire.BSP"));
    const struct {
        const char* Typed;
        const char* Started;
    } cases[] = {{"DE_Dust2", "de_dust2"}, {" crossfire ", "CrossFire"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        SetQorIni(QByteArray("[CStrike]\r\nFirst Map=\"") + c.Typed + "\"\r\n");
        // BuildLaunchCommand is called directly with the mod folder; automatic start is on from
        // SetUp, so the start map ends the parameters.
        const QString parameters = UQOR::BuildLaunchCommand(QStringLiteral("cstrike")).Parameters;
        EXPECT_TRUE(parameters.endsWith(QStringLiteral(" +connect +map ") + QString::fromLatin1(c.Started)))
            << parameters.toStdString();
    }
}

// A hand-edited start map the game could not start on stops the launch before anything is
// written, wherever the launch would use it: on the command line with automatic start, in the
// bot program's file (Jumbot's) without it. A start map nothing uses stops nothing.
TEST_F(LaunchTest, AStartMapTheGameCannotStartOnStopsTheLaunchWhereItIsUsed)
{
    // crossfire lies in Half-Life's own valve/maps: CStrike refuses it as a start map, while the
    // Deathmatch case with HPB Bot accepts it.
    m_hl.AddFile(QStringLiteral("valve/maps/crossfire.bsp"));
    const struct {
        const char* Mod;
        const char* Bot;
        bool AutoStart;
        const char* Stored;
        const char* Refusal;   // "" : the game starts
    } cases[] = {
        {"CStrike", "POD-Bot", true, "nosuch",
         "The start map \"nosuch\" (First Map in QOR.ini) is not among the maps of CStrike. Pick a start map on "
         "the Maps page of CStrike."},
        {"CStrike", "POD-Bot", true, "de dust",
         "The start map \"de dust\" (First Map in QOR.ini) is not a name the game can read: a map name has at "
         "most 31 characters, all plain ASCII, no blank, none of ; \" ' ( ) { } , : / \\ and no + or - in "
         "front. Pick a start map on the Maps page of "
         "CStrike."},
        // Half-Life's own maps are not the mod's: its Maps page does not offer them.
        {"CStrike", "POD-Bot", true, "crossfire",
         "The start map \"crossfire\" (First Map in QOR.ini) is not among the maps of CStrike. Pick a start map "
         "on the Maps page of CStrike."},
        {"CStrike", "POD-Bot", false, "nosuch", ""},
        {"Deathmatch", "Jumbot", false, "nosuch",
         "The start map \"nosuch\" (First Map in QOR.ini) is not among the maps of Deathmatch. Pick a start map "
         "on the Maps page of Deathmatch."},
        {"Deathmatch", "HPB Bot", false, "nosuch", ""},
        {"Deathmatch", "HPB Bot", true, "crossfire", ""},
        // No Maps page keeps it: the message says where it is.
        {"Palisade", "Akimbot", true, "nosuch",
         "The start map \"nosuch\" (First Map in QOR.ini) is not among the maps of Palisade. Correct it or "
         "remove it from the [Palisade] section of QOR.ini."},
    };
    // A refusal comes only where the start map is used: on the command line with automatic start,
    // or for Jumbot without it; CStrike without automatic start and HPB Bot without it start
    // despite "nosuch".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mod) + " " + c.Bot + (c.AutoStart ? " automatic start " : " ") + c.Stored);
        const QString key = QString::fromLatin1(c.Mod);
        // Deathmatch gets no folder of its own here, so its row keeps the folder it has; every
        // other mod gets its folder in lower case.
        SelectMod(key, key == QLatin1String("Deathmatch") ? QString() : key.toLower(), QString::fromLatin1(c.Bot));
        UInit::AutoStartSetting = c.AutoStart ? QStringLiteral("O") : QStringLiteral("N");
        SetQorIni("[" + key.toLatin1() + "]\r\nFirst Map=" + c.Stored + "\r\n");
        // The recorders, the dialogs, the writer count and log.txt are reset for each case, so
        // each case's checks see only its own launch.
        m_started.clear();
        m_dialogs.Clear();
        m_writerRuns = 0;
        QFile::remove(m_program.Path(QStringLiteral("log.txt")));
        // A refusal must come before anything is written: no writer run, no log.txt and no start.
        // Otherwise the launch succeeds with the writers run once.
        if (*c.Refusal) {
            EXPECT_FALSE(Launch());
            ExpectStoppedEarly(QString::fromLatin1(c.Refusal));
            EXPECT_EQ(m_writerRuns, 0);
            EXPECT_FALSE(QFile::exists(m_program.Path(QStringLiteral("log.txt"))));
        } else {
            EXPECT_TRUE(Launch()) << m_dialogs.Texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(m_writerRuns, 1);
        }
    }
}

// One mod's case: its table key, the folder made for it and the parameters with the mod's stock
// map.
struct TModCase {
    const char* Key;
    const char* Folder;
    const char* Parameters;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TModCase& c, std::ostream* os) { *os << c.Key; }

class LaunchModTest : public LaunchTest, public ::testing::WithParamInterface<TModCase> {};

// SelectMod also puts the row's start map into the folder, so the stock map named in the
// parameters exists.
TEST_P(LaunchModTest, GameFolderAndStockMapOfTheMod)
{
    const TModCase& c = GetParam();
    SelectMod(QString::fromLatin1(c.Key), QString::fromLatin1(c.Folder));
    ExpectGameRun(QStringLiteral("hl.exe"), QString::fromLatin1(c.Parameters));
}

INSTANTIATE_TEST_SUITE_P(
    Mods, LaunchModTest,
    ::testing::Values(
        TModCase{"Op4", "gearbox", " -console -game gearbox +sv_lan 1 +maxplayers 32 +connect +map op4_bootcamp"},
        TModCase{"Rocket", "rockcrowbar", " -console -game rockcrowbar +sv_lan 1 +maxplayers 32 +connect +map boot_camp"},
        TModCase{"Dod", "DoD", " -console -game DoD +sv_lan 1 +maxplayers 32 +connect +map dod_caen"},
        TModCase{"Botm", "botm", " -console -game botm +sv_lan 1 +maxplayers 32 +connect +map BOTM_Asteroid"},
        // A mod without a bot selector launches with nothing picked.
        TModCase{"Gathering", "gathering", " -console -game gathering +sv_lan 1 +maxplayers 32 +connect +map tg_ramp"},
        TModCase{"SVInstaGib", "svinstagib", " -console -game svinstagib +sv_lan 1 +maxplayers 32 +connect +map boot_camp"}),
    [](const auto& info) { return std::string(info.param.Key); });

// Every mod with a folder of its own, by the mod table: the game is given its folder with the case
// the folder has on disk (here every letter the other way round from the table's), so a
// case-sensitive disk finds it; the command line and log.txt say the same.
class LaunchFolderCaseTest : public LaunchTest, public ::testing::WithParamInterface<QString> {};

// Flips the case of every letter of the table's folder, so "cstrike" becomes "CSTRIKE" and "DoD"
// becomes "dOd", and expects -game to carry the flipped spelling.
TEST_P(LaunchFolderCaseTest, GameFolderTakesTheCaseOnDisk)
{
    const TModRow& identity = *ModTable::Find(GetParam());
    QString onDisk;
    for (const QChar c : identity.Folder)
        onDisk += c.isUpper() ? c.toLower() : c.toUpper();
    // No other spelling of the folder lies beside it (the fixture's own cstrike among them).
    for (const QString& other : QDir(m_hl.Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!other.compare(onDisk, Qt::CaseInsensitive))
            QDir(m_hl.Path(other)).removeRecursively();
    // The parameters end with the row's own StartMap, which SelectMod has put into the flipped
    // folder.
    const TModRow* row = SelectMod(GetParam(), onDisk);
    ASSERT_NE(row, nullptr);
    ExpectGameRun(QStringLiteral("hl.exe"), QStringLiteral(" -console -game ") + onDisk +
                                                QStringLiteral(" +sv_lan 1 +maxplayers 32 +connect +map ") +
                                                row->StartMap);
}

// Gives the key of each row with a non-empty Folder, in table order; rows without a folder of
// their own are left out of the case test.
QStringList ModsWithTheirOwnFolder()
{
    QStringList keys;
    for (const TModRow& row : ModTable::Rows())
        if (!row.Folder.isEmpty())
            keys << row.Key;
    return keys;
}

INSTANTIATE_TEST_SUITE_P(EveryMod, LaunchFolderCaseTest, ::testing::ValuesIn(ModsWithTheirOwnFolder()),
                         [](const auto& info) { return info.param.toStdString(); });

// Goldeneye has no bot selector, so its group is hidden and a launch with nothing picked starts
// once and shows no dialog.
TEST_F(LaunchTest, ModWithoutBotSelectorNeedsNoSelection)
{
    SelectMod(QStringLiteral("Goldeneye"), QStringLiteral("goldeneye"));
    m_main.Bots->setCurrentIndex(-1);
    ASSERT_TRUE(Launch());
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_TRUE(m_dialogs.Shown().isEmpty());
}

// One Deathmatch case: the HL_Bots.ini bytes and the +maxplayers value expected from them.
struct TDeathmatchCase {
    const char* Name;
    const char* BotsIni;   // nullptr: no Bots\HL_Bots.ini at all
    const char* MaxPlayers;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TDeathmatchCase& c, std::ostream* os) { *os << c.Name; }

class DeathmatchLaunchTest : public LaunchTest, public ::testing::WithParamInterface<TDeathmatchCase> {
protected:
    // The bot file names Test Bot with game=ag, and the launch must pass -game ag although the mod
    // row has no folder of its own.
    void SetUp() override
    {
        LaunchTest::SetUp();
        m_hl.AddMod(QStringLiteral("ag"));
        m_program.AddFile(QStringLiteral("Mods/HL-DM.ini"),
                          "[Default]\r\ndispo=1\r\nBot1=Test Bot\r\n\r\n"
                          "[Test Bot]\r\ngame=ag\r\npath=valve\r\ndll=dlls\\test.dll\r\n");
        // Removed so the NoFile case really runs without one; the other cases write it again.
        QFile::remove(m_program.Path(QStringLiteral("Bots/HL_Bots.ini")));
        TModRow* row = SelectMod(QStringLiteral("Deathmatch"), QString(), QStringLiteral("Test Bot"));
        ASSERT_NE(row, nullptr);
        // The folder is cleared so that only the writer's choice of valve can lead the filter to
        // listenserver.cfg.
        row->Dir.clear();
        // The Deathmatch writers set the bot folder before the filter runs.
        row->Hooks.LaunchWriters = [this, row](QString&) {
            ++m_writerRuns;
            row->Dir = m_hl.Path(QStringLiteral("valve"));
            return true;
        };
        // Holds one managed line, so whether it comes back commented shows whether the filter ran
        // in the folder the writer set.
        m_cfg = m_hl.AddFile(QStringLiteral("valve/listenserver.cfg"), "mp_fraglimit 5\r\n");
        TIniFile::FlushCache();
    }
    QString m_cfg;
};

// +maxplayers is spawnbot plus one (5 gives 6, 12 gives 13), the section name matches in any case,
// and with no key or no file it stays at 32.
TEST_P(DeathmatchLaunchTest, PlayerCountFromSpawnbotAndGameFromBot)
{
    const TDeathmatchCase& c = GetParam();
    if (c.BotsIni)
        m_program.AddFile(QStringLiteral("Bots/HL_Bots.ini"), c.BotsIni);
    TIniFile::FlushCache();
    ExpectGameRun(QStringLiteral("hl.exe"),
                  QStringLiteral(" -console -game ag +sv_lan 1 +maxplayers ") +
                      QString::fromLatin1(c.MaxPlayers) + QStringLiteral(" +connect +map boot_camp"));
    // The filter ran in the folder the writer chose.
    EXPECT_EQ(ReadBytes(m_cfg), QByteArray("//mp_fraglimit 5\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Spawnbot, DeathmatchLaunchTest,
    ::testing::Values(TDeathmatchCase{"Five", "[Default]\r\nspawnbot=5\r\n", "6"},
                      TDeathmatchCase{"LowerCaseSection", "[default]\r\nspawnbot=12\r\n", "13"},
                      TDeathmatchCase{"NoKey", "[Default]\r\nskill5=3\r\n", "32"},
                      TDeathmatchCase{"NoFile", nullptr, "32"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A spawnbot that is not a whole number stops the launch with one error naming the value and the
// file. log.txt keeps "previous", so this check comes before the log is written.
TEST_F(DeathmatchLaunchTest, SpawnbotNotAWholeNumberStopsTheLaunch)
{
    m_program.AddFile(QStringLiteral("Bots/HL_Bots.ini"), "[Default]\r\nspawnbot=five\r\n");
    m_program.AddFile(QStringLiteral("log.txt"), "previous\r\n");
    TIniFile::FlushCache();
    EXPECT_FALSE(Launch());
    EXPECT_TRUE(m_started.empty());
    const QStringList errors = m_dialogs.Texts(Dialogs::TKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("five"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("HL_Bots.ini"))) << errors[0].toStdString();
    EXPECT_EQ(Log(), QByteArray("previous\r\n"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One executable case: the stored HLExe, the dedicated and key-layout letters, whether the tool's
// window is already open, and the program expected to start.
struct TExeCase {
    const char* Name;
    const char* HLExe;
    const char* Dedicated;
    const char* HLKeyFr;
    bool ToolWindowOpen;
    const char* Executable;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TExeCase& c, std::ostream* os) { *os << c.Name; }

class ExecutableChoiceTest : public LaunchTest, public ::testing::WithParamInterface<TExeCase> {};

TEST_P(ExecutableChoiceTest, PicksTheExecutable)
{
    const TExeCase& c = GetParam();
    UInit::HLExe = QString::fromLatin1(c.HLExe);
    UInit::DedicatedSetting = QString::fromLatin1(c.Dedicated);
    UInit::HLKeyFrSetting = QString::fromLatin1(c.HLKeyFr);
    m_toolWindowOpen = c.ToolWindowOpen;
    // All three programs are put in the Half-Life folder so every choice can be started and only
    // the choice itself is tested.
    for (const char* exe : {"cstrike.exe", "hlds.exe", "HLKeyFr.exe"})
        m_hl.AddExe(QString::fromLatin1(exe));
    ExpectGameRun(QString::fromLatin1(c.Executable),
                  QStringLiteral(" -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault"));
    // The search walks every top-level window: it is made only when its answer counts.
    EXPECT_EQ(m_lookedUp, UInit::HLKeyFrSetting == QLatin1String("O") ? QStringList{QStringLiteral("HLKey-Fr! V1.04")}
                                                                       : QStringList{});
}

// The stored HLExe is started unless an option changes it: dedicated gives hlds.exe, and the
// key-layout tool wins over dedicated unless its window is already open, in which case the stored
// HLExe is started.
INSTANTIATE_TEST_SUITE_P(
    Options, ExecutableChoiceTest,
    ::testing::Values(TExeCase{"Plain", "cstrike.exe", "N", "N", false, "cstrike.exe"},
                      TExeCase{"Dedicated", "hl.exe", "O", "N", false, "hlds.exe"},
                      TExeCase{"LowerCaseLetterIsNo", "hl.exe", "o", "o", false, "hl.exe"},
                      TExeCase{"KeyLayoutTool", "hl.exe", "N", "O", false, "HLKeyFr.exe"},
                      TExeCase{"KeyLayoutToolAlreadyOpen", "hl.exe", "N", "O", true, "hl.exe"},
                      TExeCase{"KeyLayoutToolWinsOverDedicated", "hl.exe", "O", "O", false, "HLKeyFr.exe"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Without dedicated, only listenserver.cfg is filtered and server.cfg is left as it was. With
// dedicated on, server.cfg is filtered too, and the second start, the second request recorded,
// runs hlds.exe.
TEST_F(LaunchTest, DedicatedServerFiltersServerCfgToo)
{
    const QString listen = m_hl.AddFile(QStringLiteral("cstrike/listenserver.cfg"), "mp_timelimit 20\r\n");
    const QString server = m_hl.AddFile(QStringLiteral("cstrike/server.cfg"), "mp_friendlyfire 1\r\n");
    ASSERT_TRUE(Launch());
    EXPECT_EQ(ReadBytes(listen), QByteArray("//mp_timelimit 20\r\n"));
    EXPECT_EQ(ReadBytes(server), QByteArray("mp_friendlyfire 1\r\n"));

    UInit::DedicatedSetting = QStringLiteral("O");
    m_hl.AddExe(QStringLiteral("hlds.exe"));   // a server that is not there is not started
    ASSERT_TRUE(Launch());
    EXPECT_EQ(ReadBytes(server), QByteArray("//mp_friendlyfire 1\r\n"));
    ASSERT_EQ(m_started.size(), 2u);
    EXPECT_EQ(m_started[1].File, QStringLiteral("hlds.exe"));
}

// CStrike has a visible bot selector, so index -1 stops the launch with this message before any
// writer runs or log.txt is made.
TEST_F(LaunchTest, NoBotSelectedStopsBeforeWritingAnything)
{
    m_main.Bots->setCurrentIndex(-1);
    EXPECT_FALSE(Launch());
    ExpectStoppedEarly(QStringLiteral("You must select a bot first."));
    EXPECT_EQ(m_writerRuns, 0);
    EXPECT_FALSE(QFile::exists(m_program.Path(QStringLiteral("log.txt"))));
}

TEST_F(LaunchTest, FailingWriterStopsTheLaunchAndKeepsFiles)
{
    const QString listen = m_hl.AddFile(QStringLiteral("cstrike/listenserver.cfg"), "mp_timelimit 20\r\n");
    m_program.AddFile(QStringLiteral("log.txt"), "previous\r\n");
    // A writer that fails with a reason: the launch shows the reason followed by a line saying
    // nothing was written.
    ModTable::Find(QStringLiteral("CStrike"))->Hooks.LaunchWriters = [](QString& error) {
        error = QStringLiteral("Can't write liblist.gam.");
        return false;
    };
    m_main.show();
    EXPECT_FALSE(Launch());
    ExpectStoppedEarly(QStringLiteral("Can't write liblist.gam.\r\nNothing was written: the game is not started."));
    // Neither log.txt nor listenserver.cfg is touched, so the filter and the log both come after
    // the writers, and the window stays shown and not minimised.
    EXPECT_EQ(Log(), QByteArray("previous\r\n"));
    EXPECT_EQ(ReadBytes(listen), QByteArray("mp_timelimit 20\r\n"));
    EXPECT_FALSE(m_main.isMinimized());
    EXPECT_TRUE(m_main.isVisible());
}

TEST_F(LaunchTest, ThrowingWriterIsAStoppedLaunch)
{
    // An exception from a writer ends the launch like a failure: one error containing its text, no
    // start, the cursor restored.
    ModTable::Find(QStringLiteral("CStrike"))->Hooks.LaunchWriters = [](QString&) -> bool {
        throw std::runtime_error("disk full");
    };
    EXPECT_FALSE(Launch());
    EXPECT_TRUE(m_started.empty());
    const QStringList errors = m_dialogs.Texts(Dialogs::TKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("disk full"))) << errors[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LaunchTest, UnwritableServerConfigStopsTheLaunch)
{
    const QByteArray bytes = "mp_timelimit 20\r\n";
    const QString listen = m_hl.AddFile(QStringLiteral("cstrike/listenserver.cfg"), bytes);
    // The config is made read-only; the test goes on only when the NoPermissionOverride guard
    // reports itself active.
    ASSERT_TRUE(QFile::setPermissions(listen, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    NoPermissionOverride enforce;
    ASSERT_TRUE(enforce.Active());
    EXPECT_FALSE(Launch());
    EXPECT_TRUE(m_started.empty());
    const QStringList errors = m_dialogs.Texts(Dialogs::TKind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The error starts with the file's full path. The file is unchanged and log.txt was never
    // made, so the filter runs before the log is written.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Can't write ") + listen)) << errors[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ReadBytes(listen), bytes);
    EXPECT_FALSE(QFile::exists(m_program.Path(QStringLiteral("log.txt"))));
}

TEST_F(LaunchTest, ANativeLinuxInstallationStartsThroughItsOwnLauncher)
{
    const struct {
        const char* Files;      // below the Half-Life folder, ";"-separated
        const char* Dedicated;
        const char* Started;    // "" : nothing to start
    } cases[] = {
        {"hl_linux", "N", "hl_linux"},
        {"hl.sh;hl_linux", "N", "hl.sh"},
        {"hl.exe;hl_linux", "N", "hl.exe"},
        {"hlds_linux", "O", "hlds_linux"},
        {"hlds_run;hlds_linux", "O", "hlds_run"},
    };
    // Each case gets a fresh Half-Life folder without hl.exe and with the listed files as shell
    // scripts. The launch must start the same program GameProgram names: hl.sh before hl_linux,
    // hl.exe before hl_linux, hlds_run before hlds_linux.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Files);
        FakeHalfLife hl;
        UInit::HLPath = hl.Root();
        QFile::remove(hl.Path(QStringLiteral("hl.exe")));
        for (const QString& f : QString::fromLatin1(c.Files).split(QLatin1Char(';')))
            hl.AddFile(f, "#!/bin/sh\n");
        UInit::DedicatedSetting = QString::fromLatin1(c.Dedicated);
        EXPECT_EQ(UInit::GameProgram(UInit::DedicatedSetting == QLatin1String("O")), QString::fromLatin1(c.Started));
        SelectMod(QStringLiteral("CStrike"), QStringLiteral("cstrike"));
        m_started.clear();
        // Only the start request matters here, so the launch's result is not checked.
        Launch();
        ASSERT_EQ(m_started.size(), 1u);
        EXPECT_EQ(m_started.front().File, QString::fromLatin1(c.Started));
    }
    // A retail Counter-Strike has no native launcher of its own.
    FakeHalfLife hl;
    UInit::HLPath = hl.Root();
    hl.AddFile(QStringLiteral("hl_linux"), "#!/bin/sh\n");
    UInit::HLExe = QStringLiteral("cstrike.exe");
    // With HLExe set to cstrike.exe, GameProgram gives an empty name even though hl_linux is
    // there.
    EXPECT_EQ(UInit::GameProgram(), QString());
}

TEST_F(LaunchTest, FailedStartIsReportedAndKeepsTheProgramOpen)
{
    // Closing is asked for, yet a failed start must leave the window shown and not minimised and
    // keep MapList; the next test shows that a successful close empties it.
    UInit::CloseQORSetting = QStringLiteral("O");
    UInit::MapList = QStringList{QStringLiteral("cs_italy")};
    m_startSucceeds = false;
    m_main.show();
    EXPECT_FALSE(Launch());
    EXPECT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error), QStringList{QStringLiteral("Can't start hl.exe: refused.")});
    EXPECT_TRUE(m_main.isVisible());
    EXPECT_FALSE(m_main.isMinimized());
    EXPECT_EQ(UInit::MapList, QStringList{QStringLiteral("cs_italy")});
    // log.txt already holds the command line although the start failed, because it is written
    // before the start is tried.
    EXPECT_EQ(Log(), QByteArray(" -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault\r\n"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// What the user sees keeps its order: the command line in log.txt, the window going down, then
// the game.
TEST_F(LaunchTest, TheLogIsWrittenAndTheWindowMinimisedBeforeTheGameStarts)
{
    m_main.show();
    QByteArray logAtStart;
    bool minimisedAtStart = false;
    // The starter takes note of log.txt and of the window's minimised state at the moment of the
    // start; with no native window yet, the state counts as not minimised.
    Shell::SetStarter([&](const Shell::TRequest& request, QString*) {
        m_started.push_back(request);
        logAtStart = Log();
        minimisedAtStart = m_main.windowHandle() && (m_main.windowHandle()->windowStates() & Qt::WindowMinimized);
        return true;
    });
    ASSERT_TRUE(Launch());
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(logAtStart, QByteArray(" -console -game cstrike +sv_lan 1 +maxplayers 32 +connect +map cs_assault\r\n"));
    EXPECT_TRUE(minimisedAtStart);
    EXPECT_TRUE(m_main.isMinimized());
}

// With closing off, the window stays visible and minimised. With closing on, it is hidden and
// MapList is emptied.
TEST_F(LaunchTest, SuccessfulStartMinimisesOrClosesAsChosen)
{
    m_main.show();
    ASSERT_TRUE(Launch());
    EXPECT_TRUE(m_main.isVisible());
    EXPECT_TRUE(m_main.isMinimized());

    m_main.showNormal();
    UInit::CloseQORSetting = QStringLiteral("O");
    UInit::MapList = QStringList{QStringLiteral("cs_italy")};
    ASSERT_TRUE(Launch());
    EXPECT_FALSE(m_main.isVisible());
    EXPECT_TRUE(UInit::MapList.isEmpty());
}

// The real shell layer and the recording executable: what the game itself receives.
TEST_F(LaunchTest, GameReceivesArgumentsAndHalfLifeFolder)
{
    Shell::SetStarter({});
    // A quoted value in Command reaches the game as one argument without its quotes, "my secret",
    // not as two words.
    SetQorIni("[QOR]\r\nCommand=+sv_password \"my secret\"\r\n");
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(m_hl.WaitForRuns(1));
    const auto runs = m_hl.RecordedRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Program, QStringLiteral("hl.exe"));
    EXPECT_EQ(runs[0].WorkDir, m_hl.Root());
    const QStringList expected{"-console", "-game", "cstrike", "+sv_lan", "1", "+maxplayers", "32",
                               "+connect", "+map", "cs_assault", "+sv_password", "my secret"};
    EXPECT_EQ(runs[0].Args, expected);
}

// The whole road through the real main window: registry settings, the mod button, the bot
// selector, "Launch Half-Life", the mod's own launch writers and the game.
TEST_F(LaunchTest, MainWindowLaunchesTheOperaWithItsWriters)
{
    Shell::SetStarter({});
    m_hl.AddPlayerModel(QStringLiteral("gordon"));
    m_hl.AddMod(QStringLiteral("opera"));
    m_hl.AddMap(QStringLiteral("opera"), QStringLiteral("op_db_chrest"));
    m_hl.AddFile(QStringLiteral("opera/dlls/hpb_bot.dll"), "MZ");
    const QString listen = m_hl.AddFile(QStringLiteral("opera/listenserver.cfg"),
                                        "mp_timelimit 10\r\nsay welcome\r\n");
    // The window reads its folders and the game program from these registry values when it is
    // built, so they are set before TMain is made.
    m_program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), m_program.Root());
    m_program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), m_hl.Root());
    m_program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLExe"), QStringLiteral("hl.exe"));
    SetQorIni("[Opera]\r\nLast Bot=HPB Bot\r\n");

    TMain main;
    // Unlike the tests above, the Opera row keeps its real writers here; Last Bot in QOR.ini makes
    // HPB Bot the pick once the mod button is clicked.
    main.ModButtonClick(QStringLiteral("Opera"));
    auto* bots = main.findChild<QComboBox*>(QStringLiteral("CB_SelectBot"));
    ASSERT_NE(bots, nullptr);
    ASSERT_EQ(bots->currentText(), QStringLiteral("HPB Bot"));
    auto* launch = main.findChild<QToolButton*>(QStringLiteral("SB_HL"));
    ASSERT_NE(launch, nullptr);
    launch->click();

    ASSERT_TRUE(m_hl.WaitForRuns(1)) << m_dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const auto runs = m_hl.RecordedRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Program, QStringLiteral("hl.exe"));
    EXPECT_EQ(runs[0].WorkDir, m_hl.Root());
    const QStringList expected{"-console", "-game", "opera", "+sv_lan", "1", "+maxplayers", "32",
                               "+connect", "+map", "op_db_chrest"};
    EXPECT_EQ(runs[0].Args, expected);
    // liblist.gam made by the real writers, and the managed line of listenserver.cfg commented out
    // while "say welcome" is kept, show that the writers and the filter both ran.
    EXPECT_TRUE(QFile::exists(m_hl.Path(QStringLiteral("opera/liblist.gam"))));
    EXPECT_EQ(ReadBytes(listen), QByteArray("//mp_timelimit 10\r\nsay welcome\r\n"));
    EXPECT_TRUE(m_dialogs.Texts(Dialogs::TKind::Error).isEmpty())
        << m_dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// The reason is shown, not only that it failed, and says what to do: which program was looked
// for and where, or how to get wine.
TEST_F(LaunchTest, AGameThatCannotStartSaysWhatIsMissing)
{
    Shell::SetStarter({});
    const QByteArray oldPath = qgetenv("PATH");
    // The empty temporary folder stands as the whole PATH during each launch, so no wine program
    // can be found; PATH is put back right after each launch.
    QTemporaryDir noWine;
    const struct {
        const char* Name;
        const char* Files;     // below the Half-Life folder beside hl.exe, ";"-separated
        bool WindowsGame;      // hl.exe is a Windows program (no exec bit, no script header)
        const char* Dedicated;
        const char* HLExe;     // "HL.exe" is what the Game Directory's Apply stores at first
        const char* Said;      // "%1": the Half-Life folder
    } cases[] = {
        {"Windows installation without hlds.exe", "", false, "O", "hl.exe",
         "Can't start hlds.exe: there is no such file in %1."},
        {"Linux installation without its server", "-hl.exe;hl_linux", false, "O", "hl.exe",
         "Can't start the dedicated server: a Linux Half-Life starts it with hlds_run or hlds_linux, "
         "and neither is in %1."},
        {"Windows game without wine", "", true, "N", "hl.exe",
         "Can't start hl.exe: it is a Windows program and wine is not installed (install wine first; "
         "on Debian or Ubuntu: sudo dpkg --add-architecture i386 && sudo apt update && sudo apt "
         "install wine wine32)."},
        {"Windows game without wine, the stored HL.exe", "", true, "N", "HL.exe",
         "Can't start hl.exe: it is a Windows program and wine is not installed (install wine first; "
         "on Debian or Ubuntu: sudo dpkg --add-architecture i386 && sudo apt update && sudo apt "
         "install wine wine32)."},
        {"No game program, the stored HL.exe", "-hl.exe", false, "N", "HL.exe",
         "Can't start hl.exe: there is no such file in %1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeHalfLife hl;
        // A name with "-" in front is removed from the fresh folder and any other is added as a
        // shell script; an empty list leaves the folder as it is made.
        for (const QString& f : QString::fromLatin1(c.Files).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (f.startsWith(QLatin1Char('-')))
                QFile::remove(hl.Path(f.mid(1)));
            else
                hl.AddFile(f, "#!/bin/sh\n");
        }
        // hl.exe gets the "MZ" header of a Windows program and no script header, so it can only be
        // run through wine.
        if (c.WindowsGame)
            hl.AddFile(QStringLiteral("hl.exe"), "MZ\x90");
        UInit::HLPath = hl.Root();
        UInit::HLExe = QString::fromLatin1(c.HLExe);
        UInit::DedicatedSetting = QString::fromLatin1(c.Dedicated);
        SelectMod(QStringLiteral("CStrike"), QStringLiteral("cstrike"));
        m_dialogs.Clear();
        qputenv("PATH", noWine.path().toLocal8Bit());
        EXPECT_FALSE(Launch());
        qputenv("PATH", oldPath);
        const QString said = QString::fromLatin1(c.Said);
        // The message names hl.exe in lower case even where the stored name is HL.exe, and %1 is
        // replaced by the folder of this case.
        EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error),
                  QStringList{said.contains(QLatin1String("%1")) ? said.arg(hl.Root()) : said});
        EXPECT_TRUE(hl.RecordedRuns().empty());
    }
}

// ---- The server-config filter ----

struct TFilterCase {
    // The texts are std::string so cases can be built with Repeat and +; Written is what the
    // filter must return for Text.
    const char* Name;
    std::string Text;      // the file's bytes
    std::string Written;   // what the filter makes of them
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TFilterCase& c, std::ostream* os) { *os << c.Name; }

// Gives n copies of c, used to build commands near the 1023-byte limit.
std::string Repeat(char c, int n) { return std::string(size_t(n), c); }

class FilterLineTest : public ::testing::TestWithParam<TFilterCase> {};

// Each case checks the output bytes, that the changed flag is set exactly when the bytes differ,
// and that filtering the output again returns it unchanged with the flag false.
TEST_P(FilterLineTest, CommentsOutManagedCommandsOnly)
{
    const TFilterCase& c = GetParam();
    // The list of managed names is built before filtering; FilterCfgText matches command names
    // against UInit::ManagedCvars.
    UInit::BuildManagedCvarList();
    const QByteArray text = QByteArray::fromStdString(c.Text);
    bool changed = false;
    const QByteArray out = UQOR::FilterCfgText(text, UInit::ManagedCvars, &changed);
    EXPECT_EQ(out, QByteArray::fromStdString(c.Written));
    EXPECT_EQ(changed, out != text);
    // The filter's own output is left as it is: a second launch changes nothing.
    bool again = true;
    EXPECT_EQ(UQOR::FilterCfgText(out, UInit::ManagedCvars, &again), out);
    EXPECT_FALSE(again);
}

// A managed command, or an alias whose body runs one, gets "//" in front. A line with several
// commands is cut at each ";" outside quotes, each piece on a line of its own ending as the line
// did, and blank or empty pieces are dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, FilterLineTest,
    ::testing::Values(
        TFilterCase{"Managed", "mp_timelimit 20\r\n", "//mp_timelimit 20\r\n"},
        TFilterCase{"ManagedQuoted", "\"mp_fraglimit\"\t\t\"30.00000\"\r\n", "//\"mp_fraglimit\"\t\t\"30.00000\"\r\n"},
        TFilterCase{"ManagedIndented", "  \tmp_footsteps 0\r\n", "//  \tmp_footsteps 0\r\n"},
        TFilterCase{"NameAlone", "mp_flashlight\r\n", "//mp_flashlight\r\n"},
        TFilterCase{"ShortNameSa", "sa 1\r\n", "//sa 1\r\n"},
        TFilterCase{"AddedName", "mp_startmoney 16000\r\n", "//mp_startmoney 16000\r\n"},
        TFilterCase{"InstaGibName", "shootthroughwalls 1\r\n", "//shootthroughwalls 1\r\n"},
        TFilterCase{"TrailingSemicolon", "mp_timelimit 20;\r\n", "//mp_timelimit 20;\r\n"},
        TFilterCase{"AlreadyCommented", "//mp_timelimit 20\r\n", "//mp_timelimit 20\r\n"},
        TFilterCase{"IndentedComment", "   // mp_timelimit 20\r\n", "   // mp_timelimit 20\r\n"},
        // The engine finds cvars and commands without regard to case.
        TFilterCase{"Capitalised", "MP_TIMELIMIT 20\r\n", "//MP_TIMELIMIT 20\r\n"},
        TFilterCase{"SayHoldsSa", "say \"have fun\"\r\n", "say \"have fun\"\r\n"},
        TFilterCase{"PausableHoldsSa", "pausable 0\r\n", "pausable 0\r\n"},
        TFilterCase{"LongerName", "sv_visiblemaxplayers 16\r\n", "sv_visiblemaxplayers 16\r\n"},
        TFilterCase{"NamePrefix", "mp_timelimitx 5\r\n", "mp_timelimitx 5\r\n"},
        TFilterCase{"InValue", "echo mp_timelimit\r\n", "echo mp_timelimit\r\n"},
        TFilterCase{"InsideQuotes", "say \"x; mp_timelimit 5\"\r\n", "say \"x; mp_timelimit 5\"\r\n"},
        TFilterCase{"SeveralCommands", "hostname \"LAN\"; mp_timelimit 20;  say hi\r\n",
                    "hostname \"LAN\"\r\n//mp_timelimit 20\r\nsay hi\r\n"},
        // Empty commands in front: "//" would hide only the empty one.
        TFilterCase{"AfterEmptyCommand", ";mp_timelimit 5\r\n", "//mp_timelimit 5\r\n"},
        TFilterCase{"AfterBlankCommands", " ; ;mp_timelimit 5;say hi\r\n", "//mp_timelimit 5\r\nsay hi\r\n"},
        // The engine takes control characters for blanks.
        TFilterCase{"VerticalTabs", "\vmp_timelimit\v5\r\n", "//\vmp_timelimit\v5\r\n"},
        // The engine still runs what follows ";" after a comment.
        TFilterCase{"AfterComment", "//old; mp_fraglimit 3\r\n", "//old\r\n//mp_fraglimit 3\r\n"},
        // Every byte up to the space and from 0x80 up is a blank to the engine, before and after
        // a name: a no-break space (Latin-1 or UTF-8), a control byte, a UTF-8 letter. DEL is none.
        TFilterCase{"NoBreakSpace", "\xA0mp_timelimit 5\r\n", "//\xA0mp_timelimit 5\r\n"},
        TFilterCase{"Utf8NoBreakSpace", "\xC2\xA0mp_timelimit 5\r\n", "//\xC2\xA0mp_timelimit 5\r\n"},
        TFilterCase{"ControlBytes", "\x01\x1Fsa 1\r\n", "//\x01\x1Fsa 1\r\n"},
        TFilterCase{"HighByteAfterName", "mp_timelimit\xC3\xA9" "5\r\n", "//mp_timelimit\xC3\xA9" "5\r\n"},
        TFilterCase{"DeleteByteIsNoBlank", "\x7Fmp_timelimit 5\r\n", "\x7Fmp_timelimit 5\r\n"},
        // An alias runs its body whenever it is used, also one defined by another alias.
        TFilterCase{"Alias", "alias setup \"mp_timelimit 5; say hi\"\r\n", "//alias setup \"mp_timelimit 5; say hi\"\r\n"},
        TFilterCase{"AliasUnquoted", "ALIAS go mp_fraglimit 3\r\n", "//ALIAS go mp_fraglimit 3\r\n"},
        TFilterCase{"AliasInAlias", "alias a \"alias b sa 1\"; say hi\r\n", "//alias a \"alias b sa 1\"\r\nsay hi\r\n"},
        TFilterCase{"AliasSayingAName", "alias go \"say mp_timelimit\"\r\n", "alias go \"say mp_timelimit\"\r\n"},
        // Only LF ends a line: a CR is a blank, so a file of CR-ended lines is one echo command,
        // and splitting it would run what it echoes.
        TFilterCase{"CrOnlyEcho", "echo mp_timelimit 5\rexec x.cfg\r", "echo mp_timelimit 5\rexec x.cfg\r"},
        TFilterCase{"CrOnlyManaged", "mp_timelimit 5\rexec x.cfg\r", "//mp_timelimit 5\rexec x.cfg\r"},
        // Untouched lines keep their ends; a split line ends as it did.
        TFilterCase{"LineEndsKept", "say a; mp_timelimit 5\nsay b\r\nmp_fraglimit 3",
                    "say a\n//mp_timelimit 5\nsay b\r\n//mp_fraglimit 3"},
        // A command runs up to 1023 bytes; the engine drops the next byte and runs the rest.
        TFilterCase{"LongestCommand", "say " + Repeat('x', 1004) + " mp_timelimit 5\r\n",
                    "say " + Repeat('x', 1004) + " mp_timelimit 5\r\n"},
        TFilterCase{"RestOfALongCommand", "say " + Repeat('x', 1019) + " mp_timelimit 5\r\n",
                    "say " + Repeat('x', 1019) + "\r\n//mp_timelimit 5\r\n"},
        TFilterCase{"RestOfALongComment", "//" + Repeat('x', 1021) + " mp_fraglimit 3\r\n",
                    "//" + Repeat('x', 1021) + "\r\n//mp_fraglimit 3\r\n"},
        // "//" in front of a longest command would push its last bytes into a command of their own.
        TFilterCase{"LongManagedCommand", "mp_timelimit " + Repeat('5', 1010) + "\r\n",
                    "//mp_timelimit " + Repeat('5', 1008) + "\r\n//5\r\n//5\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The file filter also treats server.cfg when dedicated is "O", so each test starts with it off
// and the setting is put back afterwards.
class FilterFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_hl.IsValid());
        m_oldDedicated = UInit::DedicatedSetting;
        UInit::DedicatedSetting = QStringLiteral("N");
    }
    void TearDown() override { UInit::DedicatedSetting = m_oldDedicated; }
    FakeHalfLife m_hl;
    QString m_oldDedicated;
};

TEST_F(FilterFileTest, OnlyTheManagedLineChanges)
{
    // Only the two managed lines, one of them in capitals, are commented. The bytes \xe9 and \xff,
    // the LF-only line and the last line without a line end come back exactly as they were.
    const QString dir = m_hl.AddMod(QStringLiteral("cstrike"));
    const QString cfg = m_hl.AddFile(QStringLiteral("cstrike/listenserver.cfg"),
                                     "// my LAN\r\n"
                                     "mp_timelimit 20\r\n"
                                     "//mp_fraglimit 5\r\n"
                                     "MP_FRAGLIMIT 5\r\n"
                                     "say welcome\n"
                                     "hostname \"Caf\xe9 \xff\"\r\n"
                                     "sv_gravity 800");
    QString error;
    ASSERT_TRUE(UQOR::FilterServerCfgs(dir, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(cfg), QByteArray("// my LAN\r\n"
                                         "//mp_timelimit 20\r\n"
                                         "//mp_fraglimit 5\r\n"
                                         "//MP_FRAGLIMIT 5\r\n"
                                         "say welcome\n"
                                         "hostname \"Caf\xe9 \xff\"\r\n"
                                         "sv_gravity 800"));
}

// A file saved as UTF-8 comes back in kind, as Latin-1 does above; the byte-order mark, which
// the engine would read as part of the first command, is dropped.
TEST_F(FilterFileTest, Utf8FileKeepsItsCharactersWithoutMark)
{
    const QString dir = m_hl.AddMod(QStringLiteral("dod"));
    const QString cfg = m_hl.AddFile(QStringLiteral("dod/listenserver.cfg"),
                                     "\xEF\xBB\xBFhostname \"Caf\xC3\xA9\"\r\nmp_winlimit 3\r\n");
    // The byte-order mark is dropped, the é stays as its two UTF-8 bytes, and mp_winlimit is
    // commented.
    ASSERT_TRUE(UQOR::FilterServerCfgs(dir));
    EXPECT_EQ(ReadBytes(cfg), QByteArray("hostname \"Caf\xC3\xA9\"\r\n//mp_winlimit 3\r\n"));
}

TEST_F(FilterFileTest, FileWithoutManagedLinesIsLeftAsItIs)
{
    const QString dir = m_hl.AddMod(QStringLiteral("tfc"));
    // Holds no managed command outside a comment, so the file must come back byte for byte, its
    // mixed line ends and unended last line included.
    const QByteArray bytes = "say hi\nsv_gravity 800\n//mp_timelimit 3\r\nexec banned.cfg";
    const QString cfg = m_hl.AddFile(QStringLiteral("tfc/listenserver.cfg"), bytes);
    ASSERT_TRUE(UQOR::FilterServerCfgs(dir));
    EXPECT_EQ(ReadBytes(cfg), bytes);
}

TEST_F(FilterFileTest, MissingFilesAndFolderAreNoError)
{
    QString error;
    // A mod folder without any config and, with dedicated on, a folder that does not exist both
    // return true and leave the error empty.
    EXPECT_TRUE(UQOR::FilterServerCfgs(m_hl.AddMod(QStringLiteral("vs")), &error));
    UInit::DedicatedSetting = QStringLiteral("O");
    EXPECT_TRUE(UQOR::FilterServerCfgs(m_hl.Path(QStringLiteral("nowhere")), &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(FilterFileTest, FileNamesMatchWithoutRegardToCase)
{
    const QString dir = m_hl.AddMod(QStringLiteral("cstrike"));
    // The file is found although its name differs in case from listenserver.cfg.
    const QString cfg = m_hl.AddFile(QStringLiteral("cstrike/ListenServer.CFG"), "mp_c4timer 35\r\n");
    ASSERT_TRUE(UQOR::FilterServerCfgs(dir));
    EXPECT_EQ(ReadBytes(cfg), QByteArray("//mp_c4timer 35\r\n"));
}

TEST_F(FilterFileTest, ReadOnlyFileIsReportedAndKept)
{
    const QString dir = m_hl.AddMod(QStringLiteral("cstrike"));
    const QByteArray bytes = "mp_timelimit 20\r\nsay hi\r\n";
    const QString cfg = m_hl.AddFile(QStringLiteral("cstrike/listenserver.cfg"), bytes);
    // A read-only config makes the filter return false with an error naming the file and leaves
    // its bytes untouched.
    ASSERT_TRUE(QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    NoPermissionOverride enforce;
    ASSERT_TRUE(enforce.Active());
    QString error;
    EXPECT_FALSE(UQOR::FilterServerCfgs(dir, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("listenserver.cfg"))) << error.toStdString();
    EXPECT_EQ(ReadBytes(cfg), bytes);
}

TEST(ManagedCvarList, HoldsEveryWrittenNameInItsSlots)
{
    UInit::BuildManagedCvarList();
    // Building twice must give the same list, which shows each build starts from an empty list.
    UInit::BuildManagedCvarList();   // rebuilt, not appended
    QStringList names;
    for (const TCVar& cvar : UInit::ManagedCvars)
        names << cvar.Name;
    // The list has at least 135 slots, and ManagedCvarHigh is the index of the last one. Slots 5
    // and 133 are the only empty ones, with maxplayers in slot 0 and mp_tourlimit in slot 134.
    ASSERT_GE(names.size(), 135);
    EXPECT_EQ(UInit::ManagedCvarHigh, names.size() - 1);
    EXPECT_EQ(names[0], QStringLiteral("maxplayers"));
    EXPECT_EQ(names[5], QString());
    EXPECT_EQ(names[133], QString());
    EXPECT_EQ(names[134], QStringLiteral("mp_tourlimit"));
    EXPECT_EQ(names.count(QString()), 2);
    for (const char* name : {"mp_startmoney", "tfc_respawndelay", "autoexeccfg", "bot_snipe", "hook",
                             "headshotpoints", "shootthroughwalls", "sa", "sh_weapfileloc"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // removeDuplicates gives 1: the second empty slot is the only name that occurs twice.
    EXPECT_EQ(names.removeDuplicates(), 1);   // only the two empty slots repeat
}

} // namespace
