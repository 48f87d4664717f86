// A launch writes all its files or none, over every mod and each of its bot programs: every file a
// launch writes is made unwritable in turn (a folder in its place, read-only, its folder gone, one
// there that cannot be read) and the launch is then refused with a message naming it, before any file changed and before the
// game starts; a launch whose writer makes the missing folder itself goes on. A write that fails
// midway (a full disk) at any of the files, a rename that fails once the files before it are in
// place, and a game that cannot start, change no file either.
#include "mods/common/EveryModTree.h"

#include "core/UQOR_Launch.h"
#include "fixtures/NoPermissionOverride.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using namespace EveryMod;

const QByteArray kFolder = "<folder>";

// Every file (with its bytes) and folder below root, by its path below it.
QMap<QString, QByteArray> TreeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(base.relativeFilePath(path), it.fileInfo().isDir() ? kFolder : TModTestEnv::Read(path));
    }
    return tree;
}

// Puts the tree below root back as it was: what was added goes, what changed or went comes back.
void RestoreTree(const QString& root, const QMap<QString, QByteArray>& tree)
{
    const QMap<QString, QByteArray> now = TreeOf(root);
    // Deepest first, so a folder is empty of what goes before it goes.
    for (auto it = now.constEnd(); it != now.constBegin();) {
        --it;
        if (tree.contains(it.key()) && (tree.value(it.key()) == kFolder) == (it.value() == kFolder))
            continue;
        const QString path = root + QLatin1Char('/') + it.key();
        if (it.value() == kFolder)
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    for (auto it = tree.constBegin(); it != tree.constEnd(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        if (it.value() == kFolder) {
            QDir().mkpath(path);
        } else if (TModTestEnv::Read(path) != it.value()) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            f.write(it.value());
        }
    }
}

// The game's and the program's folders as a round starts from them.
struct TTrees {
    explicit TTrees(const TModTestEnv& env) : HL(TreeOf(env.HL.Root())), Program(TreeOf(env.Program.Root())) {}
    // Both folders put back, the profile cache and the messages forgotten.
    void Restore(TModTestEnv& env) const
    {
        RestoreTree(env.HL.Root(), HL);
        RestoreTree(env.Program.Root(), Program);
        TIniFile::FlushCache();
        env.Dialogs.Clear();
    }
    QMap<QString, QByteArray> HL;
    QMap<QString, QByteArray> Program;
};

// Every file act writes, as the write names it (resolved, without ".." steps).
QStringList WrittenBy(const std::function<void()>& act)
{
    QStringList written;
    FileSys::SetWriteFault([&written](const QString& target) {
        const QString path = QDir::cleanPath(target);
        if (!written.contains(path))
            written << path;
        return 0;
    });
    act();
    FileSys::SetWriteFault({});
    return written;
}

class AllOrNothingLaunch : public ::testing::TestWithParam<QString> {
protected:
    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // The bot programs the mod offers, read from the Mods file where the program folder lies.
    QStringList Bots() const
    {
        TModTestEnv probe(GetParam(), FolderOf(Row()), QString());
        return OfferedBots(Row());
    }

    // The mod with bot installed, two bots to play, a spawn key to bind, a config.cfg to bind it
    // in and a listenserver.cfg that sets a cvar the program manages.
    void Build(TModTestEnv& env, const QString& bot)
    {
        ReadyToLaunch(env, Row(), bot);
        env.HL.AddFile(FolderOf(Row()) + QStringLiteral("/config.cfg"), "// the user's keys\r\n");
        env.HL.AddFile(FolderOf(Row()) + QStringLiteral("/listenserver.cfg"), "mp_timelimit 5\r\nsv_gravity 800\r\n");
        TIniFile::FlushCache();
    }
};

struct TDamage {
    const char* Name;
    bool MustRefuse;
    // The damage is a permission: it holds only while the test gives up root's override.
    bool Permission;
    // Makes the target at path (below the Half-Life folder; existed: before the launch) unwritable;
    // returns the path the message must name, or "" when the damage does not apply.
    std::function<QString(const QString& path, bool existed)> Apply;
};

TEST_P(AllOrNothingLaunch, AFileThatCannotBeWrittenStopsTheLaunchBeforeAnyIsWritten)
{
    const TDamage damages[] = {
        {"a folder in its place", true, false,
         [](const QString& path, bool) {
             QFile::remove(path);
             return QDir().mkpath(path) ? path : QString();
         }},
        {"read-only", true, true,
         [](const QString& path, bool existed) {
             // A file there is read-only; a new one's folder is.
             const QString target = existed ? path : QFileInfo(path).path();
             return QFile::setPermissions(target, existed ? QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                          : QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup)
                        ? target
                        : QString();
         }},
        {"its folder missing", false, false,
         [](const QString& path, bool) {
             const QString folder = QFileInfo(path).path();
             return QDir(folder).removeRecursively() ? folder : QString();
         }},
        // A file the launch edits (a filtered listenserver.cfg, a config.cfg it binds a key in) is
        // read before it is written: refused, or written as a launch writes it without reading it.
        {"there but cannot be read", false, true,
         [](const QString& path, bool existed) {
             return existed && QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteGroup)
                        ? path
                        : QString();
         }},
    };
    const QStringList bots = Bots();
    for (const QString& bot : std::as_const(bots)) {
        SCOPED_TRACE(bot.toStdString());
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Build(env, bot);
        const QString hl = env.HL.Root();
        const TTrees before(env);

        // The launch as it goes: the files it writes are the targets.
        ASSERT_TRUE(UQOR::LaunchHalfLife(nullptr)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(env.HL.WaitForRuns(1, 30000));
        QStringList written;
        const QMap<QString, QByteArray> launched = TreeOf(hl);
        for (auto it = launched.cbegin(); it != launched.cend(); ++it)
            if (it.value() != kFolder && before.HL.value(it.key()) != it.value())
                written << it.key();
        // At least the filter's: listenserver.cfg sets a cvar the program manages.
        EXPECT_TRUE(written.contains(FolderOf(Row()) + QStringLiteral("/listenserver.cfg")))
            << written.join(QLatin1Char(' ')).toStdString();

        for (const QString& rel : std::as_const(written)) {
            const QString path = hl + QLatin1Char('/') + rel;
            const bool existed = before.HL.contains(rel);
            for (const TDamage& damage : damages) {
                SCOPED_TRACE(rel.toStdString() + ", " + damage.Name);
                before.Restore(env);
                const size_t runs = env.HL.RecordedRuns().size();
                std::unique_ptr<NoPermissionOverride> noOverride;
                if (damage.Permission) {
                    noOverride = std::make_unique<NoPermissionOverride>();
                    ASSERT_TRUE(noOverride->Active());
                }
                const QString named = damage.Apply(path, existed);
                if (named.isEmpty() || named == hl)
                    continue;
                const QMap<QString, QByteArray> damaged = TreeOf(hl);
                const QMap<QString, QByteArray> program = TreeOf(env.Program.Root());
                // The mod's folder gone with its maps: the launch is refused for the start map.
                QString map;
                const bool startMapGone = !UQOR::StartMap(map);

                const bool started = UQOR::LaunchHalfLife(nullptr);
                const QString shown = env.Dialogs.Texts(Dialogs::TKind::Error).join(QLatin1Char('|'));
                // A file the launch only edits when it is there (listenserver.cfg, the binds of
                // config.cfg) may be gone, or a folder: the launch goes on without it, and writes
                // none in its place.
                const bool leftAlone = existed && !damage.Permission;
                if (damage.MustRefuse && !leftAlone) {
                    EXPECT_FALSE(started) << "a launch wrote into an unwritable " << rel.toStdString();
                }
                if (leftAlone && started) {
                    EXPECT_FALSE(QFileInfo(path).isFile());
                    EXPECT_TRUE(env.HL.WaitForRuns(int(runs) + 1, 30000));
                } else if (!started) {
                    EXPECT_TRUE(startMapGone ? shown.startsWith(QStringLiteral("The start map \"") + map)
                                             : shown.contains(QDir::toNativeSeparators(named)) &&
                                                   shown.contains(QStringLiteral("the game is not started")))
                        << shown.toStdString();
                    EXPECT_EQ(TreeOf(hl), damaged) << "a refused launch changed the game's files";
                    EXPECT_EQ(TreeOf(env.Program.Root()), program);
                    EXPECT_EQ(env.HL.RecordedRuns().size(), runs) << "a refused launch started the game";
                } else {
                    // The writer made the folder: the launch went on whole.
                    EXPECT_TRUE(env.HL.WaitForRuns(int(runs) + 1, 30000));
                    EXPECT_EQ(TModTestEnv::Read(path), launched.value(rel)) << shown.toStdString();
                }
                if (noOverride) {
                    QFile::setPermissions(named, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                     QFileDevice::ExeGroup);
                    noOverride.reset();
                }
            }
        }
        RestoreTree(hl, before.HL);
    }
}

// A launch that cannot start the game says so before it writes a file: a Windows hl.exe and no
// wine on the PATH, hl.exe gone since the program started, a dedicated server without hlds.exe.
TEST_P(AllOrNothingLaunch, AGameThatCannotStartWritesNothing)
{
    const QStringList bots = Bots();
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir noWine;
    const QString wineHint = QStringLiteral(
        "Can't start hl.exe: it is a Windows program and wine is not installed (install wine first; on Debian or "
        "Ubuntu: sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install wine wine32).");
    const struct {
        const char* Name;
        bool WindowsGame;   // hl.exe is a Windows program (no exec bit, no script header)
        bool Removed;       // hl.exe is gone
        bool Dedicated;     // the dedicated server is chosen, and there is no hlds.exe
        QString Said;       // "%1": the Half-Life folder
    } cases[] = {
        {"Windows hl.exe without wine", true, false, false, wineHint},
        {"hl.exe removed", false, true, false, QStringLiteral("Can't start hl.exe: there is no such file in %1.")},
        {"no hlds.exe", false, false, true, QStringLiteral("Can't start hlds.exe: there is no such file in %1.")},
    };
    for (const QString& bot : std::as_const(bots)) {
        for (const auto& c : cases) {
            SCOPED_TRACE(bot.toStdString() + ", " + c.Name);
            TModTestEnv env(GetParam(), FolderOf(Row()), QString());
            Build(env, bot);
            if (c.WindowsGame) {
                QFile::remove(env.HL.Path(QStringLiteral("hl.exe")));
                env.HL.AddFile(QStringLiteral("hl.exe"), "MZ\x90");
            }
            if (c.Removed)
                QFile::remove(env.HL.Path(QStringLiteral("hl.exe")));
            if (c.Dedicated)
                UInit::DedicatedSetting = QStringLiteral("O");
            const TTrees before(env);

            qputenv("PATH", noWine.path().toLocal8Bit());
            const bool started = UQOR::LaunchHalfLife(nullptr);
            qputenv("PATH", oldPath);

            EXPECT_FALSE(started);
            EXPECT_EQ(env.Dialogs.Texts(Dialogs::TKind::Error),
                      QStringList{c.Said.contains(QLatin1String("%1")) ? c.Said.arg(QDir::toNativeSeparators(env.HL.Root()))
                                                                       : c.Said});
            EXPECT_EQ(TreeOf(env.HL.Root()), before.HL) << "a launch that cannot start the game changed its files";
            EXPECT_EQ(TreeOf(env.Program.Root()), before.Program);
            EXPECT_TRUE(env.HL.RecordedRuns().empty());
        }
    }
}

// The game reads a liblist.gam value up to the next double quote: a library name in the Mods ini
// that holds one is refused before any file is written, by every mod that writes liblist.gam
// from it; a mod that does not write the name goes on.
TEST_P(AllOrNothingLaunch, ALibraryNameWithADoubleQuoteIsRefusedBeforeAnyIsWritten)
{
    const QStringList bots = Bots();
    for (const QString& bot : std::as_const(bots)) {
        SCOPED_TRACE(bot.toStdString());
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Build(env, bot);
        TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        const QString section = bot.isEmpty() ? UInit::SelectedBot : bot;
        const QString dll = mods.ReadString(section, QStringLiteral("dll"), QString());
        if (dll.isEmpty())
            continue;
        ASSERT_TRUE(mods.WriteString(section, QStringLiteral("dll"), QStringLiteral("dlls/bad\"name.dll")));
        TIniFile::FlushCache();
        const QString liblist = env.HL.Path(FolderOf(Row()) + QStringLiteral("/liblist.gam"));
        const QMap<QString, QByteArray> hlBefore = TreeOf(env.HL.Root());

        const bool started = UQOR::LaunchHalfLife(nullptr);
        const QString shown = env.Dialogs.Texts(Dialogs::TKind::Error).join(QLatin1Char('|'));
        if (started) {
            // liblist.gam was left alone or written whole, without the name.
            EXPECT_TRUE(env.HL.WaitForRuns(1, 30000));
            EXPECT_FALSE(QString::fromLatin1(TModTestEnv::Read(liblist)).contains(QLatin1String("bad")));
        } else {
            EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(liblist)) && shown.contains(QLatin1String("double quote")) &&
                        shown.contains(QLatin1String("Nothing was written: the game is not started.")))
                << shown.toStdString();
            EXPECT_EQ(TreeOf(env.HL.Root()), hlBefore) << "a refused launch changed the game's files";
            EXPECT_TRUE(env.HL.RecordedRuns().empty());
        }
    }
}

