#include "fixtures/FakeHalfLife.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/Wait.h"
#include "platform/FileSys.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QStandardPaths>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

TEST(Fixtures, FakeHalfLifeLaysOutModsMapsAndModels)
{
    FakeHalfLife hl;
    ASSERT_TRUE(hl.IsValid());
    EXPECT_TRUE(QFileInfo(hl.Path("hl.exe")).isExecutable());
    hl.AddMod("cstrike");
    EXPECT_EQ(hl.AddMap("cstrike", "de_dust"), hl.Path("cstrike/maps/de_dust.bsp"));
    hl.AddMap("cstrike", "cs_office.bsp");
    EXPECT_EQ(FileSys::ListFiles(hl.Path("cstrike\\maps"), "*.bsp"),
              (QStringList{"cs_office.bsp", "de_dust.bsp"}));
    EXPECT_EQ(hl.AddPlayerModel("gordon"), hl.Path("valve/models/player/gordon/gordon.mdl"));
    EXPECT_TRUE(QFileInfo(hl.Path("valve/models/player/gordon/gordon.mdl")).isFile());
    EXPECT_TRUE(hl.RecordedRuns().empty());
}

TEST(Fixtures, ProgramFolderCopiesDataAndKeepsItsRegistryPrivate)
{
    const QByteArray before = qgetenv("QORVANE_REGISTRY");
    {
        ProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        EXPECT_TRUE(QFileInfo(folder.Path("Mods")).isDir());
        EXPECT_EQ(QDir(folder.Path("Mods")).entryList(QDir::Files),
                  QDir(QORVANE_DATA_DIR "/Mods").entryList(QDir::Files));
        EXPECT_EQ(TRegistryKey::StorePath(), folder.RegistryFile());
        EXPECT_FALSE(folder.RegistryFile().startsWith(folder.Root() + "/"));
        folder.SetRegistry("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kovu Inc.\\QOR", "HLExe", "hl.exe");
        EXPECT_EQ(TRegistryKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kovu Inc.\\QOR").ReadString("HLExe"),
                  "hl.exe");
    }
    EXPECT_EQ(qgetenv("QORVANE_REGISTRY"), before);
}

TEST(Fixtures, WithoutAProgramFolderTheStoreIsStillAPrivateOne)
{
    // The run itself points the store elsewhere, so a test that forgets its fixture writes
    // nothing into the user's configuration folder.
    const QString store = TRegistryKey::StorePath();
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("QORVANE_REGISTRY"));
    EXPECT_FALSE(store.startsWith(QDir::homePath() + "/.config/")) << store.toStdString();
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    EXPECT_TRUE(xdg.isEmpty() || !store.startsWith(xdg + "/")) << store.toStdString();
}

#ifdef Q_OS_UNIX
// Every test program runs with a home of its own: the folders Qt and other programs write their
// settings, data and caches to (Qt's file dialog its QtProject.conf) lie outside the user's home.
TEST(Fixtures, TheRunHasAHomeOfItsOwn)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const QString real = QDir(QFile::decodeName(user->pw_dir)).canonicalPath();
    ASSERT_FALSE(real.isEmpty());
    QStringList places{QDir::homePath(), qEnvironmentVariable("HOME")};
    for (const auto where : {QStandardPaths::HomeLocation, QStandardPaths::ConfigLocation,
                             QStandardPaths::GenericConfigLocation, QStandardPaths::AppDataLocation,
                             QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
                             QStandardPaths::GenericCacheLocation})
        places << QStandardPaths::writableLocation(where);
    for (const QString& place : std::as_const(places)) {
        SCOPED_TRACE(place.toStdString());
        ASSERT_FALSE(place.isEmpty());
        const QString canonical = QFileInfo(place).absoluteFilePath();
        EXPECT_FALSE(canonical == real || canonical.startsWith(real + QLatin1Char('/')));
        EXPECT_TRUE(canonical.startsWith(QDir::tempPath() + QLatin1Char('/')) ||
                    canonical.startsWith(QFileInfo(QDir::tempPath()).canonicalFilePath() + QLatin1Char('/')));
    }
}
#endif

// What tests wait for mostly arrives as an event (a child's output, a window's activation), so
// the wait handles events between its looks; a machine stalled past the deadline still gets a
// last look, and a condition that never holds ends the wait with false.
TEST(Fixtures, WaitForHandlesEventsAndLooksOnceMoreAtTheDeadline)
{
    QObject context;
    bool arrived = false;
    QMetaObject::invokeMethod(&context, [&] { arrived = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(WaitFor([&] { return arrived; }));

    int looks = 0;
    EXPECT_FALSE(WaitFor([&] { return ++looks < 0; }, 0));
    EXPECT_EQ(looks, 1);
}

} // namespace
