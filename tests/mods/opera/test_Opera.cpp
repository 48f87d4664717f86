// The Opera end to end: the real TFOpera window, driven through its named controls with
// scripted dialogs, against a fake Half-Life tree; the files it leaves are checked byte for byte.
#include "mods/common/ModFixture.h"

#include "core/UQOR.h"
#include "ui/NumberEdit.h"
#include "mods/opera/UFOpera.h"
#include "mods/opera/UOpera.h"
#include "fixtures/NoPermissionOverride.h"
#include "fixtures/TestNames.h"
#include "fixtures/Wait.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Kind = Dialogs::TKind;

// The warning Open raises when no bot store exists; it is seen both with the mod folder removed
// and with the Bots folder removed.
const QString kMissingStore = QStringLiteral(
    "Bots definition file empty. No bot loaded.\r\nYou must create your own bots.");

// Extra bot sections beside the shipped ones, for the first-activation variants.
const QByteArray kExtraSections =
    "\r\n[Quiet Bot]\r\ndll=dlls\\quiet.dll\r\naddbot=addbot <model> <name> <skill>\r\n"
    "\r\n[Worst Bot]\r\ndll=dlls\\worst.dll\r\nskill0=worst\r\nchatfile=worst_chat.txt\r\n"
    "\r\n[Ten Bot]\r\ndll=dlls\\ten.dll\r\nmaxskill=10\r\nchatfile=ten_chat.txt\r\n"
    "\r\n[Twice]\r\ndll=dlls\\twice.dll\r\naddbot=addbot <name> <name> <skill>\r\n";

// Fixture for the Opera window in the opera folder with HPB Bot selected and Bots/OP_Bots.ini as
// the store; OpenReady gives a window that a save accepts.
class OperaTest : public TModFixture<TFOpera> {
protected:
    OperaTest() : TModFixture(QStringLiteral("Opera"), QStringLiteral("opera"), QStringLiteral("HPB Bot"),
                              QStringLiteral("Bots/OP_Bots.ini"))
    {
        // The Opera.ini already in place is read back and the extra sections appended, so its bot
        // programs stay and the four test ones join them.
        QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/Opera.ini")));
        Env.Program.AddFile(QStringLiteral("Mods/Opera.ini"), mods + kExtraSections);
        // Two maps give the cycle and the available list their entries.
        Env.HL.AddMap(QStringLiteral("opera"), QStringLiteral("op_db_chrest"));
        Env.HL.AddMap(QStringLiteral("opera"), QStringLiteral("op_lms_chrest"));
        // bobby and lucia are the two models a random bot draws from; bobby is the one every plain
        // or missing model becomes.
        Env.HL.AddPlayerModel(QStringLiteral("bobby"), QStringLiteral("opera"));
        Env.HL.AddPlayerModel(QStringLiteral("lucia"), QStringLiteral("opera"));
        // Flushed so the appended Opera.ini is what the window reads.
        TIniFile::FlushCache();
    }

    // A window that passes CheckConf: one map in the cycle, one bot.
    std::unique_ptr<TFOpera> OpenReady()
    {
        // The skill keys carry the slider's maximum in their name, skill5 for a bot program with
        // five levels; a store holding skill10 keys instead reads skill 0.
        WriteStore("[Default]\r\nnumbot=1\r\nskill5=2\r\nspawnbot=1\r\n"
                   "[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill5=3\r\n");
        // Two maps in the cycle, which the second-activation test counts.
        Env.HL.AddFile(QStringLiteral("opera/mapcycle.txt"), "op_db_chrest\r\nop_lms_chrest\r\n");
        return Open();
    }
};

// Looks a number field up by object name; a wrong name gives nullptr.
TNumberEdit* Number(QWidget* w, const char* name)
{
    return w->findChild<TNumberEdit*>(QString::fromLatin1(name));
}
QCheckBox* Check(QWidget* w, const char* name)
{
    return w->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// ---------------------------------------------------------------- first activation

struct TActivationCase {
    const char* Bot;
    // Whether TS_Chat is one of PC's pages.
    bool ChatPage;
    // Whether the three chat frequency sliders and their labels are visible.
    bool ChatSliders;
    // "Good" for every program here but Worst Bot, whose section sets skill0; there the two label
    // pairs swap.
    const char* LeftLabel;   // Label13 and Label1
    const char* RightLabel;  // Label15 and Label67
    // Maximum of both skill sliders: 10 for Ten Bot, whose section sets maxskill=10, and 5 for the
    // rest.
    int MaxSkill;
};

// Prints a case as its bot name in gtest's output.
void PrintTo(const TActivationCase& c, std::ostream* os) { *os << c.Bot; }

class OperaActivation : public OperaTest, public ::testing::WithParamInterface<TActivationCase> {};

TEST_P(OperaActivation, LaysOutTheWindowForTheBot)
{
    const TActivationCase& c = GetParam();
    // The bot program is set before Open because the layout follows it.
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("The Opera - ") + QString::fromLatin1(c.Bot));
    EXPECT_EQ(w->Label84->text(), QStringLiteral("Available maps for ") + QString::fromLatin1(c.Bot));
    // Among these five programs only Quiet Bot, whose section here sets nothing but dll and
    // addbot, has no chat page.
    EXPECT_EQ(w->PC->indexOf(w->TS_Chat) >= 0, c.ChatPage);
    // Only Akimbot shows the three chat frequency sliders.
    for (const char* name : {"OP_Chatfreq", "OP_chatfreq_kill", "OP_Chatfreq_died", "Lab_chatfreq",
                             "Lab_chatkill", "Lab_chatdied"})
        EXPECT_EQ(!w->findChild<QWidget*>(QString::fromLatin1(name))->isHidden(), c.ChatSliders) << name;
    EXPECT_EQ(w->Label13->text(), QString::fromLatin1(c.LeftLabel));
    EXPECT_EQ(w->Label1->text(), QString::fromLatin1(c.LeftLabel));
    EXPECT_EQ(w->Label15->text(), QString::fromLatin1(c.RightLabel));
    EXPECT_EQ(w->Label67->text(), QString::fromLatin1(c.RightLabel));
    EXPECT_EQ(w->defskill->maximum(), c.MaxSkill);
    EXPECT_EQ(w->Botskill->maximum(), c.MaxSkill);
    // Activation sets the flag to "O", and loading leaves the settings unmodified.
    EXPECT_EQ(UOpera::Logic().State.ActivationFlag, QStringLiteral("O"));
    EXPECT_EQ(UOpera::Logic().State.Modified, 0);
}

// Each instance is named from its bot program through TestNames::Of.
INSTANTIATE_TEST_SUITE_P(Bots, OperaActivation,
                         ::testing::Values(TActivationCase{"HPB Bot", true, false, "Good", "Bad", 5},
                                           TActivationCase{"Akimbot", true, true, "Good", "Bad", 5},
                                           TActivationCase{"Quiet Bot", false, false, "Good", "Bad", 5},
                                           TActivationCase{"Worst Bot", true, false, "Bad", "Good", 5},
                                           TActivationCase{"Ten Bot", true, false, "Good", "Bad", 10}),
                         [](const auto& info) { return TestNames::Of(info.param.Bot); });

