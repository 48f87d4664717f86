// A bot program with an outside bot editor ("BotEditor" in its section of the Mods file) keeps
// its bots in its own files, over every mod by its registration and its first bot program: the
// mods whose launch heeds the key write no bot file then, whether their window shows the
// editor's button or not; every other mod writes its bot file all the same.
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"
#include "mods/common/ReaderModel.h"

#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

using namespace EveryMod;
using ReaderModel::BotFile;

// The mods whose launch writes no bot file for a bot program with its own editor.
const char* const kEditorKeepsBotFile[] = {"CStrike", "Dod",  "Existence", "Firearms", "Frontline",
                                           "Deathmatch", "Op4", "TFC",      "Wizwars"};

class BotEditorLaunch : public ::testing::TestWithParam<QString> {
protected:
    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // Whether a launch from a tree ready for the mod's first bot program writes its bot file, with
    // or without an editor named in the program's section.
    bool WritesBotFile(bool editor)
    {
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        const QString bot = FirstBot(Row());
        ReadyToLaunch(env, Row(), bot);
        if (editor) {
            TIniFile mods(UInit::ModsIniPath(Row().ListKey));
            EXPECT_TRUE(mods.WriteString(bot, QStringLiteral("BotEditor"), QStringLiteral("editor.exe")));
            TIniFile::FlushCache();
        }
        QString error;
        EXPECT_TRUE(Row().Hooks.LaunchWriters(error)) << GetParam().toStdString() << ": " << error.toStdString();
        return TModTestEnv::Exists(BotFile(Row(), bot));
    }
};

TEST_P(BotEditorLaunch, AnEditorKeepsTheBotFileWhereTheModSaysSo)
{
    // A launch that writes no bot file of this name (Gangsta Wars) writes none with an editor
    // either.
    const bool writes = WritesBotFile(false);
    const bool keeps = std::any_of(std::begin(kEditorKeepsBotFile), std::end(kEditorKeepsBotFile),
                                   [](const char* key) { return GetParam() == QLatin1String(key); });
    EXPECT_EQ(WritesBotFile(true), writes && !keeps)
        << GetParam().toStdString() << " with a bot editor " << (keeps ? "writes no bot file" : "writes its bot file");
}

// The mods with a choice of bot program, whose Mods file gives the bot's section.
INSTANTIATE_TEST_SUITE_P(EveryMod, BotEditorLaunch,
                         ::testing::ValuesIn(ModsWhere([](const TModRow& row) { return row.HasBotSelector(); })),
                         ModName);

} // namespace
