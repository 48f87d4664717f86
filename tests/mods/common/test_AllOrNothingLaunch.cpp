// A launch writes all its files or none, over every mod and each of its bot programs: every file a
// launch writes is made unwritable in turn (a folder in its place, read-only, its folder gone, one
// there that cannot be read) and the launch is then refused with a message naming it, before any file changed and before the
// game starts; a launch whose writer makes the missing folder itself goes on.
#include "mods/common/EveryModTree.h"

#include "core/UQOR_Launch.h"
#include "fixtures/NoPermissionOverride.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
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

class AllOrNothingLaunch : public ::testing::TestWithParam<QString> {
protected:
    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // The mod with bot installed, two bots to play, a spawn key to bind, a config.cfg to bind it
    // in and a listenserver.cfg that sets a cvar the program manages.
    void Build(TModTestEnv& env, const QString& bot)
    {
        Prepare(env, Row());
        UInit::SelectedBot = bot;
        Install(env, Row(), bot);
        // Parabot's folder of the game made twice, in the mod's case and in its Mods file's
        // ("Parabot/Dmc", "Parabot/dmc"): one folder on Windows, so one here, or a missing one
        // would be found in the other.
        const QDir parabot(env.HL.Path(QStringLiteral("Parabot")));
        QSet<QString> seen;
        for (const QString& folder : parabot.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
            if (seen.contains(folder.toLower()))
                QDir(parabot.filePath(folder)).removeRecursively();
            else
                seen.insert(folder.toLower());
        QString store;
        if (QDialog* d = Row().Hooks.CreateWindow(nullptr)) {
            if (auto* w = qobject_cast<TModWindow*>(d))
                store = w->Logic().BotsIniPath();
            delete d;
        }
        // A window made and gone may have read the selection: the bot is chosen again.
        UInit::SelectedBot = bot;
        if (!store.isEmpty())
            env.Program.AddFile(QDir(env.Program.Root()).relativeFilePath(store),
                                "[Default]\r\nnumbot=2\r\nspawnbot=2\r\nExecKey=F6\r\n"
                                "[Bot 1]\r\nnom=Alpha\r\n[Bot 2]\r\nnom=Bravo\r\n");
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
    QStringList bots;
    {
        // The Mods file read where the program folder lies.
        TModTestEnv probe(GetParam(), FolderOf(Row()), QString());
        bots = OfferedBots(Row());
    }
    for (const QString& bot : std::as_const(bots)) {
        SCOPED_TRACE(bot.toStdString());
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Build(env, bot);
        const QString hl = env.HL.Root();
        const QMap<QString, QByteArray> hlBefore = TreeOf(hl);
        const QMap<QString, QByteArray> programBefore = TreeOf(env.Program.Root());

        // The launch as it goes: the files it writes are the targets.
        ASSERT_TRUE(UQOR::LaunchHalfLife(nullptr)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(env.HL.WaitForRuns(1, 30000));
        QStringList written;
        const QMap<QString, QByteArray> launched = TreeOf(hl);
        for (auto it = launched.cbegin(); it != launched.cend(); ++it)
            if (it.value() != kFolder && hlBefore.value(it.key()) != it.value())
                written << it.key();
        // At least the filter's: listenserver.cfg sets a cvar the program manages.
        EXPECT_TRUE(written.contains(FolderOf(Row()) + QStringLiteral("/listenserver.cfg")))
            << written.join(QLatin1Char(' ')).toStdString();

        for (const QString& rel : std::as_const(written)) {
            const QString path = hl + QLatin1Char('/') + rel;
            const bool existed = hlBefore.contains(rel);
            for (const TDamage& damage : damages) {
                SCOPED_TRACE(rel.toStdString() + ", " + damage.Name);
                RestoreTree(hl, hlBefore);
                RestoreTree(env.Program.Root(), programBefore);
                TIniFile::FlushCache();
                env.Dialogs.Clear();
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
                    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(named)) &&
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
        RestoreTree(hl, hlBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, AllOrNothingLaunch, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