TEST_F(OperaTest, ASecondActivationLoadsNothingAgain)
{
    auto w = OpenReady();
    Number(w.get(), "OP_fraglimit")->SetText(QStringLiteral("44"));
    Env.HL.AddFile(QStringLiteral("opera/game.cfg"), "\"mp_fraglimit\"\t\t\"7.00000\"\r\n");
    w->FormActivate();
    EXPECT_EQ(Number(w.get(), "OP_fraglimit")->Text(), QStringLiteral("44"));
    EXPECT_EQ(w->MapCycle->count(), 2);
}

// The window is made through the mod table's CreateWindow hook and shown; activation then has to
// come from the window being activated, not from a FormActivate call, so the test polls the flag
// with WaitFor.
TEST_F(OperaTest, ShowingTheWindowActivatesAndLoadsIt)
{
    WriteStore("[Default]\r\nnumbot=0\r\n");
    TModRow* row = ModTable::Find(QStringLiteral("Opera"));
    std::unique_ptr<QDialog> d(row->Hooks.CreateWindow(nullptr));
    d->show();
    d->activateWindow();
    EXPECT_TRUE(WaitFor([] { return UOpera::Logic().State.ActivationFlag == QStringLiteral("O"); }))
        << "the window was not activated";
    EXPECT_EQ(d->windowTitle(), QStringLiteral("The Opera - HPB Bot"));
    d->hide();
}

// The button is hidden while opera/shopping_cart.exe is absent. With it present, a click goes
// through Shell's starter, here replaced by one that records the request and reports success, so
// nothing runs.
TEST_F(OperaTest, ShoppingCartButtonFollowsTheToolAndStartsItInTheModFolder)
{
    {
        // This first window lives only in its block, before the tool exists.
        auto w = OpenReady();
        EXPECT_TRUE(w->B_Shopping->isHidden());
    }
    Env.HL.AddFile(QStringLiteral("opera/shopping_cart.exe"), "MZ");
    auto w = OpenReady();
    ASSERT_FALSE(w->B_Shopping->isHidden());
    Shell::TRequest seen;
    Shell::SetStarter([&seen](const Shell::TRequest& r, QString*) {
        seen = r;
        return true;
    });
    w->B_Shopping->click();
    // The replacement starter is undone right after the click, before the checks.
    Shell::SetStarter({});
    EXPECT_EQ(seen.File, QStringLiteral("shopping_cart.exe"));
    EXPECT_TRUE(seen.Parameters.isEmpty());
    // The paths are compared canonically, since the same folder can be spelled in more than one
    // way.
    EXPECT_EQ(QFileInfo(seen.WorkDir).canonicalFilePath(), QFileInfo(Env.ModDir).canonicalFilePath());
}

// ---------------------------------------------------------------- check, close, apply

TEST_F(OperaTest, ApplyWithNothingShowsTheThreeErrorsInOrderAndWritesNothing)
{
    // With the mod folder gone and no store, opening warns once about the store; the warnings are
    // then cleared so the apply's errors stand alone.
    QDir(Env.ModDir).removeRecursively();
    auto w = Open();
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Warning), QStringList{kMissingStore});
    Env.Dialogs.Clear();

    w->BApplyConf->click();
    // All three checks run and report, in this order with the mod folder first, and no file is
    // written.
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Error),
              (QStringList{QStringLiteral("Can't find ") + QDir::toNativeSeparators(Env.ModDir),
                           QStringLiteral("You must select a starting map."),
                           QStringLiteral("You must have at least one bot to play.")}));
    // The window is either still shown or was not closed by its buttons.
    EXPECT_TRUE(w->isVisible() || !w->ClosedByButtons());
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
    // No store was created either.
    EXPECT_FALSE(TModTestEnv::Exists(StorePath()));
}

// Without edits, Close neither asks nor saves.
TEST_F(OperaTest, ClosingWithoutChangesNeverAsks)
{
    auto w = OpenReady();
    w->BClose->click();
    EXPECT_TRUE(w->ClosedByButtons());
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Confirmation).isEmpty());
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
}

TEST_F(OperaTest, AnsweringNoDiscardsTheEdits)
{
    auto w = OpenReady();
    // One check-box click is enough to make Close ask.
    Check(w.get(), "OP_pistols")->click();
    ASSERT_EQ(UOpera::Logic().State.Modified, 1);
    // The scripted answer No discards: the window closes, game.cfg is not written, and the
    // in-memory bot list is emptied.
    Env.Dialogs.ExpectConfirm(false);
    w->BClose->click();
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Confirmation),
              QStringList{QStringLiteral("Do you want to save your settings ?")});
    EXPECT_TRUE(w->ClosedByButtons());
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
    EXPECT_TRUE(UOpera::Logic().Bots().isEmpty());
}

// Yes starts a save, which CheckConf stops for the empty cycle; the window stays open with nothing
// written.
TEST_F(OperaTest, AnsweringYesWithAnEmptyMapCycleKeepsTheWindowOpen)
{
    auto w = OpenReady();
    w->DelAllMapsClick();
    Env.Dialogs.ExpectConfirm(true);
    w->BClose->click();
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Error), QStringList{QStringLiteral("You must select a starting map.")});
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
}

TEST_F(OperaTest, EscapeAndTheCloseButtonDoWhatExitDoes)
{
    // Escape and the frame's close path go through the same two rounds as the Close button.
    const std::vector<std::pair<const char*, std::function<void(TFOpera&)>>> ways = {
        {"Esc", [](TFOpera& w) { TModTestEnv::Key(&w, Qt::Key_Escape); }},
        {"close button", [](TFOpera& w) { w.close(); }},
    };
    for (const auto& [how, closeIt] : ways) {
        // game.cfg is removed so the last check sees only this round's save.
        QFile::remove(Env.ModFile(QStringLiteral("game.cfg")));
        Env.Dialogs.Clear();
        auto w = OpenReady();
        // Shown so that isVisible tells whether the close went through and the key reaches a live
        // window.
        w->show();
        Check(w.get(), "OP_smgs")->click();
        // "Yes" with an empty map cycle keeps the window open ...
        w->DelAllMapsClick();
        Env.Dialogs.ExpectConfirm(true);
        closeIt(*w);
        EXPECT_FALSE(w->ClosedByButtons()) << how;
        EXPECT_TRUE(w->isVisible()) << how;
        // ... and with a map it saves and closes.
        w->AddAllMapsClick();
        Env.Dialogs.ExpectConfirm(true);
        closeIt(*w);
        // One confirmation per attempt, two in all since the clear.
        EXPECT_EQ(Env.Dialogs.Texts(Kind::Confirmation).size(), 2) << how;
        EXPECT_TRUE(w->ClosedByButtons()) << how;
        EXPECT_FALSE(w->isVisible()) << how;
        EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))).contains("\"sv_wpn_smgs\"\t\t\"1\"")) << how;
    }
}

// ---------------------------------------------------------------- game.cfg

