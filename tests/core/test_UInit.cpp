// Start-up settings, mod folders, bot names, player models, conversions and the key table.
#include "core/ModTable.h"
#include "core/UInit.h"
#include "fixtures/FakeHalfLife.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ScriptedDialogs.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>

namespace {

// Shorthand for the key the program's own values live under: SetRegistry writes there, and
// TRegistryKey reads it back to check what start-up left in the store.
#define kQor UInit::QorKeyPath

// A program folder with its own registry store; start-up reads it like the real one.
class UInitStart : public ::testing::Test {
protected:
    // Clearing SelectedMod keeps a mod picked by an earlier test from reaching this test's
    // start-up.
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(game.IsValid());
        UInit::SelectedMod.clear();
    }
    // Flushing the cache keeps ini contents read from this test's temporary folders from being
    // served to the next test.
    void TearDown() override { TIniFile::FlushCache(); }

    // Reads the value as it stands in the store, which is not always what the globals hold after
    // start-up.
    QString StoredValue(const QString& name) const
    {
        return TRegistryKey(kQor, false).ReadString(name);
    }

    // program holds the registry store start-up reads, game a Half-Life tree, and dialogs the
    // texts of the messages start-up shows, which the tests check through Texts().
    ProgramFolder program;
    FakeHalfLife game;
    ScriptedDialogs dialogs;
};

