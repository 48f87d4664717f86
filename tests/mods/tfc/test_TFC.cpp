// Team Fortress Classic: from the main window's button through the real window to the launch,
// the teamplay rules kept in QOR.ini and folded into mp_teamplay, the bot file of each bot
// program, Abot's settings.bot, and the window's own parts (teams and classes, the per-bot
// layout, OddBot's chat files, the map-configuration folder, the settings every edit marks).
#include "mods/common/ModFixture.h"
#include "mods/common/FromMain.h"
#include "mods/common/ModTestEnv.h"

#include "fixtures/NoPermissionOverride.h"

#include "mods/tfc/UFTFC.h"
#include "mods/tfc/UTFC.h"
#include "platform/Jpeg.h"
#include "ui/ModalRunner.h"
#include "ui/NumberEdit.h"
#include "ui/UEditor.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture for the TFC window, run with HPB Bot unless a derived fixture names another bot program,
// storing its bots in Bots/TF_Bots.ini below the program folder. Two maps, 2fort and well, are
// placed in the tfc folder for every test, so map lists and launches have something real to offer.
class Tfc : public TModFixture<TFTFC> {
protected:
    explicit Tfc(const QString& bot = QStringLiteral("HPB Bot"))
        : TModFixture(QStringLiteral("TFC"), QStringLiteral("tfc"), bot,
                                                                                      QStringLiteral("Bots/TF_Bots.ini"))
    {
        Env.HL.AddMap(QStringLiteral("tfc"), QStringLiteral("2fort"));
        Env.HL.AddMap(QStringLiteral("tfc"), QStringLiteral("well"));
        // Called once the fixture's maps are in place, as the tests below also do after they write
        // INI files directly.
        TIniFile::FlushCache();
    }