// A write that fails midway (a full disk, a file too large), or a rename that fails once the files
// before it are in place (a read-only remount), leaves every file as it was, whichever file it
// is: the launch is one commit. The message names the file and ends as every refused launch
// does, no temporary or backup is left, the game is not started.
TEST_P(AllOrNothingLaunch, AFullDiskOrAFailedRenameAtAnyFileLeavesEveryFileAsItWas)
{
    const QStringList bots = Bots();
    for (const QString& bot : std::as_const(bots)) {
        SCOPED_TRACE(bot.toStdString());
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Build(env, bot);
        const QString hl = env.HL.Root();
        const TTrees before(env);
        const QString log = QDir::cleanPath(env.Program.Path(QStringLiteral("log.txt")));

        QStringList written = WrittenBy([] { EXPECT_TRUE(UQOR::LaunchHalfLife(nullptr)); });
        ASSERT_TRUE(env.HL.WaitForRuns(1, 30000));
        // The record of the command line is written once the game's files are in place, and a
        // failure there only warns.
        written.removeAll(log);
        EXPECT_FALSE(written.isEmpty());

        const struct {
            FileSys::TFaultAt At;
            int Errno;
        } faults[] = {{FileSys::TFaultAt::Bytes, ENOSPC}, {FileSys::TFaultAt::Bytes, EFBIG},
                      {FileSys::TFaultAt::Rename, EROFS}};
        for (const QString& file : std::as_const(written)) {
            for (const auto& fault : faults) {
                SCOPED_TRACE(file.toStdString() + ", " + std::strerror(fault.Errno));
                before.Restore(env);
                const size_t runs = env.HL.RecordedRuns().size();
                FileSys::SetWriteFault(
                    [&file, &fault](const QString& target) { return QDir::cleanPath(target) == file ? fault.Errno : 0; },
                    fault.At);
                const bool started = UQOR::LaunchHalfLife(nullptr);
                FileSys::SetWriteFault({});
                const QString shown = env.Dialogs.Texts(Dialogs::TKind::Error).join(QLatin1Char('|'));
                EXPECT_FALSE(started);
                EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file)) &&
                            shown.contains(QString::fromLocal8Bit(std::strerror(fault.Errno))) &&
                            shown.endsWith(QStringLiteral("\r\nNothing was written: the game is not started.")))
                    << shown.toStdString();
                EXPECT_EQ(TreeOf(hl), before.HL) << "a launch that failed midway changed the game's files";
                EXPECT_EQ(TreeOf(env.Program.Root()), before.Program);
                EXPECT_EQ(env.HL.RecordedRuns().size(), runs) << "a launch that failed midway started the game";
            }
        }
        RestoreTree(hl, before.HL);
    }
}

