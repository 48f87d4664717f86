// The launch benchmark's driver (bench/launch.sh): Qorvane's real main window on the X server
// the script gives, its mod picked and its bot chosen, and "Launch Half-Life" clicked round
// after round; in each round, in turn, the floor (launch_floor) does the same launch in one
// plain process. A launch is timed from the click (for the floor: from its start) to the first
// instruction of the game, which records the moment (launch_game). Prints one line per round:
// "qorvane_ms floor_ms".
//
//     launch_driver --mod KEY [--bot NAME] --rounds N --work FOLDER --floor PROGRAM
//                   --read FILE ... --watch FOLDER ...
//
// The second launch shows what a launch writes: every file under a watched folder that it
// created or replaced; their bytes, the files to --read and the game's folder and arguments
// make the floor's manifest (FOLDER/manifest.txt).
#include "core/UInit.h"
#include "platform/Dialogs.h"
#include "ui/UAbout.h"
#include "ui/UMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QToolButton>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long Now()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void Fail(const QString& why)
{
    std::fprintf(stderr, "launch_driver: %s\n", qPrintable(why));
    std::exit(1);
}

void Pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    } while (timer.elapsed() < ms);
}

// The game's record: the moment it began, its folder, its arguments. Waits up to ten seconds.
QStringList WaitForStamp(const QString& stamp)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(stamp)) {
        if (timer.elapsed() > 10000)
            Fail(QStringLiteral("the game did not start within ten seconds"));
        QThread::usleep(200);
    }
    QFile file(stamp);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("can't read ") + stamp);
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 2)
        Fail(QStringLiteral("the game's record is incomplete"));
    return lines;
}

// A message box would wait for a click nobody gives: the run stops with its text instead.
class TNoDialogs : public Dialogs::IProvider {
public:
    void Message(Dialogs::TKind, const QString& text, QWidget*) override { Fail(QStringLiteral("a message: ") + text); }
    bool Confirm(const QString& text, QWidget*) override { Fail(QStringLiteral("a question: ") + text); }
    QString SelectFolder(const QString& caption, const QString&, QWidget*) override { Fail(caption); }
    bool SelectColor(QColor&, QWidget*) override { Fail(QStringLiteral("a colour dialog")); }
    QString OpenFile(const QString& folder, const QString&, QWidget*) override { Fail(folder); }
};

struct TFileStamp {
    quint64 Inode = 0;
    qint64 MTimeNs = 0;
    qint64 Size = 0;
    bool operator==(const TFileStamp&) const = default;
};