    // Raw bytes of the bot store, so expectations can match exact CRLF lines and key order rather
    // than parsed values.
    QByteArray Store() const { return TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/TF_Bots.ini"))); }
    QByteArray QorIni() const { return TModTestEnv::Read(Env.ProgramFile(QStringLiteral("QOR.ini"))); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so the
    // signal is emitted by hand to make the window react as if the user chose the entry.
    static void Choose(QComboBox* c, int index)
    {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // All texts the dialogs showed, joined with '|', used only as the message of a failed
    // assertion.
    QString Dialogs() const { return Env.Dialogs.Texts().join(QLatin1Char('|')); }
};

// A store written by hand or by another tool, without team and class keys: launched as it is,
// the bot line holds the team and class the window shows (Auto, the first class) where HPB Bot
// would otherwise take the class for the team and the name for the class; the window shows the
// same values, and its Apply and a second launch write the same line.
TEST_F(Tfc, AStoreWithoutTeamOrClassLaunchesWhatTheWindowShows)
{
    // The "MZ" bytes make hpb_bot.dll exist, so HPB Bot can be picked for TFC in the main window.
    Env.HL.AddFile(QStringLiteral("tfc/dlls/hpb_bot.dll"), "MZ");
    Env.HL.AddFile(QStringLiteral("tfc/mapcycle.txt"), "well\r\n");
    // Bravo Two has a space in its name and a skill of 9, above the window's range; neither bot
    // has team or modele keys.
    WriteStore("[Default]\r\nnumbot=2\r\nspawnbot=2\r\nskill5=3\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nskill5=2\r\n"
               "[Bot 2]\r\nnom=Bravo Two\r\nskill5=9\r\n");
    // Worked example: Alpha becomes team 0 (Auto), class 1, skill 2; "Bravo Two" loses its space
    // and its skill 9 is held to 5.
    const QByteArray line1 = "addbot 0 1 Alpha 2\r\n";
    const QByteArray line2 = "addbot 0 1 BravoTwo 5\r\n";

    TFromMain road(Env);
    ASSERT_TRUE(road.Pick(QStringLiteral("TFC"), QStringLiteral("HPB Bot")));
    // A launch that fails returns an empty result, and the shown dialog texts then explain why.
    ASSERT_FALSE(road.Launch().isEmpty()) << road.Shown().toStdString();
    const QByteArray launched = TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg")));
    // Only the tail is compared: the lines before the bots belong to the bot program, not to this
    // case.
    EXPECT_TRUE(launched.endsWith(line1 + line2)) << launched.toStdString();

    const bool closed = road.Edit([&](TModWindow& window) {
        auto& w = static_cast<TFTFC&>(window);
        ASSERT_EQ(w.ListBot->count(), 2);
        const struct {
            const char* Name;
            int Skill;
        } shown[] = {{"Alpha", 2}, {"BravoTwo", 5}};
        for (int i = 0; i < 2; ++i) {
            w.ListBot->setCurrentRow(i);
            // Selecting a row is followed by ShowBot so the controls hold that bot before they are
            // read.
            w.Logic().ShowBot();
            EXPECT_EQ(w.botname->text(), QString::fromLatin1(shown[i].Name));
            EXPECT_TRUE(w.TF_TeamAuto->isChecked()) << shown[i].Name;
            EXPECT_EQ(w.botmodel->currentIndex(), 0) << shown[i].Name;
            EXPECT_EQ(w.Botskill->value(), shown[i].Skill);
        }
        w.BApplyConf->click();
    });
    ASSERT_TRUE(closed) << road.Shown().toStdString();
    ASSERT_FALSE(road.Launch().isEmpty()) << road.Shown().toStdString();
    // The window's Apply and the second launch must write byte for byte the same bot.cfg as the
    // first launch from the untouched store.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))), launched);
}

TEST_F(Tfc, FromTheMainWindowThroughApplyAndLaunch)
{
    // Each of the five bot dlls is present, which is what puts all five bot programs in the main
    // window's selector checked below.
    for (const char* dll : {"abot", "akimbot", "foxbot", "hpb_bot", "oddbot"})
        Env.HL.AddFile(QStringLiteral("tfc/dlls/") + QString::fromLatin1(dll) + QStringLiteral(".dll"), "MZ");
    Env.HL.AddFile(QStringLiteral("tfc/HPB_bot_chat.txt"), "hi %s\r\n");
    // The old gamedll_linux line must be replaced: the expected liblist.gam below names
    // dlls/tfc_i386.so.
    Env.HL.AddFile(QStringLiteral("tfc/liblist.gam"), "gamedll_linux \"dlls/old.so\"\r\n");
    // Registry entries pointing at the program and Half-Life folders, so TMain works on the test's
    // own folders.
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), Env.Program.Root());
    Env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), Env.HL.Root());

    TMain main;
    main.ModButtonClick(QStringLiteral("TFC"));
    QComboBox* bots = main.BotSelector();
    for (const char* bot : {"Abot", "Akimbot", "FoxBot", "HPB Bot", "OddBot"})
        ASSERT_GE(bots->findText(QString::fromLatin1(bot)), 0) << bot;
    bots->setCurrentIndex(bots->findText(QStringLiteral("HPB Bot")));

    bool applied = false;
    // Replaces the modal exec so the TFTFC window is driven here; any other dialog still runs
    // normally.
    TMain::SetModalRunner([&](QDialog& dialog) {
        auto* w = qobject_cast<TFTFC*>(&dialog);
        if (!w)
            return dialog.exec();
        // FormActivate fills the window from the files before any control is touched, as the
        // window's first activation does.
        w->FormActivate();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Team Fortress Classic - HPB Bot"));
        EXPECT_EQ(w->BClose->text(), QStringLiteral("Exit TFC"));
        w->TF_fraglimit->SetText(QStringLiteral("50"));
        w->TF_respawndelay->SetText(QStringLiteral("5"));
        w->TF_Birthday->click();
        // Body hits from a direct shot at half, armour hits from a blast not at all.
        Choose(w->TeamPlay_2, 1);
        Choose(w->TeamPlay_512, 2);
        w->TF_strafe->setValue(35);
        Choose(w->TF_Reaction_Time, 2);
        // A red medic, and a blue bot of the plain button's random class.
        w->SBCreeBot->click();
        w->botname->setText(QStringLiteral("Doc"));
        // setText does not emit textEdited, so the signal is sent by hand for the window to take
        // the new name into the bot.
        emit w->botname->textEdited(w->botname->text());
        w->TF_TeamRed->click();
        // Class index 4 is stored as modele=5, one above the list index; the Red team is stored as
        // team=2.
        Choose(w->botmodel, 4);
        w->Botskill->setValue(3);
        // The second bot gets the plain button's default class, shown as <Random Class> and
        // written as class 10.
        w->SBCreeBot->click();
        EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("<Random Class>"));
        w->TF_TeamBlue->click();
        w->spawnbot->SetText(QStringLiteral("2"));
        emit w->spawnbot->Edited();
        w->Control<QToolButton>(QStringLiteral("TF_AddAllMaps"))->click();
        w->BApplyConf->click();
        // Read inside the runner, while the window still exists, and checked after
        // SB_EditConfClick returns.
        applied = w->ClosedByButtons();
        return dialog.result();
    });
    main.SB_EditConfClick();
    TMain::SetModalRunner({});
    ASSERT_TRUE(applied) << Dialogs().toStdString();

    // Worked example: mp_teamplay 1027 = 1 + 2 (body hits from a direct shot at half) + 1024
    // (armour hits from a blast none); the other rules at Full add nothing.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))),
              Crlf({"\"mp_teamplay\"\t\t\"1027\"", "\"mp_fraglimit\"\t\t\"50.00000\"",
                    "\"mp_timelimit\"\t\t\"0.00000\"", "\"tfc_respawndelay\"\t\t\"5.00000\"",
                    "\"mp_footsteps\"\t\t\"1\"", "\"tfc_balance_teams\"\t\t\"1\"", "\"tfc_birthday\"\t\t\"1\"",
                    "\"sv_sendvelocity\"\t\t\"0\""}));
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("mapcycle.txt"))), Crlf({"well"}));
    const QByteArray qor = QorIni();
    // QOR.ini keeps each rule as its list index, so the window can show the rules again without
    // reading them back from the sum.
    for (const char* line : {"Teamplay_2=1\r\n", "Teamplay_8=0\r\n", "Teamplay_128=0\r\n", "Teamplay_512=2\r\n"})
        EXPECT_TRUE(qor.contains(line)) << line << qor.toStdString();
    // settings.bot is only written for Abot, never for HPB Bot.
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("settings.bot"))));
    const QByteArray store = Store();
    for (const char* line : {"strafe=35\r\n", "reaction_time=2\r\n", "[Bot 1]\r\nnom=Doc\r\nteam=2\r\nmodele=5\r\n"
                                                                     "skill5=3\r\ntype=\r\n"})
        EXPECT_TRUE(store.contains(line)) << line << store.toStdString();

    // The Half-Life button launches; WaitForRuns waits until one run has been recorded.
    main.SB_HLClick();
    ASSERT_TRUE(Env.HL.WaitForRuns(1)) << Dialogs().toStdString();
    EXPECT_EQ(Env.HL.RecordedRuns().front().Args.mid(0, 3),
              (QStringList{QStringLiteral("-console"), QStringLiteral("-game"), QStringLiteral("tfc")}));
    EXPECT_EQ(Env.HL.RecordedRuns().front().Args.last(), QStringLiteral("2fort"));
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam"))),
              Crlf({"game \"Team Fortress\"", "url_info \"www.teamfortress.com\"", "url_dl \"\"", "version \"1.5\"",
                    "size \"Largish\"", "svonly \"0\"", "cldll \"0\" ", "type \"multiplayer_only\"",
                    "nomodels \"1\"", "mpentity \"info_tfdetect\"", "gamedll \"dlls\\hpb_bot.dll\"",
                    "gamedll_linux \"dlls/tfc_i386.so\""}));
    // The bot lines come last: the red medic as team 2, class 5, skill 3, then the blue bot as
    // team 1, class 10, skill 0.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# addbot <team> <model> <name> <skill>", "pause 2", "", "botskill 1", " ",
                    "botdontshoot 0", "bot_strafe_percent 35", "bot_chat_percent 10", "bot_taunt_percent 20",
                    "bot_whine_percent 10", "bot_grenade_time 15", "bot_logo_percent 40", "bot_reaction_time 2",
                    "addbot 2 5 Doc 3", "addbot 1 10 NewBot 0"}));
}

