// Holy Wars' window: every edit marks the settings modified, Restore Default and Restore Config,
// the missing bot store, and the names a user can type.
#include "mods/common/ButtonRounds.h"
#include "mods/common/ModFixture.h"

#include "core/ModTable.h"
#include "mods/holywars/UFHolywars.h"
#include "mods/holywars/UHolywars.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture that opens the Holy Wars window over the holywars folder, with its bot store at
// Bots/HW_Bots.ini; the bot program is HPB Bot unless a subclass passes another name.
class HolywarsWindow : public TModFixture<TFHolywars> {
protected:
    // The bot program name is passed straight to TModFixture, so HolywarsParabot gets the same
    // maps, models and store path with only the program changed.
    explicit HolywarsWindow(const QString& bot = QStringLiteral("HPB Bot"))
        : TModFixture(QStringLiteral("Holywars"), QStringLiteral("holywars"), bot,
                                                                                                 QStringLiteral("Bots/HW_Bots.ini"))
    {
        // Two maps and two player models give the window's lists real entries; the model step in
        // the edit sweep needs a second model to move to.
        Env.HL.AddMap(QStringLiteral("holywars"), QStringLiteral("hw_temple"));
        Env.HL.AddMap(QStringLiteral("holywars"), QStringLiteral("hw_ruins"));
        Env.HL.AddPlayerModel(QStringLiteral("akedo"), QStringLiteral("holywars"));
        Env.HL.AddPlayerModel(QStringLiteral("ryu"), QStringLiteral("holywars"));
        // Flushes the ini cache once the files are in place, so that reads made when the window
        // opens start from this test's files.
        TIniFile::FlushCache();
    }
    // setCurrentIndex alone never emits activated, which Qt sends only for a user's choice;
    // emitting it by hand reaches the handlers connected to that signal, as a real pick would.
    static void Choose(QComboBox* c, int index)
    {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
};

// The same fixture with Parabot as the bot program, whose window has the trait sliders and the
// chat switches used below.
class HolywarsParabot : public HolywarsWindow {
protected:
    HolywarsParabot() : HolywarsWindow(QStringLiteral("Parabot")) {}
};

TEST_F(HolywarsWindow, EveryEditMarksTheSettingsModifiedAndExitAsksFirst)
{
    // One stored bot gives the list a row; selecting it and calling ListBotClick loads its fields,
    // and the check that Modified is still 0 shows that loading alone marks nothing.
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ryu\r\nmodele=ryu\r\nskill=2\r\n");
    auto w = Open();
    w->ListBot->setCurrentRow(0);
    w->ListBotClick();
    ASSERT_EQ(UHolywars::Logic().State.Modified, 0);
    // Each entry pairs a label for the failure message with one user edit, covering the game page,
    // the bot defaults and the selected bot's own fields.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"frag limit", [&] { w->Control<TNumberEdit>(QStringLiteral("HW_fraglimit"))->stepBy(1); }},
        {"fall damage", [&] { w->Control<QRadioButton>(QStringLiteral("HW_fallreal"))->click(); }},
        {"weapons stay", [&] { w->Control<QCheckBox>(QStringLiteral("HW_weaponstay"))->click(); }},
        {"bots don't target", [&] { w->HW_Bottarget->click(); }},
        {"strafe", [&] { w->HW_strafe->stepBy(1); }},
        {"tag", [&] { w->HW_logo->stepBy(1); }},
        {"reaction time", [&] { Choose(w->HW_Reaction_Time, 2); }},
        {"random colors", [&] { w->HW_random_color->click(); }},
        {"number of bots", [&] { w->spawnbot->stepBy(1); }},
        {"default skill", [&] { w->defskill->setValue(4); }},
        {"bot skill", [&] { w->Botskill->setValue(3); }},
        {"bot model", [&] { w->SpeedButton14->click(); }},
        {"bot name", [&] { TModTestEnv::Type(w->botname, QStringLiteral("x")); }},
        {"chat rate", [&] { w->Chatfreq->setValue(40); }},
    };
    // Modified is reset before every edit so each one is judged alone; a 1 left over from an
    // earlier edit would hide an edit that does not mark.
    for (const auto& [what, edit] : edits) {
        UHolywars::Logic().State.Modified = 0;
        edit();
        EXPECT_EQ(UHolywars::Logic().State.Modified, 1) << what;
    }
    // Answering No to the save question must close without saving, which the missing game.cfg
    // checked below shows.
    Env.Dialogs.ExpectConfirm(false);
    w->BClose->click();
    EXPECT_EQ(Env.Dialogs.Texts(Dialogs::TKind::Confirmation),
              QStringList{QStringLiteral("Do you want to save your settings ?")});
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
}