TEST_F(OperaTest, SavedGameCfgIsExactAndReadsBackIntoTheSameControls)
{
    {
        // Chooser index 4 writes mp_gamemode 10; numbers are written with five decimals and check
        // boxes as 1 or 0, every line in a fixed order whatever was edited.
        auto w = OpenReady();
        w->OP_gamemode->setCurrentIndex(4);   // Dueling Berettas
        Number(w.get(), "OP_fraglimit")->SetText(QStringLiteral("20"));
        Number(w.get(), "OP_timelimit")->SetText(QStringLiteral("30"));
        Number(w.get(), "OP_roundduration")->SetText(QStringLiteral("5"));
        Check(w.get(), "OP_friendlyfire")->setChecked(true);
        Check(w.get(), "OP_long")->setChecked(true);
        w->BApplyConf->click();
        // A save that fails leaves the window open; the dialog texts are printed then.
        ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))),
              QByteArray("\"mp_gamemode\"\t\t\"10\"\r\n"
                         "\"mp_fraglimit\"\t\t\"20.00000\"\r\n"
                         "\"mp_timelimit\"\t\t\"30.00000\"\r\n"
                         "\"mp_roundduration\"\t\t\"5.00000\"\r\n"
                         "\"mp_friendlyfire\"\t\t\"1\"\r\n"
                         "\"sv_killcount\"\t\t\"0\"\r\n"
                         "\"sv_wpn_knife_combat\"\t\t\"0\"\r\n"
                         "\"sv_wpn_knife_throwing\"\t\t\"0\"\r\n"
                         "\"sv_wpn_pistols\"\t\t\"0\"\r\n"
                         "\"sv_wpn_smgs\"\t\t\"0\"\r\n"
                         "\"sv_wpn_long\"\t\t\"1\"\r\n"
                         "\"sv_wpn_panic\"\t\t\"0\"\r\n"
                         "\"sv_sendvelocity\"\t\t\"0\"\r\n"));

    // The second window reads the saved files; the cycle and the one bot come from what the save
    // wrote.
    auto w = Open();
    EXPECT_EQ(w->OP_gamemode->currentIndex(), 4);
    EXPECT_EQ(Number(w.get(), "OP_fraglimit")->Text(), QStringLiteral("20"));
    EXPECT_EQ(Number(w.get(), "OP_timelimit")->Text(), QStringLiteral("30"));
    EXPECT_EQ(Number(w.get(), "OP_roundduration")->Text(), QStringLiteral("5"));
    EXPECT_TRUE(Check(w.get(), "OP_friendlyfire")->isChecked());
    EXPECT_TRUE(Check(w.get(), "OP_long")->isChecked());
    EXPECT_FALSE(Check(w.get(), "OP_panic")->isChecked());
    EXPECT_EQ(w->MapCycle->count(), 2);
    EXPECT_EQ(w->ListBot->count(), 1);
}

// One game.cfg and the values it should leave in four controls.
struct TReadCase {
    const char* Name;
    const char* Lines;        // game.cfg content
    int GameMode;             // expected OP_gamemode index (the chooser starts at 2 here)
    const char* FragLimit;    // expected OP_fraglimit text
    const char* TimeLimit;
    // Whether OP_pistols ends checked; a value of "Yes" counts.
    bool Pistols;
};

void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

class OperaGameCfgRead : public OperaTest, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(OperaGameCfgRead, SetsTheControlsByTheTableRules)
{
    const TReadCase& c = GetParam();
    WriteStore("[Default]\r\nnumbot=0\r\n");
    Env.HL.AddFile(QStringLiteral("opera/game.cfg"), c.Lines);
    TModRow* row = ModTable::Find(QStringLiteral("Opera"));
    // qobject_cast gives nullptr if the hook made another kind of window.
    std::unique_ptr<TFOpera> w(qobject_cast<TFOpera*>(row->Hooks.CreateWindow(nullptr)));
    // The chooser's state before the load: an unknown value must leave it so. LoadDefaults
    // resets it to Deathmatch, so the file is read a second time over index 2.
    w->FormActivate();
    w->OP_gamemode->setCurrentIndex(2);
    // The file is read straight into the window's controls, without a second activation.
    UOpera::Logic().ReadGameCfg();
    EXPECT_EQ(w->OP_gamemode->currentIndex(), c.GameMode);
    EXPECT_EQ(Number(w.get(), "OP_fraglimit")->Text(), QString::fromLatin1(c.FragLimit));
    EXPECT_EQ(Number(w.get(), "OP_timelimit")->Text(), QString::fromLatin1(c.TimeLimit));
    EXPECT_EQ(Check(w.get(), "OP_pistols")->isChecked(), c.Pistols);
}

// The mode value maps to a chooser index: "0.0" to 0, "13" to 5 and "10.00000" to 4, while "7" and
// "dm" leave index 2. MP_FRAGLIMIT in capitals is not read, and a "//" note after a value is cut
// off, so "30 // half an hour" gives 30.
INSTANTIATE_TEST_SUITE_P(
    Lines, OperaGameCfgRead,
    ::testing::Values(
        TReadCase{"mode 0.0", "\"mp_gamemode\"\t\t\"0.0\"\r\n", 0, "0", "0", false},
        TReadCase{"mode 13", "\"mp_gamemode\"\t\t\"13\"\r\n", 5, "0", "0", false},
        TReadCase{"mode 7 unknown", "\"mp_gamemode\"\t\t\"7\"\r\n", 2, "0", "0", false},
        TReadCase{"mode with tail", "\"mp_gamemode\"\t\t\"10.00000\"\r\n", 4, "0", "0", false},
        TReadCase{"mode letters", "\"mp_gamemode\"\t\t\"dm\"\r\n", 2, "0", "0", false},
        // A comment after the value; a name in capitals is somebody else's.
        TReadCase{"comment and capitals", "mp_timelimit 30 // half an hour\r\nMP_FRAGLIMIT 50\r\n", 2, "0", "30", false},
        // Values are taken as read, even outside the field's range.
        TReadCase{"out of range and Yes", "\"mp_fraglimit\"\t\t\"1234.00000\"\r\n\"sv_wpn_pistols\"\t\t\"Yes\"\r\n", 2, "1234", "0", true},
        TReadCase{"foreign lines", "exec other.cfg\r\nsv_gravity 800\r\n\r\n// nothing of ours\r\n", 2, "0", "0", false}),
    TestNames::ByName);

// A game.cfg with no line of the mod's leaves the defaults, and the save writes its own full list
// in place of the old file instead of adding to it.
TEST_F(OperaTest, ForeignLinesLeaveTheDefaultsAndAreReplacedWholeOnSave)
{
    Env.HL.AddFile(QStringLiteral("opera/game.cfg"), "exec other.cfg\r\nsv_gravity 800\r\n");
    auto w = OpenReady();
    EXPECT_EQ(w->OP_gamemode->currentIndex(), 0);
    EXPECT_EQ(Number(w.get(), "OP_fraglimit")->Text(), QStringLiteral("0"));
    w->BApplyConf->click();
    const QByteArray saved = TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg")));
    EXPECT_FALSE(saved.contains("gravity"));
    EXPECT_TRUE(saved.startsWith("\"mp_gamemode\"\t\t\"0\"\r\n"));
    EXPECT_TRUE(saved.endsWith("\"sv_sendvelocity\"\t\t\"0\"\r\n"));
}

// 120 lies outside the field's range yet is written back unchanged, five decimals included.
TEST_F(OperaTest, AValueOutsideTheFieldIsWrittenBackAsRead)
{
    Env.HL.AddFile(QStringLiteral("opera/game.cfg"), "\"mp_timelimit\"\t\t\"120.00000\"\r\n");
    auto w = OpenReady();
    w->BApplyConf->click();
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg")))
                    .contains("\"mp_timelimit\"\t\t\"120.00000\"\r\n"));
}