// ---------------------------------------------------------------- the teamplay rules

struct TTeamplayCase {
    const char* Name;
    // Each field holds the list index picked for one rule.
    int Body, BodyBlast, Armor, ArmorBlast;   // 0 Full, 1 Half, 2 None
    // The mp_teamplay value game.cfg must start with, as text.
    const char* Sum;
};

void PrintTo(const TTeamplayCase& c, std::ostream* os) { *os << c.Name; }

// Combines the TFC fixture with the rule cases, so each case gets fresh folders.
class TfcTeamplay : public Tfc, public ::testing::WithParamInterface<TTeamplayCase> {};

TEST_P(TfcTeamplay, TheRulesAreOneBitSumInGameCfgAndComeBackFromQorIni)
{
    const TTeamplayCase& c = GetParam();
    Env.HL.AddFile(QStringLiteral("tfc/mapcycle.txt"), "well\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=A\r\n");
    {
        // Inside its own block, so the window opened again below is a new one that can only learn
        // the rules from what was saved.
        auto w = Open();
        Choose(w->TeamPlay_2, c.Body);
        Choose(w->TeamPlay_8, c.BodyBlast);
        Choose(w->TeamPlay_128, c.Armor);
        Choose(w->TeamPlay_512, c.ArmorBlast);
        w->BApplyConf->click();
        ASSERT_TRUE(w->ClosedByButtons()) << Dialogs().toStdString();
    }
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg")))
                    .startsWith("\"mp_teamplay\"\t\t\"" + QByteArray(c.Sum) + "\"\r\n"));
    auto w = Open();
    EXPECT_EQ(w->TeamPlay_2->currentIndex(), c.Body);
    EXPECT_EQ(w->TeamPlay_8->currentIndex(), c.BodyBlast);
    EXPECT_EQ(w->TeamPlay_128->currentIndex(), c.Armor);
    EXPECT_EQ(w->TeamPlay_512->currentIndex(), c.ArmorBlast);
}