TEST_F(HolywarsParabot, TraitsAndChatSwitchesMarkTheSettingsModifiedAndFillTheRecord)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ryu\r\nmodele=ryu\r\n");
    auto w = Open();
    w->ListBot->setCurrentRow(0);
    w->ListBotClick();
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"accuracy", [&] { w->TraitSliders[0]->setValue(9); }},
        {"aggression", [&] { w->TraitSliders[1]->setValue(2); }},
        {"perception", [&] { w->TraitSliders[2]->setValue(6); }},
        {"restricted weapons", [&] { w->HW_RestrictedWeaponMode->click(); }},
        {"always respond", [&] { w->HW_AlwaysRespond->click(); }},
        {"bots chat", [&] { w->HW_Botchat->click(); }},
    };
    for (const auto& [what, edit] : edits) {
        UHolywars::Logic().State.Modified = 0;
        edit();
        EXPECT_EQ(UHolywars::Logic().State.Modified, 1) << what;
    }
    // The slider edits land in the selected bot's record as text: fields 6, 7 and 8 hold accuracy,
    // aggression and perception, here 9, 2 and 6 as set above.
    const TBot& bot = UHolywars::Logic().Bots().at(0);
    EXPECT_EQ((QStringList{bot[6], bot[7], bot[8]}), (QStringList{"9", "2", "6"}));
}

TEST_F(HolywarsWindow, RestoreDefaultResetsTheGameAndRestoreConfigReadsTheFilesAgain)
{
    // game.cfg gives frag limit 30.00000, shown as 30, fall damage 1 (real), footsteps 0 (quiet)
    // and weapon stay 1 (stay).
    Env.HL.AddFile(QStringLiteral("holywars/game.cfg"),
                   Crlf({"\"mp_fraglimit\"\t\t\"30.00000\"", "\"mp_falldamage\"\t\t\"1\"", "\"mp_footsteps\"\t\t\"0\"",
                         "\"mp_weaponstay\"\t\t\"1\""}));
    Env.HL.AddFile(QStringLiteral("holywars/mapcycle.txt"), "hw_ruins\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\nskill=3\r\nspawnbot=5\r\nStrafe=70\r\nreaction_time=3\r\n"
               "[Bot 1]\r\nnom=Ryu\r\nmodele=ryu\r\nskill=2\r\n");
    auto w = Open();
    // Collects every checked control as text, so one list comparison reports all differing
    // controls together.
    const auto shown = [&] {
        return QStringList{w->Control<TNumberEdit>(QStringLiteral("HW_fraglimit"))->Text(),
                           w->Control<QRadioButton>(QStringLiteral("HW_fallreal"))->isChecked() ? "real" : "normal",
                           w->Control<QCheckBox>(QStringLiteral("HW_footsteps"))->isChecked() ? "steps" : "quiet",
                           w->Control<QCheckBox>(QStringLiteral("HW_weaponstay"))->isChecked() ? "stay" : "go",
                           QString::number(w->defskill->value()), w->spawnbot->Text(), w->HW_strafe->Text(),
                           QString::number(w->HW_Reaction_Time->currentIndex()),
                           QString::number(w->ListBot->count()), QString::number(w->MapCycle->count())};
    };
    // The values read from the files: the four from game.cfg, then skill 3, spawnbot 5, Strafe 70
    // and reaction_time 3 from the store's Default section, one stored bot and one map in
    // mapcycle.txt.
    const QStringList read{"30", "real", "quiet", "stay", "3", "5", "70", "3", "1", "1"};
    EXPECT_EQ(shown(), read);
    // The last list is what Restore Default must show: the game.cfg controls go back to frag limit
    // 0, normal fall damage, footsteps on and weapons not staying, while the skill, bot count,
    // strafe, reaction time, bot list and cycle keep what was read.
    ButtonRounds::ExpectRestoreDefaultThenConfig(
        *w, Env, UHolywars::Logic().State.Modified, shown, read,
        QStringList{"0", "normal", "steps", "go", "3", "5", "70", "3", "1", "1"});
}

TEST_F(HolywarsWindow, WithoutABotStoreTheWindowSaysSoAndTheFirstSaveWritesTheDefaults)
{
    Env.HL.AddFile(QStringLiteral("holywars/mapcycle.txt"), "hw_temple\r\n");
    // No WriteStore here, so the window opens with no bot store at all.
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(ButtonRounds::MakeTheFirstBotAndApply(*w, Env));
    // The first save writes the store's defaults (strafe 20, logo 40) and the new bot with
    // accuracy 8, aggression 5 and perception 5.
    const QByteArray store = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/HW_Bots.ini")));
    EXPECT_TRUE(store.contains("strafe=20\r\n")) << store.toStdString();
    EXPECT_TRUE(store.contains("logo=40\r\n"));
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=NewBot\r\nmodele=akedo\r\nskill=1\r\nACCURACY=8\r\nAGGRESSION=5\r\n"
                               "PERCEPTION=5\r\n"));
}

TEST_F(HolywarsWindow, NamesKeepTheOneNameRule)
{
    struct TCase {
        const char* Typed;
        const char* Kept;
    };
    const TCase cases[] = {{"Big Bob", "BigBob"}, {"a\"b'c;d", "abcd"}, {"x*./?\\y", "xy"}, {"Ryu-2_Z", "Ryu-2_Z"}};
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    // A bot is created first so the name field has a bot to edit.
    w->SBCreeBot->click();
    for (const TCase& c : cases) {
        // Cleared before each case so one case's kept text never runs into the next.
        w->botname->clear();
        TModTestEnv::Type(w->botname, QString::fromLatin1(c.Typed));
        EXPECT_EQ(w->botname->text(), QString::fromLatin1(c.Kept)) << c.Typed;
    }
}

} // namespace
