#include "Shell.h"

#include "FileSys.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;
#endif

namespace Shell {

namespace {

TStarter g_starter;
TDocumentOpener g_documentOpener;

bool Fail(QString* error, const QString& file, const QString& why)
{
    if (error)
        *error = QStringLiteral("Can't start %1: %2").arg(file, why);
    return false;
}

#ifdef Q_OS_UNIX
// The program starts in a session of its own, with the default signal handling and no blocked
// signal, as a daemon would, and nobody waits for it here: a thread of its own reaps it when it
// ends, so it never lingers as a zombie. posix_spawn starts it without copying this process
// (a fork of a Qt program with its windows costs several milliseconds).
bool StartDetached(const QString& program, const QStringList& args, const QString& workDir,
                   const QString& shown, QString* error)
{
    const QByteArray file = QFile::encodeName(program);
    const QByteArray folder = QFile::encodeName(workDir);
    std::vector<QByteArray> encoded;
    encoded.reserve(std::size_t(args.size()) + 1);
    encoded.push_back(file);
    for (const QString& arg : args)
        encoded.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : encoded)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    if (!folder.isEmpty())
        ::posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    sigset_t none;
    sigset_t defaults;
    ::sigemptyset(&none);
    ::sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2})
        ::sigaddset(&defaults, signal);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, file.constData(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return Fail(error, shown, QString::fromLocal8Bit(std::strerror(failed)));
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#else
bool StartDetached(const QString& program, const QStringList& args, const QString& workDir,
                   const QString& shown, QString* error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(workDir);
    if (!process.startDetached())
        return Fail(error, shown, process.errorString());
    return true;
}
#endif

// What Open would do with a request: start Program with Args in Dir, or open Document with the
// desktop's handler. False, with the reason, when there is nothing it could start.
struct TPlan {
    QString Program;
    QStringList Args;
    QString Dir;
    QString Document;
};

bool Plan(const TRequest& request, TPlan& plan, QString* error)
{
    const QString shown = QDir::toNativeSeparators(request.File);
    if (request.File.trimmed().isEmpty())
        return Fail(error, QStringLiteral("\"\""), QStringLiteral("no file was given"));

    QString workDir;
    if (!request.WorkDir.isEmpty()) {
        workDir = FileSys::Resolve(request.WorkDir);
        if (!QFileInfo(workDir).isDir())
            return Fail(error, shown,
                        QStringLiteral("the folder %1 does not exist")
                            .arg(QDir::toNativeSeparators(request.WorkDir)));
    }
    const QString normalized = FileSys::NormalizeSeparators(request.File);
    const QString path = FileSys::Resolve(QDir::isAbsolutePath(normalized) || workDir.isEmpty()
                                              ? normalized
                                              : FileSys::JoinPath(workDir, normalized));
    const QFileInfo fi(path);
    if (!fi.isFile())
        return Fail(error, shown, QStringLiteral("the file does not exist"));
    const QString absolute = fi.absoluteFilePath();
    plan.Dir = workDir.isEmpty() ? fi.absolutePath() : workDir;
    plan.Args = SplitParameters(request.Parameters);

    if (NativelyExecutable(absolute)) {
        plan.Program = absolute;
        return true;
    }

    if (fi.suffix().compare(QStringLiteral("exe"), Qt::CaseInsensitive) == 0) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        // Half-Life is a 32-bit program: Debian's wine runs it only with its i386 part. The
        // command stands in brackets, so the full stop a caller adds is not taken for part of it.
        if (wine.isEmpty())
            return Fail(error, shown,
                        QStringLiteral("it is a Windows program and wine is not installed (install "
                                       "wine first; on Debian or Ubuntu: sudo dpkg --add-architecture "
                                       "i386 && sudo apt update && sudo apt install wine wine32)"));
        plan.Program = wine;
        plan.Args.prepend(absolute);
        return true;
    }
    plan.Document = absolute;
    return true;
}

bool RealOpen(const TRequest& request, QString* error)
{
    TPlan plan;
    if (!Plan(request, plan, error))
        return false;
    const QString shown = QDir::toNativeSeparators(request.File);
    if (!plan.Program.isEmpty())
        return StartDetached(plan.Program, plan.Args, plan.Dir, shown, error);
    const bool opened = g_documentOpener ? g_documentOpener(plan.Document)
                                         : QDesktopServices::openUrl(QUrl::fromLocalFile(plan.Document));
    if (!opened)
        return Fail(error, shown, QStringLiteral("no program is set up to open it"));
    return true;
}

} // namespace

bool NativelyExecutable(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head.startsWith("#!") || head == QByteArray("\x7f" "ELF", 4);
}

QStringList SplitParameters(const QString& parameters)
{
    QStringList args;
    QString current;
    bool inArg = false;     // an argument has begun (so "" gives an empty argument)
    bool quoted = false;
    for (QChar c : parameters) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inArg = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t')
                               || c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg)
        args << current;
    return args;
}

bool Open(const TRequest& request, QString* error)
{
    if (g_starter)
        return g_starter(request, error);
    return RealOpen(request, error);
}

bool CanStart(const TRequest& request, QString* error)
{
    if (g_starter)
        return true;
    TPlan plan;
    return Plan(request, plan, error);
}

void SetStarter(TStarter starter)
{
    g_starter = std::move(starter);
}

void SetDocumentOpener(TDocumentOpener opener)
{
    g_documentOpener = std::move(opener);
}

} // namespace Shell