// Apply is one commit too: a write that fails midway at any file its save writes (the store,
// game.cfg, mapcycle.txt, a chat file ...) leaves every file as it was and the window open, with
// the message naming the file and ending as every refused save does.
TEST_P(AllOrNothingLaunch, AnApplyThatFailsMidwayLeavesEveryFileAsItWas)
{
    const QStringList bots = Bots();
    for (const QString& bot : std::as_const(bots)) {
        SCOPED_TRACE(bot.toStdString());
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Build(env, bot);
        // A second map, so that the cycle changes.
        AddApplyNeeds(env, Row(), {QStringLiteral("contract_map"), QStringLiteral("second_map")});
        const QString hl = env.HL.Root();
        const TTrees before(env);
        QStringList written;

        // The window as a user leaves it before Apply: every map in the cycle (one more than it
        // held), a bot to play.
        const auto open = [&] {
            std::unique_ptr<TModWindow> w = OpenWindow(Row());
            if (w && w->MapCycle)
                w->AddAllMapsClick();
            if (w && w->ListBot && w->ListBot->count() == 0)
                w->SBCreeBotClick(false);
            return w;
        };
        {
            std::unique_ptr<TModWindow> w = open();
            ASSERT_TRUE(w);
            written = WrittenBy([&w] { w->BApplyConfClick(); });
            ASSERT_TRUE(w->ClosedByButtons()) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_FALSE(written.isEmpty());

        for (const QString& file : std::as_const(written)) {
            SCOPED_TRACE(file.toStdString());
            before.Restore(env);
            UInit::SelectedBot = bot;
            std::unique_ptr<TModWindow> w = open();
            ASSERT_TRUE(w);
            env.Dialogs.Clear();
            const QMap<QString, QByteArray> hlOpen = TreeOf(hl);
            const QMap<QString, QByteArray> programOpen = TreeOf(env.Program.Root());
            FileSys::SetWriteFault([&file](const QString& target) { return QDir::cleanPath(target) == file ? ENOSPC : 0; });
            w->BApplyConfClick();
            FileSys::SetWriteFault({});
            const QString shown = env.Dialogs.Texts(Dialogs::TKind::Error).join(QLatin1Char('|'));
            EXPECT_FALSE(w->ClosedByButtons()) << "the window closed on a save that failed";
            EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file)) &&
                        shown.contains(QStringLiteral("No space left on device")) &&
                        shown.endsWith(QStringLiteral("\r\nNothing was saved.")))
                << shown.toStdString();
            EXPECT_EQ(TreeOf(hl), hlOpen) << "a save that failed midway changed the game's files";
            EXPECT_EQ(TreeOf(env.Program.Root()), programOpen) << "a save that failed midway changed the program's files";
        }
        RestoreTree(hl, before.HL);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, AllOrNothingLaunch, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
