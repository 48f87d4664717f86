// The Bots page routines: bot records and their list, the editor's stores, model stepping,
// pictures, random names and numbers, team lists and model choosers.
#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR_Bots.h"
#include "CoreTestHelpers.h"
#include "fixtures/FakeHalfLife.h"
#include "fixtures/ProgramFolder.h"
#include "platform/FileSys.h"
#include "ui/NumberEdit.h"
#include "ui/UPreview.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Slot 0 is the name that Names and the list show, slot 1 the model, and slot 3 the value
// SetBotParam1 writes, which the team mods also read as the picture's side.
TBot Bot(const QString& name, const QString& model = QString(), const QString& team = QString()) {
    TBot b;
    b[0] = name;
    b[1] = model;
    b[3] = team;
    return b;
}

// A small one-colour JPEG, so a test can tell which picture a control shows.
QByteArray JpegOf(const QColor& colour) {
    // Quality 95 keeps the colour close, though JPEG is lossy, so tests compare channels against
    // thresholds rather than exact values.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

class BotsTest : public ::testing::Test {
protected:
    // Saves the UInit globals before pointing them at this test's own program folder and fake
    // Half-Life tree. TearDown writes them back, so no test leaks its paths, models or loading
    // flag into the next.
    void SetUp() override {
        // The order matters: TearDown restores these by index 0 to 3.
        m_saved = {UInit::AppPath, UInit::HLPath, UInit::PlayerModelsDir, UInit::SelectedMod};
        m_savedModels = UInit::ModelList;
        m_savedLoading = UInit::LoadingDone;
        UInit::AppPath = m_program.Root();
        UInit::HLPath = m_hl.Root();
        UInit::PlayerModelsDir = m_hl.Path(QStringLiteral("valve/models/player"));
        // With loading done the editor's store routines act; one test clears it to show they are
        // skipped.
        UInit::LoadingDone = 1;
        // Extended selection lets the delete and move tests select several rows at once.
        m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        Select(QStringLiteral("Opera"));
    }
    void TearDown() override {
        m_mod.Restore();
        UInit::AppPath = m_saved[0];
        UInit::HLPath = m_saved[1];
        UInit::PlayerModelsDir = m_saved[2];
        UInit::SelectedMod = m_saved[3];
        UInit::ModelList = m_savedModels;
        UInit::LoadingDone = m_savedLoading;
        // Closes any Preview that picture code opened, so it does not outlive the test.
        UPreview::ClosePreview();
    }

    void Select(const QString& key) { m_mod.Select(key); }

    // Fills the list and the array with named bots, none selected.
    void Fill(const QVector<TBot>& bots) {
        m_bots = bots;
        m_count = static_cast<int>(bots.size());
        m_list.clear();
        for (const TBot& b : bots)
            m_list.addItem(b[0]);
    }
    // Only the first count records are compared, so trailing records left behind in the array do
    // not matter.
    QStringList Names(int count) const {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << m_bots[i][0];
        return out;
    }
    void WriteBotNames(const QByteArray& bytes) {
        m_program.AddFile(QStringLiteral("bot_names.txt"), bytes);
    }

    ProgramFolder m_program;
    FakeHalfLife m_hl;
    QListWidget m_list;
    QVector<TBot> m_bots;
    // The number of records in use, which can be less than m_bots.size().
    int m_count = 0;
    TCountedMod m_mod;
    QStringList m_saved, m_savedModels;
    int m_savedLoading = 1;
};

// ---------------------------------------------------------------- records and the list

TEST_F(BotsTest, AddBotRecordSelectsOnlyTheNewEntry) {
    UQOR::AddBotRecord(m_count, m_bots, "Alpha", "gordon", "3", "p1", "p2", &m_list);
    EXPECT_EQ(m_count, 1);
    // ASSERT rather than EXPECT, since m_bots[0] is read next and the routine must have grown the
    // array.
    ASSERT_GE(m_bots.size(), 1);
    EXPECT_EQ(QStringList(m_bots[0].s.begin(), m_bots[0].s.begin() + 5),
              (QStringList{"Alpha", "gordon", "3", "p1", "p2"}));
    EXPECT_EQ(Items(m_list), QStringList{"Alpha"});
    EXPECT_EQ(m_list.currentRow(), 0);

    // The earlier row is selected before the second add, to show that the add leaves only the new
    // row selected.
    m_list.item(0)->setSelected(true);
    // Gives the array room for the next record before the second call.
    m_bots.resize(m_count + 1);
    UQOR::AddBotRecord(m_count, m_bots, "Beta", "", "1", "", "", &m_list);
    EXPECT_EQ(m_count, 2);
    EXPECT_EQ(m_list.currentRow(), 1);
    EXPECT_EQ(SelectedRows(m_list), QList<int>{1});
    // One mark for each add.
    EXPECT_EQ(m_mod.Marks, 2);
}

TEST_F(BotsTest, DeleteSelectedBotsCompactsTheRecords) {
    struct TCase {
        QList<int> Selected;
        QStringList Left;
        int Focus;
    };
    // Deleting {1} from one, two, three leaves one, three with focus on row 1, where the first
    // deleted row was. Deleting the last row {2} pulls the focus back to 1. Deleting all three
    // leaves focus -1 and nothing selected.
    const TCase cases[] = {
        {{1}, {"one", "three"}, 1},
        {{0, 2}, {"two"}, 0},
        {{2}, {"one", "two"}, 1},
        {{0, 1, 2}, {}, -1},
    };
    for (const TCase& c : cases) {
        Fill({Bot("one"), Bot("two"), Bot("three")});
        for (int r : c.Selected)
            m_list.item(r)->setSelected(true);
        UQOR::DeleteSelectedBots(m_count, m_bots, &m_list);
        EXPECT_EQ(m_count, c.Left.size());
        EXPECT_EQ(Names(m_count), c.Left);
        EXPECT_EQ(Items(m_list), c.Left);
        EXPECT_EQ(m_list.currentRow(), c.Focus);
        EXPECT_EQ(SelectedRows(m_list), c.Focus < 0 ? QList<int>{} : QList<int>{c.Focus});
    }
}

TEST_F(BotsTest, MoveBotMovesRecordAndEntryButNotPastTheEnds) {
    Fill({Bot("one"), Bot("two"), Bot("three")});
    // Moves past either end change nothing and mark nothing.
    m_list.setCurrentRow(0);
    UQOR::MoveBot(-1, &m_list, m_bots);
    m_list.setCurrentRow(2);
    UQOR::MoveBot(+1, &m_list, m_bots);
    EXPECT_EQ(Names(3), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(m_mod.Marks, 0);

    // Row 2 is current while row 0 is also selected: only the current row moves, "three" to row 1,
    // and the selection narrows to the moved row.
    m_list.setCurrentRow(2);
    m_list.item(0)->setSelected(true);
    UQOR::MoveBot(-1, &m_list, m_bots);
    EXPECT_EQ(Names(3), (QStringList{"one", "three", "two"}));
    EXPECT_EQ(Items(m_list), (QStringList{"one", "three", "two"}));
    EXPECT_EQ(m_list.currentRow(), 1);
    EXPECT_EQ(SelectedRows(m_list), QList<int>{1});
    EXPECT_GE(m_mod.Marks, 1);

    // A list entry without its record stays where it is, and so does the entry beside it.
    m_bots.resize(2);
    // Row 1 would move down to row 2, but record 2 no longer exists.
    m_list.setCurrentRow(1);
    UQOR::MoveBot(+1, &m_list, m_bots);
    EXPECT_EQ(Items(m_list), (QStringList{"one", "three", "two"}));
}

TEST_F(BotsTest, RocketSwapsThroughItsOwnHook) {
    Select(QStringLiteral("Rocket"));
    QVector<QPair<int, int>> swaps;
    // With the hook set, MoveBot hands it the two rows, here (0, 1), and leaves the TBot array
    // untouched.
    m_mod.Row->Hooks.SwapBots = [&](int a, int b) { swaps.append({a, b}); };
    Fill({Bot("one"), Bot("two"), Bot("three")});
    // Room for Rocket's own three records.
    m_mod.Row->RocBots.resize(3);
    m_list.setCurrentRow(0);
    UQOR::MoveBot(+1, &m_list, m_bots);
    EXPECT_EQ(swaps, (QVector<QPair<int, int>>{{0, 1}}));
    EXPECT_EQ(Names(3), (QStringList{"one", "two", "three"}));   // the TBot array is not Rocket's

    // Without the hook the core exchanges the Rocket records itself.
    m_mod.Row->Hooks.SwapBots = nullptr;
    // Copies the list into Rocket's records; after the move the list reads two, one, three.
    // Deleting row 0 then leaves one, three, with two moved behind them rather than cleared.
    for (int i = 0; i < 3; ++i)
        m_mod.Row->RocBots[i][0] = Items(m_list)[i];
    m_list.clearSelection();
    m_list.item(0)->setSelected(true);
    UQOR::DeleteSelectedBots(m_count, m_bots, &m_list);
    EXPECT_EQ(m_mod.Row->RocBots[0][0], QStringLiteral("one"));
    EXPECT_EQ(m_mod.Row->RocBots[1][0], QStringLiteral("three"));
    EXPECT_EQ(m_mod.Row->RocBots[2][0], QStringLiteral("two"));   // the deleted one, behind the rest
}

// ---------------------------------------------------------------- the editor's stores

TEST_F(BotsTest, EditorStoresOnlyWhenLoadedAndFocused) {
    // The first calls must store nothing: there is no current row, then loading is not done, then
    // the name is empty.
    Fill({Bot("one"), Bot("two")});
    QLineEdit name;
    QSlider skill;
    skill.setRange(0, 5);
    skill.setValue(4);

    m_list.setCurrentRow(-1);
    name.setText(QStringLiteral("X"));
    UQOR::SetBotName(&m_list, &name, m_bots);
    UQOR::SetBotSkill(&m_list, m_bots, &skill);
    m_list.setCurrentRow(1);
    UInit::LoadingDone = 0;
    UQOR::SetBotName(&m_list, &name, m_bots);
    UQOR::SetBotParam1(&m_list, m_bots, "team");
    UInit::LoadingDone = 1;
    name.clear();
    UQOR::SetBotName(&m_list, &name, m_bots);
    EXPECT_EQ(Names(2), (QStringList{"one", "two"}));
    // Slot 3 stays empty because SetBotParam1 ran while loading was not done.
    EXPECT_EQ(m_bots[1][3], QString());
    EXPECT_EQ(m_mod.Marks, 0);

    name.setText(QStringLiteral("Renamed"));
    UQOR::SetBotName(&m_list, &name, m_bots);
    // The skill slot takes the slider's value as text, "4".
    UQOR::SetBotSkill(&m_list, m_bots, &skill);
    UQOR::SetBotParam1(&m_list, m_bots, "2");
    UQOR::SetBotParam2(&m_list, m_bots, "weapon");
    EXPECT_EQ(m_list.item(1)->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(QStringList(m_bots[1].s.begin(), m_bots[1].s.begin() + 5),
              (QStringList{"Renamed", "", "4", "2", "weapon"}));
    // One mark for each of the four stores.
    EXPECT_EQ(m_mod.Marks, 4);
}

// Start is the chooser's index before the step; Mode is the step passed to StepBotModel.
struct TStepCase {
    const char* Mod;
    int Start;
    const char* Mode;
    const char* Slot1;   // expected model slot
    bool Marked;
};

TEST_F(BotsTest, StepBotModelStoresNumbersOrNamesPerMod) {
    // CStrike and TFC store numbers, and so does Wizwars, which goes from 1 by Next to "3". Opera
    // stores the chooser's name. From 1, Prev gives "gina". Prev from 0 and Next from 2 are at the
    // ends, so they keep "old" and mark nothing. Next with no choice (-1) gives the first name.
    const TStepCase cases[] = {
        {"CStrike", 0, "All", "0", true},   {"CStrike", 0, "Next", "1", true},
        {"TFC", 0, "All", "1", true},       {"Wizwars", 1, "Next", "3", true},
        {"Opera", 1, "Prev", "gina", true}, {"Opera", 0, "Prev", "old", false},
        {"Opera", 2, "Next", "old", false}, {"Opera", -1, "Next", "gina", true},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mod) + " " + c.Mode + " from " + std::to_string(c.Start));
        Select(c.Mod);
        m_mod.Marks = 0;
        Fill({Bot("one", "old", "1")});
        m_list.setCurrentRow(0);
        QComboBox chooser;
        chooser.addItems({"gina", "gordon", "helmet"});
        chooser.setCurrentIndex(c.Start);
        int emitted = 0;
        QObject::connect(&chooser, &QComboBox::currentIndexChanged, [&] { ++emitted; });
        QLabel picture;
        UQOR::StepBotModel(c.Mode, &m_list, &chooser, &picture, m_bots);
        EXPECT_EQ(m_bots[0][1], QString::fromLatin1(c.Slot1));
        EXPECT_EQ(m_mod.Marks, c.Marked ? 1 : 0);
        // Stepping must not raise currentIndexChanged on the chooser.
        EXPECT_EQ(emitted, 0);
    }
}

// From index 1, Next stores "2" in slot 4, counting from 0, and slot 1 keeps its name. The call
// passes no picture label.
TEST_F(BotsTest, StepBotModelIntoAnotherSlotStoresTheIndex) {
    // A capture-the-flag model: the chooser's index from 0, whatever the mod stores in slot 1.
    Select(QStringLiteral("Opera"));
    Fill({Bot("one", "gordon")});
    m_list.setCurrentRow(0);
    QComboBox ctf;
    ctf.addItems({"a", "b", "c"});
    ctf.setCurrentIndex(1);
    UQOR::StepBotModel("Next", &m_list, &ctf, nullptr, m_bots, 4);
    EXPECT_EQ(m_bots[0][4], QStringLiteral("2"));
    EXPECT_EQ(m_bots[0][1], QStringLiteral("gordon"));
}

// ---------------------------------------------------------------- pictures

TEST_F(BotsTest, PicturePathPrefersBmpThenJpgThenNopic) {
    Select(QStringLiteral("CStrike"));
    // A picture named side_model in the mod's folder; a model without one falls back to
    // models/nopic.jpg.
    m_program.AddFile(QStringLiteral("models/cs/2_3.jpg"), JpegOf(Qt::red));
    m_program.AddFile(QStringLiteral("models/nopic.jpg"), JpegOf(Qt::blue));
    EXPECT_EQ(UQOR::GetModelPicturePath("2_3"), m_program.Path("models/cs/2_3.jpg"));
    // The program ships pictures for the stock sides; a model beyond them falls back.
    EXPECT_EQ(UQOR::GetModelPicturePath("1_9"), m_program.Path("models/nopic.jpg"));

    // The team mods name the picture "<team>_<model>" when the model steps.
    Fill({Bot("one", "0", "2")});
    m_list.setCurrentRow(0);
    QComboBox chooser;
    chooser.addItems({"a", "b", "c", "d"});
    chooser.setCurrentIndex(2);
    QLabel picture;
    UQOR::StepBotModel("Next", &m_list, &chooser, &picture, m_bots);
    EXPECT_EQ(m_bots[0][1], QStringLiteral("3"));
    const QColor shown = picture.pixmap().toImage().pixelColor(4, 4);
    EXPECT_GT(shown.red(), 200) << "the picture of side 2, model 3";
    EXPECT_LT(shown.blue(), 60);

    Select(QStringLiteral("Opera"));
    // The bytes are no image; only the path is checked. The program's own picture serves until the
    // mod's player folder holds gordon.bmp, which then wins.
    m_program.AddFile(QStringLiteral("models/gordon.jpg"), "jpg");
    EXPECT_EQ(UQOR::GetModelPicturePath("gordon"), m_program.Path("models/gordon.jpg"));
    m_mod.Row->Dir = m_hl.AddMod(QStringLiteral("opera"));
    m_hl.AddFile(QStringLiteral("opera/models/player/gordon/gordon.bmp"), "bmp");
    EXPECT_EQ(UQOR::GetModelPicturePath("gordon"), m_hl.Path("opera/models/player/gordon/gordon.bmp"));

    // A mod without its own picture reads it from PlayerModelsDir.
    Select(QStringLiteral("SVInstaGib"));   // Half-Life's own player models
    m_hl.AddFile(QStringLiteral("valve/models/player/gordon/gordon.bmp"), "bmp");
    EXPECT_EQ(UQOR::GetModelPicturePath("gordon"), m_hl.Path("valve/models/player/gordon/gordon.bmp"));
}

// ---------------------------------------------------------------- random names and numbers

TEST_F(BotsTest, PickRandomBotNamePrefersUnusedNames) {
    // CRLF lines. " Bravo " in the list still counts as Bravo, so Charlie is the only unused name,
    // and twenty draws all give it.
    WriteBotNames("Alpha\r\nBravo\r\nCharlie\r\n");
    Fill({Bot("Alpha"), Bot(" Bravo ")});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(UQOR::PickRandomBotName(&m_list), QStringLiteral("Charlie"));

    // With every name used, any name from the file may come back.
    Fill({Bot("Alpha"), Bot("Bravo"), Bot("Charlie")});
    const QString dup = UQOR::PickRandomBotName(&m_list);
    EXPECT_TRUE(QStringList({"Alpha", "Bravo", "Charlie"}).contains(dup)) << dup.toStdString();

    // An empty names file gives the default "NewBot".
    WriteBotNames("");
    EXPECT_EQ(UQOR::PickRandomBotName(&m_list), QStringLiteral("NewBot"));
}

TEST_F(BotsTest, RandomInRangeStaysWithinItsBounds) {
    // Reversed bounds give the first argument; equal bounds give that value.
    EXPECT_EQ(UQOR::RandomInRange(3, 1), 3);
    EXPECT_EQ(UQOR::RandomInRange(0, -1), 0);
    EXPECT_EQ(UQOR::RandomInRange(7, 7), 7);
    QSet<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int r = UQOR::RandomInRange(1, 5);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 5);
        seen.insert(r);
    }
    // All five values turn up in 500 draws, so both ends are reachable.
    EXPECT_EQ(seen.size(), 5);
}