// Worked numbers: each rule adds its own number when Half and twice it when None, on top of 1;
// AllHalf = 1+2+8+128+512 = 651, and AllNone = 1+4+16+256+1024 = 1301.
INSTANTIATE_TEST_SUITE_P(Rules, TfcTeamplay,
                         ::testing::Values(TTeamplayCase{"AllFull", 0, 0, 0, 0, "1"},
                                           TTeamplayCase{"BodyShotHalf", 1, 0, 0, 0, "3"},
                                           TTeamplayCase{"ArmorBlastNone", 0, 0, 0, 2, "1025"},
                                           TTeamplayCase{"AllHalf", 1, 1, 1, 1, "651"},
                                           TTeamplayCase{"AllNone", 2, 2, 2, 2, "1301"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Tfc, GameCfgTeamplayIsIgnoredAndBadStoredRulesReadAsFull)
{
    // game.cfg says 651, every rule Half, yet the window shows the rules from QOR.ini, so this sum
    // must not be read back.
    Env.HL.AddFile(QStringLiteral("tfc/game.cfg"), "\"mp_teamplay\"\t\t\"651\"\r\n\"tfc_birthday\"\t\t\"1\"\r\n");
    Env.HL.AddFile(QStringLiteral("tfc/mapcycle.txt"), "well\r\n");
    // Teamplay_2 is absent, Teamplay_8 is not a number and Teamplay_128 is out of range; each
    // reads as Full (index 0), and only Teamplay_512=2 is taken.
    Env.Program.AddFile(QStringLiteral("QOR.ini"), "[TFC]\r\nTeamplay_8=x\r\nTeamplay_128=3\r\nTeamplay_512=2\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=A\r\n");
    TIniFile::FlushCache();
    auto w = Open();
    EXPECT_TRUE(w->TF_Birthday->isChecked());
    EXPECT_EQ(w->TeamPlay_2->currentIndex(), 0);
    EXPECT_EQ(w->TeamPlay_8->currentIndex(), 0);
    EXPECT_EQ(w->TeamPlay_128->currentIndex(), 0);
    EXPECT_EQ(w->TeamPlay_512->currentIndex(), 2);
    // Bad stored rules are corrected without any message to the user.
    EXPECT_TRUE(Env.Dialogs.Texts().isEmpty()) << Dialogs().toStdString();

    // Restore Default sets every rule to Full and leaves QOR.ini alone until the next save.
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    EXPECT_EQ(w->TeamPlay_512->currentIndex(), 0);
    // QOR.ini still holds the old None value after Restore Default: only Apply writes it.
    EXPECT_TRUE(QorIni().contains("Teamplay_512=2\r\n"));
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Dialogs().toStdString();
    // With every rule back at Full, the sum is 1.
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))).startsWith("\"mp_teamplay\"\t\t\"1\"\r\n"));
    EXPECT_TRUE(QorIni().contains("Teamplay_512=0\r\n"));
}

TEST_F(Tfc, ADamagedStoreReadsDefaultsAndAnUnwritableQorIniKeepsTheWindowOpen)
{
    Env.HL.AddFile(QStringLiteral("tfc/mapcycle.txt"), "well\r\n");
    // Every value is damaged: letters where numbers belong, grenade above its range and logo below
    // it.
    WriteStore("[Default]\r\nnumbot=1\r\nstrafe=abc\r\ngrenade=99\r\nlogo=-5\r\nreaction_time=x\r\n"
               "spawnbot=zz\r\n[Bot 1]\r\nnom=A\r\nskill5=high\r\n");
    const QString qor = Env.Program.AddFile(QStringLiteral("QOR.ini"), "[TFC]\r\nTeamplay_2=1\r\n");
    auto w = Open();
    // Worked defaults: strafe abc reads 20, grenade 99 reads 60, logo -5 reads 0, reaction_time x
    // reads index 0, spawnbot zz reads 1, and skill5 high reads 0.
    EXPECT_EQ(w->TF_strafe->value(), 20);
    EXPECT_EQ(w->TF_grenade->value(), 60);
    EXPECT_EQ(w->TF_logo->value(), 0);
    EXPECT_EQ(w->TF_Reaction_Time->currentIndex(), 0);
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("1"));
    EXPECT_EQ(w->Botskill->value(), 0);

    // Some environments ignore file permissions; the read-only QOR.ini below would then prove
    // nothing, so the rest is skipped.
    NoPermissionOverride guard;
    if (!guard.Active())
        GTEST_SKIP() << "file permissions are not enforced here";
    QFile::setPermissions(qor, QFileDevice::ReadOwner);
    Choose(w->TeamPlay_8, 2);
    w->BApplyConf->click();
    // Write permission comes back before any assertion, so a failed ASSERT cannot leave QOR.ini
    // locked for later tests.
    QFile::setPermissions(qor, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(w->ClosedByButtons());
    ASSERT_FALSE(Env.Dialogs.Texts().isEmpty());
    // The last message must name QOR.ini, so the user knows which file to fix.
    EXPECT_TRUE(Env.Dialogs.Texts().last().contains(QStringLiteral("QOR.ini"))) << Dialogs().toStdString();
    EXPECT_EQ(QorIni(), QByteArray("[TFC]\r\nTeamplay_2=1\r\n"));
    // game.cfg was not written either: the failed QOR.ini write stops the save before it.
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
}