// ---------------------------------------------------------------- modified flag

TEST_F(OperaTest, LoadingMarksNothingAndEveryKindOfUserEditMarksTheMod)
{
    // A chat file makes the memo start with loaded text, which the last checks show is kept beside
    // the typed x.
    Env.HL.AddFile(QStringLiteral("opera/HPB_bot_chat.txt"), "hello %n\r\n");
    auto w = OpenReady();
    TModLogic& logic = UOpera::Logic();
    // Loading, chat file and all, must leave the flag at 0.
    ASSERT_EQ(logic.State.Modified, 0);

    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"check box", [&] { Check(w.get(), "OP_knife_combat")->click(); }},
        {"chooser", [&] { TModTestEnv::Key(w->OP_gamemode, Qt::Key_Down); }},
        {"number typed", [&] { TModTestEnv::Type(Number(w.get(), "OP_fraglimit"), QStringLiteral("5")); }},
        {"number of bots", [&] { w->spawnbot->stepBy(1); }},
        {"default skill", [&] { w->defskill->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"chat memo", [&] { TModTestEnv::Type(w->chatkill, QStringLiteral("x")); }},
        {"bot name", [&] { TModTestEnv::Type(w->botname, QStringLiteral("Z")); }},
        {"map cycle", [&] { w->RandomMapClick(); }},
    };
    for (const auto& [what, edit] : edits) {
        // The flag is reset before each edit so each kind is checked on its own.
        logic.State.Modified = 0;
        edit();
        EXPECT_EQ(logic.State.Modified, 1) << what;
    }
    EXPECT_TRUE(w->chatkill->toPlainText().contains(QStringLiteral("hello %n")));
    EXPECT_TRUE(w->chatkill->toPlainText().contains(QLatin1Char('x')));
}

// ---------------------------------------------------------------- restore

TEST_F(OperaTest, RestoreDefaultResetsTheTableDefaultsButNotTheCheckBoxes)
{
    // Restore Default puts the chooser and the number back to their table defaults, 0 and "0",
    // leaves the ticked check boxes and the bot list as they are, and counts as an edit.
    auto w = OpenReady();
    w->OP_gamemode->setCurrentIndex(3);
    Number(w.get(), "OP_fraglimit")->SetText(QStringLiteral("15"));
    Check(w.get(), "OP_panic")->setChecked(true);
    Check(w.get(), "OP_killcount")->setChecked(true);
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Confirmation),
              QStringList{QStringLiteral("Do you really want to reload your default Opera settings ? ")});
    EXPECT_EQ(w->OP_gamemode->currentIndex(), 0);
    EXPECT_EQ(Number(w.get(), "OP_fraglimit")->Text(), QStringLiteral("0"));
    EXPECT_TRUE(Check(w.get(), "OP_panic")->isChecked());
    EXPECT_TRUE(Check(w.get(), "OP_killcount")->isChecked());
    EXPECT_EQ(w->ListBot->count(), 1);
    EXPECT_EQ(UOpera::Logic().State.Modified, 1);
}

// Restore Config rereads the saved files: fraglimit goes back from 99 to the 25 in game.cfg, the
// extra bot is dropped, and the flag returns to 0.
TEST_F(OperaTest, RestoreConfigBringsBackTheSavedSettingsUnmodified)
{
    Env.HL.AddFile(QStringLiteral("opera/game.cfg"), "\"mp_fraglimit\"\t\t\"25.00000\"\r\n");
    auto w = OpenReady();
    Number(w.get(), "OP_fraglimit")->SetText(QStringLiteral("99"));
    // Adds a second, unsaved bot, so the restore has one to drop.
    w->SBCreeBotClick(false);
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreConf->click();
    EXPECT_EQ(Number(w.get(), "OP_fraglimit")->Text(), QStringLiteral("25"));
    EXPECT_EQ(w->ListBot->count(), 1);
    EXPECT_EQ(UOpera::Logic().State.Modified, 0);
}

// With the chat file gone, a reload leaves the memo empty instead of keeping the old line.
TEST_F(OperaTest, ReloadingWithoutAChatFileEmptiesTheMemo)
{
    const QString chat = Env.HL.AddFile(QStringLiteral("opera/HPB_bot_chat.txt"), "old line\r\n");
    auto w = OpenReady();
    ASSERT_EQ(w->chatkill->toPlainText(), QStringLiteral("old line"));
    QFile::remove(chat);
    Env.Dialogs.ExpectConfirm(true);
    // The handler is called directly rather than through the button.
    w->BRestoreConfClick();
    EXPECT_TRUE(w->chatkill->toPlainText().isEmpty());
}

// Saving writes the chat file only with something to keep: no empty file for a bot program that
// has none, and never the empty memo over a file that could not be read.
TEST_F(OperaTest, SavingCreatesNoEmptyChatFileAndLeavesAnUnreadableOneAlone)
{
    // The chat file in the mod folder, the one the save writes.
    const QString chat = Env.ModFile(QStringLiteral("HPB_bot_chat.txt"));
    {
        auto w = OpenReady();
        Check(w.get(), "OP_smgs")->click();
        w->BApplyConf->click();
        ASSERT_TRUE(w->ClosedByButtons());
        // Nothing was loaded and nothing typed, so no file is created.
        EXPECT_FALSE(TModTestEnv::Exists(chat));
    }
    {
        auto w = OpenReady();
        w->chatkill->setPlainText(QStringLiteral("gg %n"));
        w->BApplyConf->click();
        // The memo's text is written with a CRLF line end.
        EXPECT_EQ(TModTestEnv::Read(chat), QByteArray("gg %n\r\n"));
    }
    {
        // The user empties a chat file that was loaded: that is an edit like any other.
        auto w = OpenReady();
        ASSERT_EQ(w->chatkill->toPlainText(), QStringLiteral("gg %n"));
        w->chatkill->clear();
        EXPECT_EQ(UOpera::Logic().State.Modified, 1);
        w->BApplyConf->click();
        // An emptied memo that had been loaded is saved as an empty file, which still exists.
        EXPECT_EQ(TModTestEnv::Read(chat), QByteArray());
    }
    // The permission part below runs only where the guard is active; the three blocks above have
    // run by then.
    NoPermissionOverride guard;
    if (!guard.Active())
        GTEST_SKIP() << "file permissions are not enforced here";
    Env.HL.AddFile(QStringLiteral("opera/HPB_bot_chat.txt"), "keep me\r\n");
    // Write-only, so opening cannot read the file and reports one error naming it.
    QFile::setPermissions(chat, QFileDevice::WriteOwner);
    auto w = OpenReady();
    ASSERT_EQ(Env.Dialogs.Texts(Kind::Error).size(), 1);
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error).front().contains(QStringLiteral("HPB_bot_chat.txt")));
    Check(w.get(), "OP_smgs")->click();
    w->BApplyConf->click();
    // Permissions are restored before the checks so the file can be read back.
    QFile::setPermissions(chat, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(w->ClosedByButtons());
    // The unread file is left untouched while the rest of the save goes through.
    EXPECT_EQ(TModTestEnv::Read(chat), QByteArray("keep me\r\n"));
}

