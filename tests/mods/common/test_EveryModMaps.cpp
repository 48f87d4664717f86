// The maps, models and pictures of every mod, run over the mods by their registration, each
// against a row of its own: which keys of the bot's Mods file section mark a map, hide a map
// without a waypoint file and mark a map with a configuration file of its own, on the real Maps
// page; the entry a fixed model chooser shows for a stored model it lacks, which is the one the
// launch writes; the folder of the program's model pictures; and the stock start map, which a
// launch refuses when the mod's maps lack it.
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"
#include "mods/common/ModTestEnv.h"

#include "core/UQOR.h"
#include "core/UQOR_Launch.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace EveryMod;

// A file at an absolute path, its folders made.
void Put(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// ---------------------------------------------------------------- the Maps page's keys

// What the Maps page reads from the bot's section: the key (or the fixed extension) whose waypoint
// file marks a map "*", the one a map must have to be offered, the one whose file beside the map
// marks it "+", and the one a map of the cycle must have to stay there. "" for none.
struct TMapKeys {
    const char* Marker;
    const char* Required;
    const char* Config;
    const char* CycleRequired;
};

const std::map<std::string, TMapKeys>& MapKeys()
{
    static const std::map<std::string, TMapKeys> rows{
        {"Action", {"waypt", "", "", ""}},
        {"Botm", {"optwaypt", "", "", ""}},
        {"CStrike", {"optwaypt", "waypt", "config", "waypt"}},
        {"Darkmatch", {"optwaypt", "", "", ""}},
        {"Deathmatch", {"optwaypt", "waypt", "config", ""}},
        {"DMC", {"optwaypt", "", "", ""}},
        {"Dod", {"", "waypt", ".cfg", "waypt"}},
        {"DragonmodZ", {"optwaypt", "", "", ""}},
        {"EFMatch", {"waypt", "", "", ""}},
        {"ESForces", {"waypt", "", "", ""}},
        {"Existence", {"", "waypt", "", "waypt"}},
        {"Firearms", {"", "waypt", "config", "waypt"}},
        {"Frontline", {"optwaypt", "waypt", "config", "waypt"}},
        {"Gangstawars", {"optwaypt", "waypt", "", ""}},
        {"Gathering", {"", "", ".cfg", ""}},
        {"GlobalWarfare", {"", "waypt", "", "waypt"}},
        {"Goldeneye", {"", "", "", ""}},
        {"Holywars", {"waypt", "", "", ""}},
        {"Judgedm", {"waypt", "", "", ""}},
        {"Op4", {"waypt", "", "", ""}},
        {"Opera", {"waypt", "", "", ""}},
        {"Rocket", {"optwaypt", "waypt", ".cfg", "waypt"}},
        {"Scihunt", {"", ".jrf", ".cfg", ""}},
        {"Snark_wars", {"optwaypt", "waypt", "", ""}},
        {"SVInstaGib", {"", "waypt", "", ""}},
        {"TFC", {"optwaypt", "waypt", "config", "waypt"}},
        {"VS", {"waypt", "", "", ""}},
        {"Wantedhl", {".nav", "", "", ""}},
        {"Wizwars", {"waypt", "", "", ""}},
        {"WormsHL", {"waypt", "", "", ""}},
    };
    return rows;
}

// The extensions a mod may look for without a key.
const char* const kFixedWaypoints[] = {".nav", ".jrf"};
const char* const kFixedConfig = ".cfg";

class EveryModMaps : public ::testing::TestWithParam<QString> {
protected:
    EveryModMaps() : Env(GetParam(), FolderOf(Row()), QString()) { Prepare(Env, Row()); }

    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // The bot's section with only key set (to ext), the other map keys empty.
    void OnlyKey(const QString& key, const QString& ext)
    {
        if (!Row().HasBotSelector())
            return;
        TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        for (const char* k : {"waypt", "optwaypt", "config"})
            mods.WriteString(UInit::SelectedBot, QLatin1String(k), key == QLatin1String(k) ? ext : QString());
        ASSERT_TRUE(mods.Commit());
        TIniFile::FlushCache();
    }

    TModTestEnv Env;
};

// The mods with a Maps page, and those whose model chooser holds a fixed list.
class EveryModMapsPage : public EveryModMaps {};
class EveryModListedModels : public EveryModMaps {};

// The page's lists with one key of the bot's section set at a time: the role each key plays is
// read from a map with only that key's file, beside one with no file at all.
TEST_P(EveryModMapsPage, TheMapsPageReadsTheWaypointAndConfigKeysOfItsBot)
{
    const auto it = MapKeys().find(GetParam().toStdString());
    const QString bot = UInit::SelectedBot;

    QString maps, waypoints, configs;
    {
        auto probe = OpenWindow(Row());
        ASSERT_TRUE(probe);
        ASSERT_TRUE(probe->MapDispo) << GetParam().toStdString() << ": no Maps page";
        ASSERT_NE(it, MapKeys().end()) << GetParam().toStdString() << ": no row";
        maps = probe->Logic().State.ModMapsDir;
        waypoints = probe->Logic().WaypointFolderPath();
        configs = probe->Logic().MapConfigFolder();
    }
    const QStringList mapNames{QStringLiteral("qa_plain"), QStringLiteral("qa_key"), QStringLiteral("qa_cfgkey"),
                               QStringLiteral("qa_nav"), QStringLiteral("qa_jrf"), QStringLiteral("qa_cfg")};
    for (const QString& m : mapNames)
        Put(QDir(maps).filePath(m + QStringLiteral(".bsp")));
    Put(QDir(waypoints).filePath(QStringLiteral("qa_key.qx")));
    Put(QDir(configs).filePath(QStringLiteral("qa_cfgkey.qc")));
    for (const char* ext : kFixedWaypoints) {
        Put(QDir(waypoints).filePath(QStringLiteral("qa_") + QString::fromLatin1(ext + 1) + QLatin1String(ext)));
        // The map with a configuration file has every fixed waypoint file, so none hides it.
        Put(QDir(waypoints).filePath(QStringLiteral("qa_cfg") + QLatin1String(ext)));
    }
    Put(QDir(configs).filePath(QStringLiteral("qa_cfg") + QLatin1String(kFixedConfig)));
    const QByteArray cycle = mapNames.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    // Half-Life Deathmatch keeps its map cycle in the program folder.
    Put(QDir(Row().Dir).filePath(QStringLiteral("mapcycle.txt")), cycle);
    Put(Env.Program.Path(QStringLiteral("mapcycle.txt")), cycle);

    struct TSeen {
        QStringList Marker, Required, Config, CycleRequired;
    } seen;
    auto add = [](QStringList& list, const QString& name) {
        if (!list.contains(name))
            list << name;
    };
    // The available entry of a map ("" when it is not offered) and whether the cycle kept it.
    struct TMap {
        QString Entry;
        bool Listed = false;
        bool InCycle = false;
    };
    auto open = [&](const QString& key, const QString& ext) {
        OnlyKey(key, ext);
        UInit::SelectedBot = bot;
        QMap<QString, TMap> found;
        auto w = OpenWindow(Row());
        if (!w)
            return found;
        for (const QString& entry : Items(w->MapDispo))
            found[entry.section(QLatin1Char(' '), 0, 0)] = {entry, true, false};
        for (const QString& map : Items(w->MapCycle))
            found[map].InCycle = true;
        Env.Dialogs.Clear();
        return found;
    };
    // One waypoint extension's role: listed only with its file, marked, kept in the cycle only
    // with its file.
    auto waypointRole = [&](const QMap<QString, TMap>& found, const QString& map, const QString& name) {
        const TMap plain = found.value(QStringLiteral("qa_plain"));
        const TMap with = found.value(map);
        if (with.Listed && !plain.Listed)
            add(seen.Required, name);
        if (with.Listed && with.Entry.contains(QLatin1Char('*')))
            add(seen.Marker, name);
        if (with.InCycle && !plain.InCycle)
            add(seen.CycleRequired, name);
    };

    const QMap<QString, TMap> none = open(QString(), QString());
    for (const char* ext : kFixedWaypoints)
        waypointRole(none, QStringLiteral("qa_") + QString::fromLatin1(ext + 1), QString::fromLatin1(ext));
    if (none.value(QStringLiteral("qa_cfg")).Entry.contains(QLatin1Char('+')))
        add(seen.Config, QString::fromLatin1(kFixedConfig));
    if (Row().HasBotSelector()) {
        for (const char* key : {"waypt", "optwaypt"})
            waypointRole(open(QLatin1String(key), QStringLiteral(".qx")), QStringLiteral("qa_key"), QLatin1String(key));
        if (open(QStringLiteral("config"), QStringLiteral(".qc")).value(QStringLiteral("qa_cfgkey")).Entry.contains(QLatin1Char('+')))
            add(seen.Config, QStringLiteral("config"));
    }

    const TMapKeys& want = it->second;
    const std::string mod = GetParam().toStdString();
    EXPECT_EQ(seen.Marker.join(QLatin1Char(',')).toStdString(), want.Marker) << mod << ": the key that marks a map";
    EXPECT_EQ(seen.Required.join(QLatin1Char(',')).toStdString(), want.Required)
        << mod << ": the key a map needs to be offered";
    EXPECT_EQ(seen.Config.join(QLatin1Char(',')).toStdString(), want.Config) << mod << ": the key of a map's own file";
    EXPECT_EQ(seen.CycleRequired.join(QLatin1Char(',')).toStdString(), want.CycleRequired)
        << mod << ": the key a map needs to stay in the map cycle";
}

// ---------------------------------------------------------------- fixed model choosers

// The entries a chooser of a fixed list shows, on side 1, for a bot whose stored model is
// "zork", "0" and "99" ("" for a mod whose bots lie in files of its own, not in the bot store).
const std::map<std::string, std::vector<const char*>>& ShownModels()
{
    static const std::map<std::string, std::vector<const char*>> rows{
        {"Botm", {"< Random >", "< Random >", "< Random >"}},
        {"CStrike", {"<Random Model>", "<Random Model>", "Gorilla Warface"}},
        {"Dod", {"<Random Class>", "<Random Class>", "<Random Class>"}},
        {"DragonmodZ", {"Goku", "Goku", "Goku"}},
        {"Existence", {"Operator", "Operator", "Operator"}},
        // A stored class "0" shows no class here, and is kept so.
        {"Frontline", {"Recon", "", "Recon"}},
        {"Gathering", {}},
        {"GlobalWarfare", {"<Random class>", "<Random class>", "<Random class>"}},
        {"Op4", {"Gordon", "Gordon", "Gordon"}},
        {"TFC", {"Scout", "Scout", "Scout"}},
        {"Wantedhl", {}},
        {"Wizwars", {"Healer", "Healer", "Healer"}},
    };
    return rows;
}

// A stored model the chooser does not hold shows, with its bot selected, an entry of the chooser;
// choosing that entry and saving launches the same bot file as the store did: what the window
// shows is what the launch writes.
TEST_P(EveryModListedModels, AStoredModelTheChooserLacksShowsTheEntryTheLaunchWrites)
{
    const std::string mod = GetParam().toStdString();
    ReadyToLaunch(Env, Row(), FirstBot(Row()));
    AddApplyNeeds(Env, Row(), {QStringLiteral("contract_map")});
    // The start map is not what this is about.
    UInit::AutoStartSetting = QStringLiteral("N");
    QString store;
    {
        auto probe = OpenWindow(Row());
        ASSERT_TRUE(probe);
        ASSERT_TRUE(probe->botmodel) << mod << ": no model chooser";
        store = QDir(Env.Program.Root()).relativeFilePath(probe->Logic().BotsIniPath());
    }
    const auto it = ShownModels().find(mod);
    ASSERT_NE(it, ShownModels().end()) << mod << ": no row";
    ASSERT_FALSE(it->second.empty()) << mod << ": no entry the launch writes";
    QByteArray bots = "[Default]\r\nnumbot=3\r\nspawnbot=3\r\n";
    const char* const stored[] = {"zork", "0", "99"};
    for (int n = 0; n < 3; ++n)
        bots += "[Bot " + QByteArray::number(n + 1) + "]\r\nnom=Bot" + QByteArray::number(n + 1) +
                "\r\nteam=1\r\nmodele=" + stored[n] + "\r\n";
    Env.Program.AddFile(store, bots);
    TIniFile::FlushCache();
    Env.Dialogs.Clear();

    QString error;
    const QMap<QString, QByteArray> before = FilesOf(Env);
    ASSERT_TRUE(Row().Hooks.LaunchWriters(error)) << mod << ": " << error.toStdString();
    const QMap<QString, QByteArray> launched = FilesOf(Env);
    QStringList written;
    for (auto f = launched.cbegin(); f != launched.cend(); ++f)
        if (before.value(f.key()) != f.value())
            written << f.key();

    {
        auto w = OpenWindow(Row());
        ASSERT_TRUE(w);
        ASSERT_EQ(w->ListBot->count(), 3) << mod;
        for (int n = 0; n < 3; ++n) {
            w->ListBot->setCurrentRow(n);
            w->Logic().ShowBot();
            EXPECT_EQ(w->botmodel->currentText().toStdString(), it->second[n])
                << mod << ": shown for the stored model \"" << stored[n] << "\"";
            // The user takes the entry shown.
            if (const int at = w->botmodel->currentIndex(); at >= 0)
                emit w->botmodel->activated(at);
        }
        ASSERT_TRUE(ApplyWithMaps(Env, *w)) << mod;
    }
    TIniFile::FlushCache();
    ASSERT_TRUE(Row().Hooks.LaunchWriters(error)) << mod << ": " << error.toStdString();
    // Compared as the bot programs read them: they lower-case a model before they look it up.
    const QMap<QString, QByteArray> again = FilesOf(Env);
    for (const QString& file : std::as_const(written))
        EXPECT_EQ(again.value(file).toLower().toStdString(), launched.value(file).toLower().toStdString())
            << mod << ": " << file.toStdString() << " launched from the store, then from the entries shown";
}

// ---------------------------------------------------------------- model pictures

// The subfolder of the program's models folder that holds the mod's pictures; "" none.
const std::map<std::string, const char*>& PictureFolders()
{
    static const std::map<std::string, const char*> rows{
        {"Botm", "Botm"},           {"CStrike", "cs"},          {"Dod", "dod"},
        {"DragonmodZ", "DragonmodZ"}, {"ESForces", "ESForces"}, {"Existence", "Existence"},
        {"Frontline", "flf"},       {"Gathering", "Gathering"}, {"GlobalWarfare", "Global"},
        {"Op4", "op4"},             {"TFC", "tfc"},             {"VS", "VS"},
        {"Wantedhl", "Wanted"},     {"Wizwars", "Wizwars"},
    };
    return rows;
}

// A model's picture: the program's models\<subfolder>\<model>.jpg, beaten by the .bmp of that
// name beside the model (Judgement's red\red.bmp).
TEST_P(EveryModMaps, AModelsPictureIsLookedForInTheModsOwnSubfolderOrNone)
{
    const auto it = PictureFolders().find(GetParam().toStdString());
    const QString sub = it == PictureFolders().end() ? QString() : QString::fromLatin1(it->second) + QLatin1Char('/');
    const std::string mod = GetParam().toStdString() + ": pictures in models/" + sub.toStdString();
    const QString jpg = Env.Program.Path(QStringLiteral("models/") + sub + QStringLiteral("red.jpg"));
    Put(jpg);
    EXPECT_EQ(QFileInfo(UQOR::GetModelPicturePath(QStringLiteral("red"))).absoluteFilePath(),
              QFileInfo(jpg).absoluteFilePath())
        << mod;
    const QString models = Row().Profile.OwnModelFolder ? QDir(Row().Dir).filePath(QStringLiteral("models/player"))
                                                        : UInit::PlayerModelsDir;
    const QString bmp = QDir(models).filePath(QStringLiteral("red/") + sub + QStringLiteral("red.bmp"));
    Put(bmp);
    EXPECT_EQ(QFileInfo(UQOR::GetModelPicturePath(QStringLiteral("red"))).absoluteFilePath(),
              QFileInfo(bmp).absoluteFilePath())
        << mod;
}

// ---------------------------------------------------------------- the stock start map

// The mod's start map when QOR.ini names none, and whether the mod plays it without a file of
// its own (Half-Life's deathmatch maps, Opposing Force's built-in ones, Wanted's fixed list).
struct TStartMap {
    const char* Map;
    bool NeedsFile;
};

const std::map<std::string, TStartMap>& StartMaps()
{
    static const std::map<std::string, TStartMap> rows{
        {"Action", {"ahl_storage", true}},      {"Botm", {"BOTM_Asteroid", true}},
        {"CStrike", {"cs_assault", true}},      {"Darkmatch", {"dm_complex", true}},
        {"Deathmatch", {"boot_camp", false}},   {"DMC", {"dmc_dm2", true}},
        {"Dod", {"dod_caen", true}},            {"DragonmodZ", {"DMZ_astroid", true}},
        {"EFMatch", {"dm_Bridge", true}},       {"ESForces", {"esf_CellArena", true}},
        {"Existence", {"ex_hardline_day", true}}, {"Firearms", {"ps_bridge", true}},
        {"Frontline", {"flf_lombardi", true}},  {"Gangstawars", {"cts_datcha", true}},
        {"Gathering", {"tg_ramp", true}},       {"GlobalWarfare", {"d_dome", true}},
        {"Goldeneye", {"ge_archives", true}},   {"Holywars", {"hw_envy", true}},
        {"Judgedm", {"jm_museum", true}},       {"Op4", {"op4_bootcamp", false}},
        {"Opera", {"op_db_chrest", true}},      {"Palisade", {"wall1", true}},
        {"Rocket", {"boot_camp", false}},       {"Scihunt", {"boot_camp", false}},
        {"Snark_wars", {"boot_camp", false}},   {"SVInstaGib", {"boot_camp", false}},
        {"TFC", {"2fort", true}},               {"VS", {"vs_asylum", true}},
        {"Wantedhl", {"canyon", false}},        {"Wizwars", {"ww_2fort", true}},
        {"WormsHL", {"wm_747", true}},
    };
    return rows;
}

// No First Map stored: the game starts on the mod's start map, and a launch on an installation
// without it is refused before any file is written, as a stored start map that is missing is.
TEST_P(EveryModMaps, WithoutAStoredStartMapTheModsOwnMustBeAmongItsMaps)
{
    const auto it = StartMaps().find(GetParam().toStdString());
    ASSERT_NE(it, StartMaps().end()) << GetParam().toStdString() << ": no row";
    const QString stock = QString::fromLatin1(it->second.Map);
    const std::string mod = GetParam().toStdString() + ": start map " + it->second.Map;
    Install(Env, Row(), FirstBot(Row()));
    // An installation without the mod's own start map.
    const QString maps = Row().Profile.ValveMaps ? QStringLiteral("valve") : FolderOf(Row());
    QFile::remove(Env.HL.Path(maps + QStringLiteral("/maps/") + stock + QStringLiteral(".bsp")));
    TIniFile::FlushCache();

    QString map, error;
    if (it->second.NeedsFile) {
        const QMap<QString, QByteArray> files = FilesOf(Env);
        EXPECT_FALSE(UQOR::PrepareLaunch(&error)) << mod;
        const QString where = Row().Profile.MapsPageKeepsFirstMap
                                  ? QStringLiteral("Pick a start map on the Maps page of ") + Row().Label + QStringLiteral(".")
                                  : QStringLiteral("Name one as First Map in the [") + Row().Key +
                                        QStringLiteral("] section of QOR.ini.");
        EXPECT_EQ(error, QStringLiteral("The start map \"") + stock +
                             QStringLiteral("\" (the mod's own: no First Map in QOR.ini) is not among the maps of ") +
                             Row().Label + QStringLiteral(". ") + where)
            << mod;
        EXPECT_EQ(FilesOf(Env), files) << mod << ": nothing written";
        Env.HL.AddMap(maps, stock.toLower());
    }
    EXPECT_TRUE(UQOR::StartMap(map, &error)) << mod << ": " << error.toStdString();
    EXPECT_EQ(map, it->second.NeedsFile ? stock.toLower() : stock) << mod;
}

INSTANTIATE_TEST_SUITE_P(EveryMod, EveryModMaps, ::testing::ValuesIn(RegisteredMods()), ModName);
INSTANTIATE_TEST_SUITE_P(EveryMod, EveryModMapsPage,
                         ::testing::ValuesIn(ModsWhere([](const TModRow&, const TModTraits& t) { return t.HasMapsPage; })),
                         ModName);
// The mods whose chooser holds a fixed list of models or classes, and whose launch writes the
// bots of their store.
INSTANTIATE_TEST_SUITE_P(EveryMod, EveryModListedModels,
                         ::testing::ValuesIn(ModsWhere([](const TModRow& row, const TModTraits& t) {
                             return t.HasModelChooser &&
                                    (t.Models == TModelSource::ClassList || t.Models == TModelSource::ModFills) &&
                                    LaunchesTheBotsOfItsStore(row, t);
                         })),
                         ModName);

} // namespace
