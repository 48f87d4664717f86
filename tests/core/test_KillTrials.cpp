// Kill trials: a child process saves the files Apply and Launch save, in the folders they save
// them in, and is killed with SIGKILL at a random moment, most often inside a write, or at each
// step of a commit in turn. The next start must leave no temporary anywhere and every file
// whole: one of the versions written in full, never a mixture or a part; and a commit cut short
// all as it was before it.
#include "core/UInit.h"
#include "fixtures/FakeHalfLife.h"
#include "fixtures/FileBytes.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ScriptedDialogs.h"
#include "fixtures/Wait.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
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

    // Saves every file of round; with oneCommit as one commit, as a launch and an Apply are.
    // False when the commit failed.
    bool SaveRound(int round, bool oneCommit)
    {
        const QString source = program.Path("Maps/source.txt");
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
        return !commit || commit->Commit();
    }

    // The child: starts as the program does, then saves round after round until killed.
    [[noreturn]] void SaveUntilKilled(int ready, bool oneCommit)
    {
        UInit::LoadRegistrySettings();
        (void)!::write(ready, "x", 1);
        for (int round = 1;; ++round)
            SaveRound(round, oneCommit);
    }

    // A child that starts as the program does, arms the faults and saves one round as one commit:
    // its exit status, 0 when the commit landed, 1 when it failed (and the run ended normally).
    int CommitInChild(int round, const std::function<void()>& arm)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            UInit::LoadRegistrySettings();
            arm();
            const bool landed = SaveRound(round, true);
            FileSys::SetWriteFault({});
            std::exit(landed ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return status;
    }

    // Every file of the save, with the name the program gives it in its messages.
    QStringList SavedFiles() const
    {
        QStringList files;
        for (const TTarget& t : kTargets)
            files << Path(t);
        files << game.Path(kLeaving) << program.Path("Maps/source.txt") << program.Path("QOR.ini")
              << program.RegistryFile();
        for (QString& f : files)
            f = QDir::toNativeSeparators(QFileInfo(QFileInfo(f).absolutePath()).canonicalFilePath() + '/' +
                                         QFileInfo(f).fileName());
        return files;
    }

    // Every file (with its bytes) and folder below the program's, the registry's and the game's
    // folders.
    QMap<QString, QByteArray> Trees() const
    {
        QMap<QString, QByteArray> tree;
        for (const QString& root : {QFileInfo(program.RegistryFile()).absolutePath(), game.Root()})
            for (const QString& n : Names(root))
                tree.insert(n, QFileInfo(n).isDir() ? QByteArray("<folder>") : FileBytes(n));
        return tree;
    }

    void RunTrials(bool oneCommit);

    ProgramFolder program;
    FakeHalfLife game;
    ScriptedDialogs dialogs;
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
        QSet<int> rounds;
        for (const TTarget& t : kTargets) {
            int round = 0;
            EXPECT_TRUE(Whole(Path(t), Name(t), round)) << t.Rel;
            latestRound = std::max(latestRound, round);
            rounds.insert(round);
        }
        // Gone, or whole.
        int round = 0;
        EXPECT_TRUE(!QFileInfo::exists(leaving) || Whole(leaving, kLeaving, round));
        if (oneCommit) {
            // One round for every file of the commit: all old, or all new.
            EXPECT_EQ(rounds.size(), 1) << "files of different rounds after the next start";
            const QString last = QString::number(*rounds.begin());
            EXPECT_EQ(TIniFile(program.Path("QOR.ini")).ReadString("Settings", "Round", ""), last);
            EXPECT_EQ(TRegistryKey(UInit::QorKeyPath, false).ReadString("Round"), last);
            EXPECT_EQ(QFileInfo::exists(leaving), *rounds.begin() % 2 == 1);
            if (QFileInfo::exists(leaving)) {
                EXPECT_EQ(round, *rounds.begin());
            }
        }
        dialogs.Clear();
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