// ---------------------------------------------------------------- the bot file

struct TBotFileCase {
    const char* Bot;
    // Worked example: FoxBot's empty chat frequency falls back to 10 in its addbot lines.
    const char* Default;   // the store's [Default] keys, after spawnbot=2 and skill5=4
    const char* Lines;     // the whole file, lines split at "|"
};

void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Bot; }

class TfcBotFile : public Tfc, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(TfcBotFile, EachBotProgramGetsItsOwnLines)
{
    const TBotFileCase& c = GetParam();
    // The bot program is chosen directly and WriteBotCfg is called without a window, so only the
    // store and Mods/TFC.ini decide what is written.
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    // The addbot template ends in <chat>, which each bot program fills from its own chat frequency
    // key.
    Env.Program.AddFile(QStringLiteral("Mods/TFC.ini"),
                        "[" + QByteArray(c.Bot) + "]\r\nbotfile=bot.cfg\r\naddbot=addbot <team> <model> <name> <skill> <chat>\r\n");
    // The second bot has no section: only its name has a default.
    WriteStore("[Default]\r\nspawnbot=2\r\nskill5=4\r\n" + QByteArray(c.Default) +
               "[Bot 1]\r\nnom=Zed\r\nteam=2\r\nmodele=9\r\nskill5=3\r\n");
    QString error;
    // Two bots come out of spawnbot=2: Zed from [Bot 1] and a NewBot for the missing section, with
    // team 0, class 1 and skill 0.
    ASSERT_TRUE(UTFC::Logic().WriteBotCfg(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))),
              QByteArray(c.Lines).replace('|', "\r\n") + "\r\n");
}

// Shared head of every bot file except Abot's, whose file holds only its addbot lines; botskill 4
// matches skill5=4.
#define SKELETON "# addbot <team> <model> <name> <skill> <chat>|pause 2||botskill 4| |"
INSTANTIATE_TEST_SUITE_P(
    Bots, TfcBotFile,
    ::testing::Values(
        TBotFileCase{"Abot", "chatfreq=30\r\n", "addbot 2 9 Zed 3 30|addbot 0 1 NewBot 0 30"},
        TBotFileCase{"Akimbot", "botdontshoot=1\r\nchatfreq=5\r\nchatfreq_kill=6\r\nchatfreq_died=7\r\n",
                     SKELETON "botdontshoot 1|bot_chat_percent 5|bot_taunt_percent 6|bot_whine_percent 7|"
                              "addbot 2 9 Zed 3 5|addbot 0 1 NewBot 0 5|disablebotwaypointmessage"},
        TBotFileCase{"FoxBot", "botchat=1\r\n", SKELETON "\"bot_chat\" \"on\"|addbot 2 9 Zed 3 10|addbot 0 1 NewBot 0 10"},
        TBotFileCase{"HPB Bot",
                     "botdontshoot=1\r\nstrafe=abc\r\ngrenade=5\r\nlogo=0\r\nreaction_time=3\r\nchatfreq=1\r\n"
                     "chatfreq_kill=2\r\nchatfreq_died=3\r\n",
                     SKELETON "botdontshoot 1|bot_strafe_percent 20|bot_chat_percent 1|bot_taunt_percent 2|"
                              "bot_whine_percent 3|bot_grenade_time 5|bot_logo_percent 0|bot_reaction_time 3|"
                              "addbot 2 9 Zed 3 1|addbot 0 1 NewBot 0 1"},
        TBotFileCase{"OddBot", "botdontshoot=1\r\nteam_even=1\r\nchatfreq=30\r\n",
                     SKELETON "bot_shoot off|bot_balance on|bot_chat 30|bot_exec_default 0|addbot 2 9 Zed 3 30|"
                              "addbot 0 1 NewBot 0 30"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "HPB Bot" becomes "HPBBot".
        std::string name = info.param.Bot;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    });
#undef SKELETON

TEST_F(Tfc, ABotEditorWritesNoBotFileAndAListenServerGetsAtMost31Bots)
{
    QString error;
    // The Editor Bot section has a BotEditor key; for that bot program no bot.cfg may appear.
    Env.Program.AddFile(QStringLiteral("Mods/TFC.ini"),
                        "[HPB Bot]\r\naddbot=addbot <name>\r\n[Editor Bot]\r\nBotEditor=edit.exe\r\naddbot=addbot <name>\r\n");
    // spawnbot=32 asks for more bots than a listen server can take.
    WriteStore("[Default]\r\nspawnbot=32\r\n");
    UInit::SelectedBot = QStringLiteral("Editor Bot");
    ASSERT_TRUE(UTFC::Logic().WriteBotCfg(error)) << error.toStdString();
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("bot.cfg"))));
    UInit::SelectedBot = QStringLiteral("HPB Bot");
    ASSERT_TRUE(UTFC::Logic().WriteBotCfg(error)) << error.toStdString();
    // Bots the store does not hold, each under a name of its own: NewBot, NewBot2 ... NewBot31.
    const QByteArray written = TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg")));
    // count matches "addbot NewBot" inside NewBot2 … NewBot31 too, so 31 means 31 addbot lines in
    // all.
    EXPECT_EQ(written.count("addbot NewBot"), 31);
    EXPECT_TRUE(written.endsWith("addbot NewBot31\r\n")) << written.toStdString();
}