// ---------------------------------------------------------------- bot store

TEST_F(OperaTest, StoreWithMissingSectionsAndHighSkillsReadsWithDefaults)
{
    // numbot=4 with only Bot 1 and Bot 4 stored: Alpha's skill 9 becomes 5 and Delta's -3 becomes
    // 0, Bots 2 and 3 are made up with model bobby and skill 0, and spawnbot 40 is cut to 31.
    WriteStore("[Default]\r\nnumbot=4\r\nskill5=0\r\nspawnbot=40\r\nChatfreq=30\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nmodele=lucia\r\nskill5=9\r\n"
               "[Bot 4]\r\nnom=Delta\r\nmodele=bobby\r\nskill5=-3\r\n");
    auto w = Open();
    const QVector<TBot>& bots = UOpera::Logic().Bots();
    ASSERT_EQ(bots.size(), 4);
    EXPECT_EQ(w->ListBot->count(), 4);
    EXPECT_EQ(bots[0][0], QStringLiteral("Alpha"));
    EXPECT_EQ(bots[0][2], QStringLiteral("5"));     // cut to the maximum
    EXPECT_EQ(bots[3][2], QStringLiteral("0"));     // below the slider: the bot's own default
    // Bots the store counts but lacks take names of their own.
    EXPECT_EQ(bots[1][0], QStringLiteral("NewBot"));
    EXPECT_EQ(bots[2][0], QStringLiteral("NewBot2"));
    for (int i : {1, 2}) {
        // No model stored: the mod's plain model, shown and saved.
        EXPECT_EQ(bots[i][1], QStringLiteral("bobby"));
        EXPECT_EQ(bots[i][2], QStringLiteral("0"));
    }
    EXPECT_EQ(w->defskill->value(), 1);               // 0 shows as the slider's low end
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("31"));
    EXPECT_EQ(w->Chatfreq->value(), 30);
    // The first bot is selected after loading and its values fill the bot controls.
    EXPECT_EQ(w->ListBot->currentRow(), 0);
    EXPECT_EQ(w->botname->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("lucia"));
    EXPECT_EQ(w->Botskill->value(), 5);
    EXPECT_FALSE(w->GB_BotProp->isHidden());
}

TEST_F(OperaTest, AStoreWithAMarkAndAnotherCodePageKeepsItsBotsThroughASave)
{
    // Notepad's mark in front, a note typed in another code page: the bots are read, and the
    // save keeps them, the mark and the byte.
    const QByteArray store = "\xef\xbb\xbf[Default]\r\nnumbot=1\r\nskill5=2\r\nspawnbot=1\r\n"
                             "; Caf\xe9 regulars\r\n[Bot 1]\r\nnom=Cafe\r\nmodele=bobby\r\nskill5=3\r\n";
    // The store is written byte for byte, the mark in front included.
    WriteStore(store);
    Env.HL.AddFile(QStringLiteral("opera/mapcycle.txt"), "op_db_chrest\r\nop_lms_chrest\r\n");
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 1);
    // The name is read despite the bytes in front of the first section.
    EXPECT_EQ(w->botname->text(), QStringLiteral("Cafe"));
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray saved = TModTestEnv::Read(StorePath());
    EXPECT_TRUE(saved.startsWith("\xef\xbb\xbf[Default]\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("; Caf\xe9 regulars\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("[Bot 1]\r\nnom=Cafe\r\nmodele=bobby\r\nskill5=3\r\n")) << saved.toStdString();
    // The save finds the marked [Default] section and updates it instead of adding a second one.
    EXPECT_EQ(saved.count("[Default]"), 1);
}

// Only the sections the window owns change; the lines before and around them keep their bytes and
// their line ends.
TEST_F(OperaTest, ASaveKeepsTheStoresOtherLinesByteForByte)
{
    // LF and CR line ends, notes, a section of another program and a last line without an end.
    WriteStore("; my notes\n[Default]\nnumbot=1\nskill5=2\r[Bot 1]\nnom=Alpha\nmodele=bobby\n"
               "skill5=3\n[Bot 40]\r\nnom=Far\n[Other]\rx = 1");
    Env.HL.AddFile(QStringLiteral("opera/mapcycle.txt"), "op_db_chrest\r\nop_lms_chrest\r\n");
    auto w = Open();
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray saved = TModTestEnv::Read(StorePath());
    // The note and the LF ends of the [Default] part stay as stored.
    EXPECT_TRUE(saved.startsWith("; my notes\n[Default]\nnumbot=1\n")) << saved.toStdString();
    // [Bot 40] and the unterminated [Other] tail come out as stored.
    EXPECT_TRUE(saved.contains("[Bot 40]\r\nnom=Far\n[Other]\rx = 1")) << saved.toStdString();
}

// Five stored bots, three deleted, two saved: numbot becomes 2, sections 3 to 5 go, and [Bot 40]
// stays.
TEST_F(OperaTest, SavingTwoBotsOverFiveErasesTheStaleSectionsAndKeepsOneChatKey)
{
    QByteArray store = "[Default]\r\nnumbot=5\r\nskill5=2\r\nspawnbot=3\r\nChatfreq=30\r\n";
    for (int i = 1; i <= 5; ++i)
        store += "[Bot " + QByteArray::number(i) + "]\r\nnom=B" + QByteArray::number(i) +
                 "\r\nmodele=bobby\r\nskill5=1\r\n";
    store += "[Bot 40]\r\nnom=Far\r\n";
    WriteStore(store);
    auto w = Open();
    // All maps go into the cycle, since no mapcycle.txt is given and a save needs a map.
    w->AddAllMapsClick();
    // Row 2 is selected alone and rows 3 and 4 added to the selection, so three bots go in one
    // delete.
    w->ListBot->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    w->ListBot->item(3)->setSelected(true);
    w->ListBot->item(4)->setSelected(true);
    Env.Dialogs.ExpectConfirm(true);
    w->SBDelBotClick();
    ASSERT_EQ(w->ListBot->count(), 2);
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons());

    // The cache is flushed so the new TIniFile reads the saved bytes.
    TIniFile::FlushCache();
    const TIniFile ini(StorePath());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Default"), QStringLiteral("numbot"), -1), 2);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Bot 2"), QStringLiteral("nom"), QString()), QStringLiteral("B2"));
    for (int n : {3, 4, 5})
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("Bot ") + QString::number(n))) << n;
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("Bot 40")));   // beyond 32: not touched
    const QByteArray bytes = TModTestEnv::Read(StorePath());
    // The store spells the key "Chatfreq"; the count, taken in lower case, shows the save rewrote
    // that key instead of adding a lower-case one beside it.
    EXPECT_EQ(bytes.toLower().count("chatfreq="), 1);
    // Its value is still 30.
    EXPECT_TRUE(bytes.contains("=30\r\n"));
}