TEST_F(UInitStart, AutoStartLetterFollowsTheStoredValue)
{
    struct Case {
        const char* stored;
        bool set;
        const char* letter;
    };
    // Each case gives the stored text, whether the value exists at all, and the letter
    // AutoStartSetting must end up with; only an empty or missing value is turned into "O".
    const Case cases[] = {
        {"N", true, "N"},   // stored off stays off
        {"", true, "O"},    // empty means on
        {"", false, "O"},   // missing means on
        {"o", true, "o"},   // lower case is not "O": off
        {"O", true, "O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("AutoStart '") + c.stored + (c.set ? "'" : "' (missing)"));
        // Each case stores its value in a ProgramFolder of its own; HLPath is set as well, so
        // start-up has a game to find.
        ProgramFolder fresh;
        if (c.set)
            fresh.SetRegistry(kQor, "AutoStart", c.stored);
        fresh.SetRegistry(kQor, "HLPath", game.Root());
        // Flushed per case so LoadRegistrySettings reads this case's files rather than what it
        // cached for the last one.
        TIniFile::FlushCache();
        UInit::LoadRegistrySettings();
        EXPECT_EQ(UInit::AutoStartSetting, QString::fromLatin1(c.letter));
        // The "O" of an empty value lives in memory only.
        EXPECT_EQ(TRegistryKey(kQor, false).ReadString("AutoStart"), QString::fromLatin1(c.stored));
    }
}

// The CStrike folder is built from HLPath, so the dropped trailing separator shows as
// ".../cstrike" with no doubled slash.
TEST_F(UInitStart, RegistryValuesReachTheGlobals)
{
    program.SetRegistry(kQor, "AppPath", program.Root());
    program.SetRegistry(kQor, "HLPath", game.Root() + "/");   // a trailing separator falls away
    program.SetRegistry(kQor, "HLExe", "cstrike.exe");
    program.SetRegistry(kQor, "CloseQOR", "O");
    program.SetRegistry(kQor, "Dedicated", "N");
    program.SetRegistry(kQor, "HLkeyfr", "O");
    UInit::LoadRegistrySettings();
    EXPECT_EQ(UInit::AppPath, program.Root());
    EXPECT_EQ(UInit::HLPath, game.Root());
    EXPECT_EQ(UInit::HLExe, "cstrike.exe");
    EXPECT_EQ(UInit::CloseQORSetting, "O");
    EXPECT_EQ(UInit::DedicatedSetting, "N");
    EXPECT_EQ(UInit::HLKeyFrSetting, "O");
    EXPECT_EQ(ModTable::Find("CStrike")->Dir, game.Root() + "/cstrike");
}

// The folders derived from that root keep each mod's own spelling: Op4 lives in "gearbox" and
// Existence in "EXistence", not in folders named after their keys.
TEST_F(UInitStart, HalfLifePathComesFromValveKeyWhenTheProgramHasNone)
{
    program.SetRegistry(UInit::ValveKeyPath, "InstallPath", game.Root());
    UInit::LoadRegistrySettings();
    EXPECT_EQ(UInit::HLPath, game.Root());
    EXPECT_EQ(UInit::HLExe, "hl.exe");
    EXPECT_EQ(UInit::PlayerModelsDir, game.Root() + "/valve/models/player");
    EXPECT_EQ(UInit::ValveMapsDir, game.Root() + "/valve/maps");
    EXPECT_EQ(ModTable::Find("Op4")->Dir, game.Root() + "/gearbox");
    EXPECT_EQ(ModTable::Find("Existence")->Dir, game.Root() + "/EXistence");
}

// Every row's folder and the model list get marked values first, so the test can show InitProgram
// leaves them as they were when no Half-Life path exists.
TEST_F(UInitStart, WithoutAnyHalfLifePathNothingIsBuiltOrListed)
{
    for (TModRow& row : ModTable::Rows())
        row.Dir = "/previous/" + row.Key;
    UInit::ModelList = QStringList{"sentinel"};
    UInit::InitProgram();
    EXPECT_EQ(UInit::HLPath, "");
    EXPECT_EQ(UInit::PlayerModelsDir, "");
    // The folders keep what they held; the player models were not looked for.
    EXPECT_EQ(ModTable::Find("CStrike")->Dir, "/previous/CStrike");
    EXPECT_EQ(UInit::ModelList, QStringList{"sentinel"});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(UInit::LoadingDone, 1);
}

// With nothing stored, AppPath is the folder the binary runs from.
TEST_F(UInitStart, ProgramFolderStandsInForAMissingAppPath)
{
    UInit::LoadRegistrySettings();
    EXPECT_EQ(UInit::AppPath, UInit::ProgramFolder());

    // A store that cannot be opened at all: the data still come from beside the binary.
    QTemporaryDir dir;
    // A plain file named "file" makes "file/registry.ini" a path beneath a file, so the store
    // cannot be opened; the defaults checked below are what start-up falls back to.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("QORVANE_REGISTRY", dir.filePath("file/registry.ini").toLocal8Bit());
    UInit::AppPath = "stale";
    UInit::LoadRegistrySettings();
    EXPECT_EQ(UInit::AppPath, UInit::ProgramFolder());
    EXPECT_EQ(UInit::HLExe, "hl.exe");
    EXPECT_EQ(UInit::AutoStartSetting, "O");
    EXPECT_EQ(UInit::DedicatedSetting, "");
}

// The list comes out in name order, not in the order the models were added; the "empty" folder
// holds only a text file and is left out.
TEST_F(UInitStart, PlayerModelsAreTheFoldersHoldingTheirModel)
{
    game.AddPlayerModel("zombie");
    game.AddPlayerModel("Barney");
    game.AddPlayerModel("gina");
    // A model folder named like the folder that holds the models is still a model, and the
    // models listed before it stay.
    game.AddPlayerModel("player");
    game.AddFile("valve/models/player/empty/readme.txt", "no model here");
    program.SetRegistry(kQor, "HLPath", game.Root());
    UInit::InitProgram();
    EXPECT_EQ(UInit::ModelList, (QStringList{"Barney", "gina", "player", "zombie"}));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// A model goes into the bot line as it is named: a folder the line cannot carry whole is not
// listed, nor one with a "\", which the program takes for a folder step ("\gina" would be
// found as gina's model).
TEST_F(UInitStart, PlayerModelsTheBotLineCannotCarryAreNotListed)
{
    // Of these five folders only "gina" stays: the blank, the é, the 32 letters and the line break
    // each keep a name out of the list.
    for (const QString& model : {QStringLiteral("gina"), QStringLiteral("my model"), QString::fromUtf8("caf\xC3\xA9"),
                                 QString(32, QLatin1Char('m')), QStringLiteral("new\nline")})
        game.AddPlayerModel(model);
    // This folder holds no model file of its own, so the test shows that a name starting with a
    // backslash stays out of the list.
    ASSERT_TRUE(QDir().mkpath(game.Path("valve/models/player") + "/\\gina"));
    program.SetRegistry(kQor, "HLPath", game.Root());
    UInit::InitProgram();
    EXPECT_EQ(UInit::ModelList, QStringList{"gina"});
}

// No player model was added, so the models folder is missing: exactly one error names it with
// backslashes, the list stays empty, and the path and LoadingDone are set all the same.
TEST_F(UInitStart, MissingPlayerFolderIsReportedAndStartUpGoesOn)
{
    program.SetRegistry(kQor, "HLPath", game.Root());
    UInit::InitProgram();
    EXPECT_EQ(dialogs.Texts(Dialogs::TKind::Error),
              QStringList{"Can't find models in valve\\models\\player."});
    EXPECT_TRUE(UInit::ModelList.isEmpty());
    EXPECT_EQ(UInit::HLPath, game.Root());
    EXPECT_EQ(UInit::LoadingDone, 1);
}

// Whatever the grid held, InitProgram puts the next button back at 10,20.
TEST_F(UInitStart, InitProgramRestartsTheButtonGrid)
{
    UInit::ButtonX = 238;
    UInit::ButtonY = 170;
    UInit::InitProgram();
    EXPECT_EQ(UInit::ButtonX, 10);
    EXPECT_EQ(UInit::ButtonY, 20);
}

// A name with a blank, a line starting with "#" or "/", and an empty line are all dropped, so of
// six lines only Bob and Zed remain.
TEST_F(UInitStart, BotNamesKeepSingleWordsOnly)
{
    UInit::AppPath = program.Root();
    program.AddFile("bot_names.txt", "Bob\r\nBig Bob\r\n#x\r\n/x\r\n\r\nZed\r\n");
    UInit::ReadBotNames();
    EXPECT_EQ(UInit::Bot_Names, (QStringList{"Bob", "Zed"}));

    // A second read replaces the list instead of adding to it.
    UInit::ReadBotNames();
    EXPECT_EQ(UInit::Bot_Names, (QStringList{"Bob", "Zed"}));

    QFile::remove(program.Path("bot_names.txt"));
    UInit::ReadBotNames();
    EXPECT_EQ(UInit::Bot_Names, QStringList{"NewBot"});
}

// Bot_Names is set as well, to show it is the one list ClearWorkLists leaves alone.
TEST_F(UInitStart, ClearWorkListsEmptiesTheHiddenLists)
{
    UInit::MapList = QStringList{"a"};
    UInit::DirList = QStringList{"b"};
    UInit::ModelList = QStringList{"c"};
    UInit::TempMemo = QStringList{"d"};
    UInit::Bot_Names = QStringList{"e"};
    UInit::ClearWorkLists();
    EXPECT_TRUE(UInit::MapList.isEmpty());
    EXPECT_TRUE(UInit::DirList.isEmpty());
    EXPECT_TRUE(UInit::ModelList.isEmpty());
    EXPECT_TRUE(UInit::TempMemo.isEmpty());
    EXPECT_EQ(UInit::Bot_Names, QStringList{"e"});
}

// A number too long for an int is still a number: its nearer end, so a field clamps it to its
// range instead of reading it as letters (its default).
TEST(UInitConversions, WholeNumberSaturatesWhatIsTooLongAndRefusesTheRest)
{
    // 2147483648 is one past the largest int and saturates to it, like the longer numbers; blanks
    // around a number and a leading sign are accepted, but fractions, exponents and hex are
    // refused.
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    const struct {
        const char* Text;
        bool Ok;
        int Value;
    } cases[] = {{"42", true, 42},          {" -7 ", true, -7},        {"+3", true, 3},
                 {"99999999999", true, most}, {"-99999999999", true, least}, {"2147483648", true, most},
                 {"", false, 0},             {"-", false, 0},           {"5x", false, 0},
                 {"1.5", false, 0},          {"1e9", false, 0},         {"0x10", false, 0}};
    for (const auto& c : cases) {
        // ok starts as the opposite of the expected answer, so the check only passes if
        // WholeNumber sets it; the value is compared only where the text is accepted.
        bool ok = !c.Ok;
        const int v = UInit::WholeNumber(QString::fromLatin1(c.Text), &ok);
        EXPECT_EQ(ok, c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

TEST(UInitConversions, TextToBoolAcceptsExactlyOneAndYes)
{
    // Only the exact texts "1" and "Yes" are true; case, blanks and "1.0" all make false.
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"Yes", true}, {"yes", false}, {"YES", false}, {"1.0", false},
        {"0", false}, {"", false}, {" 1", false}, {"No", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UInit::TextToBool(text), expected) << text;
}

TEST(UInitConversions, WrittenForms)
{
    QString text;
    UInit::BoolTo01(true, text);
    EXPECT_EQ(text, "1");
    UInit::BoolTo01(false, text);
    EXPECT_EQ(text, "0");
    UInit::BoolToYesNo(true, text);
    EXPECT_EQ(text, "Yes");
    UInit::BoolToYesNo(false, text);
    EXPECT_EQ(text, "No");
    // On and off follow TextToBool, so "Yes" gives on while "yes" gives off.
    const std::pair<const char*, const char*> onOff[] = {
        {"1", "on"}, {"Yes", "on"}, {"yes", "off"}, {"0", "off"}, {"", "off"}};
    for (const auto& [in, out] : onOff) {
        UInit::TextToOnOff(in, text);
        EXPECT_EQ(text, out) << in;
    }
}

// The table must be built before any lookup; a display name missing from it, such as "F11" or a
// lower-case spelling, sets the output to empty rather than leaving "previous".
TEST(UInitKeys, KeyToHLKeyLooksUpTheTable)
{
    UInit::BuildKeyTable();
    const std::pair<const char*, const char*> cases[] = {
        {"Num Keypad 5", "KP_5"}, {"F3", "F3"}, {"F10", "F10"}, {"F11", ""},
        {"Num Keypad 0", "KP_INS"}, {"Num Keypad ENTER", "KP_ENTER"}, {"Num Keypad -", "KP_MINUS"},
        {"num keypad 5", ""}, {"", ""},
    };
    for (const auto& [display, key] : cases) {
        QString out = "previous";
        UInit::KeyToHLKey(display, out);
        EXPECT_EQ(out, key) << display;
    }
}

// The choosers are children of window and are destroyed with it after each test.
class UInitKeyCombos : public ::testing::Test {
protected:
    void SetUp() override
    {
        UInit::BuildKeyTable();
        saved = UInit::SelectedMod;
    }
    void TearDown() override
    {
        // A row left pointing at this window would keep a pointer to a dialog that no longer
        // exists once the test ends.
        for (TModRow& row : ModTable::Rows())
            if (row.Window == &window)
                row.Window = nullptr;
        UInit::SelectedMod = saved;
    }
    // Each chooser starts with "old item", so a fill that appended instead of replacing would show
    // one item too many.
    QComboBox* AddCombo(const QString& name)
    {
        auto* box = new QComboBox(&window);
        box->setObjectName(name);
        box->addItem("old item");
        return box;
    }

    QDialog window;
    QString saved;
};

// The first call passes a null entry, which is skipped; the second call still leaves 24 items, so
// filling replaces, and the chooser not passed keeps its single item.
TEST_F(UInitKeyCombos, FillingReplacesTheItemsOfEveryChooserGiven)
{
    QComboBox* menu = AddCombo("CS_botmenu");
    QComboBox* exec = AddCombo("CS_ExecKey");
    QComboBox* other = AddCombo("CS_other");
    UInit::FillKeyCombos({menu, nullptr, exec});
    UInit::FillKeyCombos({menu, exec});
    for (QComboBox* box : {menu, exec}) {
        ASSERT_EQ(box->count(), 24) << box->objectName().toStdString();
        EXPECT_EQ(box->itemText(0), "F1");
        EXPECT_EQ(box->itemText(10), "Num Keypad 0");
        EXPECT_EQ(box->itemText(23), "Num Keypad -");
        EXPECT_EQ(box->currentIndex(), -1) << "a key chosen before the user chose one";
    }
    EXPECT_EQ(other->count(), 1);
}

// Find matches keys exactly, so "cstrike" and the empty key find nothing; a row's ListKey and
// ModsFile can differ from its Key, and Deathmatch has an empty Folder.
TEST(ModTableRows, KeysAreCaseSensitiveAndFourModsHaveNoBotSelector)
{
    EXPECT_EQ(ModTable::Rows().size(), 31);
    ASSERT_NE(ModTable::Find("CStrike"), nullptr);
    EXPECT_EQ(ModTable::Find("cstrike"), nullptr);
    EXPECT_EQ(ModTable::Find(""), nullptr);
    QStringList without;
    for (const TModRow& row : ModTable::Rows())
        if (!row.HasBotSelector())
            without << row.Key;
    EXPECT_EQ(without, (QStringList{"Gathering", "Goldeneye", "Scihunt", "Wantedhl"}));
    EXPECT_EQ(ModTable::Find("Dod")->ListKey, "DoD");
    EXPECT_EQ(ModTable::Find("Deathmatch")->ModsFile, "HL-DM");
    EXPECT_EQ(ModTable::Find("Deathmatch")->Folder, "");
}

} // namespace
