#pragma once
// What the tests that run over every mod window by the mod table's registration share: the mods
// that register a window (all of them, or those a behaviour applies to by their registration),
// their folder and first bot, where a control is for the user, and the test names made from the
// mod keys.
#include "core/ModTable.h"
#include "core/UInitMain.h"
#include "fixtures/TestNames.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/IniFile.h"

#include <QDialog>
#include <QMap>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace EveryMod {

// The keys of the mods that register a window, in the table's order.
inline QStringList RegisteredMods()
{
    QStringList keys;
    for (const TModRow& row : ModTable::Rows())
        if (row.Hooks.CreateWindow)
            keys << row.Key;
    return keys;
}

// The traits each mod's window was registered with, by mod key: read once, from a window its
// registration makes and deletes again.
inline const QMap<QString, TModTraits>& RegisteredTraits()
{
    static const QMap<QString, TModTraits> traits = [] {
        QMap<QString, TModTraits> read;
        for (const QString& key : RegisteredMods()) {
            const std::unique_ptr<QDialog> window(ModTable::Find(key)->Hooks.CreateWindow(nullptr));
            if (auto* w = qobject_cast<TModWindow*>(window.get()))
                read.insert(key, w->Logic().Traits());
        }
        return read;
    }();
    return traits;
}

// The keys of the mods that register a window and of which applies holds, given their row and
// the traits their window was registered with, in the table's order: a table runs over the mods
// its behaviour applies to, chosen so when it is instantiated, rather than skipping the others.
inline QStringList ModsWhere(const std::function<bool(const TModRow&, const TModTraits&)>& applies)
{
    QStringList keys;
    for (const QString& key : RegisteredMods())
        if (const auto it = RegisteredTraits().constFind(key); it != RegisteredTraits().cend() &&
                                                               applies(*ModTable::Find(key), *it))
            keys << key;
    return keys;
}

// The same, for a behaviour that applies by the mod's row alone.
inline QStringList ModsWhere(const std::function<bool(const TModRow&)>& applies)
{
    return ModsWhere([&applies](const TModRow& row, const TModTraits&) { return applies(row); });
}

// A launch writes the mod's files from the stored settings (a mod without a choice of bot writes
// them when its window saves).
inline bool LaunchWritesItsFiles(const TModRow& row)
{
    return row.Hooks.LaunchWriters && row.HasBotSelector();
}

// The mod's bots are the [Bot N] sections of its bot store, which its launch writes them from (a
// mod without a choice of bot keeps them in files of its own; one without a Bots page has none).
inline bool LaunchesTheBotsOfItsStore(const TModRow& row, const TModTraits& traits)
{
    return row.HasBotSelector() && traits.HasBotsPage;
}

// The mod's bots live in a file of its own, written when its window saves: no choice of bot, so
// no bot store of [Bot N] sections that a launch writes from, yet a list of bots.
inline bool KeepsItsBotsInAFileOfItsOwn(const TModRow& row, const TModTraits& traits)
{
    return !row.HasBotSelector() && traits.HasBotsPage;
}

// The first bot the mod's Mods file offers ("" for a mod without a choice of bot).
inline QString FirstBot(const TModRow& row)
{
    if (!row.HasBotSelector())
        return QString();
    const TIniFile mods(UInit::ModsIniPath(row.ListKey));
    return mods.ReadString(QStringLiteral("Default"), QStringLiteral("Bot1"), QString());
}

// The mod's folder below Half-Life (valve for the mod whose folder comes from its bot).
inline QString FolderOf(const TModRow& row)
{
    return row.Folder.isEmpty() ? QStringLiteral("valve") : row.Folder;
}

// Whether the widget shows when its window is shown and its page is the current one: the pages
// of a tab widget other than the current one are hidden, but their controls are there for the
// user all the same (a page the mod took out of its tabs is not).
inline bool OnItsPage(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->indexOf(const_cast<QWidget*>(w)) < 0)
            return false;
    }
    return true;
}

// A mod key as a test's name.
inline std::string ModName(const ::testing::TestParamInfo<QString>& info)
{
    return TestNames::Of(info.param.toStdString());
}

} // namespace EveryMod
