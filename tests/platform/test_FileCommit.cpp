// Writes and commits: a save keeps the old file when it cannot replace it, keeps its mode and
// writes through a link; a commit lands whole or not at all; a killed run's leftovers go at the
// next start, and nothing else.
#include "fixtures/FileBytes.h"
#include "fixtures/FileSysTree.h"
#include "fixtures/NoPermissionOverride.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <ctime>

using namespace FileSys;

namespace {

TEST_F(FileSysTest, SaveIntoReadOnlyFolderReportsAndKeepsTheOldFile)
{
    Make("locked/game.cfg", "old contents\r\n");
    const QString dir = P("locked");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        NoPermissionOverride enforce;
        ASSERT_TRUE(enforce.Active()) << "cannot make permissions count for this test";
        QString error;
        EXPECT_FALSE(WriteLines(P("LOCKED/Game.cfg"), {"new"}, TEncoding::Utf8, &error));
        EXPECT_TRUE(error.contains("game.cfg")) << error.toStdString();
        TOutFile out;
        ASSERT_TRUE(out.Rewrite(P("locked/game.cfg")));
        out.WriteLn("new");
        EXPECT_FALSE(out.Close(&error));
        EXPECT_FALSE(CopyFile(P("valve/maps/crossfire.bsp"), P("locked/game.cfg")));
        // Asked before a save of several files writes any: the same answer, the same message.
        QString asked;
        EXPECT_FALSE(CanWrite(P("LOCKED/Game.cfg"), &asked));
        EXPECT_FALSE(CanWrite(P("locked/new/deeper.cfg")));
        EXPECT_TRUE(CanWrite(P("Valve/new/deeper.cfg")));
        EXPECT_FALSE(CanWrite(P("Valve/MAPS")));

        // A read-only file in a writable folder stays as it is too.
        Make("Valve/server.cfg", "hostname x\r\n");
        QFile::setPermissions(P("Valve/server.cfg"), QFileDevice::ReadOwner);
        EXPECT_FALSE(WriteLines(P("valve/SERVER.cfg"), {"new"}, TEncoding::Utf8, &error));
        EXPECT_TRUE(error.contains("server.cfg") && error.contains("read-only")) << error.toStdString();
        EXPECT_FALSE(CopyFile(P("valve/maps/crossfire.bsp"), P("Valve/server.cfg")));
        EXPECT_FALSE(CanWrite(P("valve/SERVER.cfg"), &asked));
        EXPECT_EQ(asked, error);
        QFile::setPermissions(P("Valve/server.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_EQ(Bytes("Valve/server.cfg"), QByteArray("hostname x\r\n"));
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   | QFileDevice::ExeOwner);
    EXPECT_EQ(Bytes("locked/game.cfg"), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"game.cfg"});
}

TEST_F(FileSysTest, SaveKeepsTheFilesModeAndWritesThroughALink)
{
    // A server.cfg shared between installs is often a link, and a script keeps its exec bit:
    // replacing the file must not turn either into a plain new file.
    Make("Valve/shared/server.cfg", "old\r\n");
    ASSERT_TRUE(QFile::link(P("Valve/shared/server.cfg"), P("Valve/server.cfg")));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(P("Valve/shared/server.cfg"), mode));
    ASSERT_TRUE(WriteLines(P("valve/SERVER.cfg"), {"new"}));
    EXPECT_TRUE(QFileInfo(P("Valve/server.cfg")).isSymLink());
    EXPECT_EQ(Bytes("Valve/shared/server.cfg"), QByteArray("new\r\n"));
    const auto ownerGroupOther = QFileDevice::Permissions(0xF0FF);   // "user" mirrors "owner"
    EXPECT_EQ(QFile::permissions(P("Valve/shared/server.cfg")) & ownerGroupOther, mode);
}

// A pid that no longer runs: a child that has exited and been reaped.
pid_t GonePid()
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    int status = 0;
    waitpid(gone, &status, 0);
    return gone;
}