// With the whole Bots folder gone, the first save must create the folder along with the store.
TEST_F(OperaTest, TheFirstSaveCreatesTheStoreAndItsFolder)
{
    QDir(Env.ProgramFile(QStringLiteral("Bots"))).removeRecursively();
    Env.HL.AddFile(QStringLiteral("opera/mapcycle.txt"), "op_db_chrest\r\n");
    auto w = Open();
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Warning), QStringList{kMissingStore});
    // The bot property group stays hidden until there is a bot.
    EXPECT_TRUE(w->GB_BotProp->isHidden());
    w->SBCreeBot->click();
    EXPECT_FALSE(w->GB_BotProp->isHidden());
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // A new store holds every default key the window writes, then the plain bot: NewBot, model
    // bobby, skill 1.
    EXPECT_EQ(TModTestEnv::Read(StorePath()).toStdString(),
              std::string("[Default]\r\nnumbot=1\r\nskill5=1\r\nspawnbot=1\r\nchatfreq=10\r\n"
                         "chatfreq_kill=20\r\nchatfreq_died=10\r\n"
                         "[Bot 1]\r\nnom=NewBot\r\nmodele=bobby\r\nskill5=1\r\n"));
}

// Under HPB Bot's maximum of 5 the skill10 keys are not read, so the bot's skill and its slider
// are 0.
TEST_F(OperaTest, AStoreWrittenUnderAnotherMaximumShowsSkillZero)
{
    WriteStore("[Default]\r\nnumbot=1\r\nskill10=8\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill10=8\r\n");
    auto w = Open();
    EXPECT_EQ(UOpera::Logic().Bots()[0][2], QStringLiteral("0"));
    EXPECT_EQ(w->Botskill->value(), 0);
}

// With nothing selected, deleting does not even ask; with a selection the Delete key asks, and No
// keeps both the list and the bots.
TEST_F(OperaTest, DeletingAsksOnlyWithASelectionAndNoKeepsEveryBot)
{
    auto w = OpenReady();
    w->ListBot->clearSelection();
    w->SBDelBotClick();
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Confirmation).isEmpty());
    w->ListBot->item(0)->setSelected(true);
    Env.Dialogs.ExpectConfirm(false);
    TModTestEnv::Key(w->ListBot, Qt::Key_Delete);
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Confirmation),
              QStringList{QStringLiteral("Are you sure you want to delete selected bot(s) ?")});
    EXPECT_EQ(w->ListBot->count(), 1);
    EXPECT_EQ(UOpera::Logic().Bots().size(), 1);
}

// A plain bot is NewBot with model bobby and skill 1 and becomes the selected row; random bots
// take a skill from 1 to 5 and one of the two models.
TEST_F(OperaTest, CreatedBotsTakeThePlainOrRandomValues)
{
    auto w = OpenReady();
    w->SBCreeBot->click();
    const QVector<TBot>& bots = UOpera::Logic().Bots();
    ASSERT_EQ(bots.size(), 2);
    EXPECT_EQ(bots[1][0], QStringLiteral("NewBot"));
    EXPECT_EQ(bots[1][1], QStringLiteral("bobby"));
    EXPECT_EQ(bots[1][2], QStringLiteral("1"));
    EXPECT_EQ(w->ListBot->currentRow(), 1);
    EXPECT_EQ(w->botname->text(), QStringLiteral("NewBot"));

    for (int i = 0; i < 20; ++i)
        w->SBCreeRandomBot->click();
    QStringList names;
    for (const TBot& b : bots) {
        names << b[0];
        // The stored bot and the plain one are skipped by their position.
        if (&b - bots.data() < 2)
            continue;
        const int skill = b[2].toInt();
        EXPECT_GE(skill, 1);
        EXPECT_LE(skill, 5);
        EXPECT_TRUE(b[1] == QStringLiteral("bobby") || b[1] == QStringLiteral("lucia")) << b[1].toStdString();
    }
    // Names drawn from bot_names.txt never repeat one already in the list (the file holds more
    // than twenty names).
    EXPECT_EQ(names.size(), 22);
    // Twenty distinct names among the twenty random bots.
    EXPECT_EQ(QSet<QString>(names.begin() + 2, names.end()).size(), 20);
    EXPECT_FALSE(names.mid(2).contains(QStringLiteral("Alpha")));
}

// With no models folder the model list is empty, and a random bot still gets bobby.
TEST_F(OperaTest, ARandomBotWithoutModelsTakesThePlainModel)
{
    QDir(Env.ModFile(QStringLiteral("models"))).removeRecursively();
    auto w = OpenReady();
    ASSERT_EQ(w->botmodel->count(), 0);
    w->SBCreeRandomBot->click();
    ASSERT_EQ(UOpera::Logic().Bots().size(), 2);
    EXPECT_EQ(UOpera::Logic().Bots()[1][1], QStringLiteral("bobby"));
}

// Typed characters the name rule refuses are dropped one by one: the blank, double quote,
// apostrophe and ";" go, "Abcde" is kept, and the bot's field follows.
TEST_F(OperaTest, TypingFiltersRefuseForbiddenCharactersAndKeysNeverChangeTheModel)
{
    Env.HL.AddMap(QStringLiteral("opera"), QStringLiteral("op_extra"));
    auto w = OpenReady();
    w->botname->setFocus();
    w->botname->selectAll();
    TModTestEnv::Type(w->botname, QStringLiteral("A b\"c'd;e"));
    EXPECT_EQ(w->botname->text(), QStringLiteral("Abcde"));
    EXPECT_EQ(UOpera::Logic().Bots()[0][0], QStringLiteral("Abcde"));
    // A name stops at the 30 bytes the bot programs keep whole, and holds printable ASCII only:
    // they mangle every byte from 0x80 up.
    w->botname->selectAll();
    TModTestEnv::Type(w->botname, QString(40, QLatin1Char('n')));
    // Forty typed n's stop at thirty.
    EXPECT_EQ(UOpera::Logic().Bots()[0][0], QString(30, QLatin1Char('n')));
    w->botname->selectAll();
    // The three characters in the middle are refused and "Zoe" remains.
    TModTestEnv::Type(w->botname, QStringLiteral("Zo") + QString(3, QChar(0x20AC)) + QStringLiteral("e"));
    EXPECT_EQ(UOpera::Logic().Bots()[0][0], QStringLiteral("Zoe"));
    // Pasted text passes the same rule.
    w->botname->clear();
    // A paste holding a refused character, the blank of "Big Bob", is refused whole, so the
    // cleared field stays empty.
    w->botname->insert(QStringLiteral("Big Bob"));
    EXPECT_EQ(w->botname->text(), QString());

    const int before = w->botmodel->currentIndex();
    // "l" is the first letter of lucia, yet the model chooser does not move.
    TModTestEnv::Type(w->botmodel, QStringLiteral("l"));
    EXPECT_EQ(w->botmodel->currentIndex(), before);
    EXPECT_EQ(UOpera::Logic().Bots()[0][1], QStringLiteral("bobby"));

    // "|" is refused in a map comment.
    TModTestEnv::Type(w->MapCom, QStringLiteral("a|b"));
    EXPECT_EQ(w->MapCom->toPlainText(), QStringLiteral("ab"));
}

// ---------------------------------------------------------------- maps page

