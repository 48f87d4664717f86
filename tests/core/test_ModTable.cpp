// A mod module the build finds under mods/ fills exactly one identity row, and every row is filled
// by one module: a new folder whose traits name a key without a row would otherwise leave the mod
// out of the program without a word, and a row without a module would show a button that opens
// nothing.
#include "core/ModTable.h"

#include <QMap>
#include <gtest/gtest.h>

TEST(ModTable, EveryModFolderFillsItsRowAndEveryRowHasItsFolder)
{
    QMap<QString, QString> folderOfKey;
    for (const ModTable::TModModule& module : ModTable::Modules()) {
        EXPECT_FALSE(module.Key.isEmpty())
            << "mods/" << module.Folder.toStdString()
            << " filled no row: its traits name a key without an identity row in core/ModTable.cpp";
        if (module.Key.isEmpty())
            continue;
        EXPECT_FALSE(folderOfKey.contains(module.Key))
            << "mods/" << module.Folder.toStdString() << " and mods/" << folderOfKey.value(module.Key).toStdString()
            << " both fill the row " << module.Key.toStdString();
        folderOfKey.insert(module.Key, module.Folder);
    }
    for (const TModRow& row : ModTable::Rows()) {
        EXPECT_TRUE(folderOfKey.contains(row.Key)) << "no folder under mods/ fills the row " << row.Key.toStdString();
        EXPECT_TRUE(bool(row.Hooks.CreateWindow)) << row.Key.toStdString();
    }
}
