// Firearms: from the main window's button through its window to the files it and the launch
// write, the launch writer's variations, FireBot's skill file and the damaged-store cases.
#include "mods/common/ModFixture.h"

#include "mods/firearms/UFFirearms.h"
#include "mods/firearms/UFirearms.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A second bot program beside FireBot, and one with an outside editor.
const QByteArray kExtraSections =
    "\r\n[Plain Bot]\r\ndll=dlls\\plain.dll\r\nmaxskill=10\r\naddbot=addbot <team> <weapon> <name> <skill>\r\n"
    "\r\n[Editor Bot]\r\ndll=dlls\\editor.dll\r\nBotEditor=edit.exe\r\nBotEditorPath=\\editor\\\r\n"
    "addbot=addbot <name>\r\n";

// Fixture shared by every Firearms test except the skill-file parse test: it adds two more bot
// programs, FireBot's library outside the mod folder, three maps and the folder that FireBot's
// skill file goes in.
class FirearmsTest : public TModFixture<TFFirearms> {
protected:
    FirearmsTest() : TModFixture(QStringLiteral("Firearms"), QStringLiteral("firearms"), QStringLiteral("FireBot"),
                                 QStringLiteral("Bots/FA_Bots.ini"))
    {
        // Appending to the existing bot list keeps the FireBot section and adds "Plain Bot" and
        // "Editor Bot", so the main window's selector lists all three.
        const QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/Firearms.ini")));
        Env.Program.AddFile(QStringLiteral("Mods/Firearms.ini"), mods + kExtraSections);
        // FireBot's library sits in its own Firebot folder, which is why liblist.gam later points
        // gamedll at "..\Firebot\dlls\firebot.dll".
        Env.HL.AddFile(QStringLiteral("Firebot/dlls/firebot.dll"), "MZ");
        Env.HL.AddMap(QStringLiteral("firearms"), QStringLiteral("fa_alamo"));
        Env.HL.AddFile(QStringLiteral("firearms/maps/fa_alamo.wpt"), "w");
        Env.HL.AddMap(QStringLiteral("firearms"), QStringLiteral("fa_bank"));
        Env.HL.AddFile(QStringLiteral("firearms/maps/fa_bank.wpt"), "w");
        // fa_nowaypoint has no .wpt file, so the window offers only fa_alamo and fa_bank.
        Env.HL.AddMap(QStringLiteral("firearms"), QStringLiteral("fa_nowaypoint"));
        // The empty file makes the Firebot/firearms folder exist; the skill-file test removes that
        // folder to force a write error.
        Env.HL.AddFile(QStringLiteral("Firebot/firearms/.keep"), "");
        // Cached ini contents would hide the rewritten Mods/Firearms.ini.
        TIniFile::FlushCache();
    }

    QByteArray ModBytes(const char* name) const { return TModTestEnv::Read(Env.ModFile(QString::fromLatin1(name))); }
};

// ---------------------------------------------------------------- end to end

