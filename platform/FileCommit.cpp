#include "FileCommit.h"

#include "FilePaths.h"
#include "FileReading.h"
#include "FileSysShared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#endif

namespace FileSys {

using namespace Internal;

namespace {

bool DeferDeletion(const QString& resolved);
// A file written or deleted after a commit of this run whose undo failed: the newer change
// stands, so the next start must not put that commit's old file back over it. Costs nothing
// while no such commit is kept.
void Superseded(const QStringList& paths);
void KeepPending(const QString& folder, const QString& name, const QString& temp, const QByteArray& bytes);

// ---- The open commit (TCommit)

// The commit belongs to the thread that opened it: only its writes wait, and only its reads see
// them.
struct TCommitState {
    std::atomic<int> Depth{0};
    std::atomic<std::thread::id> Owner{};
    std::vector<TPendingFile> Files;   // in the order first written
    QStringList MadeFolders;           // made in the commit, outer ones first
    quint64 Versions = 0;
};

TCommitState g_commit;

// A test's faults, one for each step.
std::function<int(const QString&)> g_faults[int(TFaultAt::Undo) + 1];

// The error number a test's fault gives the step at target, or 0.
int FaultAt(TFaultAt at, const QString& target)
{
    const std::function<int(const QString&)>& fault = g_faults[int(at)];
    return fault ? fault(target) : 0;
}

// The index of FindPending's file in the open commit, or -1.
int PendingIndex(const QString& path)
{
    if (g_commit.Files.empty() || !CommitOpenHere())
        return -1;
    const QString p = NormalizeSeparators(path);
    const QString name = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return -1;
    // Most names asked for are none of the commit's: told without a look at the disk.
    if (std::none_of(g_commit.Files.cbegin(), g_commit.Files.cend(),
                     [&](const TPendingFile& f) { return f.Name.compare(name, Qt::CaseInsensitive) == 0; }))
        return -1;
    const QString folder = QFileInfo(ResolveOnDisk(FolderPart(p))).canonicalFilePath();
    if (folder.isEmpty())
        return -1;
    int loose = -1;
    for (int i = 0; i < int(g_commit.Files.size()); ++i) {
        const TPendingFile& f = g_commit.Files[std::size_t(i)];
        if (f.Folder != folder)
            continue;
        if (f.Name == name)
            return i;
        if (loose < 0 && f.Name.compare(name, Qt::CaseInsensitive) == 0)
            loose = i;
    }
    return loose >= 0 && !Exists(folder + QLatin1Char('/') + name) ? loose : -1;
}

} // namespace

namespace Internal {

bool CommitOpenHere()
{
    return g_commit.Depth.load() > 0 && g_commit.Owner.load() == std::this_thread::get_id();
}

const std::vector<TPendingFile>& PendingFiles()
{
    static const std::vector<TPendingFile> none;
    return CommitOpenHere() ? g_commit.Files : none;
}

const TPendingFile* FindPending(const QString& path)
{
    const int i = PendingIndex(path);
    return i < 0 ? nullptr : &g_commit.Files[std::size_t(i)];
}

} // namespace Internal

bool DeleteFile(const QString& path)
{
    const QString p = Resolve(path);
    if (p.isEmpty() || !IsKind(p, false))
        return false;
    if (CommitOpenHere())
        return DeferDeletion(p);
    const bool ok = QFile::remove(p);
    ForgetParentListing(p);
    if (ok)
        Superseded({p});
    return ok;
}

bool MakeDirs(const QString& path)
{
    const QString p = Resolve(path);
    if (p.isEmpty())
        return false;
    if (IsKind(p, true))
        return true;
    // The levels an open commit makes go again when it rolls back (those still empty then).
    QStringList made;
    if (CommitOpenHere()) {
        for (QString level = QDir::cleanPath(QFileInfo(p).absoluteFilePath()); !Exists(level);
             level = QFileInfo(level).absolutePath())
            made.prepend(level);
    }
    const bool ok = QDir().mkpath(p);
    if (ok)
        g_commit.MadeFolders += made;
    // Every level may have gained a folder.
    ForgetEveryListing();
    return ok;
}

namespace {

const QString kTempMark = QStringLiteral(".qorvane-");
const QString kRecordTail = QStringLiteral(".inflight");
// A temporary holds new bytes; a backup, the old file a commit replaces or deletes. The same
// shape but for the tail: a killed run's leftovers of either kind are removed alike.
const QString kTempTail = QStringLiteral(".tmp");
const QString kBackupTail = QStringLiteral(".bak");

QString TempNameFor(const QString& name, qint64 pid, const QString& tail = kTempTail)
{
    return QLatin1Char('.') + name + kTempMark + QString::number(pid) + tail;
}

qint64 OwnPid()
{
#ifdef Q_OS_UNIX
    return ::getpid();
#else
    return QCoreApplication::applicationPid();
#endif
}

bool ProcessRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return true;   // without a way to ask, a temporary is never taken for a leftover
#endif
}

#ifdef Q_OS_UNIX
bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Writes bytes to fd and syncs them; 0, or the error number. A test's fault at halfway strikes
// halfway through the bytes, as a disk that fills up; one at beforeSync before the sync.
int WriteSynced(int fd, const QByteArray& bytes, const QString& target, TFaultAt halfway,
                std::optional<TFaultAt> beforeSync = std::nullopt)
{
    const qsizetype half = bytes.size() / 2;
    if (!WriteAll(fd, QByteArray::fromRawData(bytes.constData(), half)))
        return errno;
    if (const int fault = FaultAt(halfway, target))
        return fault;
    if (!WriteAll(fd, QByteArray::fromRawData(bytes.constData() + half, bytes.size() - half)))
        return errno;
    if (const int fault = beforeSync ? FaultAt(*beforeSync, target) : 0)
        return fault;
    return ::fsync(fd) == 0 ? 0 : errno;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(TNativeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

// The record of where this run's temporaries may lie: ".qorvane-<pid>.inflight" in the program's
// folder, naming each folder this run writes a temporary in, each ended by a NUL (no path holds
// one). A folder is recorded, and the record synced, before the first temporary is created in
// it; after that a write costs nothing more, so only the first save into each folder pays one
// sync. A run that ends normally removes its record; the record of a run that was killed tells
// the next start which folders to look at, so nothing Qorvane never writes is ever listed.
// Temporaries in flight are kept in memory too: a start-up clean-up that runs again later (or
// one that meets an earlier run's record under the same pid, as happens in containers) must
// not take this run's own temporaries for leftovers.
struct TTempRecord {
    QMutex Lock;
    QString Folder;            // where records are kept; empty: none is kept
    qint64 Pid = 0;            // the run the state below belongs to (a forked child starts anew)
    int Fd = -1;
    QString Path;
    bool Unusable = false;     // the record could not be created: writes go on without it
    QSet<QString> Recorded;    // folders named in the record
    QSet<QString> InFlight;    // temporaries, backups and journals on the disk for this run
    int Journals = 0;          // journals this run has begun
    // Backups (and journals) that the journal of an earlier run still names: no clean-up of this
    // run removes them, and this run tells of them once.
    QSet<QString> Kept;

    void ForgetIfForked()
    {
        if (Pid == OwnPid())
            return;
        // The parent's record and temporaries are its own; this process keeps its own record.
#ifdef Q_OS_UNIX
        if (Fd >= 0)
            ::close(Fd);
#endif
        Fd = -1;
        Path.clear();
        Unusable = false;
        Recorded.clear();
        InFlight.clear();
        Kept.clear();
        Pid = OwnPid();
    }

    ~TTempRecord()
    {
        if (Fd < 0 || Pid != OwnPid())
            return;
#ifdef Q_OS_UNIX
        ::close(Fd);
#endif
        if (InFlight.isEmpty())
            QFile::remove(Path);
    }
};

TTempRecord g_record;

QString RecordName(qint64 pid)
{
    return kTempMark + QString::number(pid) + kRecordTail;
}

// Names folder in this run's record before a temporary is created in it.
void RecordFolder(const QString& folder, const QString& temp)
{
    QMutexLocker lock(&g_record.Lock);
    g_record.ForgetIfForked();
    g_record.InFlight.insert(temp);
    if (g_record.Folder.isEmpty() || g_record.Unusable || g_record.Recorded.contains(folder))
        return;
#ifdef Q_OS_UNIX
    if (g_record.Fd < 0) {
        g_record.Path = g_record.Folder + QLatin1Char('/') + RecordName(g_record.Pid);
        g_record.Fd = ::open(QFile::encodeName(g_record.Path).constData(),
                             O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (g_record.Fd < 0) {
            g_record.Unusable = true;
            return;
        }
        // The record's own name must outlive a crash of the machine as its entries do.
        SyncFolder(g_record.Folder);
    }
    const QByteArray entry = QFile::encodeName(folder) + '\0';
    // Synced, so that after a crash of the machine no temporary lies in a folder its record
    // does not name; a kill alone would not need it.
    if (WriteAll(g_record.Fd, entry) && ::fdatasync(g_record.Fd) == 0)
        g_record.Recorded.insert(folder);
#else
    Q_UNUSED(folder);
#endif
}

// The temporary is gone: renamed over its target or removed.
void TemporaryDone(const QString& temp)
{
    QMutexLocker lock(&g_record.Lock);
    g_record.InFlight.remove(temp);
}

bool TemporaryStale(const QString& path, qint64 pid)
{
    if (pid != OwnPid())
        return !ProcessRuns(pid);
    QMutexLocker lock(&g_record.Lock);
    return g_record.Pid != OwnPid() || !g_record.InFlight.contains(path);
}

// The pid in a name "<prefix><pid><tail>", or 0.
qint64 PidIn(QStringView name, qsizetype from, qsizetype tailSize)
{
    bool ok = false;
    const qint64 pid = name.sliced(from, name.size() - from - tailSize).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

#ifdef Q_OS_UNIX
mode_t CopyMode(const QString& source)
{
    struct stat st {};
    return ::stat(TNativeName(source), &st) == 0 ? (st.st_mode & 07777) : 0666;
}
#else
int CopyMode(const QString&)
{
    return -1;
}
#endif

// Why a file cannot be replaced by a write, or an empty string: whether something is there
// (links followed) and whether that is a folder.
QString TargetRefused(bool there, bool folder, const QString& path)
{
    if (folder)
        return QStringLiteral("it is a folder");
    // The replacement is a new file, so a read-only target would be replaced silently; a
    // read-only file must stay as it is, as it did on Windows.
    if (there && !Writable(path))
        return QStringLiteral("the file is read-only");
    return QString();
}

QString TargetRefused(const QFileInfo& target)
{
    return TargetRefused(target.exists(), target.isDir(), target.filePath());
}

// The one road of every write. mode: the new file's mode (a copy keeps its source's), or -1 for
// the target's own (a new file: what the umask allows).
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error, int newMode = -1)
{
#ifdef Q_OS_UNIX
    // One look at the target tells a link, a folder and the mode to keep. A target there under
    // its name as written (the usual replace) is what Resolve would give: that same look
    // resolves it; only a new file, one in another case, or a name with "." or ".." steps
    // (which the system and a tidied path may take to different folders) is resolved.
    struct stat old {};
    QString resolved = NormalizeSeparators(path);
    bool replacing = !resolved.isEmpty() && !resolved.contains(QLatin1String("/.")) &&
                     ::lstat(TNativeName(resolved), &old) == 0;
    if (!replacing) {
        resolved = Resolve(path);
        replacing = ::lstat(TNativeName(resolved), &old) == 0;
    }
#else
    const QString resolved = Resolve(path);
#endif
    // Named without ".." steps: a bot file beside the mod's folder is shown where it lies.
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(resolved));
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Can't write %1: %2").arg(shown, why);
        return false;
    };
#ifdef Q_OS_UNIX
    QString p = resolved;
    if (replacing && S_ISLNK(old.st_mode)) {
        // Through a link, the file it points at is replaced, not the link.
        const QString canonical = QFileInfo(resolved).canonicalFilePath();
        if (!canonical.isEmpty())
            p = canonical;
        replacing = ::stat(TNativeName(p), &old) == 0;
    }
    if (const QString why = TargetRefused(replacing, replacing && S_ISDIR(old.st_mode), p); !why.isEmpty())
        return fail(why);
    const QFileInfo target(p);
    const QString folder = target.absolutePath();
    const QString temp = folder + QLatin1Char('/') + TempNameFor(target.fileName(), OwnPid());
    const QByteArray tempName = QFile::encodeName(temp);
    const mode_t mode = newMode >= 0 ? mode_t(newMode) : replacing ? (old.st_mode & 07777) : 0666;
    RecordFolder(folder, temp);
    auto done = [&] {
        TemporaryDone(temp);
        ForgetListing(folder);
    };
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        const int openErrno = errno;
        TemporaryDone(temp);
        return fail(QString::fromLocal8Bit(::strerror(openErrno)));
    }
    // A new file gets the mode the umask allows; a replaced one (and a copy) keeps its own.
    if (replacing || newMode >= 0)
        ::fchmod(fd, mode);
    const int writeErrno = WriteSynced(fd, bytes, p, TFaultAt::Bytes, TFaultAt::Sync);
    const bool written = writeErrno == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int why = written ? errno : writeErrno;
        ::unlink(tempName.constData());
        done();
        // A file the open commit had written before keeps its old contents: the failed write
        // took its temporary.
        if (const int i = PendingIndex(p); i >= 0)
            g_commit.Files.erase(g_commit.Files.begin() + i);
        return fail(QString::fromLocal8Bit(::strerror(why)));
    }
    if (CommitOpenHere()) {
        KeepPending(folder, target.fileName(), temp, bytes);
        ForgetListing(folder);
        return true;
    }
    const int fault = FaultAt(TFaultAt::Rename, p);
    if (fault != 0 || ::rename(tempName.constData(), TNativeName(p)) != 0) {
        const int renameErrno = fault != 0 ? fault : errno;
        ::unlink(tempName.constData());
        done();
        return fail(QString::fromLocal8Bit(::strerror(renameErrno)));
    }
    done();
    SyncFolder(folder);
    Superseded({p});
    return true;
#else
    // Through a link, the file it points at is replaced, not the link.
    const QFileInfo asked(resolved);
    const QString p = asked.isSymLink() && !asked.canonicalFilePath().isEmpty() ? asked.canonicalFilePath()
                                                                              : resolved;
    if (const QString why = TargetRefused(QFileInfo(p)); !why.isEmpty())
        return fail(why);
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (f.write(bytes) != bytes.size()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return fail(why);
    }
    if (!f.commit()) {
        ForgetParentListing(p);
        return fail(f.errorString());
    }
    ForgetParentListing(p);
    if (newMode >= 0)
        QFile::setPermissions(p, QFileDevice::Permissions(newMode));
    return true;
#endif
}