class TfcAbot : public Tfc {
protected:
    // Same fixture, but the window is opened for Abot.
    TfcAbot() : Tfc(QStringLiteral("Abot")) {}
};

TEST_F(TfcAbot, SettingsBotIsWrittenWhenTheSettingsAreSaved)
{
    Env.HL.AddFile(QStringLiteral("tfc/mapcycle.txt"), "well\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\nskill5=2\r\nchatfreq=25\r\n[Bot 1]\r\nnom=A\r\n");
    auto w = Open();
    EXPECT_FALSE(w->GB_Options->isHidden());
    EXPECT_EQ(w->GB_Options->title(), QStringLiteral("Abot options"));
    EXPECT_FALSE(w->TF_Bottarget->isHidden());
    EXPECT_TRUE(w->TF_strafe->isHidden());
    w->TF_Bottarget->click();
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Dialogs().toStdString();
    // Worked values: skill-2 comes from skill5=2, chat-25 from chatfreq=25.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("settings.bot"))),
              Crlf({"bots shoot-on", "bots target-off", "bots skill-2", "bots chat-25", "bots addfrom-default",
                    "end"}));
    EXPECT_TRUE(Store().contains("bottarget=1\r\n")) << Store().toStdString();
    // bottarget belongs to the store; game.cfg never carries it.
    EXPECT_FALSE(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))).contains("bottarget"));
}

// ---------------------------------------------------------------- the window

TEST_F(Tfc, StoredTeamsAndClassesReadAsTheyShouldAndSurviveASave)
{
    Env.HL.AddFile(QStringLiteral("tfc/mapcycle.txt"), "well\r\n");
    // Bot 1 is a valid Auto bot of the random class with an extra key; Bot 2 has team and class
    // out of range, Bot 3 letters and a skill of 9.
    WriteStore("[Default]\r\nnumbot=3\r\n"
               "[Bot 1]\r\nnom=A\r\nteam=0\r\nmodele=10\r\ntype=keep me\r\n"
               "[Bot 2]\r\nnom=B\r\nteam=7\r\nmodele=11\r\n"
               "[Bot 3]\r\nnom=C\r\nteam=x\r\nmodele=x\r\nskill5=9\r\n");
    auto w = Open();
    ASSERT_EQ(w->ListBot->count(), 3);
    EXPECT_TRUE(w->TF_TeamAuto->isChecked());
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("<Random Class>"));
    // The picture of an Auto bot of a random class, not the stand-in of a missing one.
    const QImage picture = Pictures::LoadPicture(Env.ProgramFile(QStringLiteral("models/tfc/0_10.jpg")));
    ASSERT_FALSE(picture.isNull());
    // Compared as images, since two pixmaps loaded apart are not equal as objects.
    EXPECT_EQ(w->BotPic->pixmap().toImage(), QPixmap::fromImage(picture).toImage());
    for (int row : {1, 2}) {
        // Outside the lists: Auto and the first class.
        w->ListBot->setCurrentRow(row);
        w->ListBotClick();
        EXPECT_TRUE(w->TF_TeamAuto->isChecked()) << row;
        EXPECT_FALSE(w->TF_TeamRed->isChecked()) << row;
        EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Scout")) << row;
    }
    // Bot 3, the last row shown, has its skill 9 held to 5.
    EXPECT_EQ(w->Botskill->value(), 5);
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Dialogs().toStdString();
    const QByteArray store = Store();
    // An untouched bot keeps its unknown type key through the save.
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=A\r\nteam=0\r\nmodele=10\r\ntype=keep me\r\n")) << store.toStdString();
    // Bot 3 is saved as the window showed it: team 0, class 1, skill 5.
    EXPECT_TRUE(store.contains("[Bot 3]\r\nnom=C\r\nteam=0\r\nmodele=1\r\nskill5=5\r\n")) << store.toStdString();
}