TEST_F(FileSysTest, LeftoversOfAKilledRunGoAndNothingElse)
{
    const QString folder = m_dir.path() + QStringLiteral("/saves");
    QDir().mkpath(folder);
    const pid_t gone = GonePid();
    const QString leftover = folder + QStringLiteral("/.store.ini.qorvane-%1.tmp").arg(gone);
    const QString upper = folder + QStringLiteral("/.game.cfg.QORVANE-%1.TMP").arg(gone);
    const QString running = folder + QStringLiteral("/.store.ini.qorvane-%1.tmp").arg(getppid());
    // Only look like leftovers: no leading dot, a folder, another ending, no pid.
    const QString undotted = folder + QStringLiteral("/other.ini.qorvane-%1.tmp").arg(gone);
    const QString asFolder = folder + QStringLiteral("/.dir.qorvane-%1.tmp").arg(gone);
    const QString otherEnd = folder + QStringLiteral("/.other.ini.qorvane-%1.tmpx").arg(gone);
    const QString noPid = folder + QStringLiteral("/.other.ini.qorvane-x.tmp");
    for (const QString& f : {leftover, upper, running, undotted, otherEnd, noPid})
        PutBytes(f, "half");
    QDir().mkpath(asFolder);

    ASSERT_TRUE(WriteBytes(folder + QStringLiteral("/store.ini"), "new"));
    EXPECT_TRUE(QFile::exists(leftover)) << "a save does not list its folder";
    RemoveStaleTemporaries(folder);
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{QFileInfo(asFolder).fileName(), QFileInfo(otherEnd).fileName(),
                                 QFileInfo(noPid).fileName(), QFileInfo(running).fileName(),
                                 QFileInfo(undotted).fileName(), QStringLiteral("store.ini")}));
}

