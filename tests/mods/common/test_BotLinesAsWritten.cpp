// A bot line is measured as it is written, not as its template is stored: HPB Bot and its
// followers read 78 bytes of a line, so a launch is refused only when a filled line (placeholders
// in, "<CR>" split) would be longer, and then before anything is written.
#include "mods/common/EveryModTree.h"

#include "core/UQOR_Launch.h"

#include <gtest/gtest.h>

namespace {

using namespace EveryMod;

// The mod with the bot program's section of its Mods file replaced, and its store.
struct TLaunchCase {
    TLaunchCase(const char* key, const char* folder, const char* bot, const QByteArray& section,
                const QByteArray& store)
        : Env(QString::fromLatin1(key), QString::fromLatin1(folder), QString::fromLatin1(bot))
    {
        const TModRow& row = *ModTable::Find(QString::fromLatin1(key));
        Prepare(Env, row);
        UInit::SelectedBot = QString::fromLatin1(bot);
        Install(Env, row, UInit::SelectedBot);
        // The installation has the mod's own start map, where the game starts.
        Env.HL.AddMap(QString::fromLatin1(folder), row.StartMap);
        Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(UInit::ModsIniPath(row.ListKey)),
                            "[Default]\r\nBot1=" + QByteArray(bot) + "\r\n[" + bot + "]\r\n" + section);
        Env.Program.AddFile(QStringLiteral("Bots/") + QString::fromLatin1(key == QByteArray("Op4") ? "OF" : "CS") +
                                QStringLiteral("_Bots.ini"),
                            store);
        TIniFile::FlushCache();
    }
    TModTestEnv Env;
};

const QByteArray kOp4Ctf = "dll=dlls\\hpb_bot.dll\r\nbotfile=bot.cfg\r\nmaxskill=5\r\n"
                           "addbot=addbot <model> <name> <skill>\r\n"
                           "addbotctf=addbot <team> <ctfmodel> <name> <skill> "
                           "<accuracy>/<aggression>/<perception> c<chat>";
const QByteArray kOp4Store = "[Default]\r\nnumbot=1\r\nspawnbot=1\r\nGame Type=2\r\nchatfreq=30\r\n"
                             "[Bot 1]\r\nnom=Alpha\r\nteam=1\r\nctfmodele=2\r\nskill=3\r\nskill5=3\r\n"
                             "accuracy=8\r\naggression=4\r\nperception=9\r\n";

// Opposing Force's capture-the-flag template is stored 84 bytes long; each line it writes is
// under 30, and the template's own comment line is cut to what the reader takes whole.
TEST(BotLinesAsWritten, ALongTemplateWhoseLinesAreShortIsWritten)
{
    TLaunchCase c("Op4", "gearbox", "HPB Bot", kOp4Ctf + "\r\n", kOp4Store);
    QString error;
    ASSERT_TRUE(UQOR::PrepareLaunch(&error)) << error.toStdString();
    const QByteArray written = TModTestEnv::Read(c.Env.ModFile(QStringLiteral("bot.cfg")));
    const QList<QByteArray> lines = written.split('\n');
    EXPECT_EQ(lines.first(), "# addbot <team> <ctfmodel> <name> <skill> <accuracy>/<aggression>/<perception>\r")
        << written.constData();
    EXPECT_TRUE(lines.contains("addbot 1 3 Alpha 3 8/4/9 c4\r")) << written.constData();
    for (const QByteArray& line : lines)
        EXPECT_LE(line.size(), 79) << line.constData();   // 78 bytes and the CR
}

// A template split by <CR>: each written line is measured on its own.
TEST(BotLinesAsWritten, EachLineOfATemplateSplitByCRIsMeasuredOnItsOwn)
{
    const QByteArray pause(60, 'p');
    TLaunchCase c("CStrike", "cstrike", "BoC-bot",
                  "dll=bocbot\\boc_bot.dll\r\nbotfile=bot.cfg\r\nmaxskill=5\r\n"
                  "addbot=addbot <team> <model> <name> <skill><CR>echo " + pause + "\r\n",
                  "[Default]\r\nnumbot=1\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=1\r\nskill5=2\r\n");
    QString error;
    ASSERT_TRUE(UQOR::PrepareLaunch(&error)) << error.toStdString();
    const QByteArray written = TModTestEnv::Read(c.Env.ModFile(QStringLiteral("bot.cfg")));
    EXPECT_TRUE(written.contains("\r\necho " + pause + "\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("Alpha")) << written.constData();
}

// The same Opposing Force template with a literal tail: a bot with a short name fits, one with a
// name of 30 bytes would get a line of 83. The launch is refused, naming the bot's line and where
// its template lies, and nothing is written.
TEST(BotLinesAsWritten, AFilledLineLongerThanTheReaderTakesIsRefusedBeforeAnythingIsWritten)
{
    const QByteArray name = "Abcdefghijklmnopqrstuvwxyz0123";
    TLaunchCase c("Op4", "gearbox", "HPB Bot", kOp4Ctf + " tttttttttttttttttttttttttttttt\r\n",
                  "[Default]\r\nnumbot=2\r\nspawnbot=2\r\nGame Type=2\r\nchatfreq=30\r\n"
                  "[Bot 1]\r\nnom=Alpha\r\nteam=1\r\n[Bot 2]\r\nnom=" + name + "\r\nteam=2\r\n");
    const QMap<QString, QByteArray> before = FilesOf(c.Env);
    QString error;
    EXPECT_FALSE(UQOR::PrepareLaunch(&error));
    EXPECT_TRUE(error.contains(QString::fromLatin1(name)) && error.contains(QStringLiteral("83 bytes")) &&
                error.contains(QStringLiteral("78")) && error.contains(QStringLiteral("OP4.ini"), Qt::CaseInsensitive) &&
                error.contains(QStringLiteral("HPB Bot")) && error.contains(QStringLiteral("the game is not started")))
        << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("Alpha"))) << "the line that fits is not the one named";
    EXPECT_EQ(FilesOf(c.Env), before);
}

} // namespace