TEST_F(Tfc, EachBotProgramShowsItsOwnControls)
{
    struct TCase {
        const char* Bot;
        const char* Options;   // GB_Options' caption, "" hidden
        std::vector<const char*> Shown;
        std::vector<const char*> Hidden;
    };
    const TCase cases[] = {
        {"Abot", "Abot options", {"TF_Bottarget"}, {"TF_strafe", "TF_Chatfreq", "TF_botchat", "TF_Selectchat"}},
        {"Akimbot", "", {"TF_Chatfreq", "TF_chatfreq_kill", "TF_Chatfreq_died"}, {"TF_botchat", "TF_Selectchat"}},
        {"FoxBot", "", {"TF_botchat"}, {"TF_Chatfreq", "TF_Selectchat"}},
        {"HPB Bot", "HPB_Bot options",
         {"TF_strafe", "TF_grenade", "TF_logo", "TF_Reaction_Time", "Lab_reaction", "TF_Chatfreq", "TF_chatfreq_kill",
          "TF_Chatfreq_died"},
         {"TF_Bottarget", "TF_botchat", "TF_Selectchat"}},
        {"OddBot", "", {"TF_Chatfreq", "Lab_chatfreq", "TF_Selectchat", "Lab_SelectChat"},
         {"TF_chatfreq_kill", "TF_botchat", "TF_strafe"}},
    };
    for (const TCase& c : cases) {
        UInit::SelectedBot = QString::fromLatin1(c.Bot);
        auto w = Open();
        // Hidden within a shown group is still hidden: look at the control's own flag.
        EXPECT_EQ(w->GB_Options->isHidden(), !*c.Options) << c.Bot;
        if (*c.Options) {
            EXPECT_EQ(w->GB_Options->title(), QString::fromLatin1(c.Options)) << c.Bot;
        }
        for (const char* name : c.Shown)
            EXPECT_FALSE(w->ControlWidget(QString::fromLatin1(name))->isHidden()) << c.Bot << " " << name;
        for (const char* name : c.Hidden)
            EXPECT_TRUE(w->ControlWidget(QString::fromLatin1(name))->isHidden()) << c.Bot << " " << name;
        EXPECT_EQ(w->Control<QLabel>(QStringLiteral("Label84"))->text(),
                  QStringLiteral("Available maps for ") + QString::fromLatin1(c.Bot));
        // Abot keeps no chat file: its Chat page is not offered.
        EXPECT_EQ(w->PC->indexOf(w->TS_Chat) < 0, QByteArray(c.Bot) == "Abot") << c.Bot;
    }
}

TEST_F(Tfc, EveryEditMarksTheSettingsModifiedAndTypingDoesNotChangeARule)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=A\r\n");
    auto w = Open();
    TModLogic& logic = UTFC::Logic();
    // Modified is reset before each edit and must be exactly 1 after it, so every edit is checked
    // on its own.
    auto marks = [&](const char* what, const std::function<void()>& edit) {
        logic.State.Modified = 0;
        edit();
        EXPECT_EQ(logic.State.Modified, 1) << what;
    };
    marks("frag limit", [&] { w->TF_fraglimit->stepBy(1); });
    marks("respawn delay", [&] { w->TF_respawndelay->stepBy(1); });
    marks("teamplay rule", [&] { Choose(w->TeamPlay_128, 1); });
    marks("balance", [&] { w->TF_Balance->click(); });
    marks("don't shoot", [&] { w->TF_Botshoot->click(); });
    marks("strafe", [&] { w->TF_strafe->setValue(60); });
    marks("grenade", [&] { w->TF_grenade->setValue(30); });
    marks("logo", [&] { w->TF_logo->setValue(70); });
    marks("reaction time", [&] { Choose(w->TF_Reaction_Time, 3); });
    marks("team", [&] { w->TF_TeamBlue->click(); });
    marks("chat", [&] { w->Chatfreq_died->setValue(55); });

    // A plain combo box jumps to an item starting with the typed letter, here None; the rule must
    // stay Full.
    TModTestEnv::Type(w->TeamPlay_8, QStringLiteral("n"));
    EXPECT_EQ(w->TeamPlay_8->currentIndex(), 0);
}

class TfcOddBot : public Tfc {
protected:
    TfcOddBot() : Tfc(QStringLiteral("OddBot")) {}
};

