// Palisade: the start map, the bot checks of Apply and a bot file that fills only names and skills
// (its road from the main window: common/test_MainWindowRoad.cpp).
#include "mods/common/ModFixture.h"

#include "mods/common/EditSweep.h"

#include "mods/palisade/UFPalisade.h"
#include "mods/palisade/UPalisade.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kKey = QStringLiteral("Palisade");
const QString kFolder = QStringLiteral("palisade");

const QByteArray kGameCfg = Crlf({"\"mp_timelimit\"\t\t\"25.00000\"", "// the user's own"});

void AddTree(TModTestEnv& env)
{
    env.HL.AddFile(kFolder + QStringLiteral("/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(kFolder, QStringLiteral("wall1"));
    env.HL.AddMap(kFolder, QStringLiteral("wall2"));
    env.HL.AddFile(kFolder + QStringLiteral("/game.cfg"), kGameCfg);
}

class PalisadeTest : public TModFixture<TFPalisade> {
protected:
    PalisadeTest() : TModFixture(kKey, kFolder, QStringLiteral("Akimbot"),
                                 QStringLiteral("Bots/PA_Bots.ini"))
    {
        AddTree(Env);
        TIniFile::FlushCache();
    }
};

// With no Maps page the start map is the one QOR.ini names, else "wall1".
TEST(PalisadeStartMap, QorIniFirstMapOrWall1)
{
    for (const char* first : {"wall2", ""}) {
        TModTestEnv env(kKey, kFolder, QString());
        AddTree(env);
        env.Program.AddFile(QStringLiteral("Bots/PA_Bots.ini"),
                            "[Default]\r\nnumbot=1\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Guard\r\nskill5=2\r\n");
        if (*first)
            env.Program.AddFile(QStringLiteral("QOR.ini"), QByteArray("[Palisade]\r\nFirst Map=") + first + "\r\n");
        env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("AppPath"), env.Program.Root());
        env.Program.SetRegistry(UInit::QorKeyPath, QStringLiteral("HLPath"), env.HL.Root());
        TMain main;
        main.ModButtonClick(kKey);
        main.BotSelector()->setCurrentIndex(main.BotSelector()->findText(QStringLiteral("Akimbot")));
        main.SB_HLClick();
        ASSERT_TRUE(env.HL.WaitForRuns(1)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(env.HL.RecordedRuns().front().Args.last(), QString::fromLatin1(*first ? first : "wall1"));
    }
}

// Every control of every page marks the settings modified, so Exit asks before an edit is lost.
TEST_F(PalisadeTest, EveryEditMarksTheSettingsModifiedAndExitAsksFirst)
{
    const QByteArray store = "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ann\r\nmodele=bobby\r\nskill5=2\r\n";
    WriteStore(store);
    auto w = Open();
    EditSweep::ExpectEveryEditMarksAndExitLeavesTheStore(*w, UPalisade::Logic().State.Modified, Env,
                                                         QStringLiteral("Bots/PA_Bots.ini"), store);
}

// Only the bot check holds: no map is asked for, and without a bot nothing is saved.
TEST_F(PalisadeTest, ApplyChecksTheBotsOnly)
{
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    Env.Dialogs.Clear();
    w->BApplyConf->click();
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_EQ(Env.Dialogs.Texts(), QStringList{QStringLiteral("You must have at least one bot to play.")});
    w->SBCreeBot->click();
    w->BApplyConf->click();
    EXPECT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))), kGameCfg);
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("mapcycle.txt"))));
}

// A "<model>" in a hand-made template is left as written; name and skill are filled in order.
TEST_F(PalisadeTest, BotFileFillsNameAndSkillOnly)
{
    Env.Program.AddFile(QStringLiteral("Mods/Palisade.ini"),
                        "[Default]\r\ndispo=1\r\nBot1=Other\r\n[Other]\r\naddbot=add <model> <skill> <name>\r\n");
    UInit::SelectedBot = QStringLiteral("Other");
    WriteStore("[Default]\r\nnumbot=2\r\nskill5=3\r\nspawnbot=3\r\n"
               "[Bot 1]\r\nnom=Guard\r\nmodele=bobby\r\nskill5=4\r\n"
               "[Bot 2]\r\nnom=Archer\r\nskill5=x\r\n");
    QString error;
    ASSERT_TRUE(ModTable::Find(kKey)->Hooks.LaunchWriters(error)) << error.toStdString();
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))),
              Crlf({"# add <model> <skill> <name>", "pause 3", "", "botskill 3", " ",
                    "add <model> 4 Guard", "add <model> 0 Archer", "add <model> 0 NewBot"}));
    EXPECT_TRUE(TModTestEnv::Read(Env.ModFile(QStringLiteral("liblist.gam")))
                    .endsWith("mpentity \"worldspawn\"\r\ngamedll \"palisade.dll\"\r\n"));
}

} // namespace
