#pragma once
// What every file-reader harness needs: a headless application, a scratch folder in memory,
// dialogs that answer without blocking, and a check that stops the run on a broken promise.
#include "core/Types.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QList>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fuzz {

// One key of a profile file as the reader gives it; a round trip compares these lists.
struct TIniEntry {
    QString Section;
    QString Key;
    QString Value;
    bool operator==(const TIniEntry&) const = default;
};

// Every key of the file as the reader gives it, in file order; with emptySections, a section
// without keys as one entry of its own (its header alone is something a rewrite must keep).
inline QList<TIniEntry> IniEntries(const TIniFile& ini, bool emptySections = false)
{
    QList<TIniEntry> entries;
    for (const QString& s : ini.ReadSections()) {
        const QStringList keys = ini.ReadSectionKeys(s);
        if (keys.isEmpty() && emptySections)
            entries.append({s, QString(), QString()});
        for (const QString& k : keys)
            entries.append({s, k, ini.ReadString(s, k, QStringLiteral("<missing>"))});
    }
    return entries;
}

// A promise of the code under test does not hold: say which and stop, so libFuzzer keeps the
// input as a crash.
[[noreturn]] inline void Violation(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "\n==== round-trip violation: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                             \
    do {                                                                                          \
        if (!(condition))                                                                         \
            ::Fuzz::Violation(#condition, (detail));                                              \
    } while (false)

// Every dialog is answered at once: messages are noted, confirmations say "yes".
class TQuietDialogs : public Dialogs::IProvider {
public:
    void Message(Dialogs::TKind, const QString& text, QWidget*) override { Shown << text; }
    bool Confirm(const QString& text, QWidget*) override
    {
        Shown << text;
        return true;
    }
    QString SelectFolder(const QString&, const QString&, QWidget*) override { return QString(); }
    bool SelectColor(QColor&, QWidget*) override { return false; }
    QString OpenFile(const QString&, const QString&, QWidget*) override { return QString(); }
    QStringList Shown;
};

struct TWorld {
    // Never destroyed: the run ends with the process, and Qt's widgets must not be torn down
    // by static destructors after the platform plugin is gone.
    QApplication* App = nullptr;
    std::unique_ptr<QTemporaryDir> Dir;
    TQuietDialogs Dialogs;
};

inline TWorld& World()
{
    static TWorld world;
    return world;
}

// Call from LLVMFuzzerInitialize: the application, the scratch folder (in /dev/shm when there
// is one, so the file round trips cost no disk) and the dialogs.
inline void Init(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TWorld& w = World();
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
    // A run that stopped at a finding (an abort) left its folder: those of runs that are gone
    // go now, so failing runs do not fill the memory /dev/shm lives in.
    for (const QString& old : QDir(base).entryList({QStringLiteral("qorvane-fuzz-*-*")}, QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = old.section(QLatin1Char('-'), 2, 2).toLongLong(&ok);
        if (ok && pid > 0 && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            QDir(base + QLatin1Char('/') + old).removeRecursively();
    }
    w.Dir = std::make_unique<QTemporaryDir>(
        base + QStringLiteral("/qorvane-fuzz-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
    if (!w.Dir->isValid())
        std::abort();
    // The program's own temporary files (the bot store's working copy) go there too.
    const QString temp = w.Dir->filePath(QStringLiteral("tmp"));
    QDir().mkpath(temp);
    qputenv("TMPDIR", temp.toLocal8Bit());
    // The settings store of the program must never be the user's own.
    qputenv("QORVANE_REGISTRY", w.Dir->filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    w.App = new QApplication(*argc, *argv);
    Dialogs::SetProvider(&w.Dialogs);
}

inline QString Scratch(const QString& rel = QString())
{
    return rel.isEmpty() ? World().Dir->path() : World().Dir->filePath(rel);
}

// A copy of the program's data/ folder, as an installed program folder holds it.
inline QString MakeProgramFolder(const QString& rel)
{
    const QString root = World().Dir->filePath(rel);
    QDirIterator it(QStringLiteral(QORVANE_DATA_DIR), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir source(QStringLiteral(QORVANE_DATA_DIR));
    QDir().mkpath(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = root + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(path, target))
            std::abort();
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return root;
}

// The file holds bytes, with a time a while ago, as a file the user left there: its readers
// trust its parse once made (a file written a moment ago is read again whole for every key).
// The time is now's to the nanosecond, less a minute, so two inputs of one size written to
// one file never share a time and a cached parse of the older never passes for the newer.
inline void Put(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(name.constData(), flags, 0666);
    if (fd < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(path).absolutePath()))
        fd = ::open(name.constData(), flags, 0666);
    if (fd < 0)
        std::abort();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            std::abort();
        done += n;
    }
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec -= 60;
    times[0] = times[1];
    if (futimens(fd, times) != 0 || ::close(fd) != 0)
        std::abort();
}

// The file's bytes ("" when it cannot be read), read with the system's calls: the mod
// harnesses read every file of a mod's folder several times an input.
inline QByteArray Get(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        for (ssize_t n = 1; got < bytes.size() && n > 0; got += qMax<ssize_t>(n, 0))
            n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes;
}

// The file written again as it is (Put's time), so that its next reading parses the bytes on
// disk afresh and not the parse its writer kept: what a restart would read. The other files'
// parses stay cached (they are checked against their times as ever).
inline void Reload(const QString& path)
{
    Put(path, Get(path));
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// True for one input in every `every`, the same one each time it runs: the file round trips,
// dearer than the reading from memory, run on that share of the inputs.
inline bool Sampled(const QByteArray& input, uint every)
{
    return qHash(input) % every == 0;
}

}  // namespace Fuzz

// The coverage counters of the instrumented code (the linker's bounds of their section).
extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak));
}

namespace Fuzz {

// Runs f with its coverage kept from the fuzzer: the counters are as they were before it. For
// the steps a harness runs on some inputs only, or more than once: counted, they would make an
// input's features depend on the inputs before it.
template <class F>
void Unseen(F&& f)
{
    static std::vector<std::vector<uint8_t>> saved;   // by depth: one call may hold another
    static size_t depth = 0;
    const size_t size = size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
    if (saved.size() <= depth)
        saved.emplace_back();
    saved[depth].assign(__start___sancov_cntrs, __start___sancov_cntrs + size);
    ++depth;
    f();
    --depth;
    if (size)
        std::memcpy(__start___sancov_cntrs, saved[depth].data(), size);
}

// For messages: the text with its control characters visible.
inline QString Shown(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
                   ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                   : QString(c);
    return out;
}

inline QString Shown(const QStringList& l)
{
    QStringList parts;
    for (const QString& s : l)
        parts << QLatin1Char('"') + Shown(s) + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A line of a file with its own end ("\r\n", "\n", "\r", or none for a last line without one).
struct TLine {
    QByteArray Text;
    QByteArray End;
};

// The raw lines of a file (a leading byte-order mark aside), each with its own end. A UTF-16
// profile file's ends are whole code units, not bytes: its lines are those of its text, as UTF-8.
inline QList<TLine> RawLines(QByteArray bytes, bool profile = false)
{
    FileSys::TEncoding encoding;
    const QString text = FileSys::DecodeProfile(bytes, &encoding);
    if (profile && (encoding == FileSys::TEncoding::Utf16Le || encoding == FileSys::TEncoding::Utf16Be))
        bytes = text.toUtf8();
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<TLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        TLine l{bytes.mid(start, i - start), QByteArray(1, bytes[i])};
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            l.End = "\r\n", ++i;
        lines << l;
        start = i + 1;
    }
    if (start < bytes.size())
        lines << TLine{bytes.mid(start), QByteArray()};
    return lines;
}

// The first line of old that now does not hold in the same order, text and end alike (a last
// line without an end may have gained one); -1 when every one is there.
inline qsizetype FirstLostLine(const QList<TLine>& old, const QList<TLine>& now)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < old.size(); ++i) {
        const bool last = i == old.size() - 1 && old[i].End.isEmpty();
        while (at < now.size() && !(now[at].Text == old[i].Text && (last || now[at].End == old[i].End)))
            ++at;
        if (at == now.size())
            return i;
        ++at;
    }
    return -1;
}

// How many lines of old a write of one key replaced or took away: the lines outside the
// longest run both files begin with and the longest they end with (a last line without an end
// may have gained one). A write of one key leaves at most one.
inline qsizetype LinesChanged(const QList<TLine>& old, const QList<TLine>& now)
{
    const auto same = [&](qsizetype i, qsizetype j) {
        return old[i].Text == now[j].Text &&
               (old[i].End == now[j].End || (i == old.size() - 1 && old[i].End.isEmpty()));
    };
    qsizetype front = 0;
    while (front < old.size() && front < now.size() && same(front, front))
        ++front;
    qsizetype back = 0;
    while (back < old.size() - front && back < now.size() - front &&
           same(old.size() - 1 - back, now.size() - 1 - back))
        ++back;
    return old.size() - front - back;
}

inline bool SameBots(const QVector<TBot>& a, const QVector<TBot>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].s != b[i].s)
            return false;
    return true;
}

// For messages: the bots' slots (up to the last one set), one bot after the other.
inline QString BotsShown(const QVector<TBot>& bots)
{
    QStringList parts;
    for (const TBot& b : bots) {
        QStringList fields;
        for (const QString& f : b.s)
            fields << Shown(f);
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        parts << fields.join(QLatin1Char('|'));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace Fuzz
