#include "FileReading.h"

#include "FilePaths.h"
#include "FileSysShared.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace FileSys {

using namespace Internal;

bool ReadPlainFile(const QString& path, QByteArray& bytes)
{
    if (const TPendingFile* f = FindPending(path)) {
        bytes = f->Bytes;
        return !f->Deleted;
    }
#ifdef Q_OS_UNIX
    // Not blocking: a pipe in the file's place is no file to wait for.
    const int fd = ::open(TNativeName(path), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (read) {
        // One read for the whole file and one that finds its end, into the room bytes have.
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype done = 0;
        for (;;) {
            if (done == bytes.size())
                bytes.resize(2 * done);
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                read = n == 0;
                break;
            }
            done += n;
        }
        bytes.resize(done);
    }
    ::close(fd);
    return read;
#else
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
#endif
}

bool ReadBytes(const QString& path, QByteArray& bytes, QString* error)
{
    bytes.clear();
    const QString p = Resolve(path);
    // The plain road of a file that is there and readable; any other case takes the one below,
    // which tells why.
    if (ReadPlainFile(p, bytes))
        return true;
    bytes.clear();
    if (FindPending(p)) {
        // Deleted by the open commit.
        if (error)
            *error = QStringLiteral("Can't read %1: no such file").arg(QDir::toNativeSeparators(p));
        return false;
    }
    QFile f(p);
    if (!QFileInfo(p).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Can't read %1: %2")
                         .arg(QDir::toNativeSeparators(p),
                              QFileInfo(p).isDir() ? QStringLiteral("it is a folder")
                              : QFileInfo::exists(p) ? f.errorString()
                                                     : QStringLiteral("no such file"));
        return false;
    }
    bytes = f.readAll();
    return true;
}

bool ReadLines(const QString& path, QStringList& lines, TEncoding* encoding, QString* error)
{
    lines.clear();
    if (encoding)
        *encoding = TEncoding::Utf8;
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error))
        return false;
    lines = SplitLines(Decode(bytes, encoding));
    return true;
}

} // namespace FileSys
