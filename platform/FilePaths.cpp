#include "FilePaths.h"

#include "FileSysShared.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <ctime>
#endif

namespace FileSys {

using namespace Internal;

namespace {

// Case-insensitive lookups list a folder; a folder of thousands of maps is listed once and
// reused until its modification time changes or we change it ourselves.
struct TListing {
    qint64 MTimeNs = 0;
    QHash<QString, QString> ByFolded;   // folded name -> first name on disk (sorted order)
    // Folder times move in coarse ticks: a listing taken within the tick of the folder's last
    // change may miss a name added in that same tick, so it is only reused once settled.
    bool Settled = false;
};

QMutex g_listingLock;
QHash<QString, TListing> g_listings;
std::atomic<quint64> g_changes{0};

#ifndef Q_OS_UNIX
std::filesystem::path ToFsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}
#endif

// The folder's modification time in nanoseconds since the epoch, and the time now on the same
// clock.
bool ModifiedTime(const QString& dir, qint64& timeNs, qint64& nowNs)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(TNativeName(dir), &st) != 0)
        return false;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    timeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    return true;
#else
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(ToFsPath(dir), ec);
    timeNs = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::filesystem::file_time_type::clock::now().time_since_epoch())
                .count();
    return !ec;
#endif
}

// A name as the file system holds it, decoded as QDir decodes it.
QString DecodedName(const char* raw, qsizetype size)
{
    // Plain ASCII, nearly every name, reads the same in every 8-bit encoding.
    qsizetype i = 0;
    while (i < size && static_cast<unsigned char>(raw[i]) < 0x80)
        ++i;
    return i == size ? QString::fromLatin1(raw, size) : QFile::decodeName(QByteArray::fromRawData(raw, size));
}

#ifdef Q_OS_UNIX
// Calls take(folder's descriptor, entry) for each entry of dir but "." and "..", in the order
// the folder holds them.
template <class TTake>
void ForEachEntry(const QString& dir, TTake&& take)
{
    DIR* folder = ::opendir(TNativeName(dir));
    if (!folder)
        return;
    const int fd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        take(fd, *entry);
    }
    ::closedir(folder);
}
#endif

// Every entry of dir (hidden ones, links, broken links included), each folded name with the
// first of its spellings in name order (by code units, as QDir::Name sorts), in one pass.
void ListFolded(const QString& dir, QHash<QString, QString>& byFolded)
{
    const auto take = [&](QString name) {
        QString folded = name.toCaseFolded();
        const auto it = byFolded.find(folded);
        if (it == byFolded.end())
            byFolded.insert(std::move(folded), std::move(name));
        else if (name < *it)
            *it = std::move(name);
    };
#ifdef Q_OS_UNIX
    ForEachEntry(dir, [&](int, const dirent& entry) {
        take(DecodedName(entry.d_name, qsizetype(std::strlen(entry.d_name))));
    });
#else
    for (const QString& n : QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                    | QDir::System,
                                                QDir::NoSort))
        take(n);
#endif
}

// The name on disk that matches name without regard to case, or an empty string.
QString FindInsensitive(const QString& dir, const QString& name)
{
    const QString folder = dir.isEmpty() ? QStringLiteral(".") : dir;
    qint64 mtime = 0;
    qint64 now = 0;
    if (!ModifiedTime(folder, mtime, now))
        return QString();
    const QString key = dir.isEmpty() ? QDir::currentPath() : dir;
    QMutexLocker lock(&g_listingLock);
    auto it = g_listings.find(key);
    if (it == g_listings.end() || it->MTimeNs != mtime || !it->Settled) {
        TListing listing;
        listing.MTimeNs = mtime;
        listing.Settled = now - mtime > qint64(100) * 1000 * 1000;
        ListFolded(folder, listing.ByFolded);
        it = g_listings.insert(key, listing);
    }
    return it->ByFolded.value(name.toCaseFolded());
}

} // namespace