TEST_F(OperaTest, MapPageKeysAndCommentsWorkThroughTheList)
{
    // The two maps added in the fixture are available.
    auto w = OpenReady();
    ASSERT_EQ(w->MapDispo->count(), 2);
    // Enter on the available list adds the selected map; Delete on the cycle removes it.
    w->MapDispo->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // Enter appends the selected map to the end of the cycle.
    TModTestEnv::Key(w->MapDispo, Qt::Key_Return);
    ASSERT_EQ(w->MapCycle->count(), 3);
    EXPECT_EQ(w->MapCycle->item(2)->text(), QStringLiteral("op_db_chrest"));
    w->MapCycle->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    TModTestEnv::Key(w->MapCycle, Qt::Key_Delete);
    EXPECT_EQ(w->MapCycle->count(), 2);

    // A comment is stored when the memo loses the focus and shown again for its map.
    w->MapDispoClick();
    w->MapCom->setPlainText(QStringLiteral("Chrest at night"));
    // The focus-out is sent by hand; the comment lands under the map's own section in
    // Maps/OP_mapcom.ini.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->MapCom, &out);
    // Flushed so the new TIniFile reads what was just written.
    TIniFile::FlushCache();
    EXPECT_EQ(TIniFile(Env.ProgramFile(QStringLiteral("Maps/OP_mapcom.ini")))
                  .ReadString(QStringLiteral("op_db_chrest"), QStringLiteral("comment"), QString()),
              QStringLiteral("Chrest at night"));
    w->MapDispo->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    w->MapDispoClick();
    // The other map has no comment, so the memo is emptied.
    EXPECT_TRUE(w->MapCom->toPlainText().isEmpty());
    w->MapDispo->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    w->MapDispoClick();
    EXPECT_EQ(w->MapCom->toPlainText(), QStringLiteral("Chrest at night"));
}

// ---------------------------------------------------------------- output errors

TEST_F(OperaTest, AnUnwritableFileEndsTheSaveThereAndKeepsTheWindowOpen)
{
    // As above, the test runs only where the guard is active.
    NoPermissionOverride guard;
    if (!guard.Active())
        GTEST_SKIP() << "file permissions are not enforced here";
    auto w = OpenReady();
    const QString cycle = Env.ModFile(QStringLiteral("mapcycle.txt"));
    const QByteArray oldCycle = TModTestEnv::Read(cycle);
    // The cycle file becomes read-only and the mod folder loses its write right, so no file there
    // can be created or replaced.
    QFile::setPermissions(cycle, QFileDevice::ReadOwner);
    QFile::setPermissions(Env.ModDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // An edit, so the apply has something to save.
    Check(w.get(), "OP_smgs")->click();
    // game.cfg cannot be written either now, so make it the failing file.
    w->BApplyConf->click();
    // Rights are restored before any ASSERT could end the test, so the tree is left writable.
    QFile::setPermissions(Env.ModDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(cycle, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // One error only: the save stops at game.cfg and reports nothing further.
    ASSERT_EQ(Env.Dialogs.Texts(Kind::Error).size(), 1);
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error).front().contains(QStringLiteral("game.cfg")))
        << Env.Dialogs.Texts(Kind::Error).front().toStdString();
    EXPECT_FALSE(w->ClosedByButtons());
    // The failed save leaves the settings modified.
    EXPECT_EQ(UOpera::Logic().State.Modified, 1);
    EXPECT_EQ(TModTestEnv::Read(cycle), oldCycle);
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
    // The store comes after game.cfg: it was not written.
    EXPECT_EQ(TModTestEnv::Read(StorePath()),
              QByteArray("[Default]\r\nnumbot=1\r\nskill5=2\r\nspawnbot=1\r\n"
                         "[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill5=3\r\n"));
}

// The store's writability is found out first: with it and its folder read-only, the save reports
// one error and changes none of the files.
TEST_F(OperaTest, AReadOnlyStoreStopsTheSaveBeforeAnyFileIsWritten)
{
    NoPermissionOverride guard;
    if (!guard.Active())
        GTEST_SKIP() << "file permissions are not enforced here";
    auto w = OpenReady();
    // Contents before the apply, to compare with afterwards.
    const QByteArray before = TModTestEnv::Read(StorePath());
    const QByteArray gameCfg = TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg")));
    const QByteArray cycle = TModTestEnv::Read(Env.ModFile(QStringLiteral("mapcycle.txt")));
    QFile::setPermissions(StorePath(), QFileDevice::ReadOwner);
    QFile::setPermissions(QFileInfo(StorePath()).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A new bot gives the apply something to save.
    w->SBCreeBot->click();
    w->BApplyConf->click();
    QFile::setPermissions(QFileInfo(StorePath()).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ASSERT_EQ(Env.Dialogs.Texts(Kind::Error).size(), 1);
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error).front().contains(QStringLiteral("OP_Bots.ini: the file is read-only.")))
        << Env.Dialogs.Texts(Kind::Error).front().toStdString();
    EXPECT_FALSE(w->ClosedByButtons());
    // Nothing half done: the files before the store in the save's order are as they were.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))), gameCfg);
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("mapcycle.txt"))), cycle);
    EXPECT_EQ(TModTestEnv::Read(StorePath()), before);
}

// ---------------------------------------------------------------- launch writers

TEST_F(OperaTest, LiblistIsWrittenByteForByteWithTheBotsLibrary)
{
    // liblist.gam carries the mod's fields with gamedll set to the selected bot program's dll.
    QString error;
    ASSERT_TRUE(UOpera::Logic().WriteLiblist(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))),
              QByteArray("gamedir \"opera\"\r\n"
                         "game \"Opera\"\r\n"
                         "url_info \"www.planethalflife.com/opera\"\r\n"
                         "url_dl \"\"\r\n"
                         "startmap \"op_lms_chrest\"\r\n"
                         "trainmap \"\"\r\n"
                         "version \"v1.0\"\r\n"
                         "size \"100000000\"\r\n"
                         "svonly \"0\"\r\n"
                         "cldll \"1\"\r\n"
                         "hlversion \"1100\"\r\n"
                         "type \"multiplayer_only\"\r\n"
                         "nomodels \"0\"\r\n"
                         "mpentity \"info_player_deathmatch\"\r\n"
                         "gamedll \"dlls\\hpb_bot.dll\"\r\n"
                         "gamedll_linux \"dlls/opera_i386.so\"\r\n"));
}

TEST_F(OperaTest, ADoubleQuoteInTheBotsLibraryStopsTheLaunchWithTheReason)
{
    // This Opera.ini replaces the whole file: only an HPB Bot section whose dll holds a double
    // quote.
    Env.Program.AddFile(QStringLiteral("Mods/Opera.ini"), "[HPB Bot]\r\ndll=dlls\\\"x\".dll\r\n");
    Env.HL.AddFile(QStringLiteral("opera/liblist.gam"), "old\r\n");
    TIniFile::FlushCache();
    QString error;
    EXPECT_FALSE(UOpera::Logic().WriteLiblist(error));
    EXPECT_TRUE(error.contains(QStringLiteral("double quote"))) << error.toStdString();
    // The old liblist.gam stays as it was.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))), QByteArray("old\r\n"));
}

// A bot program without a section, hence no dll key: gamedll falls back to opera.dll.
TEST_F(OperaTest, LiblistWithoutADllKeyUsesTheModsOwnLibrary)
{
    UInit::SelectedBot = QStringLiteral("No Such Bot");
    QString error;
    ASSERT_TRUE(UOpera::Logic().WriteLiblist(error));
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))).contains("gamedll \"opera.dll\"\r\n"));
}

