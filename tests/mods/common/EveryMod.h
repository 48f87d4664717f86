#pragma once
// What the tests that run over every mod window by the mod table's registration share: the mods
// that register a window, their folder and first bot, where a control is for the user, and the
// test names made from the mod keys.
#include "core/ModTable.h"
#include "core/UInitMain.h"
#include "fixtures/TestNames.h"
#include "platform/IniFile.h"

#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>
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