TEST_F(TfcOddBot, ChatChooserShowsTheLoadedFileAndChoosingMarksNothing)
{
    // The bot section names another of the three files than the first: that one is shown.
    Env.Program.AddFile(QStringLiteral("Mods/TFC.ini"),
                        "[OddBot]\r\ndll=dlls\\oddbot.dll\r\nchatfile=odd_victory.txt\r\n");
    // The path is kept so the file can be read back after the window switches to another chat
    // file.
    const QString victory = Env.HL.AddFile(QStringLiteral("tfc/odd_victory.txt"), "gg\r\n");
    Env.HL.AddFile(QStringLiteral("tfc/odd_loss.txt"), "unlucky\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=A\r\n");
    auto w = Open();
    EXPECT_EQ(w->Selectchat->currentText(), QStringLiteral("odd_victory.txt"));
    EXPECT_EQ(w->chatkill->toPlainText(), QStringLiteral("gg"));
    EXPECT_EQ(w->Label75->text(), QStringLiteral("%s  can be used to insert the player's name."));

    // An unsaved edit of the shown chat file, which the switch below must save first.
    w->chatkill->setPlainText(QStringLiteral("gg\nwp"));
    UTFC::Logic().State.Modified = 0;
    Choose(w->Selectchat, w->Selectchat->findText(QStringLiteral("odd_loss.txt")));
    // Choosing a chat file is not a settings change, so Modified stays 0.
    EXPECT_EQ(UTFC::Logic().State.Modified, 0);
    // The edited text was saved with CRLF line ends before the other file was loaded.
    EXPECT_EQ(TModTestEnv::Read(victory), QByteArray("gg\r\nwp\r\n"));
    EXPECT_EQ(w->chatkill->toPlainText(), QStringLiteral("unlucky"));
}

TEST_F(Tfc, EditConfigOpensTheFileInTheBotsMapConfigurationFolder)
{
    struct TCase {
        const char* CfgPath;   // the bot section's cfgpath ("" none)
        const char* File;      // where the map's file lies, below the Half-Life folder
    };
    // With a cfgpath, given with backslashes from the Half-Life folder, the map's file lies there;
    // with none it lies in tfc/maps.
    for (const TCase& c : {TCase{"\\tfc\\botcfg", "tfc/botcfg/well.cfg"}, TCase{"", "tfc/maps/well.cfg"}}) {
        // Rewritten each pass, so the second case sees no cfgpath from the first.
        Env.Program.AddFile(QStringLiteral("Mods/TFC.ini"), "[HPB Bot]\r\nconfig=.cfg\r\ncfgpath=" +
                                                                QByteArray(c.CfgPath) + "\r\n");
        Env.HL.AddFile(QString::fromLatin1(c.File), "mp_timelimit 5\r\n");
        WriteStore("[Default]\r\nnumbot=0\r\n");
        auto w = Open();
        ASSERT_FALSE(w->BEditCfg->isHidden()) << c.File;
        const QList<QListWidgetItem*> well = w->MapDispo->findItems(QStringLiteral("well"), Qt::MatchStartsWith);
        ASSERT_EQ(well.size(), 1) << c.File;
        // A map that has a configuration file carries a '+' in its list text.
        EXPECT_TRUE(well.front()->text().contains(QLatin1Char('+'))) << c.File;

        QString opened;
        // Records which file the editor was given without showing it; returning 0 closes it at
        // once.
        ModalRunner::Set([&opened](QDialog& d) {
            if (auto* editor = qobject_cast<TEditor*>(&d))
                opened = editor->FilePath();
            return 0;
        });
        w->MapDispo->setCurrentItem(well.front(), QItemSelectionModel::ClearAndSelect);
        w->BEditCfg->click();
        ModalRunner::Set({});
        // Separators and case are normalised on both sides, since the window may give a native
        // path.
        EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(opened)).toLower(),
                  Env.HL.Path(QString::fromLatin1(c.File)).toLower());
        // Removed so the next case cannot find the previous case's file.
        QFile::remove(Env.HL.Path(QString::fromLatin1(c.File)));
    }
}

TEST_F(Tfc, RandomBotsStayWithinTheClassesTeamsAndSkills)
{
    // numbot=0 leaves the list empty, so every bot checked below was made at random.
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    // Forty draws give each range many chances to be left.
    for (int i = 0; i < 40; ++i)
        w->SBCreeRandomBot->click();
    // Fields 1, 2 and 3 of each bot must stay in 1–10, 0–5 and 0–2.
    for (const TBot& bot : UTFC::Logic().Bots()) {
        EXPECT_GE(bot[1].toInt(), 1);
        EXPECT_LE(bot[1].toInt(), 10);
        EXPECT_GE(bot[2].toInt(), 0);
        EXPECT_LE(bot[2].toInt(), 5);
        EXPECT_GE(bot[3].toInt(), 0);
        EXPECT_LE(bot[3].toInt(), 2);
    }
}

} // namespace
