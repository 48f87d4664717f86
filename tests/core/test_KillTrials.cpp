// Kill trials: a child process saves the files Apply and Launch save, in the folders they save
// them in, and is killed with SIGKILL at a random moment, most often inside a write. The next
// start must leave no temporary anywhere and every file whole: one of the versions written in
// full, never a mixture or a part.
#include "core/UInit.h"
#include "fixtures/FakeHalfLife.h"
#include "fixtures/FileBytes.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/Wait.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <optional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A version of a file that shows whether it is whole: its round on the first line, and enough
// lines after it (about 60 kB) that a kill lands inside the write more often than not.
QStringList Body(const QString& name, int round)
{
    QStringList lines{QStringLiteral("// %1 round %2").arg(name).arg(round)};
    for (int i = 0; i < 900; ++i)
        lines << QStringLiteral("pad %1 %2 ..................................................")
                     .arg(round)
                     .arg(i);
    return lines;
}

QByteArray BodyBytes(const QString& name, int round)
{
    return (Body(name, round).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Whole: exactly one of the versions written in full; round tells which.
bool Whole(const QString& path, const QString& name, int& round)
{
    const QByteArray bytes = FileBytes(path);
    const QByteArray head = "// " + name.toUtf8() + " round ";
    if (!bytes.startsWith(head))
        return false;
    const int end = bytes.indexOf('\r');
    bool ok = false;
    round = bytes.mid(head.size(), end - head.size()).toInt(&ok);
    return ok && bytes == BodyBytes(name, round);
}

// Every name below root: what is there besides the files the trials write is compared before
// and after, so a leftover of any shape shows.
QSet<QString> Names(const QString& root)
{
    QSet<QString> names;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.insert(it.next());
    return names;
}

struct TTarget {
    const char* Rel;    // below the Half-Life folder, or the program folder with "@"
    enum { Lines, OutFile, Copy } How;
};

// The files of an Apply and a Launch of Counter-Strike with P.O.D.Bot, and the program's own.
const TTarget kTargets[] = {
    {"cstrike/game.cfg", TTarget::Lines},
    {"cstrike/listenserver.cfg", TTarget::Lines},
    {"cstrike/liblist.gam", TTarget::Lines},
    {"cstrike/PODBot/podbot.cfg", TTarget::OutFile},
    {"cstrike/mapcycle.txt", TTarget::Copy},   // from the program's cycle, as Deathmatch copies
    {"valve/config.cfg", TTarget::Copy},       // from the program's config, as Sci-hunt copies
    {"@Bots/CS_Bots.ini", TTarget::Lines},
    {"@Maps/cycle.txt", TTarget::Lines},
};

// The file of a bot that comes and goes: written in the odd rounds, deleted in the even ones.
const char kLeaving[] = "cstrike/PODBot/leaving.cfg";

class KillTrials : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(game.IsValid());
        game.AddMod("cstrike");
        game.AddFile("cstrike/PODBot/botskill.cfg", "keep\r\n");
        program.SetRegistry(UInit::QorKeyPath, "HLPath", game.Root());
        program.SetRegistry(UInit::QorKeyPath, "AppPath", program.Root());
        program.SetRegistry(UInit::QorKeyPath, "Round", "0");
        for (const TTarget& t : kTargets)
            PutBytes(Path(t), BodyBytes(Name(t), 0));
        PutBytes(program.Path("QOR.ini"), "[Settings]\r\nRound=0\r\n");
    }
    void TearDown() override { TIniFile::FlushCache(); }

    QString Path(const TTarget& t) const
    {
        const QString rel = QString::fromLatin1(t.Rel);
        return rel.startsWith('@') ? program.Path(rel.mid(1)) : game.Path(rel);
    }
    static QString Name(const TTarget& t) { return QFileInfo(QString::fromLatin1(t.Rel)).fileName(); }

    // The child: starts as the program does, then saves round after round until killed; with
    // oneCommit each round is one commit, as a launch and an Apply are.
    [[noreturn]] void SaveUntilKilled(int ready, bool oneCommit)
    {
        UInit::LoadRegistrySettings();
        (void)!::write(ready, "x", 1);
        const QString source = program.Path("Maps/source.txt");
        for (int round = 1;; ++round) {
            std::optional<FileSys::TCommit> commit;
            if (oneCommit)
                commit.emplace();
            for (const TTarget& t : kTargets) {
                const QStringList body = Body(Name(t), round);
                if (t.How == TTarget::Lines) {
                    FileSys::WriteLines(Path(t), body);
                } else if (t.How == TTarget::OutFile) {
                    FileSys::TOutFile out;
                    out.Rewrite(Path(t));
                    for (const QString& l : body)
                        out.WriteLn(l);
                    out.Close();
                } else {
                    FileSys::WriteLines(source, body);
                    FileSys::CopyFile(source, Path(t));
                }
            }
            if (round % 2)
                FileSys::WriteLines(game.Path(kLeaving), Body(kLeaving, round));
            else
                FileSys::DeleteFile(game.Path(kLeaving));
            TIniFile(program.Path("QOR.ini")).WriteString("Settings", "Round", QString::number(round));
            TRegistryKey(UInit::QorKeyPath, true).WriteString("Round", QString::number(round));
            if (commit)
                commit->Commit();
        }
    }

    void RunTrials(bool oneCommit);

    ProgramFolder program;
    FakeHalfLife game;
};