// ---------------------------------------------------------------- teams and model choosers

TEST_F(BotsTest, ModelChoosersAreReplacedNotAppended) {
    // The blank entry " " is left out of the model names.
    UInit::ModelList = QStringList{"barney", " ", "gordon"};
    EXPECT_EQ(UInit::PlayerModelNames(), (QStringList{"barney", "gordon"}));
    QComboBox botModel;
    botModel.addItem(QStringLiteral("stale"));
    botModel.setCurrentIndex(0);
    int emitted = 0;
    QObject::connect(&botModel, &QComboBox::currentIndexChanged, [&] { ++emitted; });
    // Called twice, yet two items remain, with nothing current and no signal raised.
    UInit::ReplaceChooserItems(&botModel, UInit::PlayerModelNames());
    UInit::ReplaceChooserItems(&botModel, UInit::PlayerModelNames());
    ASSERT_EQ(botModel.count(), 2);
    EXPECT_EQ(botModel.itemText(1), QStringLiteral("gordon"));
    EXPECT_EQ(botModel.currentIndex(), -1);
    EXPECT_EQ(emitted, 0);

    // A mod's own models: folders holding their .mdl only.
    m_hl.AddPlayerModel(QStringLiteral("Zed"), QStringLiteral("efm"));
    m_hl.AddPlayerModel(QStringLiteral("alpha"), QStringLiteral("efm"));
    m_hl.AddFile(QStringLiteral("efm/models/player/empty/readme.txt"));
    EXPECT_EQ(UInit::ModModelNames(m_hl.Path(QStringLiteral("efm/models/player"))),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("Zed")}));
}

// A mod's own model goes into the bot line as it is named: a folder whose name has a blank, a
// letter outside plain ASCII or more than 31 bytes would break the line, so it is not offered;
// nor one with a "\", which the program takes for a folder step ("\lucia" is lucia's).
TEST_F(BotsTest, OwnModelsTheBotLineCannotCarryAreNotOffered) {
    // 32 m's exceed 31 bytes, the 31 k's fit, "café" is not plain ASCII, and "my model" has a
    // blank.
    for (const QString& model : {QStringLiteral("lucia"), QStringLiteral("my model"), QString::fromUtf8("caf\xC3\xA9"),
                                 QString(32, QLatin1Char('m')), QString(31, QLatin1Char('k'))})
        m_hl.AddPlayerModel(model, QStringLiteral("opera"));
    // A folder literally named "\lucia", which the file system allows.
    ASSERT_TRUE(QDir().mkpath(m_hl.Path(QStringLiteral("opera/models/player")) + QStringLiteral("/\\lucia")));
    EXPECT_EQ(UInit::ModModelNames(m_hl.Path(QStringLiteral("opera/models/player"))),
              (QStringList{QString(31, QLatin1Char('k')), QStringLiteral("lucia")}));
}

} // namespace