namespace Internal {

void ForgetListing(const QString& dir)
{
    ++g_changes;
    QMutexLocker lock(&g_listingLock);
    g_listings.remove(dir);
}

void ForgetParentListing(const QString& path)
{
    ForgetListing(QFileInfo(path).absolutePath());
}

void ForgetEveryListing()
{
    ++g_changes;
    QMutexLocker lock(&g_listingLock);
    g_listings.clear();
}

void CountChange()
{
    ++g_changes;
}

// Whether anything is there under that name, a broken link included.
bool Exists(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    return ::lstat(TNativeName(path), &st) == 0;
#else
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
#endif
}

bool Writable(const QString& path)
{
#ifdef Q_OS_UNIX
    // With the effective ids, as the write itself will be judged.
    return ::faccessat(AT_FDCWD, TNativeName(path), W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(path).isWritable();
#endif
}

// The folder of a path as written ("." for a bare name).
QString FolderPart(const QString& p)
{
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : p.left(slash);
}

} // namespace Internal

TNativeName::TNativeName(const QString& path)
{
    // Plain ASCII is the same bytes in UTF-8, which is what QFile::encodeName gives on Unix.
    if (path.size() < qsizetype(sizeof(m_buffer)) && QtPrivate::isAscii(path)) {
        QStringEncoder encoder(QStringEncoder::Utf8);
        *encoder.appendToBuffer(m_buffer, path) = 0;
        return;
    }
    m_heap = QFile::encodeName(path);
    if (m_heap.isNull())
        m_heap = QByteArray("");
}

quint64 ChangeCount()
{
    return g_changes.load();
}

QString NormalizeSeparators(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString JoinPath(const QString& base, const QString& relative)
{
    QString rel = NormalizeSeparators(relative);
    QString b = NormalizeSeparators(base);
    if (b.isEmpty())
        return rel;
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (rel.isEmpty())
        return b;
    if (!b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    return b + rel;
}

QString Resolve(const QString& path)
{
    QString resolved = ResolveOnDisk(path);
    // A file an open commit has written and the disk does not hold yet is found as the disk's
    // files are, in another case too.
    if (!PendingFiles().empty() && !Exists(resolved)) {
        const TPendingFile* f = FindPending(resolved);
        if (f && !f->Deleted)
            resolved = FolderPart(resolved) + QLatin1Char('/') + f->Name;
    }
    return resolved;
}

namespace Internal {

QString ResolveOnDisk(const QString& path)
{
    const QString p = NormalizeSeparators(path);
    if (p.isEmpty() || Exists(p))
        return p;   // the exact name wins, and costs one stat

    auto checked = [](QStringView part) {
        return !part.isEmpty() && part != u"." && part != u"..";
    };
    // The usual case, a file missing from a folder that is there as written (or there in
    // another case), as the walk below would find it: the folder is the deepest part that
    // exists, and the name is looked for in it. Only for a plain path, where the walk's parts
    // join back to the path itself.
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && slash + 1 < p.size() && !p.contains(QLatin1String("//"))) {
        const QStringView folderView = QStringView(p).first(slash);
        const QStringView name = QStringView(p).sliced(slash + 1);
        if (checked(name) && checked(folderView.sliced(folderView.lastIndexOf(QLatin1Char('/')) + 1))) {
            const QString folder = p.left(slash);
            if (Exists(folder)) {
                const QString onDisk = FindInsensitive(folder, name.toString());
                return onDisk.isEmpty() ? p : folder + QLatin1Char('/') + onDisk;
            }
        }
    }

    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    auto join = [](const QString& dir, const QString& name) {
        return dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir + name
                                                               : dir + QLatin1Char('/') + name;
    };
    // The walk below asks, part after part, whether the path so far exists as written, and looks
    // for the name in another case from the first part that does not. A path that exists has
    // every leading part existing too, so that first missing part is found from the end: the
    // deepest prefix that exists is usually the folder the name is missing from, one stat away,
    // where the walk from the root would stat every folder above it.
    QStringList prefixes;   // the path up to each checked part, every part as written
    {
        QString current = absolute ? QStringLiteral("/") : QString();
        for (const QString& part : parts) {
            if (part.isEmpty())
                continue;
            current = join(current, part);
            if (checked(part))
                prefixes << current;
        }
    }
    qsizetype firstMissing = prefixes.size();
    while (firstMissing > 0) {
        const QString& prefix = prefixes[firstMissing - 1];
        if (prefix != p && Exists(prefix))
            break;
        --firstMissing;
    }

    QString current = absolute ? QStringLiteral("/") : QString();
    bool found = true;   // every component so far exists on disk
    qsizetype check = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) {
            if (i == parts.size() - 1 && !current.isEmpty() && !current.endsWith(QLatin1Char('/')))
                current += QLatin1Char('/');   // keep a trailing "/" as given
            continue;
        }
        QString next = join(current, part);
        if (found && checked(part)) {
            const qsizetype at = check++;
            if (at >= firstMissing && (at == firstMissing || !Exists(next))) {
                const QString onDisk = FindInsensitive(current, part);
                if (onDisk.isEmpty())
                    found = false;
                else
                    next = join(current, onDisk);
            }
        }
        current = next;
    }
    return current;
}

// Whether the resolved path is a file (wantFolder false) or a folder, links followed, as the
// disk holds it.
bool IsKindOnDisk(const QString& resolved, bool wantFolder)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(TNativeName(resolved), &st) != 0)
        return false;
    return wantFolder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