void KillTrials::RunTrials(bool oneCommit)
{
    const QString registryFolder = QFileInfo(program.RegistryFile()).absolutePath();
    const QString source = program.Path("Maps/source.txt");
    int leftBehind = 0;   // trials whose kill left a temporary for the next start
    int backups = 0;      // those whose kill came while a commit kept old files under backups
    int latestRound = 0;
    // Thirty trials at least, and more while none has yet shown a kill inside a write or a save
    // gone through: on a busy machine the child may barely have started when its kill comes.
    const int trials = 30;
    const QDeadlineTimer patience(PatientMs);
    for (int trial = 0;
         trial < trials ||
         ((leftBehind == 0 || latestRound == 0 || (oneCommit && backups == 0)) && !patience.hasExpired());
         ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // The program folder lies beside registry.ini.
        const QString leaving = game.Path(kLeaving);
        const QSet<QString> before =
            Names(registryFolder) | Names(game.Root()) | QSet<QString>{source, leaving};
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveUntilKilled(pipeFds[1], oneCommit);
        }
        ::close(pipeFds[1]);
        char c = 0;
        ASSERT_EQ(::read(pipeFds[0], &c, 1), 1) << "the child did not start";
        ::close(pipeFds[0]);
        ::usleep(QRandomGenerator::global()->bounded(1000, 100000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        const QSet<QString> killed = Names(registryFolder) | Names(game.Root());
        for (const QString& n : killed)
            if (n.endsWith(".tmp") && n.contains(".qorvane-")) {
                ++leftBehind;
                break;
            }
        for (const QString& n : killed)
            if (n.endsWith(".bak") && n.contains(".qorvane-")) {
                ++backups;
                break;
            }

        TIniFile::FlushCache();
        UInit::LoadRegistrySettings();   // the next start

        QSet<QString> after = Names(registryFolder) | Names(game.Root());
        after.remove(source);
        after.remove(leaving);
        QSet<QString> expected = before;
        expected.remove(source);
        expected.remove(leaving);
        EXPECT_TRUE((after - expected).isEmpty())
            << "left behind: " << QStringList((after - expected).values()).join(", ").toStdString();
        EXPECT_TRUE((expected - after).isEmpty())
            << "lost: " << QStringList((expected - after).values()).join(", ").toStdString();
        for (const TTarget& t : kTargets) {
            int round = 0;
            EXPECT_TRUE(Whole(Path(t), Name(t), round)) << t.Rel;
            latestRound = std::max(latestRound, round);
        }
        // Gone, or whole.
        int round = 0;
        EXPECT_TRUE(!QFileInfo::exists(leaving) || Whole(leaving, kLeaving, round));
        EXPECT_EQ(FileBytes(game.Path("cstrike/PODBot/botskill.cfg")), QByteArray("keep\r\n"));
        const TRegistryKey key(UInit::QorKeyPath, false);
        EXPECT_EQ(key.ReadString("HLPath"), game.Root());
        bool number = false;
        key.ReadString("Round").toInt(&number);
        EXPECT_TRUE(number);
        EXPECT_EQ(TIniFile(program.Path("QOR.ini")).ReadSections(), QStringList{"Settings"});
        if (HasFailure())
            break;
    }
    // The kills landed inside the writes, and the saves went on between them; a kill landed
    // inside a commit's renames too.
    EXPECT_GT(leftBehind, 0);
    EXPECT_GT(latestRound, 0);
    if (oneCommit) {
        EXPECT_GT(backups, 0);
    }
}

TEST_F(KillTrials, TheNextStartLeavesNoTemporaryAndEveryFileWhole)
{
    RunTrials(false);
}

// A kill between the temporaries of a commit and their renames, or among the renames.
TEST_F(KillTrials, AKilledCommitLeavesEveryFileWholeAndNothingBehind)
{
    RunTrials(true);
}

} // namespace
