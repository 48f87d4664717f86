#pragma once
// The file system as the program expects it from Windows: names match without regard to case
// (the exact name first), Windows-style relative paths ("dlls\opera.dll") join with "\" or "/",
// and text files are read line by line and written whole with CR LF through a temporary file
// that replaces the target only when complete.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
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

bool CopyFile(const QString& from, const QString& to, bool overwrite = true);
bool DeleteFile(const QString& path);
bool MakeDirs(const QString& path);

// Utf8Bom: UTF-8 that began with a byte order mark; the mark is not part of the text and is
// written back when the same encoding is passed to a writer. Latin1Bom: a file that begins with
// the mark but whose rest is not UTF-8 (a name typed in another code page): the rest is read as
// Latin-1, and the mark is neither part of the text nor lost. Utf16Le, Utf16Be: UTF-16 after
// its mark (FF FE, FE FF), what a Windows editor saves as "Unicode" and the Windows profile
// functions read and write as such; the mark is not part of the text and is always written back.
enum class TEncoding { Utf8, Latin1, Utf8Bom, Latin1Bom, Utf16Le, Utf16Be };

// True for the encodings that read the rest of the file as Latin-1.
bool IsLatin1(TEncoding encoding);
// The same encoding without the byte order mark (Utf8Bom -> Utf8, Latin1Bom -> Latin1). UTF-16
// is only read with its mark, so it keeps it.
TEncoding WithoutMark(TEncoding encoding);
// True for the encodings whose files begin with a byte order mark.
bool HasMark(TEncoding encoding);
// True when text written in encoding reads back as exactly that text: every character fits
// the encoding and the bytes are not taken for another one (Latin-1 bytes that happen to be
// valid UTF-8 would read back as UTF-8).
bool ReadsBackAs(const QString& text, TEncoding encoding);

// Splits text into lines the way ReadLines does (CR LF, LF, CR; a last line without an ending
// counts; no line for a final ending).
QStringList SplitLines(const QString& text);
// Calls take(start, size, endSize) for each line of text (of a QString or of raw bytes) as
// SplitLines finds them: where it starts, its length, and the length of its end (0 for a last
// line without one).
template <class TText, class TTake>
void ForEachLine(const TText& text, TTake&& take)
{
    using TUnit = typename TText::value_type;
    const TUnit cr = TUnit(u'\r');
    const TUnit lf = TUnit(u'\n');
    const qsizetype n = text.size();
    // The next of each end, found by the library's search rather than unit by unit.
    qsizetype nextCr = text.indexOf(cr);
    qsizetype nextLf = text.indexOf(lf);
    qsizetype start = 0;
    while (nextCr >= 0 || nextLf >= 0) {
        const qsizetype i = nextCr < 0 ? nextLf : nextLf < 0 ? nextCr : std::min(nextCr, nextLf);
        const qsizetype endSize = i == nextCr && nextLf == i + 1 ? 2 : 1;
        take(start, i - start, endSize);
        start = i + endSize;
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(cr, start);
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(lf, start);
    }
    if (start < n)
        take(start, n - start, qsizetype(0));
}
// The same lines (of a QString or of raw bytes), each with the end it had in ends ("\r\n",
// "\n", "\r", or empty for a last line without one): a rewrite that leaves a line alone gives
// it back byte for byte.
template <class TText>
void SplitKeepingEnds(const TText& text, QList<TText>& lines, QList<TText>& ends)
{
    ForEachLine(text, [&](qsizetype start, qsizetype size, qsizetype endSize) {
        lines.append(text.mid(start, size));
        ends.append(text.mid(start + size, endSize));
    });
}
// The text of a file's bytes: UTF-8 when they are valid UTF-8, otherwise Latin-1. One leading
// byte order mark is not part of the text (Utf8Bom, Latin1Bom); a second one is.
// Encode(Decode(b, &e), e) == b for any bytes. The game reads its files byte by byte, so a
// file that merely begins like a UTF-16 mark is still read as the bytes it is.
QString Decode(const QByteArray& bytes, TEncoding* encoding = nullptr);
// A profile file's text, as the Windows profile functions read it: UTF-16 after a UTF-16 mark
// (Utf16Le, Utf16Be; the mark is not part of the text), otherwise as Decode reads it. UTF-16
// code units are taken as they stand, a lone surrogate too, so Encode(DecodeProfile(b, &e), e)
// == b for any bytes but a UTF-16 file of odd length, whose last byte reads as a code unit
// completed by a NUL (and so is written back with that NUL).
QString DecodeProfile(const QByteArray& bytes, TEncoding* encoding = nullptr);
// Text as bytes of the encoding; Latin-1 that cannot hold a character falls back to UTF-8 (the
// mark, when the encoding has one, stays).
QByteArray Encode(const QString& text, TEncoding encoding);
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
// Commit that fails partway puts every file back as it was. The crash record covers the
// temporaries and backups until then: a kill leaves every file as it was or as written, and the
// next start removes what is left. A scope opened inside another joins it: only
// the outermost one commits or rolls back. (Where the system has no such rename, on Windows, the
// writes go straight to their files.)
class TCommit {
public:
    TCommit();
    ~TCommit();
    TCommit(const TCommit&) = delete;
    TCommit& operator=(const TCommit&) = delete;
    // False, with the message naming the file, when a temporary could not be put in place or a
    // file not deleted: then every file is as it was before the scope, and the temporaries,
    // the backups and the empty folders made are removed. A file that could not be put back is
    // named in the message too, and its backup kept for the rest of the run.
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

// Tests stand in for a disk that fills up: fault(target) gives the error number a write of
// the target (resolved, as the write names it) fails with once its temporary is begun (ENOSPC
// for a full disk), or 0 to let it through. Pass {} to restore. With at, the fault strikes at
// another step instead: the rename that puts a file in place or moves a deleted one aside
// (Rename; at a commit's end, the target named as in the commit), or the hard link that keeps
// a file before a commit replaces it (Link; EPERM stands for a file system without them).
enum class TFaultAt { Bytes, Link, Rename };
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
// The start-up clean-up: removes the leftover temporaries of runs that no longer run from the
// program folder and from every folder their records name, then those records. Nothing else
// is listed.
void RemoveLeftoverTemporaries(const QString& programFolder);
// Removes the leftover temporaries of our own writes in one folder (those of a program that is
// no longer running).
void RemoveStaleTemporaries(const QString& folder);

// A file's bytes as they are; false with a message naming the file when it cannot be read.
bool ReadBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
// The bytes of the plain file at exactly that path (not resolved), read into the room bytes
// already have, so a caller that reads the same file again and again can keep one buffer. False
// when it is not there, no plain file (a folder, a pipe) or cannot be read; bytes then hold
// nothing of use.
bool ReadPlainFile(const QString& path, QByteArray& bytes);

// Reads every line; CR LF, LF and CR all end a line, a last line without an ending counts.
// Bytes are decoded as UTF-8 when the file is valid UTF-8, otherwise as Latin-1, so a load
// followed by a save in the reported encoding gives the same bytes back.
bool ReadLines(const QString& path, QStringList& lines, TEncoding* encoding = nullptr,
               QString* error = nullptr);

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