TEST_F(FirearmsTest, FromTheMainWindowThroughApplyAndLaunch)
{
    // A comment line and three values: the window loads the values into its grid, and apply
    // rewrites the file in its own layout, dropping the comment but keeping 0.10, 0.20 and 80.
    Env.HL.AddFile(QStringLiteral("Firebot/firearms/botskill.cfg"),
                   Crlf({"# FireBot skills", "REACT_MIN 1 0.10", "REACT_MIN 2 0.20", "AIM_HEAD 5 80"}));
    WriteStore("[Default]\r\nnumbot=0\r\n");
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), Env.Program.Root());
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), Env.HL.Root());

    TMain main;
    main.ModButtonClick(QStringLiteral("Firearms"));
    QComboBox* bots = main.BotSelector();
    ASSERT_GE(bots->findText(QStringLiteral("FireBot")), 0);
    // findText is needed because the selector also lists the two extra bot programs.
    bots->setCurrentIndex(bots->findText(QStringLiteral("FireBot")));

    bool edited = false;
    // The runner stands in for exec(): other dialogs still run normally, and the Firearms window
    // is driven by hand, then returns its result.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFFirearms*>(&dialog);
        if (!w)
            return dialog.exec();
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("FireArms - FireBot"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit FireArms"));
        // The skill page exists only for FireBot; with Plain Bot it is absent.
        EXPECT_GE(w->PC->indexOf(w->TS_FA_Skill), 0);
        // Only the map with its waypoint file is offered.
        EXPECT_EQ(w->MapDispo->count(), 2);
        // Row 0 and column 0 of the grid are headings, so grid (1,1) is REACT_MIN at skill 1 and
        // grid row 6 is AIM_HEAD.
        EXPECT_EQ(w->FA_Skills->item(1, 1)->text(), QStringLiteral("0.10"));
        EXPECT_EQ(w->FA_Skills->item(0, 1)->text(), QStringLiteral("   Skill 1"));
        EXPECT_EQ(w->FA_Skills->item(6, 0)->text(), QStringLiteral(" Headshot %"));

        // From the starting value the 25 steps give mp_fraglimit 25.00000.
        w->FA_fraglimit->stepBy(25);
        w->FA_fallreal->click();
        w->FA_friendlyfire->click();
        // Footsteps start checked, so this click writes mp_footsteps 0.
        w->FA_footsteps->click();
        w->FA_useskills->setCurrentIndex(3);
        // setCurrentIndex alone does not emit activated, and the window reacts to activated; the
        // same applies to the weapon box below.
        emit w->FA_useskills->activated(3);
        w->FA_botstamina->click();
        w->FA_autoexeccfg->click();
        w->SBCreeBot->click();
        // Blue is written as team 2 in the bot line "addbot 2 14 NewBot 3".
        w->findChild<QRadioButton*>(QStringLiteral("FA_TeamBlue"))->click();
        w->FA_botweapon->setCurrentIndex(14);
        emit w->FA_botweapon->activated(14);
        w->Botskill->setValue(3);
        // Grid (2,3) is REACT_MAX at skill 3, which shows up as "REACT_MAX 3 0.45" in the skill
        // file.
        w->FA_Skills->item(2, 3)->setText(QStringLiteral("0.45"));
        w->AddAllMapsClick();
        w->BApplyConf->click();
        // Read inside the runner, while the window still exists; the assertion after the runner
        // prints any dialog texts if apply did not close it.
        edited = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(edited) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(ModBytes("game.cfg"),
              Crlf({"\"mp_teamlist\"\t\t\"blue;red\"", "\"mp_teamplay\"\t\t\"1\"",
                    "\"mp_fraglimit\"\t\t\"25.00000\"", "\"mp_timelimit\"\t\t\"0.00000\"",
                    "\"mp_falldamage\"\t\t\"1\"", "\"mp_friendlyfire\"\t\t\"1\"",
                    "\"mp_weaponstay\"\t\t\"0\"", "\"mp_forcerespawn\"\t\t\"0\"",
                    "\"mp_footsteps\"\t\t\"0\"", "\"mp_flashlight\"\t\t\"1\"",
                    "\"mp_autocrosshair\"\t\t\"1\"", "\"mp_blood\"\t\t\"1\"", "\"mp_shells\"\t\t\"1\"",
                    "\"mp_bulletholes\"\t\t\"1\"", "\"sv_useskills\"\t\t\"3\"", "\"autoexeccfg\"\t\t\"1\"",
                    "\"sv_sendvelocity\"\t\t\"0\""}));
    EXPECT_EQ(ModBytes("mapcycle.txt"), Crlf({"fa_bank"}));
    // The file is rewritten in full: six names by skills 1 to 5, a blank line between groups, and
    // an empty cell written as the name, the skill and a trailing blank.
    EXPECT_EQ(TModTestEnv::Read(Env.HL.Path(QStringLiteral("Firebot/firearms/botskill.cfg"))),
              Crlf({"AIM_X 1 ", "AIM_X 2 ", "AIM_X 3 ", "AIM_X 4 ", "AIM_X 5 ", "",
                    "AIM_Y 1 ", "AIM_Y 2 ", "AIM_Y 3 ", "AIM_Y 4 ", "AIM_Y 5 ", "",
                    "AIM_Z 1 ", "AIM_Z 2 ", "AIM_Z 3 ", "AIM_Z 4 ", "AIM_Z 5 ", "",
                    "AIM_HEAD 1 ", "AIM_HEAD 2 ", "AIM_HEAD 3 ", "AIM_HEAD 4 ", "AIM_HEAD 5 80", "",
                    "REACT_MIN 1 0.10", "REACT_MIN 2 0.20", "REACT_MIN 3 ", "REACT_MIN 4 ", "REACT_MIN 5 ", "",
                    "REACT_MAX 1 ", "REACT_MAX 2 ", "REACT_MAX 3 0.45", "REACT_MAX 4 ", "REACT_MAX 5 "}));
    const TIniFile store(Env.ProgramFile(QStringLiteral("Bots/FA_Bots.ini")));
    // No modele key is stored for the new bot; ReadString therefore returns the "none" fallback.
    EXPECT_EQ(store.ReadString(QStringLiteral("Bot 1"), QStringLiteral("modele"), QStringLiteral("none")),
              QStringLiteral("none"));

    main.SB_HLClick();
    ASSERT_TRUE(Env.HL.WaitForRuns(1)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The launch starts on fa_alamo even though the written cycle holds only fa_bank.
    EXPECT_EQ(Env.HL.RecordedRuns().front().Args.last(), QStringLiteral("fa_alamo"));
    EXPECT_EQ(ModBytes("liblist.gam"),
              Crlf({"// Firearms .dll Listing File\"", "game \"Firearms\"", "url_info \"www.firearmsmod.com\"",
                    "url_dl \"www.firearmsmod.com\"", "version \"RC2.5\"", "size \"167800000\"",
                    "hlversion \"1106\"", "svonly \"0\"", "cldll \"1\"", "type \"multiplayer_only\"",
                    "nomodels \"1\"",
                    "mpentity \"info_firearms_detect\"   // Only these maps will appear in the listing",
                    "gamedll \"..\\Firebot\\dlls\\firebot.dll\"", "gamedll_linux \"dlls/fa_i386.so\"",
                    "//startmap \"TBD\"", "//trainingmap \"TBD\""}));
    // FireBot's bot file: the template as a comment, a pause, the default skill, the four setting
    // lines, then one addbot line per bot.
    EXPECT_EQ(ModBytes("bot.cfg"),
              Crlf({"# addbot <team> <weapon> <name> <skill>", "pause 2", "", "botskill 1", " ",
                    "\"botdontshoot\"\t\t\"0\"", "\"observer\"\t\t\"0\"", "\"botstamina\"\t\t\"1\"",
                    "\"autojoin\"\t\t\"1\"", "addbot 2 14 NewBot 3"}));
}

// ---------------------------------------------------------------- the bot file

struct TBotFileCase {
    const char* Name;
    const char* Bot;
    const char* Dedicated;
    QByteArray Store;
    QByteArray Expected;   // "<missing>": no file written
};

// gtest prints a case by its name only.
void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

class FirearmsBotFile : public FirearmsTest, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(FirearmsBotFile, WritesWhatTheBotProgramReads)
{
    const TBotFileCase& c = GetParam();
    // Globals are set directly here, with no main window; "O" marks a dedicated server and "N" a
    // listen server, as the case names show.
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    UInit::DedicatedSetting = QString::fromLatin1(c.Dedicated);
    WriteStore(c.Store);
    QString error;
    ASSERT_TRUE(RunWriters(error)) << error.toStdString();
    const QByteArray got = ModBytes("bot.cfg");
    // A trailing "..." means only the header is compared; the bot lines are then counted.
    if (c.Expected.endsWith("...")) {
        EXPECT_TRUE(got.startsWith(c.Expected.chopped(3))) << got.toStdString();
        // Bots the store does not hold, each under a name of its own: NewBot, NewBot2 ...
        const int bots = QByteArray(c.Name).contains("Dedicated") ? 32 : 31;
        // The pattern also matches the numbered names, so this counts every generated line.
        EXPECT_EQ(got.count("addbot 0 0 NewBot"), bots);
        EXPECT_TRUE(got.contains("addbot 0 0 NewBot" + QByteArray::number(bots) + " 0")) << got.toStdString();
    } else {
        EXPECT_EQ(got, c.Expected);
    }
}

// Header for bot programs other than FireBot: the same opening lines, no setting lines.
const QByteArray kPlainHeader = Crlf({"# addbot <team> <weapon> <name> <skill>", "pause 2", "", "botskill 1", " "});

// Plain Bot has maxskill=10, so it reads skill10 (9 gives "addbot 1 3 Alpha 9"); team 7, team x,
// weapon 25, weapon -1 and skill "abc" are all written as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirearmsBotFile,
    ::testing::Values(
        TBotFileCase{"FireBotSettingsBeforeTheBots", "FireBot", "N",
                     "[Default]\r\nspawnbot=1\r\nskill5=4\r\nbotdontshoot=1\r\nobserver=0\r\nbotstamina=Yes\r\n"
                     "[Bot 1]\r\nnom=Alpha\r\nteam=2\r\nweapon=14\r\nskill5=3\r\n",
                     Crlf({"# addbot <team> <weapon> <name> <skill>", "pause 2", "", "botskill 4", " ",
                           "\"botdontshoot\"\t\t\"1\"", "\"observer\"\t\t\"0\"", "\"botstamina\"\t\t\"1\"",
                           "\"autojoin\"\t\t\"1\"", "addbot 2 14 Alpha 3"})},
        TBotFileCase{"OtherBotHasNoSettingsLines", "Plain Bot", "N",
                     "[Default]\r\nspawnbot=1\r\nbotdontshoot=1\r\n[Bot 1]\r\nnom=Alpha\r\nteam=1\r\nweapon=3\r\nskill10=9\r\n",
                     kPlainHeader + Crlf({"addbot 1 3 Alpha 9"})},
        TBotFileCase{"TeamAndWeaponOutOfRangeGoToTheirZero", "Plain Bot", "N",
                     "[Default]\r\nspawnbot=2\r\n[Bot 1]\r\nnom=A\r\nteam=7\r\nweapon=25\r\n"
                     "[Bot 2]\r\nnom=B\r\nteam=x\r\nweapon=-1\r\nskill10=abc\r\n",
                     kPlainHeader + Crlf({"addbot 0 0 A 0", "addbot 0 0 B 0"})},
        TBotFileCase{"ListenServerKeepsASlotForTheHost", "Plain Bot", "N", "[Default]\r\nspawnbot=40\r\n",
                     kPlainHeader + "..."},
        TBotFileCase{"DedicatedServerFillsAll32", "Plain Bot", "O", "[Default]\r\nspawnbot=40\r\n",
                     kPlainHeader + "..."},
        TBotFileCase{"OutsideEditorWritesNoBotFile", "Editor Bot", "N", "[Default]\r\nspawnbot=2\r\n",
                     "<missing>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- FireBot's skill file

TEST(FirearmsSkillFile, OnlyTheWrittenLayoutWithASkillOf1To5ReadsBack)
{
    struct TCase {
        const char* Line;
        // Row and Column index the parsed cells, with no heading row: "AIM_HEAD 5" is row 5,
        // column 4.
        int Row;          // -1: no cell changes
        int Column;
        const char* Value;
    };
    const TCase cases[] = {
        {"REACT_MIN 2 0.25", 0, 1, "0.25"},
        {"AIM_HEAD 5  90 ", 5, 4, "90"},
        {"AIM_Z 1 12.5", 4, 0, "12.5"},
        {"AIM_X 0 3", -1, 0, ""},        // no skill 0
        {"AIM_X 6 3", -1, 0, ""},        // nor 6
        {"AIM_X 9 3", -1, 0, ""},
        {"AIM_Y x 3", -1, 0, ""},        // not a number
        {"AIM_Y", -1, 0, ""},
        {"# REACT_MAX 1 4", -1, 0, ""},  // a comment
    };
    for (const TCase& c : cases) {
        // A fresh grid for each line keeps one case's cell from leaking into the next.
        SkillGrid::TCells cells = SkillGrid::EmptyCells(UFirearms::SkillRows, UFirearms::SkillLevels);
        UFirearms::ParseBotSkill({QString::fromLatin1(c.Line)}, cells);
        if (c.Row < 0)
            EXPECT_TRUE(SkillGrid::IsEmpty(cells)) << c.Line;
        else
            EXPECT_EQ(cells[c.Row][c.Column], QString::fromLatin1(c.Value)) << c.Line;
    }

    SkillGrid::TCells full = SkillGrid::EmptyCells(UFirearms::SkillRows, UFirearms::SkillLevels);
    // Each cell gets a distinct value, for example row 2 at skill index 3 holds "23", so a row or
    // column swap in the round trip would show.
    for (int r = 0; r < UFirearms::SkillRows; ++r)
        for (int s = 0; s < UFirearms::SkillLevels; ++s)
            full[r][s] = QString::number(r * 10 + s);
    SkillGrid::TCells back = SkillGrid::EmptyCells(UFirearms::SkillRows, UFirearms::SkillLevels);
    // Parsing the formatted lines must give back the exact grid, so the writer's layout and the
    // reader's rules stay in step.
    UFirearms::ParseBotSkill(UFirearms::FormatBotSkill(full), back);
    EXPECT_EQ(back, full);
}

TEST_F(FirearmsTest, EmptyGridWritesNoSkillFileAndAMissingFolderIsReported)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    Env.HL.AddFile(QStringLiteral("firearms/mapcycle.txt"), "fa_alamo\r\n");
    {
        auto w = Open();
        w->Modif_Param();
        w->BApplyConf->click();
        EXPECT_TRUE(w->ClosedByButtons());
    }
    // With every grid cell empty, apply writes no skill file.
    EXPECT_FALSE(TModTestEnv::Exists(Env.HL.Path(QStringLiteral("Firebot/firearms/botskill.cfg"))));

    QDir(Env.HL.Path(QStringLiteral("Firebot/firearms"))).removeRecursively();
    auto w = Open();
    // One filled cell gives apply a skill file to write into the removed folder.
    w->FA_Skills->item(1, 1)->setText(QStringLiteral("0.1"));
    w->BApplyConf->click();
    // The failed write keeps the window open and reports a message that names the FireBot skill
    // table.
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_TRUE(Env.Dialogs.Texts().join(QLatin1Char('|')).contains(QStringLiteral("FireBot skill table")));
}

// ---------------------------------------------------------------- the window with a damaged store

TEST_F(FirearmsTest, DamagedStoreReadsAsDefaults)
{
    // Every damaged value must fall back to a default when the window loads.
    WriteStore("[Default]\r\nnumbot=2\r\nskill5=abc\r\nspawnbot=zz\r\nbotstamina=Yes\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nteam=7\r\nweapon=abc\r\nskill5=x\r\n"
               "[Bot 2]\r\nnom=Bravo\r\nteam=2\r\nweapon=99\r\nskill5=9\r\n");
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 2);
    // skill5=abc gives 1 and spawnbot=zz gives "1"; botstamina=Yes still reads as checked.
    EXPECT_EQ(w->defskill->value(), 1);
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("1"));
    EXPECT_TRUE(w->FA_botstamina->isChecked());
    // Bot 1's team 7 shows as Auto, and its bad weapon and skill show as 0.
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("FA_TeamAuto"))->isChecked());
    EXPECT_EQ(w->FA_botweapon->currentIndex(), 0);
    EXPECT_EQ(w->Botskill->value(), 0);

    w->ListBot->setCurrentRow(1);
    w->ListBotClick();
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("FA_TeamBlue"))->isChecked());
    EXPECT_EQ(w->FA_botweapon->currentIndex(), 0);
    // Bot 2's team 2 shows as Blue, weapon 99 falls back to index 0, and skill 9 shows as 5.
    EXPECT_EQ(w->Botskill->value(), 5);
    // Loading and showing damaged values must not mark the settings modified.
    EXPECT_EQ(UFirearms::Logic().State.Modified, 0);
}

TEST_F(FirearmsTest, RandomBotsStayWithinWhatTheControlsShow)
{
    UInit::SelectedBot = QStringLiteral("Plain Bot");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    // Plain Bot shows neither FireBot's skill page nor its stamina control.
    EXPECT_LT(w->PC->indexOf(w->TS_FA_Skill), 0);
    EXPECT_TRUE(w->FA_botstamina->isHidden());
    // Forty draws give each random range enough chances to show an out-of-range value.
    for (int i = 0; i < 40; ++i)
        w->SBCreeRandomBot->click();
    for (const TBot& bot : UFirearms::Logic().Bots()) {
        // Field 2 is the skill, 1 to 10 under Plain Bot's maxskill; field 3 is the team, 0 to 2;
        // field 4 is the weapon index, below the weapon box's item count.
        EXPECT_GE(bot[2].toInt(), 1);
        EXPECT_LE(bot[2].toInt(), 10);
        EXPECT_GE(bot[3].toInt(), 0);
        EXPECT_LE(bot[3].toInt(), 2);
        EXPECT_GE(bot[4].toInt(), 0);
        EXPECT_LT(bot[4].toInt(), w->FA_botweapon->count());
    }
}

} // namespace