QHash<QString, TFileStamp> Snapshot(const QStringList& folders)
{
    QHash<QString, TFileStamp> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st;
            if (::stat(QFile::encodeName(path).constData(), &st) == 0)
                files.insert(path, {quint64(st.st_ino),
                                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                                    qint64(st.st_size)});
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    QString mod, bot, work, floorProgram;
    QStringList reads, watched;
    int rounds = 15;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--mod"))
            mod = value;
        else if (option == QLatin1String("--bot"))
            bot = value;
        else if (option == QLatin1String("--work"))
            work = value;
        else if (option == QLatin1String("--floor"))
            floorProgram = value;
        else if (option == QLatin1String("--rounds"))
            rounds = value.toInt();
        else if (option == QLatin1String("--read"))
            reads << value;
        else if (option == QLatin1String("--watch"))
            watched << value;
        else
            Fail(QStringLiteral("unknown option ") + option);
    }
    if (mod.isEmpty() || work.isEmpty() || floorProgram.isEmpty() || rounds < 1)
        Fail(QStringLiteral("usage: launch_driver --mod KEY [--bot NAME] --rounds N --work FOLDER "
                            "--floor PROGRAM [--read FILE]... [--watch FOLDER]..."));
    const QString stamp = work + QStringLiteral("/started.txt");
    qputenv("QORVANE_LAUNCH_STAMP", QFile::encodeName(stamp));

    QApplication app(argc, argv);
    TNoDialogs noDialogs;
    Dialogs::SetProvider(&noDialogs);
    TMain::ConfigureApplication();
    InitProgramResources();
    TMain main;
    main.ReadInstalledModsAhead();
    main.show();
    main.activateWindow();
    Pump(400);
    main.FormActivate();
    Pump(100);
    QToolButton* modButton = main.ModButton(mod);
    if (!modButton || modButton->isHidden())
        Fail(QStringLiteral("the main window shows no button for ") + mod);
    modButton->click();
    if (!bot.isEmpty()) {
        QComboBox* bots = main.findChild<QComboBox*>(QStringLiteral("CB_SelectBot"));
        const int index = bots ? bots->findText(bot) : -1;
        if (index < 0)
            Fail(QStringLiteral("the bot selector does not offer ") + bot);
        bots->setCurrentIndex(index);
        main.CB_SelectBotChange();
    }
    auto* launch = main.findChild<QToolButton*>(QStringLiteral("SB_HL"));
    if (!launch || !launch->isEnabled())
        Fail(QStringLiteral("\"Launch Half-Life\" is not enabled"));
    Pump(100);

    const auto restore = [&] {
        main.setWindowState(Qt::WindowNoState);
        main.show();
        Pump(60);
    };
    // One launch through the window: milliseconds from the click to the game's first
    // instruction, and the game's record.
    const auto launchOnce = [&](QStringList* record) {
        QFile::remove(stamp);
        const long long clicked = Now();
        launch->click();
        const QStringList lines = WaitForStamp(stamp);
        if (record)
            *record = lines;
        return double(lines[0].toLongLong() - clicked) / 1e6;
    };

    // What a launch writes, once the first one has put the files in their steady state (a
    // listenserver.cfg is rewritten only while it holds a line the launch manages).
    launchOnce(nullptr);
    restore();
    const QHash<QString, TFileStamp> before = Snapshot(watched);
    QStringList record;
    launchOnce(&record);
    const QHash<QString, TFileStamp> after = Snapshot(watched);
    QByteArray manifest;
    for (const QString& file : std::as_const(reads))
        manifest += "read\t" + QFile::encodeName(file) + '\n';
    int written = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) == it.value())
            continue;
        QFile in(it.key());
        if (!in.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("can't read ") + it.key());
        const QString copy = work + QStringLiteral("/written-%1").arg(++written);
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0)
            Fail(QStringLiteral("can't write ") + copy);
        manifest += "write\t" + QFile::encodeName(it.key()) + '\t' + QFile::encodeName(copy) + '\n';
        std::fprintf(stderr, "  written by a launch: %s\n", qPrintable(it.key()));
    }
    manifest += "dir\t" + QFile::encodeName(record[1]) + '\n';
    manifest += "program\t" + QFile::encodeName(record[1] + QStringLiteral("/hl_linux")) + '\n';
    for (qsizetype i = 2; i < record.size(); ++i)
        manifest += "arg\t" + QFile::encodeName(record[i]) + '\n';
    const QString manifestPath = work + QStringLiteral("/manifest.txt");
    {
        QFile out(manifestPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(manifest) < 0)
            Fail(QStringLiteral("can't write ") + manifestPath);
    }

    const QByteArray floorBytes = QFile::encodeName(floorProgram);
    const QByteArray manifestBytes = QFile::encodeName(manifestPath);
    const QByteArray floorOut = QFile::encodeName(work + QStringLiteral("/floor-out.txt"));
    const auto floorOnce = [&] {
        QFile::remove(stamp);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, floorOut.constData(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* args[] = {const_cast<char*>(floorBytes.constData()), const_cast<char*>(manifestBytes.constData()),
                        nullptr};
        pid_t child = 0;
        if (::posix_spawn(&child, floorBytes.constData(), &actions, nullptr, args, environ) != 0)
            Fail(QStringLiteral("can't start ") + floorProgram);
        ::posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Fail(QStringLiteral("the floor failed"));
        const QStringList lines = WaitForStamp(stamp);
        QFile out(QString::fromLocal8Bit(floorOut));
        if (!out.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("can't read the floor's start"));
        const long long begun = out.readAll().trimmed().toLongLong();
        if (lines.mid(1) != record.mid(1))
            Fail(QStringLiteral("the floor started the game otherwise than Qorvane"));
        return double(lines[0].toLongLong() - begun) / 1e6;
    };

    // A second launch of each warms what a first one fills; then the rounds, in turns.
    restore();
    launchOnce(nullptr);
    floorOnce();
    for (int round = 0; round < rounds; ++round) {
        double qorvane = 0, floor = 0;
        if (round % 2 == 0) {
            restore();
            qorvane = launchOnce(nullptr);
            floor = floorOnce();
        } else {
            floor = floorOnce();
            restore();
            qorvane = launchOnce(nullptr);
        }
        std::printf("%.3f %.3f\n", qorvane, floor);
        std::fflush(stdout);
    }
    return 0;
}
