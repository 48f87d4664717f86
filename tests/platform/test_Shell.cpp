/*
 * Checks how Shell turns a request of program, parameters and working folder into a started
 * process or an opened document. SplitParameters splits at whitespace, lets double quotes group
 * words and leaves every other character as written. Open matches the program name against the
 * folder's files regardless of case. It runs a Windows binary through the first wine on PATH,
 * hands other files to a replaceable document opener, and reports each failure as "Can't start
 * <name>: ...". Tests that install an opener or a starter clear it with an empty function before
 * they end.
 */
#include "fixtures/FakeHalfLife.h"
#include "fixtures/Wait.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// A quote only groups: "a\"b c\"d" gives the one argument "ab cd", "\"\"" gives an empty argument,
// an unterminated quote runs to the end, and ;, $, backquotes, single quotes and backslashes stay
// as typed.
TEST(Shell, SplitParametersGroupsQuotesAndInterpretsNothingElse)
{
    const struct {
        const char* Text;
        QStringList Args;
    } cases[] = {
        {"-game cstrike +map de_dust", {"-game", "cstrike", "+map", "de_dust"}},
        {"  -console\t -dev  ", {"-console", "-dev"}},
        {"+hostname \"My Server\" -x", {"+hostname", "My Server", "-x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"; rm -rf x $HOME `id` 'q' \\n", {";", "rm", "-rf", "x", "$HOME", "`id`", "'q'", "\\n"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shell::SplitParameters(c.Text), c.Args) << c.Text;
}

TEST(Shell, StartsTheGameWithItsArgumentsAndWorkingFolderUnchanged)
{
    FakeHalfLife hl;
    ASSERT_TRUE(hl.IsValid());
    QString error;
    // Shell syntax in the parameters must reach the game as plain arguments: "; rm -rf x" and
    // $(id) come back in the recorded run exactly as given.
    const QString params = "-game cstrike +hostname \"Bots and more\" \"; rm -rf x\" $(id)";
    ASSERT_TRUE(Shell::Open({"HL.EXE", params, hl.Root()}, &error)) << error.toStdString();
    ASSERT_TRUE(hl.WaitForRuns(1));
    const auto runs = hl.RecordedRuns();
    ASSERT_EQ(runs.size(), 1u);
    // The request says HL.EXE but the run records hl.exe, the name the file has in the folder; the
    // VALVE folder below resolves to valve the same way.
    EXPECT_EQ(runs[0].Program, "hl.exe");
    EXPECT_EQ(runs[0].WorkDir, hl.Root());
    EXPECT_EQ(runs[0].Args,
              (QStringList{"-game", "cstrike", "+hostname", "Bots and more", "; rm -rf x", "$(id)"}));
    EXPECT_FALSE(QFile::exists(hl.Path("x")));

    // An absolute path, run in another folder.
    hl.AddExe("HLKeyFr.exe");
    ASSERT_TRUE(Shell::Open({hl.Path("hlkeyfr.exe"), "", hl.Path("VALVE")}, &error));
    ASSERT_TRUE(hl.WaitForRuns(2));
    EXPECT_EQ(hl.RecordedRuns()[1].WorkDir, hl.Path("valve"));
    EXPECT_TRUE(hl.RecordedRuns()[1].Args.isEmpty());
}

// A started game belongs to nobody: it runs in a session of its own (closing the terminal
// Qorvane was started from does not end it), and once it ends it does not linger as a zombie.
TEST(Shell, AStartedProgramRunsInItsOwnSessionAndIsReapedWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The script writes its session id and pid to sid.part and only then renames it, so sid.txt is
    // either complete or absent when the wait below sees it.
    const QString script = dir.filePath("game.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nps -o sid= -p $$ > sid.part && echo $$ >> sid.part && mv sid.part sid.txt\n");
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    QString error;
    ASSERT_TRUE(Shell::Open({script, "", dir.path()}, &error)) << error.toStdString();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(dir.filePath("sid.txt")); })) << "the program wrote no record";
    QFile record(dir.filePath("sid.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = record.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    const pid_t session = lines[0].trimmed().toInt();
    const pid_t game = lines[1].trimmed().toInt();
    // A session id equal to the pid means the game leads a new session; one unlike getsid(0) shows
    // it left the session of the process that started it.
    EXPECT_EQ(session, game);
    EXPECT_NE(session, ::getsid(0));
    // Reaped: the process disappears instead of staying a zombie of ours.
    EXPECT_TRUE(WaitFor([&] { return ::kill(game, 0) != 0; })) << "pid " << game << " is still there";
}

TEST(Shell, WindowsProgramsRunThroughWineFromThePath)
{
    FakeHalfLife hl;
    // A Windows binary: no exec bit, no script or ELF header.
    hl.AddFile("cstrike/shopping_cart.exe", "MZ\x90");
    const QByteArray oldPath = qgetenv("PATH");
    QString error;

    QTemporaryDir empty;
    // With PATH naming only an empty folder no wine is found, so the binary, which has no exec
    // bit, cannot start and Open fails with its name.
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_FALSE(Shell::Open({"shopping_cart.exe", "", hl.Path("cstrike")}, &error));
    EXPECT_TRUE(error.startsWith("Can't start shopping_cart.exe: ")) << error.toStdString();

    // A recording "wine" on the PATH receives the program first, then its arguments.
    const QString wine = hl.AddExe("bin/wine");
    qputenv("PATH", QFileInfo(wine).absolutePath().toLocal8Bit() + ":" + oldPath);
    const bool started = Shell::Open({"Shopping_Cart.exe", "-a \"b c\"", hl.Path("cstrike")}, &error);
    qputenv("PATH", oldPath);
    ASSERT_TRUE(started) << error.toStdString();
    ASSERT_TRUE(hl.WaitForRuns(1));
    const auto run = hl.RecordedRuns()[0];
    EXPECT_EQ(run.Program, "wine");
    // wine gets the absolute path in the file's own case (shopping_cart.exe, though
    // Shopping_Cart.exe was asked for), then each argument as SplitParameters splits it.
    EXPECT_EQ(run.Args, (QStringList{hl.Path("cstrike/shopping_cart.exe"), "-a", "b c"}));
    EXPECT_EQ(run.WorkDir, hl.Path("cstrike"));
}

TEST(Shell, DocumentsOpenWithTheDesktopAndFailuresAreReported)
{
    FakeHalfLife hl;
    hl.AddFile("readme.txt", "hello");
    QStringList opened;
    bool answer = true;
    // The opener records each path and returns whatever answer holds, so the second Open below
    // meets a refusal and must report it.
    Shell::SetDocumentOpener([&](const QString& path) {
        opened << path;
        return answer;
    });
    QString error;
    EXPECT_TRUE(Shell::Open({"README.TXT", "", hl.Root()}, &error));
    EXPECT_EQ(opened, QStringList{hl.Path("readme.txt")});
    answer = false;
    EXPECT_FALSE(Shell::Open({"readme.txt", "", hl.Root()}, &error));
    EXPECT_TRUE(error.startsWith("Can't start readme.txt: ")) << error.toStdString();
    Shell::SetDocumentOpener({});

    const struct {
        Shell::TRequest Request;
        const char* Why;
    } failures[] = {
        {{"missing.exe", "", hl.Root()}, "Can't start missing.exe: the file does not exist"},
        {{"hl.exe", "", hl.Path("nowhere")}, "Can't start hl.exe: the folder"},
        {{"", "", hl.Root()}, "Can't start"},
    };
    for (const auto& f : failures) {
        error.clear();
        EXPECT_FALSE(Shell::Open(f.Request, &error)) << f.Why;
        EXPECT_TRUE(error.startsWith(f.Why)) << error.toStdString();
    }
    // Two opened paths and no recorded run show the failing requests reached neither the opener
    // nor a start.
    EXPECT_TRUE(opened.size() == 2 && hl.RecordedRuns().empty());
}

TEST(Shell, StarterReplacesTheRealStart)
{
    std::vector<Shell::TRequest> seen;
    // The starter receives the request before any check, so a folder that does not exist still
    // counts as started.
    Shell::SetStarter([&](const Shell::TRequest& r, QString*) {
        seen.push_back(r);
        return true;
    });
    EXPECT_TRUE(Shell::Open({"hl.exe", "-game valve", "/nowhere"}));
    Shell::SetStarter({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Parameters, "-game valve");
    // With the real start back, the same request fails, as a missing folder does above.
    EXPECT_FALSE(Shell::Open({"hl.exe", "-game valve", "/nowhere"}));
}

} // namespace
