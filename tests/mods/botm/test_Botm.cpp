// Battle of the Millennium: the bot file's variations, the character chooser and the damaged
// stores that matter for this mod (its road from the main window: common/test_MainWindowRoad.cpp).
#include "mods/common/ModFixture.h"

#include "mods/common/EditSweep.h"

#include "mods/botm/UBotm.h"
#include "mods/botm/UFBotm.h"
#include "platform/Jpeg.h"
#include "ui/NumberEdit.h"
#include "ui/UMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kKey = QStringLiteral("Botm");
const QString kFolder = QStringLiteral("botm");

void AddTree(TModTestEnv& env)
{
    env.HL.AddFile(kFolder + QStringLiteral("/dlls/akimbot.dll"), "MZ");
    env.HL.AddMap(kFolder, QStringLiteral("botm_asteroid"));
    env.HL.AddMap(kFolder, QStringLiteral("botm_city"));
}

class BotmTest : public TModFixture<TFBotm> {
protected:
    BotmTest() : TModFixture(kKey, kFolder, QStringLiteral("Akimbot"),
                             QStringLiteral("Bots/BO_Bots.ini"))
    {
        AddTree(Env);
        TIniFile::FlushCache();
    }
};

// The picture the bot editor shows for a picture file of the program folder.
QImage Shown(const TModTestEnv& env, const QString& file)
{
    return QPixmap::fromImage(Pictures::LoadPicture(env.ProgramFile(QStringLiteral("models/") + file))).toImage();
}

struct TBotFileCase {
    const char* Name;
    const char* Store;
    QByteArray Expected;
};

void PrintTo(const TBotFileCase& c, std::ostream* os) { *os << c.Name; }

class BotmBotFile : public BotmTest, public ::testing::WithParamInterface<TBotFileCase> {};

TEST_P(BotmBotFile, WritesTheCharacterAsAWholeNumber)
{
    WriteStore(GetParam().Store);
    EXPECT_EQ(Launch(), GetParam().Expected);
}

const QByteArray kHead = Crlf({"# addbot <model> <name> <skill>", "pause 3", ""});

INSTANTIATE_TEST_SUITE_P(
    Stores, BotmBotFile,
    ::testing::Values(
        TBotFileCase{"Characters",
                     "[Default]\r\nnumbot=3\r\nskill5=2\r\nspawnbot=3\r\n"
                     "[Bot 1]\r\nnom=Random\r\nmodele=7\r\nskill5=1\r\n"
                     "[Bot 2]\r\nnom=Letters\r\nmodele=abc\r\nskill5=2\r\n"
                     "[Bot 3]\r\nnom=Gone\r\nskill5=5\r\n",
                     kHead + Crlf({"botskill 2", " ", "bot_chat_percent 10", "bot_taunt_percent 20",
                                   "bot_whine_percent 10", "addbot 7 Random 1", "addbot 7 Letters 2",
                                   "addbot 7 Gone 5", "disablebotwaypointmessage"})},
        TBotFileCase{"NoBotsToSpawn",
                     "[Default]\r\nnumbot=1\r\nskill5=4\r\nspawnbot=0\r\nchatfreq=0\r\n",
                     kHead + Crlf({"botskill 4", " ", "bot_chat_percent 0", "bot_taunt_percent 20",
                                   "bot_whine_percent 10", "disablebotwaypointmessage"})}),
    [](const auto& info) { return std::string(info.param.Name); });

// A stored character outside the list, or letters, reads as "< Random >", as the launch writes
// it; the last item is a character like the others.
TEST_F(BotmTest, StoredCharactersOutsideTheListReadAsRandom)
{
    WriteStore("[Default]\r\nnumbot=3\r\nskill5=2\r\nspawnbot=9\r\n"
               "[Bot 1]\r\nnom=A\r\nmodele=7\r\nskill5=1\r\n"
               "[Bot 2]\r\nnom=B\r\nmodele=8\r\nskill5=2\r\n"
               "[Bot 3]\r\nnom=C\r\nmodele=two\r\nskill5=3\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/mapcycle.txt"), "botm_city\r\n");
    auto w = Open();
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("< Random >"));
    EXPECT_EQ(w->BotPic->pixmap().toImage(), Shown(Env, QStringLiteral("Botm/7.jpg")));
    EXPECT_EQ(w->spawnbot->Text(), QStringLiteral("9"));
    w->ListBot->setCurrentRow(1);
    w->ListBotClick();
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("< Random >"));
    EXPECT_EQ(w->BotPic->pixmap().toImage(), Shown(Env, QStringLiteral("Botm/7.jpg")));
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray store = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Bots/BO_Bots.ini")));
    EXPECT_TRUE(store.contains("[Bot 1]\r\nnom=A\r\nmodele=7\r\n")) << store.constData();
    EXPECT_TRUE(store.contains("[Bot 2]\r\nnom=B\r\nmodele=7\r\n")) << store.constData();
    EXPECT_TRUE(store.contains("[Bot 3]\r\nnom=C\r\nmodele=7\r\n")) << store.constData();
}

// Random bots take a character of the list (the last one included) and a skill the slider can
// show, whatever the maximum skill.
TEST_F(BotmTest, RandomBotsStayWithinTheLists)
{
    Env.Program.AddFile(QStringLiteral("Mods/Botm.ini"),
                        "[Default]\r\ndispo=1\r\nBot1=Akimbot\r\n[Akimbot]\r\nmaxskill=3\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    Env.Dialogs.Clear();
    for (int k = 0; k < 40; ++k)
        w->SBCreeRandomBot->click();
    const QVector<TBot>& bots = UBotm::Logic().Bots();
    ASSERT_EQ(bots.size(), 40);
    for (const TBot& bot : bots) {
        EXPECT_GE(bot[1].toInt(), 1);
        EXPECT_LE(bot[1].toInt(), 7);
        EXPECT_GE(bot[2].toInt(), 1);
        EXPECT_LE(bot[2].toInt(), 3);
    }
}

// Every control of every page marks the settings modified, so Exit asks before an edit is lost.
TEST_F(BotmTest, EveryEditMarksTheSettingsModifiedAndExitAsksFirst)
{
    const QByteArray store = "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Ann\r\nmodele=3\r\nskill5=2\r\n";
    WriteStore(store);
    auto w = Open();
    EditSweep::ExpectEveryEditMarksAndExitLeavesTheStore(*w, UBotm::Logic().State.Modified, Env,
                                                         QStringLiteral("Bots/BO_Bots.ini"), store);
}

// The maps are marked by the "optwaypt" extension, not by "waypt"; no map is left out for
// lacking one.
TEST_F(BotmTest, OptionalWaypointsMarkTheMaps)
{
    Env.Program.AddFile(QStringLiteral("Mods/Botm.ini"),
                        "[Default]\r\ndispo=1\r\nBot1=Akimbot\r\n[Akimbot]\r\nwaypt=.way\r\noptwaypt=.wpt\r\n");
    Env.HL.AddFile(kFolder + QStringLiteral("/maps/botm_city.wpt"));
    Env.HL.AddFile(kFolder + QStringLiteral("/maps/botm_asteroid.way"));
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    QStringList entries;
    for (int i = 0; i < w->MapDispo->count(); ++i)
        entries << w->MapDispo->item(i)->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("botm_asteroid "), QStringLiteral("botm_city *")}));
}

} // namespace
