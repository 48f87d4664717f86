#pragma once
// What the parts of FileSys tell one another and no caller needs: the plain looks at the disk
// and the listing memo that every write must clear (FilePaths.cpp), and how the open commit shows
// the files it will leave to paths, listings and reads (FileCommit.cpp).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace FileSys::Internal {

// ---- FilePaths.cpp

// Whether anything is there under that name, a broken link included.
bool Exists(const QString& path);
// Whether this process may write path, judged as the write itself will be.
bool Writable(const QString& path);
// Whether the resolved path is a file (wantFolder false) or a folder, links followed, as the
// disk holds it; IsKind: as the open commit will leave it.
bool IsKindOnDisk(const QString& resolved, bool wantFolder);
bool IsKind(const QString& resolved, bool wantFolder);
// The path as the disk holds it, without the files of an open commit.
QString ResolveOnDisk(const QString& path);
// The folder of a path as written ("." for a bare name).
QString FolderPart(const QString& path);
// A folder (or the folder of a path, or every folder) changed: its names are listed again.
void ForgetListing(const QString& dir);
void ForgetParentListing(const QString& path);
void ForgetEveryListing();
// Something changed that the listings do not hold (ChangeCount moves on).
void CountChange();

// ---- FileCommit.cpp

// A file an open commit will change: written (its temporary synced, waiting for the rename) or
// deleted.
struct TPendingFile {
    QString Folder;     // canonical
    QString Name;       // the target's name in it
    QString Temp;       // the temporary; "" for a deletion
    QByteArray Bytes;   // what the temporary holds
    bool Deleted = false;
    quint64 Version = 0;
    QString Target() const { return Folder + QLatin1Char('/') + Name; }
};

// Whether this thread has a commit open.
bool CommitOpenHere();
// The files of the commit this thread has open, in the order first written; none without one.
const std::vector<TPendingFile>& PendingFiles();
// The open commit's file at path, or nullptr. The name is matched as Resolve matches it:
// exactly, or without regard to case when no file of the name as given is there.
const TPendingFile* FindPending(const QString& path);

} // namespace FileSys::Internal