// A commit killed at any of its steps, each at every time it comes in the commit (the backups
// made as links, or as copies where the file system has none), or whose undo fails from its
// second file on or is killed: the next start puts every file back as it was before the commit,
// names exactly the files it put back, and leaves nothing behind.
TEST_F(KillTrials, ACommitCutShortAtAnyStepIsUndoneWholeByTheNextStart)
{
    using FileSys::TFaultAt;
    const auto killAt = [](TFaultAt at, int k, bool noLinks = false) {
        return [=] {
            if (noLinks)
                FileSys::SetWriteFault([](const QString&) { return EPERM; }, TFaultAt::Link);
            FileSys::SetWriteFault(
                [k, calls = 0](const QString&) mutable {
                    if (++calls == k)
                        ::kill(::getpid(), SIGKILL);
                    return 0;
                },
                at);
        };
    };
    // The last rename (the registry store's) fails, and the commit undoes the ten before it.
    const auto undo = [](const std::function<int(int call)>& fault) {
        return [=] {
            FileSys::SetWriteFault([](const QString& target) { return target.endsWith("/registry.ini") ? EIO : 0; },
                                   TFaultAt::Rename);
            FileSys::SetWriteFault([=, calls = 0](const QString&) mutable { return fault(++calls); }, TFaultAt::Undo);
        };
    };
    const struct {
        const char* Step;
        std::function<std::function<void()>(int k)> Arm;
    } steps[] = {
        {"temporary write", [&](int k) { return killAt(TFaultAt::Bytes, k); }},
        {"temporary sync", [&](int k) { return killAt(TFaultAt::Sync, k); }},
        {"backup link", [&](int k) { return killAt(TFaultAt::Link, k); }},
        {"backup copy", [&](int k) { return killAt(TFaultAt::Copy, k, true); }},
        {"journal write", [&](int k) { return killAt(TFaultAt::Journal, k); }},
        {"rename", [&](int k) { return killAt(TFaultAt::Rename, k); }},
        {"deletion", [&](int k) { return killAt(TFaultAt::Delete, k); }},
        {"undo", [&](int k) { return undo([k](int call) { return call == k ? ::kill(::getpid(), SIGKILL) : 0; }); }},
        {"undo that fails from its k-th file on",
         [&](int k) { return undo([k](int call) { return call >= k ? EACCES : 0; }); }},
    };
    // Round 1 saved by a run that ended, the state every trial starts from.
    ASSERT_EQ(CommitInChild(1, [] {}), 0);
    TIniFile::FlushCache();
    UInit::LoadRegistrySettings();
    const QMap<QString, QByteArray> before = Trees();
    const QStringList files = SavedFiles();
    int trials = 0;
    for (const auto& step : steps) {
        for (int k = 1; k <= 20; ++k) {
            SCOPED_TRACE(std::string(step.Step) + " " + std::to_string(k));
            const int status = CommitInChild(2, step.Arm(k));
            const bool undoFails = QString(step.Step).startsWith("undo that fails");
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            // Past the last time the step comes, the commit lands (or, where the last rename
            // fails, is undone whole) without a kill.
            if (!killed && !(undoFails && k <= 10)) {
                EXPECT_TRUE(WIFEXITED(status));
                if (WEXITSTATUS(status) == 0) {
                    ASSERT_EQ(CommitInChild(1, [] {}), 0);   // back to round 1 for the next step
                }
                break;
            }
            ++trials;
            // The files the cut-short commit left changed: the next start names exactly these.
            const QMap<QString, QByteArray> cut = Trees();
            QStringList changed;
            for (const QString& f : files)
                if (cut.value(QDir::fromNativeSeparators(f), "<none>") != before.value(QDir::fromNativeSeparators(f), "<none>"))
                    changed << f;

            TIniFile::FlushCache();
            UInit::LoadRegistrySettings();   // the next start

            const QMap<QString, QByteArray> after = Trees();
            QStringList differ;
            for (const QString& n : QSet<QString>(after.keyBegin(), after.keyEnd()) | QSet<QString>(before.keyBegin(), before.keyEnd()))
                if (after.value(n, "<none>") != before.value(n, "<none>"))
                    differ << n;
            EXPECT_TRUE(differ.isEmpty()) << "not as before the commit: " << differ.join(", ").toStdString();
            QStringList named;
            for (const QString& text : dialogs.Texts(Dialogs::TKind::Warning))
                for (const QString& line : text.split("\r\n"))
                    if (files.contains(line))
                        named << line;
            changed.sort();
            named.sort();
            EXPECT_EQ(named, changed) << dialogs.Texts().join("|").toStdString();
            EXPECT_EQ(dialogs.Texts().size(), changed.isEmpty() ? 0 : 1) << dialogs.Texts().join("|").toStdString();
            dialogs.Clear();
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(trials, 60);
}

// A commit whose undo failed leaves its journal for the next start. A later save of the same run
// that lands is the newer one: the next start leaves it as it is. One that fails and is undone
// changes nothing: the next start still puts every file back as it was before the first.
TEST_F(KillTrials, ASaveAfterAFailedUndoIsKeptWhenItLandsAndUndoneWithTheFirstWhenItFails)
{
    using FileSys::TFaultAt;
    const auto registryRenameFails = [] {
        FileSys::SetWriteFault([](const QString& target) { return target.endsWith("/registry.ini") ? EIO : 0; },
                               TFaultAt::Rename);
    };
    const auto restart = [] {
        TIniFile::FlushCache();
        UInit::LoadRegistrySettings();
    };
    ASSERT_EQ(CommitInChild(1, [] {}), 0);
    restart();
    const QMap<QString, QByteArray> round1 = Trees();
    for (const bool laterLands : {true, false}) {
        SCOPED_TRACE(laterLands ? "the later save lands" : "the later save fails and is undone");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UInit::LoadRegistrySettings();
            registryRenameFails();
            FileSys::SetWriteFault([](const QString&) { return EACCES; }, TFaultAt::Undo);
            const bool first = SaveRound(2, true);
            FileSys::SetWriteFault({});
            if (!laterLands)
                registryRenameFails();
            const bool second = SaveRound(3, true);
            FileSys::SetWriteFault({});
            std::exit(!first && second == laterLands ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saves did not fail and land as armed";
        restart();   // the next start
        const QMap<QString, QByteArray> after = Trees();
        dialogs.Clear();
        // What a plain save of round 3 leaves, or round 1 as it was.
        ASSERT_EQ(CommitInChild(3, [] {}), 0);
        restart();
        const QMap<QString, QByteArray> expected = laterLands ? Trees() : round1;
        QStringList differ;
        for (const QString& n : QSet<QString>(after.keyBegin(), after.keyEnd()) |
                                    QSet<QString>(expected.keyBegin(), expected.keyEnd()))
            if (after.value(n, "<none>") != expected.value(n, "<none>"))
                differ << n;
        EXPECT_TRUE(differ.isEmpty()) << "not as expected: " << differ.join(", ").toStdString();
        dialogs.Clear();
        ASSERT_EQ(CommitInChild(1, [] {}), 0);
        restart();
        dialogs.Clear();
    }
}

} // namespace