#else
    const QFileInfo fi(resolved);
    return wantFolder ? fi.isDir() : fi.isFile();
#endif
}

// The same as an open commit will leave it: a file it writes is there, one it deletes is not.
bool IsKind(const QString& resolved, bool wantFolder)
{
    if (!wantFolder) {
        if (const TPendingFile* f = FindPending(resolved))
            return !f->Deleted;
    }
    return IsKindOnDisk(resolved, wantFolder);
}

} // namespace Internal

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return IsKind(Resolve(path), false);
}

bool DirectoryExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return IsKind(Resolve(path), true);
}

namespace {

// The order key of a name: each UTF-16 unit replaced by its simple case folding, exactly as a
// case-insensitive QString::compare folds while it compares (a pair of surrogates folds as one
// character). Comparing keys code unit by code unit then orders as that compare does, so a sort
// folds every name once instead of at each of its n log n comparisons.
QString OrderKey(const QString& name)
{
    QString key(name.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(name.utf16());
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    char16_t last = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = in[i];
        if (unit < 0x80) {
            out[i] = unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
        } else if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) {
            out[i] = QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(last, unit)));
        } else {
            out[i] = static_cast<char16_t>(QChar::toCaseFolded(char32_t(unit)));
        }
        last = unit;
    }
    return key;
}

// What a listing keeps of a name: everything for an empty mask or "*", a suffix test for the
// usual "*.bsp", and QDir's own wildcard rule (without regard to case) for anything else.
class TNameMask {
public:
    explicit TNameMask(const QString& mask)
    {
        if (mask.isEmpty() || mask == QLatin1String("*"))
            return;
        const QString rest = mask.mid(1);
        if (mask.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*'))
            && !rest.contains(QLatin1Char('?')) && !rest.contains(QLatin1Char('[')))
            m_suffix = rest;
        else
            m_wildcard = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                            QRegularExpression::CaseInsensitiveOption);
    }
    bool Matches(const QString& name) const
    {
        if (!m_suffix.isEmpty())
            return name.endsWith(m_suffix, Qt::CaseInsensitive);
        if (m_wildcard.isValid() && !m_wildcard.pattern().isEmpty())
            return m_wildcard.match(name).hasMatch();
        return true;
    }

private:
    QString m_suffix;
    QRegularExpression m_wildcard;
};