// The temporary of a write in the open commit, in place of any earlier one of the same file
// (the same temporary, rewritten).
void KeepPending(const QString& folder, const QString& name, const QString& temp, const QByteArray& bytes)
{
    TPendingFile file;
    file.Folder = QFileInfo(folder).canonicalFilePath();
    file.Name = name;
    file.Temp = temp;
    file.Bytes = bytes;
    file.Version = ++g_commit.Versions;
    for (TPendingFile& f : g_commit.Files)
        if (f.Folder == file.Folder && f.Name == name) {
            f = std::move(file);
            return;
        }
    g_commit.Files.push_back(std::move(file));
}

// A deletion in the open commit: a temporary written for the file goes now; the file itself,
// when the disk holds it, goes with the commit.
bool DeferDeletion(const QString& resolved)
{
    const int i = PendingIndex(resolved);
    const QFileInfo info(resolved);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (i >= 0) {
        TPendingFile& f = g_commit.Files[std::size_t(i)];
        if (!f.Temp.isEmpty()) {
            QFile::remove(f.Temp);
            TemporaryDone(f.Temp);
            ForgetListing(f.Folder);
        }
        if (!IsKindOnDisk(f.Target(), false)) {
            g_commit.Files.erase(g_commit.Files.begin() + i);
            return true;
        }
        f.Temp.clear();
        f.Bytes.clear();
        f.Deleted = true;
        f.Version = ++g_commit.Versions;
        return true;
    }
    if (folder.isEmpty())
        return false;
    TPendingFile file;
    file.Folder = folder;
    file.Name = info.fileName();
    file.Deleted = true;
    file.Version = ++g_commit.Versions;
    g_commit.Files.push_back(std::move(file));
    CountChange();
    return true;
}

