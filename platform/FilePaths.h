#pragma once
// Paths as the program expects them from Windows: names match without regard to case (the exact
// name first), Windows-style relative paths ("dlls\opera.dll") join with "\" or "/", and folders
// are listed and sorted the way every list of the program shows them. Paths and listings see
// the files as an open commit (FileCommit.h) will leave them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace FileSys {

// A path as the system calls take it (what QFile::encodeName gives), kept on the stack for the
// plain ASCII paths nearly every path is, so a look at the disk costs no memory of its own.
class TNativeName {
public:
    explicit TNativeName(const QString& path);
    TNativeName(const TNativeName&) = delete;
    TNativeName& operator=(const TNativeName&) = delete;
    operator const char*() const { return m_heap.isNull() ? m_buffer : m_heap.constData(); }

private:
    char m_buffer[512];
    QByteArray m_heap;
};

// Joins base and a relative path that may use "\" separators; the result uses "/".
QString JoinPath(const QString& base, const QString& relative);
// Converts "\" to "/" (and nothing else).
QString NormalizeSeparators(const QString& path);

// The path as it exists on disk, each component matched without regard to case (exact name
// first). Components that do not exist are kept as given, so the result can name a new file.
QString Resolve(const QString& path);

// Grows with every file or folder this program creates, replaces or deletes through FileSys,
// so callers that remember resolved names know when to look again.
quint64 ChangeCount();

bool FileExists(const QString& path);       // an existing file (a folder is not a file)
bool DirectoryExists(const QString& path);

// Names (not paths) of the files in dir matching a mask such as "*.bsp", compared without
// regard to case; sorted case-insensitively. An empty mask means "*". Files are everything
// that is not a folder (links to files, hidden files, FIFOs ...); one pass over the folder.
QStringList ListFiles(const QString& dir, const QString& mask = QString());
// The same names in the order the folder holds them, for callers that only look names up.
QStringList ListFilesUnsorted(const QString& dir, const QString& mask = QString());
// Calls take(name, size, regular) for each entry ListFilesUnsorted lists without a mask, with the
// name's bytes as the file system holds them, for callers that fold and look up thousands of names
// without decoding each one. regular: the entry is a regular file or a link that resolves to one
// (not a dangling or looping link, a FIFO ...); only links and entries of unknown type cost a look
// at the disk beyond the listing.
void ForEachFileName(const QString& dir,
                     const std::function<void(const char* name, qsizetype size, bool regular)>& take);
QStringList ListDirs(const QString& dir);
// Sorts names as every sorted list of the program does: without regard to case (simple case
// folding, as QString::compare with Qt::CaseInsensitive), names equal but for case in a fixed
// order by their code units. Each name is folded once.
void SortInsensitive(QStringList& names);

} // namespace FileSys