// One bot.cfg case: Name labels it, Store is written as the store unless empty, and Expected is
// the whole file.
struct TBotFileCase {
    const char* Name;
    const char* Bot;
    const char* Store;
    const char* Expected;
};

void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

class OperaBotFile : public OperaTest, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(OperaBotFile, FollowsTheTemplate)
{
    const TBotFileCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    // An empty Store leaves the store as the fixture made it.
    if (*c.Store)
        WriteStore(c.Store);
    QString error;
    ASSERT_TRUE(UOpera::Logic().WriteBotCfg(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))), QByteArray(c.Expected));
}

// bot.cfg holds the template as a "#" line, "pause 3", an empty line, "botskill" with the default
// skill, a line holding a blank, then one addbot per bot spawned. "\"Big Bob's\";quit" becomes
// BigBobsquit, and the other two hand-edited names read as none and become NewBot and NewBot2.
// Twice fills only the first <name>. Akimbot adds chat, taunt and whine percents, 10, 20 and 10
// when none are stored, and ends with disablebotwaypointmessage.
INSTANTIATE_TEST_SUITE_P(
    Stores, OperaBotFile,
    ::testing::Values(
        TBotFileCase{"one bot", "HPB Bot",
                     "[Default]\r\nspawnbot=1\r\nskill5=2\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill5=3\r\n",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 2\r\n \r\n"
                     "addbot bobby Alpha 3\r\n"},
        // More bots to spawn than stored: the extra entries are the window's plain bot, never
        // an empty field.
        TBotFileCase{"more spawned than stored", "HPB Bot",
                     "[Default]\r\nspawnbot=2\r\nskill5=2\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill5=3\r\n",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 2\r\n \r\n"
                     "addbot bobby Alpha 3\r\naddbot bobby NewBot 0\r\n"},
        // A hand-edited name keeps the one name rule in the file: no blank, quote, apostrophe
        // or ";", printable ASCII, at most 30 bytes, and a name of refused characters only reads
        // as none, a made name of its own; a missing model and skill are the window's.
        TBotFileCase{"hand-edited names", "HPB Bot",
                     "[Default]\r\nspawnbot=3\r\n[Bot 1]\r\nnom=\"Big Bob's\";quit\r\n"
                     "[Bot 2]\r\nnom=\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
                     "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\r\n"
                     "[Bot 3]\r\nnom=' ; '\r\n",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 1\r\n \r\n"
                     "addbot bobby BigBobsquit 0\r\n"
                     "addbot bobby NewBot 0\r\n"
                     "addbot bobby NewBot2 0\r\n"},
        TBotFileCase{"name twice", "Twice",
                     "[Default]\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill5=3\r\n",
                     "# addbot <name> <name> <skill>\r\npause 3\r\n\r\nbotskill 1\r\n \r\n"
                     "addbot Alpha <name> 3\r\n"},
        TBotFileCase{"spawnbot 0", "HPB Bot", "[Default]\r\nspawnbot=0\r\nskill5=4\r\n[Bot 1]\r\nnom=Alpha\r\n",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 4\r\n \r\n"},
        // No default skill stored: the slider's low end, which HPB Bot takes (1..5).
        TBotFileCase{"no store", "HPB Bot", "",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 1\r\n \r\n"},
        TBotFileCase{"Akimbot", "Akimbot",
                     "[Default]\r\nspawnbot=2\r\nskill5=2\r\nchatfreq=15\r\nchatfreq_kill=25\r\n"
                     "[Bot 1]\r\nnom=Alpha\r\nmodele=bobby\r\nskill5=3\r\n"
                     "[Bot 2]\r\nnom=Beta\r\nmodele=lucia\r\nskill5=1\r\n",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 2\r\n \r\n"
                     "bot_chat_percent 15\r\nbot_taunt_percent 25\r\nbot_whine_percent 10\r\n"
                     "addbot bobby Alpha 3\r\naddbot lucia Beta 1\r\ndisablebotwaypointmessage\r\n"},
        TBotFileCase{"Akimbot no bots", "Akimbot", "[Default]\r\nspawnbot=0\r\n",
                     "# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 1\r\n \r\n"
                     "bot_chat_percent 10\r\nbot_taunt_percent 20\r\nbot_whine_percent 10\r\n"
                     "disablebotwaypointmessage\r\n"}),
    TestNames::ByName);

// With the mod folder gone both writers return false with a message; the liblist one names the
// folder.
TEST_F(OperaTest, WritersStopWithAMessageWhenTheModFolderIsGone)
{
    QDir(Env.ModDir).removeRecursively();
    QString error;
    EXPECT_FALSE(UOpera::Logic().WriteLiblist(error));
    EXPECT_TRUE(error.contains(QStringLiteral("opera"))) << error.toStdString();
    error.clear();
    EXPECT_FALSE(UOpera::Logic().WriteBotCfg(error));
    EXPECT_FALSE(error.isEmpty());
}

// A stand-in for the main window's bot selector.
class TFakeMain : public QWidget {
public:
    // Builds the group and the chooser under the object names GB_SelectBot and CB_SelectBot, with
    // the chooser laid out inside the group.
    TFakeMain()
    {
        auto* group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("GB_SelectBot"));
        Bots = new QComboBox(group);
        Bots->setObjectName(QStringLiteral("CB_SelectBot"));
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(Bots);
    }
    // Owned through the group, which this widget owns.
    QComboBox* Bots;
};

TEST_F(OperaTest, EditApplyAndLaunchStartTheGameWithTheModsFiles)
{
    {
        auto w = OpenReady();
        w->OP_gamemode->setCurrentIndex(5);
        w->BApplyConf->click();
        ASSERT_TRUE(w->ClosedByButtons());
    }
    TFakeMain main;
    main.Bots->addItem(QStringLiteral("HPB Bot"));
    main.Bots->setCurrentIndex(0);
    ASSERT_TRUE(UQOR::LaunchHalfLife(&main)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The fake Half-Life records runs instead of starting a game; the test waits until one is
    // there.
    ASSERT_TRUE(Env.HL.WaitForRuns(1));
    const FakeHalfLife::TRun run = Env.HL.RecordedRuns().front();
    EXPECT_EQ(run.Program, QStringLiteral("hl.exe"));
    EXPECT_EQ(run.WorkDir, Env.HL.Root());
    // The game is started on the mod folder, on the first map of the cycle, op_db_chrest.
    EXPECT_EQ(run.Args, (QStringList{QStringLiteral("-console"), QStringLiteral("-game"),
                                     QStringLiteral("opera"), QStringLiteral("+sv_lan"),
                                     QStringLiteral("1"), QStringLiteral("+maxplayers"),
                                     QStringLiteral("32"), QStringLiteral("+connect"),
                                     QStringLiteral("+map"), QStringLiteral("op_db_chrest")}));
    // The launch writes liblist.gam and bot.cfg itself, for HPB Bot and the store's one bot.
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))).contains("gamedll \"dlls\\hpb_bot.dll\""));
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))),
              QByteArray("# addbot <model> <name> <skill>\r\npause 3\r\n\r\nbotskill 2\r\n \r\n"
                         "addbot bobby Alpha 3\r\n"));
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))).startsWith("\"mp_gamemode\"\t\t\"13\"\r\n"));
}

} // namespace