#ifdef Q_OS_UNIX
// A file a commit changes, as its journal names it: written (Temp, the temporary that is renamed
// over Target) or deleted (Target renamed to Backup), with the old file kept under Backup ("" for
// a file written where there was none).
struct TCommitStep {
    QString Target;
    QString Temp;
    QString Backup;
    bool Deleted = false;
};

QString NotWritten(const QString& target, int why)
{
    return QStringLiteral("Can't write %1: %2")
        .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(::strerror(why)));
}

// Copies the file at from to a new file to (its bytes, mode and times), for a file system that
// has no hard links; 0, or the error number, with no part of the copy left.
int CopyOld(const QString& from, const QString& to, int linkErrno)
{
    // Not blocking: whatever lies at the target, the open must return.
    const int in = ::open(TNativeName(from), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int why = S_ISDIR(st.st_mode) ? EISDIR : linkErrno;
        ::close(in);
        return why;
    }
    const QByteArray toName = QFile::encodeName(to);
    const int out = ::open(toName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        const int why = errno;
        ::close(in);
        return why;
    }
    int why = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = n < 0 ? errno : 0;
            break;
        }
        if (!WriteAll(out, QByteArray::fromRawData(buffer, qsizetype(n)))) {
            why = errno;
            break;
        }
    }
    if (why == 0)
        why = FaultAt(TFaultAt::Copy, from);
    // Put back on a failure, the old file looks as it did.
    ::fchmod(out, st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
    if (::close(out) != 0 && why == 0)
        why = errno;
    ::close(in);
    if (why != 0)
        ::unlink(toName.constData());
    return why;
}

// Keeps the old file of a written step under its backup name (a hard link, or a copy where the
// file system has none); a step whose target is not there keeps no backup. 0, or the error
// number that stops the commit, with no backup left.
// The commits of this run whose undo failed, with what each still has to put back: their journals
// and backups stay for the next start.
struct TUnfinished {
    QString Journal;
    std::vector<TCommitStep> Steps;
};
std::vector<TUnfinished> g_unfinished;

