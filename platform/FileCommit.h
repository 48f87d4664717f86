#pragma once
// Every write of the program: a file is written whole through a temporary beside it that replaces
// it only when complete, and a run of writes (a launch, an Apply) is one commit that lands whole
// or not at all, even when the program is killed in the middle of it.
#include "TextEncodings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace FileSys {

bool CopyFile(const QString& from, const QString& to, bool overwrite = true);
bool DeleteFile(const QString& path);
bool MakeDirs(const QString& path);

// Writes bytes atomically (temporary file + rename); false with a message when it failed, and
// then the target keeps its old contents. The temporary lies beside the target as
// ".<name>.qorvane-<pid>.tmp", is synced before the rename (and the folder after it), and is
// removed whatever happens short of the program being killed. Every write of the program, copies
// included, takes this one road, so a temporary has no other shape.
bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A run of writes that lands whole or not at all (a launch, a save). While one is open, each
// write puts its bytes into its temporary and syncs it, and the rename waits for Commit; a
// deletion waits too. Reads through FileSys (ReadBytes, ReadPlainFile, ReadLines, FileExists,
// Resolve) and the profile-file reader see the files as the commit will leave them, so a writer
// sees what an earlier one in the same run wrote. Commit renames every temporary into place,
// then makes the deletions and syncs the folders; a scope that ends without Commit removes the
// temporaries, and the folders MakeDirs made in it that are still empty, so nothing has changed.
// Each file replaced or deleted is first kept under a backup name beside it,
// ".<name>.qorvane-<pid>.bak" (a hard link, or a copy where the file system has none), so a
// Commit that fails partway puts every file back as it was. Before the first rename the commit's
// journal, named in the crash record, lists every file, its temporary and its backup: a kill at
// any point leaves the next start what it needs to put every file back as it was before the
// commit (RemoveLeftoverTemporaries), which it does before it removes any leftover. A scope
// opened inside another joins it: only the outermost one commits or rolls back. (Where the system has no such rename, on Windows, the
// writes go straight to their files.)
class TCommit {
public:
    TCommit();
    ~TCommit();
    TCommit(const TCommit&) = delete;
    TCommit& operator=(const TCommit&) = delete;
    // False, with the message naming the file, when a backup or the journal could not be
    // written, a temporary not put in place or a file not deleted: then every file is as it was
    // before the scope, and the temporaries, the backups and the empty folders made are removed.
    // A file that could not be put back is named in the message too, and its backup kept, with
    // the journal that names it, for the next start to put back.
    bool Commit(QString* error = nullptr);

private:
    bool m_outermost = false;
    bool m_done = false;
};

// What the open commit holds for the file at exactly path, for a reader that looks at the disk
// itself (file times, sizes): Written (size: of its bytes; version: a number no other write of
// the commit has), Deleted, or None.
enum class TPending { None, Written, Deleted };
TPending PendingChange(const QString& path, qint64* size = nullptr, quint64* version = nullptr);

// The steps of a write and a commit where a test's fault strikes: a temporary's bytes, halfway
// through them (Bytes), and its sync (Sync); the hard link that keeps a file before a commit
// replaces it (Link; EPERM stands for a file system without them) and the copy made instead
// (Copy); the commit's journal, halfway through it (Journal); the rename that puts a file in
// place (Rename) and the one that moves a deleted file aside (Delete); and each file an undo
// puts back (Undo).
enum class TFaultAt { Bytes, Sync, Link, Copy, Journal, Rename, Delete, Undo };
// Tests stand in for a disk that fills up: fault(target) gives the error number the step at
// target (resolved, as the write names it; at a commit's end, as the commit names it; for the
// journal, the journal) fails with (ENOSPC for a full disk), or 0 to let it through. Each step
// has its own fault; an empty fault clears them all.
void SetWriteFault(std::function<int(const QString& target)> fault, TFaultAt at = TFaultAt::Bytes);

// Whether a write of path would be let through: not a folder, not read-only, its folder (or the
// nearest one that exists) writable. false with the message the write would give. A save of
// several files asks this of each before it writes any.
bool CanWrite(const QString& path, QString* error = nullptr);

// A file that a run of writers (a save, a launch) is about to write, declared before the first
// of them writes anything, so that a run refused for one file leaves every other as it was.
struct TWriteTarget {
    QString Path;
    // The writer makes the file's missing folders; otherwise a missing folder stops it, and the
    // check refuses the file for it.
    bool MakesFolders = true;
    // Why the file must not be written as it would be (a line its reader would cut), or "".
    QString Refused;
    // The writer reads the file there first and keeps what it does not change (a filtered
    // server.cfg, a config.cfg a bind is added to): one it cannot read stops it, so the check
    // refuses that file too.
    bool ReadFirst = false;
};
// The first of targets that could not be written as CanWrite judges it (a missing folder too,
// where its writer makes none, and the target's own refusal): the message ("Can't write <file>:
// <why>", or "Can't read <file>: <why>" for a ReadFirst target there that cannot be read, without
// a final full stop), or "" when every one can.
QString FirstUnwritable(const QList<TWriteTarget>& targets);

// What a killed run leaves. Once the record folder is set (the program's own folder), each
// folder a temporary is written in is named in this run's record there before its first
// temporary is created; a run that ends normally removes its record.
void SetTemporaryRecordFolder(const QString& folder);
// The start-up clean-up. First every commit a run that no longer runs left unfinished is undone
// from its journal: each file back as it was before that commit. Then the leftover temporaries
// and backups of such runs go, from the program folder and from every folder their records
// name, and those records. A backup that cannot be put back is kept, with its journal, and tried
// again at the next start. Nothing else is listed. Returns what the user is told: which files
// were put back (or could not be), or "".
QString RemoveLeftoverTemporaries(const QString& programFolder);
// Removes the leftover temporaries of our own writes in one folder (those of a program that is
// no longer running).
void RemoveStaleTemporaries(const QString& folder);

// Writes text whole in encoding, atomically; where the encoding would not give the text back
// (see WriteLines) it is written as UTF-8 instead, its byte order mark kept.
bool WriteText(const QString& path, const QString& text, TEncoding encoding = TEncoding::Utf8,
               QString* error = nullptr);
// Writes lines, each followed by CR LF, atomically. Every line is the caller's new text, so
// with a Latin-1 encoding text that would not read back the same (a character Latin-1 cannot
// hold, or bytes that would read as UTF-8) is written as UTF-8 instead: nothing is lost and
// the file reads back as written.
bool WriteLines(const QString& path, const QStringList& lines,
                TEncoding encoding = TEncoding::Utf8, QString* error = nullptr);

// The program's single text-file writer (the original's shared output file): one file at a
// time, CR LF line ends, committed atomically by Close().
class TOutFile {
public:
    bool Rewrite(const QString& path, TEncoding encoding = TEncoding::Utf8);
    bool Append(const QString& path);   // keeps the existing lines and their encoding
    void WriteLn(const QString& line = QString());
    bool IsOpen() const { return m_open; }
    const QString& Path() const { return m_path; }
    // Writes the file; false (with a message in error) when it could not be written, in
    // which case the target keeps its old contents.
    bool Close(QString* error = nullptr);
    void Discard();

private:
    bool m_open = false;
    QString m_path;
    QStringList m_lines;
    TEncoding m_encoding = TEncoding::Utf8;
};


} // namespace FileSys