// The record of a killed run names the folders it wrote in; the next start looks in those and
// in no other. A child stands for the run: it saves through the record, leaves a temporary as a
// kill inside a write would, and ends without the normal end that removes its record.
TEST_F(FileSysTest, TheNextStartCleansTheFoldersAKilledRunRecorded)
{
    const QString program = P("program");
    const QString mod = P("game/cstrike");
    const QString bots = P("game/cstrike/PODBot");
    const QString untouched = P("game/valve");
    for (const QString& f : {program, bots, untouched})
        QDir().mkpath(f);
    const pid_t gone = GonePid();
    // A leftover of an older version that kept no record: in a folder no record names, it is
    // not looked for.
    const QString unrecorded = untouched + QStringLiteral("/.server.cfg.qorvane-%1.tmp").arg(gone);
    PutBytes(unrecorded, "half");

    const pid_t child = fork();
    if (child == 0) {
        SetTemporaryRecordFolder(program);
        bool ok = WriteBytes(mod + QStringLiteral("/game.cfg"), "whole")
                  && WriteBytes(bots + QStringLiteral("/podbot.cfg"), "whole");
        // Killed while writing these two.
        for (const QString& f : {mod + QStringLiteral("/.liblist.gam.qorvane-%1.tmp"),
                                 bots + QStringLiteral("/.podbot.cfg.qorvane-%1.tmp")})
            ok = PutBytes(f.arg(getpid()), "half") && ok;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QString record = program + QStringLiteral("/.qorvane-%1.inflight").arg(child);
    ASSERT_TRUE(QFile::exists(record));

    RemoveLeftoverTemporaries(program);
    auto names = [](const QString& folder) {
        QStringList n = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        n.sort();
        return n;
    };
    EXPECT_EQ(names(mod), (QStringList{"PODBot", "game.cfg"}));
    EXPECT_EQ(names(bots), QStringList{"podbot.cfg"});
    EXPECT_TRUE(names(program).isEmpty()) << names(program).join(", ").toStdString();
    EXPECT_TRUE(QFile::exists(unrecorded));
    EXPECT_EQ(FileBytes(mod + QStringLiteral("/game.cfg")), QByteArray("whole"));

    // In a container the next start often gets the killed run's pid again: a record under its
    // own pid that it did not open is an earlier run's, and so are its temporaries.
    const pid_t again = fork();
    if (again == 0) {
        const QString mine = QStringLiteral(".qorvane-%1").arg(getpid());
        bool ok = PutBytes(program + QLatin1Char('/') + mine + QStringLiteral(".inflight"),
                           QFile::encodeName(mod) + '\0')
                  && PutBytes(mod + QStringLiteral("/.game.cfg") + mine + QStringLiteral(".tmp"), "half");
        RemoveLeftoverTemporaries(program);
        ok = ok && names(mod) == QStringList({"PODBot", "game.cfg"}) && names(program).isEmpty();
        _exit(ok ? 0 : 1);
    }
    ASSERT_EQ(waitpid(again, &status, 0), again);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a same-pid record was kept";
}

// A commit killed after its first rename, whose backup the next start cannot put back (the
// folder turned read-only): the backup is kept, named, and left alone by every clean-up of that
// run; the start after it puts it back and leaves nothing behind.
TEST_F(FileSysTest, ABackupTheNextStartCannotPutBackIsKeptAndPutBackLater)
{
    const QString program = P("program");
    QDir().mkpath(program);
    Make("cfg/a.cfg", "old a");
    Make("cfg/b.cfg", "old b");
    const pid_t child = fork();
    if (child == 0) {
        SetTemporaryRecordFolder(program);
        TCommit commit;
        WriteBytes(P("cfg/a.cfg"), "new a");
        WriteBytes(P("cfg/b.cfg"), "new b");
        SetWriteFault([calls = 0](const QString&) mutable { return ++calls == 2 ? ::kill(getpid(), SIGKILL) : 0; },
                      TFaultAt::Rename);
        commit.Commit();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Bytes("cfg/a.cfg"), "new a");
    const QString backup = P("cfg/.a.cfg.qorvane-%1.bak").arg(child);
    const auto names = [this] {
        return QDir(P("cfg")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    {
        NoPermissionOverride enforced;
        ASSERT_TRUE(enforced.Active());
        ASSERT_TRUE(QFile::setPermissions(P("cfg"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString note = RemoveLeftoverTemporaries(program);
        EXPECT_TRUE(note.contains(P("cfg/a.cfg") + " could not be put back (Permission denied): its old contents are in " +
                                  backup))
            << note.toStdString();
        QFile::setPermissions(P("cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Told once a run, and kept from every clean-up.
    EXPECT_EQ(RemoveLeftoverTemporaries(program), "");
    RemoveStaleTemporaries(P("cfg"));
    EXPECT_EQ(FileBytes(backup), "old a");

    // The next start.
    const pid_t next = fork();
    if (next == 0) {
        const QString note = RemoveLeftoverTemporaries(program);
        _exit(note.contains(P("cfg/a.cfg")) && !note.contains("could not") ? 0 : 1);
    }
    ASSERT_EQ(waitpid(next, &status, 0), next);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Bytes("cfg/a.cfg"), "old a");
    EXPECT_EQ(Bytes("cfg/b.cfg"), "old b");
    EXPECT_EQ(names(), (QStringList{"a.cfg", "b.cfg"}));
    EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(FileSysTest, OutFileWritesCrLfAndAppendKeepsTheOldLines)
{
    TOutFile out;
    ASSERT_TRUE(out.Rewrite(P("Valve/mapcycle.txt")));
    out.WriteLn("crossfire");
    out.WriteLn();
    EXPECT_FALSE(QFile::exists(P("Valve/mapcycle.txt")));   // nothing lands before Close
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(Bytes("Valve/mapcycle.txt"), QByteArray("crossfire\r\n\r\n"));

    Make("log.txt", "first\nsecond");
    ASSERT_TRUE(out.Append(P("LOG.TXT")));
    out.WriteLn("third");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(Bytes("log.txt"), QByteArray("first\r\nsecond\r\nthird\r\n"));

    ASSERT_TRUE(out.Rewrite(P("Valve/mapcycle.txt")));
    out.WriteLn("discarded");
    out.Discard();
    EXPECT_EQ(Bytes("Valve/mapcycle.txt"), QByteArray("crossfire\r\n\r\n"));
}

TEST_F(FileSysTest, CopyAndDelete)
{
    EXPECT_TRUE(CopyFile(P("existence/dlls/EXISTENCE.dll"), P("EXistence/backup.dll")));
    EXPECT_EQ(Bytes("EXistence/backup.dll"), QByteArray("x"));
    Make("EXistence/other.dll", "other");
    EXPECT_FALSE(CopyFile(P("EXistence/other.dll"), P("existence/BACKUP.dll"), false));
    EXPECT_EQ(Bytes("EXistence/backup.dll"), QByteArray("x"));
    EXPECT_TRUE(CopyFile(P("EXistence/other.dll"), P("existence/BACKUP.dll"), true));
    EXPECT_EQ(Bytes("EXistence/backup.dll"), QByteArray("other"));
    EXPECT_FALSE(CopyFile(P("EXistence/none.dll"), P("EXistence/x.dll")));

    EXPECT_TRUE(DeleteFile(P("EXISTENCE/Backup.DLL")));
    EXPECT_FALSE(QFile::exists(P("EXistence/backup.dll")));
    EXPECT_FALSE(DeleteFile(P("EXistence/backup.dll")));
    EXPECT_FALSE(DeleteFile(P("EXistence/dlls")));   // never a folder
    EXPECT_TRUE(MakeDirs(P("existence/maps/deep")));
    EXPECT_TRUE(QFileInfo(P("EXistence/maps/deep")).isDir());
}

// A commit: its reads see its writes, the disk sees none of them until Commit, and a commit that
// ends without it (or whose write failed, as on a full disk), or whose Commit fails partway (a
// target became a folder after three files were put in place, a deletion failed after every
// file was), leaves the tree as it was, with no temporary, backup or folder it made; on a file
// system without hard links too. A file that cannot be put back is named, its backup kept.
TEST_F(FileSysTest, ACommitIsSeenByItsReadsAndLandsWholeOrNotAtAll)
{
    const auto tree = [this] {
        QStringList names;
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            names << QDir(m_dir.path()).relativeFilePath(path) + "=" + QString::fromLatin1(FileBytes(path));
        }
        names.sort();
        return names;
    };
    NoPermissionOverride enforced;
    const QDateTime oldTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc());
    for (const char* ending : {"commit", "no commit", "full disk", "a target became a folder", "no hard links",
                               "a deletion fails", "an undo fails"}) {
        SCOPED_TRACE(ending);
        const QString e = QString::fromLatin1(ending);
        Make("cfg/old.cfg", "old");
        Make("cfg/gone.cfg", "bye");
        QFile::setPermissions(P("cfg/old.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile old(P("cfg/old.cfg"));
        ASSERT_TRUE(old.open(QIODevice::ReadWrite) && old.setFileTime(oldTime, QFileDevice::FileModificationTime));
        old.close();
        QDir(P("bots")).removeRecursively();
        TIniFile::FlushCache();
        const QStringList before = tree();
        const bool commit = e == "commit";
        const bool full = e == "full disk";
        const bool folder = e == "a target became a folder" || e == "no hard links";
        const bool undoFails = e == "an undo fails";
        if (undoFails && !enforced.Active())
            continue;   // nothing here can make a folder refuse its owner
        QString error;
        {
            TCommit scope;
            ASSERT_TRUE(WriteLines(P("cfg/old.cfg"), {"new"}));
            ASSERT_TRUE(MakeDirs(P("bots/sub")));
            ASSERT_TRUE(WriteLines(P("bots/sub/Bot.cfg"), {"b"}));
            ASSERT_TRUE(WriteText(P("bots/store.ini"), "[Bot]\r\nnom=Alpha\r\n"));
            ASSERT_TRUE(DeleteFile(P("cfg/gone.cfg")));
            // The commit's own reads see its files; the disk does not hold them yet.
            QByteArray bytes;
            ASSERT_TRUE(ReadBytes(P("CFG/old.cfg"), bytes));
            EXPECT_EQ(bytes, "new\r\n");
            EXPECT_EQ(Bytes("cfg/old.cfg"), "old");
            EXPECT_TRUE(FileExists(P("bots/sub/BOT.cfg")));
            EXPECT_EQ(Resolve(P("bots/sub/BOT.cfg")), P("bots/sub/Bot.cfg"));
            EXPECT_FALSE(QFile::exists(P("bots/sub/Bot.cfg")));
            EXPECT_EQ(TIniFile(P("bots/store.ini")).ReadString("Bot", "nom", ""), "Alpha");
            EXPECT_FALSE(FileExists(P("cfg/gone.cfg")));
            EXPECT_EQ(Bytes("cfg/gone.cfg"), "bye");
            if (full) {
                SetWriteFault([this](const QString& target) { return target == P("cfg/late.cfg") ? ENOSPC : 0; });
                QString error;
                EXPECT_FALSE(WriteLines(P("cfg/late.cfg"), {"late"}, TEncoding::Utf8, &error));
                SetWriteFault({});
                EXPECT_EQ(error, "Can't write " + P("cfg/late.cfg") + ": No space left on device");
            }
            if (commit) {
                ASSERT_TRUE(scope.Commit());
            } else if (folder || e == "a deletion fails" || undoFails) {
                if (folder) {
                    ASSERT_TRUE(QDir().mkpath(P("bots/store.ini")));
                }
                if (e == "no hard links")
                    SetWriteFault([](const QString&) { return EPERM; }, TFaultAt::Link);
                else if (!folder)
                    SetWriteFault(
                        [this, undoFails](const QString& target) {
                            if (target != P("cfg/gone.cfg"))
                                return 0;
                            // The folder turns read-only: cfg/old.cfg cannot go back.
                            if (undoFails)
                                QFile::setPermissions(P("cfg"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                            return EBUSY;
                        },
                        TFaultAt::Delete);
                EXPECT_FALSE(scope.Commit(&error));
                SetWriteFault({});
            }
        }
        TIniFile::FlushCache();
        if (undoFails) {
            QFile::setPermissions(P("cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            const QString backup = P("cfg/.old.cfg.qorvane-") + QString::number(getpid()) + ".bak";
            EXPECT_EQ(error, "Can't delete " + P("cfg/gone.cfg") + "; " + P("cfg/old.cfg") +
                                 " could not be put back (Permission denied): its old contents are in " + backup);
            EXPECT_EQ(Bytes("cfg/old.cfg"), "new\r\n");
            EXPECT_EQ(FileBytes(backup), "old");
            EXPECT_TRUE(QFile::remove(backup));
            EXPECT_FALSE(QFile::exists(P("bots/sub/Bot.cfg")) || QFile::exists(P("bots/store.ini")));
            continue;
        }
        if (folder) {
            EXPECT_EQ(error, "Can't write " + P("bots/store.ini") + ": Is a directory");
            // Nothing else is left in the folder the commit made.
            EXPECT_TRUE(QDir().rmdir(P("bots/store.ini")) && QDir().rmdir(P("bots")));
        }
        if (e == "a deletion fails") {
            EXPECT_EQ(error, "Can't delete " + P("cfg/gone.cfg"));
        }
        if (!commit) {
            // Put back with its mode and time, a copy too.
            EXPECT_EQ(QFile::permissions(P("cfg/old.cfg")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
            EXPECT_EQ(QFileInfo(P("cfg/old.cfg")).lastModified().toUTC(), oldTime);
        }
        if (commit) {
            EXPECT_EQ(Bytes("cfg/old.cfg"), "new\r\n");
            EXPECT_EQ(Bytes("bots/sub/Bot.cfg"), "b\r\n");
            EXPECT_FALSE(QFile::exists(P("cfg/gone.cfg")));
            EXPECT_EQ(TIniFile(P("bots/store.ini")).ReadString("Bot", "nom", ""), "Alpha");
            EXPECT_FALSE(tree().join(' ').contains(".qorvane-"));
        } else {
            EXPECT_EQ(tree(), before);
            EXPECT_EQ(TIniFile(P("bots/store.ini")).ReadString("Bot", "nom", "none"), "none");
            EXPECT_TRUE(FileExists(P("cfg/gone.cfg")));
        }
    }
}

} // namespace
