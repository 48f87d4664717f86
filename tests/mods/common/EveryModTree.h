#pragma once
// The fake Half-Life tree around one mod of the tables that run over every mod: the mod folder
// with a map and its cycle, its window opened and loaded, the bot programs its Mods file offers
// installed where that file places them, and every file of the tree with its bytes, to show
// what a launch or a save changed.
#include "mods/common/EveryMod.h"
#include "mods/common/ModTestEnv.h"

#include "core/UInitMain.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace EveryMod {

// The mod's window, made by its registration and activated (which loads its files); null, with
// a failure, when the mod's window is not a template window.
inline std::unique_ptr<TModWindow> OpenWindow(TModRow& row)
{
    QDialog* d = row.Hooks.CreateWindow(nullptr);
    auto* w = qobject_cast<TModWindow*>(d);
    EXPECT_NE(w, nullptr) << "the window is a template window";
    if (!w) {
        delete d;
        return nullptr;
    }
    row.Window = w;
    w->FormActivate();
    return std::unique_ptr<TModWindow>(w);
}

// Apply with a map in the cycle (the save asks for a start map), expecting no error: true when
// the window closed, saved.
inline bool ApplyWithMaps(TModTestEnv& env, TModWindow& w)
{
    if (w.MapCycle && w.MapCycle->count() == 0)
        w.AddAllMapsClick();
    env.Dialogs.Clear();
    w.BApplyConfClick();
    EXPECT_TRUE(env.Dialogs.Texts(Dialogs::TKind::Error).isEmpty())
        << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    return w.ClosedByButtons();
}

// The texts of a list's rows, top to bottom (none for a list the window lacks).
inline QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; list && i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Every bot program the mod's Mods file offers ("" alone for a mod without a choice of bot).
inline QStringList OfferedBots(const TModRow& row)
{
    QStringList bots;
    if (row.HasBotSelector()) {
        const TIniFile mods(UInit::ModsIniPath(row.ListKey));
        for (int n = 1; n <= 32; ++n) {
            const QString bot = mods.ReadString(QStringLiteral("Default"), QStringLiteral("Bot") + QString::number(n),
                                                QString());
            if (!bot.isEmpty() && !bots.contains(bot))
                bots << bot;
        }
    }
    return bots.isEmpty() ? QStringList{QString()} : bots;
}

// The mod's own start map, where the game starts without a First Map, in the folder of its maps.
inline void AddStartMap(TModTestEnv& env, const TModRow& row)
{
    env.HL.AddMap(row.Profile.ValveMaps ? QStringLiteral("valve") : FolderOf(row), row.StartMap);
}

// The folders every case starts from: the mod folder with a map and its cycle, and the mod's own
// start map; the mod's first bot chosen.
inline void Prepare(TModTestEnv& env, const TModRow& row)
{
    UInit::SelectedBot = FirstBot(row);
    env.HL.AddMap(FolderOf(row), QStringLiteral("contract_map"));
    env.HL.AddFile(FolderOf(row) + QStringLiteral("/mapcycle.txt"), "contract_map\r\n");
    AddStartMap(env, row);
    TIniFile::FlushCache();
}

// The bot program installed as its Mods file places it: its library, the folder of its file and,
// for Parabot, its folder of the game.
inline void Install(TModTestEnv& env, const TModRow& row, const QString& bot)
{
    if (bot.isEmpty())
        return;
    const TIniFile mods(UInit::ModsIniPath(row.ListKey));
    const QDir mod(FolderOf(row));
    auto below = [&](const QString& key) {
        const QString path = mods.ReadString(bot, key, QString()).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return path.isEmpty() ? QString() : QDir::cleanPath(mod.filePath(path));
    };
    if (const QString dll = below(QStringLiteral("dll")); !dll.isEmpty()) {
        env.HL.AddFile(dll, "MZ");
        if (dll.startsWith(QLatin1String("Parabot/"), Qt::CaseInsensitive))
            QDir(env.HL.Root()).mkpath(QStringLiteral("Parabot/") + FolderOf(row));
    }
    if (const QString file = below(QStringLiteral("botfile")); !file.isEmpty())
        QDir(env.HL.Root()).mkpath(QFileInfo(file).path());
}

// The tree a launch starts from: the mod with bot installed as its Mods file places it (Parabot's
// folder of the game once, as Windows would find it) and a bot store with two bots to play and a
// key to bind.
inline void ReadyToLaunch(TModTestEnv& env, const TModRow& row, const QString& bot)
{
    Prepare(env, row);
    UInit::SelectedBot = bot;
    Install(env, row, bot);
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
    if (QDialog* d = row.Hooks.CreateWindow(nullptr)) {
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
    TIniFile::FlushCache();
}

// What a window asks of the tree before it applies, beyond the shared one: each of maps (added
// here) with the bot's waypoint file where its bot program plays only maps that have one
// (Firearms, Global Warfare), and Sci-hunt's bot definition file, without which its bot file
// field stays empty and Apply is refused.
inline void AddApplyNeeds(TModTestEnv& env, TModRow& row, const QStringList& maps)
{
    const QString bot = UInit::SelectedBot;
    QString required, waypoints;
    if (std::unique_ptr<TModWindow> w = OpenWindow(row)) {
        required = w->Logic().State.RequiredWaypointExt;
        waypoints = w->Logic().WaypointFolderPath();
    }
    // The window read the bot's section: the bot is chosen again, its messages forgotten.
    UInit::SelectedBot = bot;
    env.Dialogs.Clear();
    for (const QString& map : maps) {
        env.HL.AddMap(FolderOf(row), map);
        if (!required.isEmpty())
            env.HL.AddFile(QDir(env.HL.Root()).relativeFilePath(QDir(waypoints).filePath(map + required)), "wp");
    }
    if (row.Key == QLatin1String("Scihunt"))
        env.HL.AddFile(FolderOf(row) + QStringLiteral("/botfiles/bots.cfg"), "bot1 Alpha scientist 1 2 3\r\n");
    TIniFile::FlushCache();
}

// Every file below the program and game folders with its bytes, by its path below them: some
// mods keep their bots in their own files (bot.cfg, .bot files) rather than in the bot store.
inline QMap<QString, QByteArray> FilesOf(const TModTestEnv& env)
{
    QMap<QString, QByteArray> files;
    for (const auto& [name, root] : {std::pair{"program/", env.Program.Root()}, std::pair{"hl/", env.HL.Root()}}) {
        const QDir base(root);
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QLatin1String(name) + base.relativeFilePath(path), TModTestEnv::Read(path));
        }
    }
    return files;
}

} // namespace EveryMod