// The names of a folder's entries that are not folders (see ForEachFileName), decoded, that
// match the mask.
QStringList ScanFiles(const QString& dir, const QString& mask)
{
    const TNameMask wanted(mask);
    QStringList names;
    ForEachFileName(dir, [&](const char* raw, qsizetype size, bool) {
        QString name = DecodedName(raw, size);
        if (wanted.Matches(name))
            names.append(std::move(name));
    });
    // The folder as the open commit will leave it: its new files in, its deletions and its
    // temporaries out.
    if (const std::vector<TPendingFile>& pending = PendingFiles(); !pending.empty()) {
        const QString folder = QFileInfo(Resolve(dir)).canonicalFilePath();
        for (const TPendingFile& f : pending) {
            if (f.Folder != folder)
                continue;
            if (!f.Temp.isEmpty())
                names.removeOne(QFileInfo(f.Temp).fileName());
            if (f.Deleted)
                names.removeOne(f.Name);
            else if (!names.contains(f.Name) && wanted.Matches(f.Name))
                names.append(f.Name);
        }
    }
    return names;
}

// A name whose code units are all ASCII sorts by its bytes: the key is the name folded to lower
// case, a NUL (below every character a name holds, so a shorter folded name sorts first), then
// the name itself for the fixed order of names equal but for case.
bool AsciiOrderKey(const QString& name, std::string& key)
{
    const qsizetype n = name.size();
    key.resize(std::size_t(2 * n + 1));
    const char16_t* in = reinterpret_cast<const char16_t*>(name.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = in[i];
        if (unit >= 0x80)
            return false;
        const char c = char(unit);
        key[std::size_t(i)] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
        key[std::size_t(n + 1 + i)] = c;
    }
    key[std::size_t(n)] = '\0';
    return true;
}

} // namespace

void ForEachFileName(const QString& dir, const std::function<void(const char*, qsizetype, bool)>& take)
{
    const QString d = Resolve(dir);
    if (d.isEmpty())
        return;
#ifdef Q_OS_UNIX
    ForEachEntry(d, [&](int fd, const dirent& entry) {
        // The listing tells a plain file or folder by itself; only a link (or a file system that
        // gives no type) needs its target looked at, and a link that leads nowhere (dangling, or
        // a loop) is no folder but no regular file either.
        bool folderEntry = entry.d_type == DT_DIR;
        bool regular = entry.d_type == DT_REG;
        if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) {
            struct stat target;
            const bool resolved = ::fstatat(fd, entry.d_name, &target, 0) == 0;
            folderEntry = resolved && S_ISDIR(target.st_mode);
            regular = resolved && S_ISREG(target.st_mode);
        }
        if (!folderEntry)
            take(entry.d_name, qsizetype(std::strlen(entry.d_name)), regular);
    });
#else
    QDirIterator it(d, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QByteArray raw = QFile::encodeName(it.fileName());
        take(raw.constData(), raw.size(), it.fileInfo().isFile());
    }
#endif
}

void SortInsensitive(QStringList& names)
{
    // Map and model names are plain ASCII: their keys are bytes, compared with memcmp.
    {
        std::vector<std::pair<std::string, qsizetype>> keyed(std::size_t(names.size()));
        bool ascii = true;
        for (qsizetype i = 0; ascii && i < names.size(); ++i) {
            keyed[std::size_t(i)].second = i;
            ascii = AsciiOrderKey(names[i], keyed[std::size_t(i)].first);
        }
        if (ascii) {
            std::sort(keyed.begin(), keyed.end());
            QStringList sorted;
            sorted.reserve(names.size());
            for (const auto& key : keyed)
                sorted.append(std::move(names[key.second]));
            names = std::move(sorted);
            return;
        }
    }
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString& n : names) {
        QString key = OrderKey(n);
        keyed.emplace_back(std::move(key), std::move(n));
    }
    // Equal keys fall back to the names themselves, so the order never depends on the input's.
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

QStringList ListFiles(const QString& dir, const QString& mask)
{
    QStringList names = ScanFiles(dir, mask);
    SortInsensitive(names);
    return names;
}

QStringList ListFilesUnsorted(const QString& dir, const QString& mask)
{
    return ScanFiles(dir, mask);
}

QStringList ListDirs(const QString& dir)
{
    const QString d = Resolve(dir);
    if (d.isEmpty() || !QFileInfo(d).isDir())
        return {};
    QStringList names = QDir(d).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    SortInsensitive(names);
    return names;
}

} // namespace FileSys
