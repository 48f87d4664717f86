// Map names the game would take for something else, in every mod by its registration: a map file
// so named in the folder the Maps page lists is not offered, a map cycle holding the name does not
// keep it, and a stored "First Map" of that name stops the launch with a message naming it,
// before any file is written or the game starts.
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"

#include "core/UQOR_Launch.h"
#include "core/UQOR_Maps.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace EveryMod;

// What each name would do on the command line ("+map <name>") or in mapcycle.txt (bots.md).
struct TUnsafeMap {
    const char* Name;
    bool File;   // a file can bear the name
};
const TUnsafeMap kUnsafeMaps[] = {
    {"op_x;quit", true},          // the console runs "quit"
    {"op_q\"x", true},            // the quote is dropped: "op_qx"
    {"op_x'y", true},             // ' ( ) { } : are tokens of their own to the console,
    {"op_(x)", true},             // and "," to the map cycle reader
    {"op_{x}", true},
    {"op_x:y", true},
    {"op_x,y", true},
    {"+quit", true},              // a command of the command line
    {"-x", true},                 // an option of the command line
    {"../maps/qv_safe", false},   // the map of the maps folder, by a path the game is not given
};

class UnsafeMaps : public ::testing::TestWithParam<QString> {
protected:
    UnsafeMaps() : Env(GetParam(), FolderOf(Row()), FirstBot(Row())) { Install(Env, Row(), UInit::SelectedBot); }

    TModRow& Row() const { return *ModTable::Find(GetParam()); }
    TModTestEnv Env;
};

TEST_P(UnsafeMaps, AreNeitherOfferedNorKeptAndAStoredOneStopsTheLaunchBeforeAnythingIsWritten)
{
    QString mapsDir, modDir;
    if (auto probe = OpenWindow(Row())) {
        mapsDir = probe->Logic().State.ModMapsDir;
        modDir = probe->Logic().ModDir();
    }
    ASSERT_FALSE(mapsDir.isEmpty());
    auto addMap = [&](const char* name) {
        QFile f(mapsDir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".bsp"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    };
    addMap("qv_safe");
    QByteArray cycle = "qv_safe\r\n";
    for (const TUnsafeMap& m : kUnsafeMaps) {
        cycle += QByteArray(m.Name) + "\r\n";
        if (m.File)
            addMap(m.Name);
    }
    {
        QFile f(modDir + QStringLiteral("/mapcycle.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(cycle) == cycle.size());
    }

    // The Maps page: offered neither for the cycle nor as the start map, and dropped from the
    // stored cycle, so a save does not write it back.
    if (auto w = OpenWindow(Row()); w && w->MapDispo) {
        QStringList offered, kept;
        for (int i = 0; i < w->MapDispo->count(); ++i)
            offered << UQOR::BareMapName(w->MapDispo->item(i)->text());
        for (int i = 0; w->MapCycle && i < w->MapCycle->count(); ++i)
            kept << w->MapCycle->item(i)->text();
        // Where the page lists any map (some bot programs list only maps they have waypoints
        // for), it lists the plain one beside them: the folder is the one the page lists.
        if (!offered.isEmpty()) {
            EXPECT_TRUE(offered.contains(QStringLiteral("qv_safe"))) << offered.join(QLatin1Char('|')).toStdString();
        }
        for (const TUnsafeMap& m : kUnsafeMaps) {
            EXPECT_FALSE(offered.contains(QString::fromLatin1(m.Name))) << m.Name;
            EXPECT_FALSE(kept.contains(QString::fromLatin1(m.Name))) << m.Name;
        }
    }

    // The launch with automatic start.
    for (const TUnsafeMap& m : kUnsafeMaps) {
        SCOPED_TRACE(m.Name);
        Env.Program.AddFile(QStringLiteral("QOR.ini"), "[" + Row().Key.toUtf8() + "]\r\nFirst Map=" + m.Name + "\r\n");
        TIniFile::FlushCache();
        Env.Dialogs.Clear();
        const QMap<QString, QByteArray> files = FilesOf(Env);
        EXPECT_FALSE(UQOR::LaunchHalfLife(nullptr));
        const QStringList errors = Env.Dialogs.Texts(Dialogs::TKind::Error);
        ASSERT_EQ(errors.size(), 1) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(errors.first().startsWith(QStringLiteral("The start map \"") + QString::fromLatin1(m.Name) +
                                              QStringLiteral("\" (First Map in QOR.ini) is not a name the game can read")))
            << errors.first().toStdString();
        EXPECT_EQ(FilesOf(Env), files) << "nothing written";
        EXPECT_TRUE(Env.HL.RecordedRuns().empty()) << "no game started";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, UnsafeMaps, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
