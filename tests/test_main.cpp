#include "fixtures/ProgramGlobals.h"
#include "fixtures/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A home of the run's own, with its configuration, data, cache and state folders: Qt's file
// dialog keeps its history in the configuration folder, a window manager a test starts its
// cache, and a test program run by hand must leave the user's home as it found it. Set before
// anything reads them.
bool PointHomeAt(const QString& home)
{
    const struct {
        const char* Name;
        const char* Below;
    } folders[] = {{"HOME", ""},
                   {"XDG_CONFIG_HOME", "/.config"},
                   {"XDG_DATA_HOME", "/.local/share"},
                   {"XDG_CACHE_HOME", "/.cache"},
                   {"XDG_STATE_HOME", "/.local/state"}};
    for (const auto& f : folders) {
        const QString path = home + QLatin1String(f.Below);
        if (!QDir().mkpath(path))
            return false;
        qputenv(f.Name, QFile::encodeName(path));
    }
    return true;
}

} // namespace

// Window tests need a QApplication; the offscreen platform keeps them headless.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid() || !PointHomeAt(home.path()))
        return 1;
    // A test that forgets its own store still never reaches the user's real one.
    QTemporaryDir store;
    if (!store.isValid())
        return 1;
    qputenv("QORVANE_REGISTRY", store.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    QApplication app(argc, argv);
    UnscriptedDialogs noDialogs;
    Dialogs::SetProvider(&noDialogs);
    ::testing::InitGoogleTest(&argc, argv);
    // Whatever a test leaves in the program's globals goes before the next one starts.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramGlobals);
    const int result = RUN_ALL_TESTS();
    Dialogs::SetProvider(nullptr);
    return result;
}