bool KeptForLater(const QString& backup)
{
    for (const TUnfinished& u : g_unfinished)
        for (const TCommitStep& step : u.Steps)
            if (step.Backup == backup)
                return true;
    return false;
}

int KeepOld(TCommitStep& step)
{
    const QByteArray backup = QFile::encodeName(step.Backup);
    const TNativeName from(step.Target);
    int why = FaultAt(TFaultAt::Link, step.Target);
    // A name taken is one of an earlier run under the same pid.
    if (why == 0 && (::link(from, backup.constData()) == 0 ||
                     (errno == EEXIST && ::unlink(backup.constData()) == 0 && ::link(from, backup.constData()) == 0)))
        return 0;
    why = why != 0 ? why : errno;
    // A file system without hard links (vfat, NTFS: where many Half-Life folders lie) keeps
    // a copy. A folder in the target's place refuses the link too, and then the copy.
    if (why == EPERM || why == ENOTSUP || why == EOPNOTSUPP || why == EXDEV || why == EMLINK)
        why = CopyOld(step.Target, step.Backup, why);
    if (why != 0) {
        TemporaryDone(step.Backup);
        step.Backup.clear();
    }
    return why == ENOENT ? 0 : why;
}

// The steps of a commit's files, each old file kept under its backup name, which the crash record
// names before the backup is made: so a kill before the journal leaves only leftovers, every
// file untouched. A deletion keeps its file by the rename that deletes it. The message when a
// backup could not be made.
QString MakeSteps(const std::vector<TPendingFile>& files, std::vector<TCommitStep>& steps)
{
    const auto backupOf = [](const TPendingFile& f) {
        // The backup an unfinished commit of this run keeps under the usual name holds the only
        // old bytes of its file: this commit's backup takes another name.
        QString backup = f.Folder + QLatin1Char('/') + TempNameFor(f.Name, OwnPid(), kBackupTail);
        for (int n = 2; KeptForLater(backup); ++n)
            backup = f.Folder + QLatin1Char('/') +
                     TempNameFor(f.Name + QLatin1Char('.') + QString::number(n), OwnPid(), kBackupTail);
        RecordFolder(f.Folder, backup);
        return backup;
    };
    for (const TPendingFile& f : files)
        if (!f.Temp.isEmpty()) {
            TCommitStep step{f.Target(), f.Temp, backupOf(f)};
            if (const int why = KeepOld(step); why != 0)
                return NotWritten(step.Target, why);
            steps.push_back(std::move(step));
        }
    // The files of bots that left go only once every new file is in place.
    for (const TPendingFile& f : files) {
        struct stat st {};
        // Gone already, or a folder: nothing to delete (a deletion never takes a folder).
        if (!f.Deleted || ::lstat(TNativeName(f.Target()), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        steps.push_back({f.Target(), QString(), backupOf(f), true});
    }
    return QString();
}

// ---- The journal of a commit

// ".qorvane-<pid>-<n>.journal" beside the crash record, which names it: every step of one
// commit, written and synced before the commit's first rename. Fields end with a NUL (no path
// holds one): the head, then for each step "W" or "D", its target, temporary and backup, then
// the end mark. A journal without its end mark was cut short before the first rename.
const QString kJournalTail = QStringLiteral(".journal");
const QByteArray kJournalHead = "qorvane commit journal 1";
const QByteArray kJournalEnd = "end";

QByteArray JournalBytes(const std::vector<TCommitStep>& steps)
{
    QByteArray bytes = kJournalHead + '\0';
    for (const TCommitStep& step : steps)
        bytes += QByteArray(step.Deleted ? "D" : "W") + '\0' + QFile::encodeName(step.Target) + '\0' +
                 QFile::encodeName(step.Temp) + '\0' + QFile::encodeName(step.Backup) + '\0';
    return bytes + kJournalEnd + '\0';
}

// The steps of a journal's bytes; false for a journal cut short (or none of ours).
bool ReadJournal(const QByteArray& bytes, std::vector<TCommitStep>& steps)
{
    QList<QByteArray> fields = bytes.split('\0');
    // Every field ends with a NUL: the split leaves an empty last one.
    if (fields.size() < 3 || !fields.constLast().isEmpty() || fields.constFirst() != kJournalHead ||
        fields[fields.size() - 2] != kJournalEnd || (fields.size() - 3) % 4 != 0)
        return false;
    for (qsizetype i = 1; i + 4 <= fields.size() - 2; i += 4) {
        const bool deleted = fields[i] == "D";
        if (!deleted && fields[i] != "W")
            return false;
        steps.push_back({QFile::decodeName(fields[i + 1]), QFile::decodeName(fields[i + 2]),
                         QFile::decodeName(fields[i + 3]), deleted});
    }
    return true;
}

// The pid of a journal's name ".qorvane-<pid>-<n>.journal", or 0.
qint64 JournalPid(const QString& name)
{
    if (!name.startsWith(kTempMark) || !name.endsWith(kJournalTail))
        return 0;
    const qsizetype dash = name.indexOf(QLatin1Char('-'), kTempMark.size());
    if (dash < 0)
        return 0;
    return PidIn(QStringView(name).first(dash), kTempMark.size(), 0);
}

// Writes a journal's bytes to a new file at path, synced, and its folder after it; 0, or the
// error number with nothing left. A test's fault at the journal strikes halfway.
int WriteJournalFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int why = WriteSynced(fd, bytes, path, TFaultAt::Journal);
    if (::close(fd) != 0 && why == 0)
        why = errno;
    if (why != 0)
        ::unlink(name.constData());
    else
        SyncFolder(QFileInfo(path).absolutePath());
    return why;
}

// Writes the journal of steps beside the crash record, which names it first; path: where, or ""
// when this run keeps no record (and so no journal: no start after a kill would find it). The
// message when it could not be written.
QString WriteJournal(const std::vector<TCommitStep>& steps, QString& path)
{
    path.clear();
    {
        QMutexLocker lock(&g_record.Lock);
        g_record.ForgetIfForked();
        if (g_record.Folder.isEmpty() || g_record.Unusable || g_record.Fd < 0)
            return QString();
        path = g_record.Folder + QLatin1Char('/') + kTempMark + QString::number(g_record.Pid) + QLatin1Char('-') +
               QString::number(++g_record.Journals) + kJournalTail;
        g_record.InFlight.insert(path);
        const QByteArray entry = QFile::encodeName(path) + '\0';
        if (!WriteAll(g_record.Fd, entry) || ::fdatasync(g_record.Fd) != 0) {
            const int why = errno;
            g_record.InFlight.remove(path);
            path.clear();
            return NotWritten(g_record.Path, why);
        }
    }
    if (const int why = WriteJournalFile(path, JournalBytes(steps)); why != 0) {
        TemporaryDone(path);
        return NotWritten(std::exchange(path, QString()), why);
    }
    return QString();
}

// The journal at path, to hold only steps: what is left to put back, so that the next start
// touches nothing else. Replaced whole, through a temporary of the usual shape.
void RewriteJournal(const QString& path, const std::vector<TCommitStep>& steps)
{
    if (path.isEmpty())
        return;
    const QString temp = QFileInfo(path).absolutePath() + QLatin1Char('/') +
                         TempNameFor(QFileInfo(path).fileName(), OwnPid());
    if (WriteJournalFile(temp, JournalBytes(steps)) == 0 &&
        ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0)
        SyncFolder(QFileInfo(path).absolutePath());
    else
        ::unlink(QFile::encodeName(temp).constData());
}

// A commit's journal is done with: the commit landed, or was undone whole.
void RemoveJournal(const QString& path)
{
    if (path.isEmpty())
        return;
    ::unlink(QFile::encodeName(path).constData());
    SyncFolder(QFileInfo(path).absolutePath());
    TemporaryDone(path);
}
#endif

} // namespace

namespace {

void Superseded(const QStringList& paths)
{
#ifdef Q_OS_UNIX
    if (g_unfinished.empty())
        return;
    // Named as a commit names its files: the folder's canonical path and the name.
    QStringList targets;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        targets << QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName();
    }
    for (auto it = g_unfinished.begin(); it != g_unfinished.end();) {
        std::vector<TCommitStep> left;
        std::vector<TCommitStep> gone;
        for (const TCommitStep& step : it->Steps)
            (targets.contains(step.Target) ? gone : left).push_back(step);
        if (gone.empty()) {
            ++it;
            continue;
        }
        // The journal first: a kill between the two leaves a backup the next start removes as a
        // leftover, never a journal that names a file it no longer holds.
        if (left.empty())
            RemoveJournal(it->Journal);
        else
            RewriteJournal(it->Journal, left);
        for (const TCommitStep& step : gone) {
            if (!step.Backup.isEmpty())
                ::unlink(QFile::encodeName(step.Backup).constData());
            TemporaryDone(step.Backup);
        }
        if (left.empty()) {
            it = g_unfinished.erase(it);
        } else {
            it->Steps = std::move(left);
            ++it;
        }
    }
#else
    Q_UNUSED(paths);
#endif
}

} // namespace

namespace {
#ifdef Q_OS_UNIX

// Puts the file of step back as it was before its commit, whatever point the commit reached: a
// temporary still there was never renamed (the file is untouched, the backup a second name or a
// copy of it, both go); otherwise the backup goes back over the target, or the file the commit
// made goes. 0, or the error number, the backup then kept; *changed: the target changed.
int PutBack(const TCommitStep& step, bool* changed)
{
    *changed = false;
    const QByteArray backup = QFile::encodeName(step.Backup);
    const QByteArray temp = QFile::encodeName(step.Temp);
    const TNativeName target(step.Target);
    struct stat st {};
    if (!step.Deleted && ::lstat(temp.constData(), &st) == 0) {
        if (!step.Backup.isEmpty())
            ::unlink(backup.constData());
        ::unlink(temp.constData());
        return 0;
    }
    if (const int fault = FaultAt(TFaultAt::Undo, step.Target))
        return fault;
    if (step.Backup.isEmpty()) {
        if (::unlink(target) == 0)
            *changed = true;
        return *changed || errno == ENOENT ? 0 : errno;
    }
    struct stat old {};
    if (::lstat(backup.constData(), &old) != 0)
        return 0;   // put back already
    if (::lstat(target, &st) == 0 && st.st_dev == old.st_dev && st.st_ino == old.st_ino) {
        ::unlink(backup.constData());   // one file under two names: the target never changed
        return 0;
    }
    // A copy's bytes must be on the disk before its name replaces the new file, or a crash
    // could leave neither.
    if (const int fd = ::open(backup.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (::rename(backup.constData(), target) != 0)
        return errno;
    *changed = true;
    return 0;
}

// What could not be put back of step, for a message: "<file> could not be put back (<why>): its
// old contents are in <backup>".
QString NotPutBack(const TCommitStep& step, int why)
{
    const QString shown = QDir::toNativeSeparators(step.Target);
    const QString error = QString::fromLocal8Bit(::strerror(why));
    return step.Backup.isEmpty()
               ? QStringLiteral("%1 could not be removed again (%2)").arg(shown, error)
               : QStringLiteral("%1 could not be put back (%2): its old contents are in %3")
                     .arg(shown, error, QDir::toNativeSeparators(step.Backup));
}

// Undoes steps, the latest first, each put back as PutBack does. The steps that could not be
// put back are left in failed, their backups kept (they hold the only old bytes) and in flight,
// so this run's clean-ups leave them; back: the targets that changed.
void UndoSteps(const std::vector<TCommitStep>& steps, std::vector<TCommitStep>& failed, QStringList& notBack,
               QStringList* back = nullptr)
{
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        bool changed = false;
        if (const int why = PutBack(*it, &changed); why != 0) {
            failed.insert(failed.begin(), *it);
            notBack.prepend(NotPutBack(*it, why));
            continue;
        }
        if (changed && back)
            back->prepend(QDir::toNativeSeparators(it->Target));
        TemporaryDone(it->Temp);
        TemporaryDone(it->Backup);
    }
}

// Makes the steps of a commit whose journal is written: each temporary renamed over its target,
// then each deletion. The message when one failed; then *made: how many were made.
QString MakeChanges(const std::vector<TCommitStep>& steps, std::size_t* made)
{
    for (*made = 0; *made < steps.size(); ++*made) {
        const TCommitStep& step = steps[*made];
        int why = FaultAt(step.Deleted ? TFaultAt::Delete : TFaultAt::Rename, step.Target);
        if (why == 0 && step.Deleted &&
            ::rename(TNativeName(step.Target), QFile::encodeName(step.Backup).constData()) != 0)
            why = errno;
        if (why == 0 && !step.Deleted &&
            ::rename(QFile::encodeName(step.Temp).constData(), TNativeName(step.Target)) != 0)
            why = errno;
        if (why == ENOENT && step.Deleted)
            continue;   // gone meanwhile: deleted all the same
        if (why != 0)
            return step.Deleted ? QStringLiteral("Can't delete %1").arg(QDir::toNativeSeparators(step.Target))
                                : NotWritten(step.Target, why);
        TemporaryDone(step.Temp);
    }
    return QString();
}

// Lands a commit's files: old files kept, journal written, changes made; on a failure, what was
// made is undone, and what could not be undone is left, named in the message, to its journal for
// the next start. The message, or "".
QString LandFiles(const std::vector<TPendingFile>& files, const QSet<QString>& folders)
{
    std::vector<TCommitStep> steps;
    QString failure = MakeSteps(files, steps);
    QString journal;
    if (failure.isEmpty() && !steps.empty())
        failure = WriteJournal(steps, journal);
    std::size_t made = 0;
    if (failure.isEmpty())
        failure = MakeChanges(steps, &made);
    std::vector<TCommitStep> failed;
    if (!failure.isEmpty()) {
        QStringList notBack;
        UndoSteps(std::vector<TCommitStep>(steps.begin(), steps.begin() + qsizetype(made)), failed, notBack);
        // The steps not reached: the backup goes before the temporary, so that a kill between
        // the two leaves a temporary, which tells the next start that nothing was renamed.
        for (std::size_t i = made; i < steps.size(); ++i) {
            if (!steps[i].Deleted && !steps[i].Backup.isEmpty())
                ::unlink(QFile::encodeName(steps[i].Backup).constData());
            TemporaryDone(steps[i].Backup);
        }
        if (!notBack.isEmpty())
            failure += QStringLiteral("; ") + notBack.join(QStringLiteral("; ")) +
                       (journal.isEmpty() ? QString() : QStringLiteral(". The next start of Qorvane puts them back"));
    }
    for (const QString& folder : folders)
        SyncFolder(folder);
    if (!failed.empty()) {
        RewriteJournal(journal, failed);
        if (!journal.isEmpty())
            g_unfinished.push_back({journal, failed});
        return failure;
    }
    RemoveJournal(journal);
    if (failure.isEmpty()) {
        QStringList landed;
        for (const TCommitStep& step : steps)
            landed << step.Target;
        Superseded(landed);
    }
    if (failure.isEmpty())
        // The old files go once every change is on the disk and the journal is gone; one a kill
        // leaves behind is in the record, as a temporary is.
        for (const TCommitStep& step : steps)
            if (!step.Backup.isEmpty()) {
                ::unlink(QFile::encodeName(step.Backup).constData());
                TemporaryDone(step.Backup);
            }
    return failure;
}
#endif

// Ends the open commit: its temporaries renamed into place and its deletions made (commit), or
// the temporaries and the empty folders it made removed. False, with the message, when a
// temporary could not be renamed or a file not deleted: then what was done is undone.
bool EndCommit(bool commit, QString* error)
{
    std::vector<TPendingFile> files = std::move(g_commit.Files);
    const QStringList made = std::move(g_commit.MadeFolders);
    g_commit.Files.clear();
    g_commit.MadeFolders.clear();
    g_commit.Depth = 0;
    g_commit.Owner = std::thread::id();

    QString failure;
    QSet<QString> folders;
    for (const TPendingFile& f : files)
        folders.insert(f.Folder);
#ifdef Q_OS_UNIX
    if (commit)
        failure = LandFiles(files, folders);
    // The temporaries not renamed.
    for (const TPendingFile& f : files)
        if (!f.Temp.isEmpty()) {
            if (!commit || !failure.isEmpty())
                ::unlink(QFile::encodeName(f.Temp).constData());
            TemporaryDone(f.Temp);
        }
#endif
    const bool ok = failure.isEmpty();
    if (!ok && error)
        *error = failure;
    if (!commit || !ok) {
        for (auto it = made.crbegin(); it != made.crend(); ++it)
            QDir().rmdir(*it);   // only an empty one goes
    }
    ForgetEveryListing();
    return ok;
}

} // namespace

TCommit::TCommit()
{
#ifndef Q_OS_UNIX
    return;
#endif
    if (CommitOpenHere()) {
        ++g_commit.Depth;
        return;
    }
    // Another thread's commit is not joined: this thread's writes go straight to the disk.
    if (g_commit.Depth.load() > 0)
        return;
    m_outermost = true;
    g_commit.Owner = std::this_thread::get_id();
    g_commit.Depth = 1;
}

TCommit::~TCommit()
{
    if (m_outermost) {
        if (!m_done)
            EndCommit(false, nullptr);
    } else if (!m_done && CommitOpenHere()) {
        --g_commit.Depth;
    }
}

bool TCommit::Commit(QString* error)
{
    if (m_done)
        return true;
    m_done = true;
    if (!m_outermost) {
        if (CommitOpenHere())
            --g_commit.Depth;
        return true;
    }
    return EndCommit(true, error);
}

TPending PendingChange(const QString& path, qint64* size, quint64* version)
{
    const int i = PendingIndex(path);
    if (i < 0)
        return TPending::None;
    const TPendingFile& f = g_commit.Files[std::size_t(i)];
    if (size)
        *size = f.Bytes.size();
    if (version)
        *version = f.Version;
    return f.Deleted ? TPending::Deleted : TPending::Written;
}

void SetWriteFault(std::function<int(const QString& target)> fault, TFaultAt at)
{
    if (!fault) {
        for (std::function<int(const QString&)>& f : g_faults)
            f = nullptr;
        return;
    }
    g_faults[int(at)] = std::move(fault);
}

namespace {

QStringList FolderNames(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Removes the stale temporaries among the names of dir; returns how many of pid's (when given)
// are still there because they could not be removed, or because a journal still needs them.
int RemoveStaleAmong(const QString& dir, const QStringList& names, qint64 ofPid = 0)
{
    // The patterns ".*.qorvane-<pid>.tmp" and ".*.qorvane-<pid>.bak" checked by hand, as
    // QDir's filter checks them (letters in any case), and only a name that fits asked whether
    // it is a folder: a name filter is a regular expression compiled for every listing.
    int kept = 0;
    for (const QString& name : names) {
        const QString& tail = name.endsWith(kTempTail, Qt::CaseInsensitive) ? kTempTail : kBackupTail;
        if (name.size() < 1 + kTempMark.size() + tail.size() || !name.startsWith(QLatin1Char('.'))
            || !name.endsWith(tail, Qt::CaseInsensitive))
            continue;
        const qsizetype at = name.lastIndexOf(kTempMark, -1, Qt::CaseInsensitive);
        if (at < 1)
            continue;
        const qint64 pid = PidIn(name, at + kTempMark.size(), tail.size());
        const QString path = dir + QLatin1Char('/') + name;
        if (!pid || !TemporaryStale(path, pid))
            continue;
        bool needed = false;
        {
            QMutexLocker lock(&g_record.Lock);
            needed = g_record.Kept.contains(path);
        }
        if ((needed || (!QFileInfo(path).isDir() && !QFile::remove(path))) && pid == ofPid)
            ++kept;
    }
    return kept;
}

#ifdef Q_OS_UNIX
// What the start-up recovery did: the files put back as they were before a commit a kill cut
// short, and those it could not put back (NotPutBack's words).
struct TRecovery {
    QStringList Back;
    QStringList NotBack;
};

// Undoes the commit of the journal at path, whose run no longer runs. The journal goes when
// every file is back (or when it was cut short before the commit's first rename: then no file
// changed); otherwise it keeps what is left, and the backups it names stay.
void UndoJournal(const QString& path, TRecovery& recovery)
{
    QByteArray bytes;
    std::vector<TCommitStep> steps;
    if (!ReadPlainFile(path, bytes))
        return;
    if (!ReadJournal(bytes, steps)) {
        ::unlink(QFile::encodeName(path).constData());
        return;
    }
    std::vector<TCommitStep> failed;
    UndoSteps(steps, failed, recovery.NotBack, &recovery.Back);
    for (const TCommitStep& step : steps)
        ForgetParentListing(step.Target);
    if (failed.empty()) {
        ::unlink(QFile::encodeName(path).constData());
        return;
    }
    RewriteJournal(path, failed);
    QMutexLocker lock(&g_record.Lock);
    g_record.Kept.insert(path);
    for (const TCommitStep& step : failed)
        g_record.Kept.insert(step.Backup);
}

QString RecoveryNote(const TRecovery& recovery)
{
    QString note;
    if (!recovery.Back.isEmpty())
        note = QStringLiteral("Qorvane was stopped in the middle of a save when it last ran. These files are "
                              "back as they were before that save:\r\n") +
               recovery.Back.join(QStringLiteral("\r\n"));
    if (!recovery.NotBack.isEmpty())
        note += (note.isEmpty() ? QStringLiteral("Qorvane was stopped in the middle of a save when it last ran.")
                                : QStringLiteral("\r\n")) +
                QStringLiteral("\r\nThese files could not be put back as they were before that save; each is "
                               "tried again at the next start:\r\n") +
                recovery.NotBack.join(QStringLiteral("\r\n"));
    return note;
}
#endif

} // namespace

void RemoveStaleTemporaries(const QString& folder)
{
    const QString dir = Resolve(folder);
    RemoveStaleAmong(dir, FolderNames(dir));
}

void SetTemporaryRecordFolder(const QString& folder)
{
    QMutexLocker lock(&g_record.Lock);
    g_record.ForgetIfForked();
    const QString wanted = folder.isEmpty() ? QString() : QFileInfo(Resolve(folder)).absoluteFilePath();
    // A record already begun stays where it is while it names something on the disk: it names
    // this run's folders until its end. One that names nothing in flight any more can go, and a
    // record folder set anew starts a new record there (where the next journal goes too).
#ifdef Q_OS_UNIX
    if (g_record.Fd >= 0 && g_record.InFlight.isEmpty() && wanted != g_record.Folder) {
        ::close(g_record.Fd);
        QFile::remove(g_record.Path);
        g_record.Fd = -1;
        g_record.Path.clear();
    }
#endif
    if (g_record.Fd < 0) {
        g_record.Folder = wanted;
        g_record.Unusable = false;
        g_record.Recorded.clear();
    }
}

QString RemoveLeftoverTemporaries(const QString& programFolder)
{
    {
        QMutexLocker lock(&g_record.Lock);
        g_record.ForgetIfForked();
    }
    const QString dir = Resolve(programFolder);
    // One listing of the program folder finds its own leftovers, the records and the journals
    // of other runs.
    const QStringList names = FolderNames(dir);
    QString note;
    QSet<qint64> journaled;   // the runs whose journal is still there
#ifdef Q_OS_UNIX
    // The commits a kill cut short are undone first: until then their backups hold the only
    // old bytes of their files.
    TRecovery recovery;
    for (const QString& name : names) {
        const qint64 pid = JournalPid(name);
        const QString path = dir + QLatin1Char('/') + name;
        if (!pid || !TemporaryStale(path, pid))
            continue;
        {
            // Told once a run: a journal kept by an earlier start of this run is tried again
            // at the next.
            QMutexLocker lock(&g_record.Lock);
            if (g_record.Kept.contains(path)) {
                journaled.insert(pid);
                continue;
            }
        }
        UndoJournal(path, recovery);
        if (QFileInfo::exists(path))
            journaled.insert(pid);
    }
    note = RecoveryNote(recovery);
#endif
    RemoveStaleAmong(dir, names);
    for (const QString& name : names) {
        if (!name.startsWith(kTempMark) || !name.endsWith(kRecordTail))
            continue;
        const qint64 pid = PidIn(name, kTempMark.size(), kRecordTail.size());
        if (!pid)
            continue;
        const QString path = dir + QLatin1Char('/') + name;
        {
            QMutexLocker lock(&g_record.Lock);
            if (pid == OwnPid() && g_record.Pid == pid && g_record.Fd >= 0)
                continue;   // this run's own
        }
        if (pid != OwnPid() && ProcessRuns(pid))
            continue;
        QByteArray bytes;
        if (!ReadBytes(path, bytes))
            continue;
        // An entry without its NUL was cut short by a crash before its sync: no temporary
        // was created after it.
        QList<QByteArray> folders = bytes.split('\0');
        folders.removeLast();
        bool clean = !journaled.contains(pid);
        for (const QByteArray& f : folders) {
            const QString recorded = QFile::decodeName(f);
            if (!QFileInfo(recorded).isDir())
                continue;   // gone, and its leftovers with it; or a journal, looked at above
            clean = RemoveStaleAmong(recorded, FolderNames(recorded), pid) == 0 && clean;
        }
        // A folder that keeps a leftover (it cannot be removed today) is looked at next time.
        if (clean)
            QFile::remove(path);
    }
    return note;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileBytes(path, bytes, error);
}

namespace {

// Why a write of the file resolved would be refused ("it is a folder"), or "".
QString WriteRefusal(const QString& resolved)
{
    const QFileInfo asked(resolved);
    const QString p = asked.isSymLink() && !asked.canonicalFilePath().isEmpty() ? asked.canonicalFilePath()
                                                                              : resolved;
    const QFileInfo target(p);
    QString why = TargetRefused(target);
    // The write replaces the target with a new regular file: a pipe or a device in its place is
    // no file of the program's to replace.
    if (why.isEmpty() && target.exists() && !target.isFile())
        why = QStringLiteral("it is not a regular file");
    if (why.isEmpty()) {
        // The temporary is created in the target's folder; missing folders are made by the
        // save, in the nearest one that exists.
        QString folder = target.absolutePath();
        while (!QFileInfo::exists(folder) && QFileInfo(folder).absolutePath() != folder)
            folder = QFileInfo(folder).absolutePath();
        if (!QFileInfo(folder).isDir())
            why = QStringLiteral("%1 is no folder").arg(QDir::toNativeSeparators(folder));
        else if (!Writable(folder))
            why = QStringLiteral("Permission denied");
    }
    return why;
}

} // namespace

bool CanWrite(const QString& path, QString* error)
{
    const QString resolved = Resolve(path);
    const QString why = WriteRefusal(resolved);
    if (!why.isEmpty() && error)
        *error = QStringLiteral("Can't write %1: %2").arg(QDir::toNativeSeparators(resolved), why);
    return why.isEmpty();
}

QString FirstUnwritable(const QList<TWriteTarget>& targets)
{
    for (const TWriteTarget& target : targets) {
        const QString resolved = Resolve(target.Path);
        // Named without "..": a bot file beside the mod's folder ("cstrike\..\realbot") is
        // shown where it lies.
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(resolved));
        if (!target.Refused.isEmpty())
            return QStringLiteral("Can't write %1: %2").arg(shown, target.Refused);
        if (!target.MakesFolders) {
            const QString folder = QFileInfo(resolved).absolutePath();
            if (!QFileInfo(folder).isDir())
                return QStringLiteral("Can't write %1: the folder %2 does not exist")
                    .arg(shown, QDir::toNativeSeparators(QDir::cleanPath(folder)));
        }
        if (const QString why = WriteRefusal(resolved); !why.isEmpty())
            return QStringLiteral("Can't write %1: %2").arg(shown, why);
        if (target.ReadFirst && QFileInfo(resolved).isFile()) {
            QFile f(resolved);
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("Can't read %1: %2").arg(shown, f.errorString());
        }
    }
    return QString();
}

bool CopyFile(const QString& from, const QString& to, bool overwrite)
{
    const QString source = Resolve(from);
    const QString target = Resolve(to);
    if (!IsKind(source, false))
        return false;
    if (QFileInfo::exists(target)
        && (!overwrite || QFileInfo(target).isDir() || !Writable(target)))
        return false;
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    // The copies are small text files (a map cycle, a config.cfg): read whole, they take the
    // same road as every other write, so a killed copy leaves a temporary of the one shape the
    // start-up clean-up knows.
    QByteArray bytes;
    if (!ReadBytes(source, bytes))
        return false;
    return WriteFileBytes(target, bytes, nullptr, CopyMode(source));
}

bool WriteLines(const QString& path, const QStringList& lines, TEncoding encoding, QString* error)
{
    QString text;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString& l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return WriteText(path, text, encoding, error);
}

bool WriteText(const QString& path, const QString& text, TEncoding encoding, QString* error)
{
    if (!ReadsBackAs(text, encoding)) {
        const bool mark = encoding == TEncoding::Utf8Bom || encoding == TEncoding::Latin1Bom
                          || text.startsWith(QChar(0xFEFF));
        encoding = mark ? TEncoding::Utf8Bom : TEncoding::Utf8;
    }
    return WriteBytes(path, Encode(text, encoding), error);
}

// ---- TOutFile

bool TOutFile::Rewrite(const QString& path, TEncoding encoding)
{
    m_lines.clear();
    m_path = path;
    m_encoding = encoding;
    m_open = true;
    return true;
}

bool TOutFile::Append(const QString& path)
{
    m_lines.clear();
    m_path = path;
    m_encoding = TEncoding::Utf8;
    if (FileExists(path) && !ReadLines(path, m_lines, &m_encoding)) {
        m_open = false;
        return false;
    }
    m_open = true;
    return true;
}

void TOutFile::WriteLn(const QString& line)
{
    if (m_open)
        m_lines << line;
}

bool TOutFile::Close(QString* error)
{
    if (!m_open) {
        if (error)
            *error = QStringLiteral("No file is open for writing");
        return false;
    }
    m_open = false;
    const bool ok = WriteLines(m_path, m_lines, m_encoding, error);
    m_lines.clear();
    return ok;
}

void TOutFile::Discard()
{
    m_open = false;
    m_lines.clear();
}

} // namespace FileSys
