// The files of Jumbot's settings that the user may edit by hand (Half-Life Deathmatch's jumbot.cfg,
// Sci-hunt's botfiles\jumbot.cfg and Shconfig.cfg), each through its mod's real window and launch:
// the engine runs every command of a line, so the window shows each, Apply writes what it shows in
// place and keeps the user's own commands, and a launch that renews the file loses none of them.
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"
#include "mods/common/ModTestEnv.h"

#include "core/CfgCommands.h"
#include "core/UQOR_Launch.h"
#include "mods/common/ModWindow.h"
#include "ui/NumberEdit.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

using namespace EveryMod;

struct TJumbotFile {
    const char* Mod;
    const char* Bot;
    const char* File;    // below the Half-Life folder; "<mod>" stands for the mod's folder
    const char* Line;    // two commands the engine runs from one line
    const char* Field;   // the number field the first sets ...
    const char* Shown;   // ... and what it shows
    const char* Box;     // the check box the second clears; Apply ticks it
    const char* Own;     // a command the window keeps and one of the user's own, on one line
    const char* OwnAfterApply;
};

const TJumbotFile kFiles[] = {
    {"Deathmatch", "Jumbot", "jumbot/jumbot.cfg", "bot_weaprun 5; bot_hunt 0", "DM_bot_weaprun", "5", "DM_bot_hunt",
     "bot_num 9; alias greet \"say hi\"", "bot_num 2; alias greet \"say hi\""},
    {"Scihunt", "", "<mod>/botfiles/jumbot.cfg", "botfov 120; botusefov 0", "SH_botfov", "120", "SH_botusefov",
     "bot_num 9; alias greet \"say hi\"", "bot_num 9; alias greet \"say hi\""},
    {"Scihunt", "", "<mod>/Shconfig.cfg", "sh_scispeed 77; sh_scifly 0", "SH_scispeed", "77", "SH_scifly",
     "sh_scimax 7; alias greet \"say hi\"", "sh_scimax 7; alias greet \"say hi\""},
};

class JumbotFiles : public ::testing::TestWithParam<TJumbotFile> {};

QStringList FileLines(const QString& path)
{
    return CfgCommands::Lines(QString::fromLatin1(TModTestEnv::Read(path)));
}

TEST_P(JumbotFiles, EveryCommandOfALineIsShownWrittenAsShownAndKeptByTheLaunch)
{
    const TJumbotFile& c = GetParam();
    TModRow& row = *ModTable::Find(QString::fromLatin1(c.Mod));
    TModTestEnv env(row.Key, FolderOf(row), QString());
    ReadyToLaunch(env, row, QString::fromLatin1(c.Bot));
    AddApplyNeeds(env, row, {QStringLiteral("jumbot_map")});
    const QString file = QString::fromLatin1(c.File).replace(QStringLiteral("<mod>"), FolderOf(row));
    const QString path = env.HL.AddFile(file, QByteArray("// mine\r\n") + c.Line + "\r\n" + c.Own + "\r\n");
    const std::string where = row.Key.toStdString() + " " + file.toStdString() + ": ";

    auto w = OpenWindow(row);
    ASSERT_TRUE(w);
    auto* field = w->Control<TNumberEdit>(QString::fromLatin1(c.Field));
    auto* box = w->Control<QAbstractButton>(QString::fromLatin1(c.Box));
    ASSERT_TRUE(field && box) << where << "no " << c.Field << " or " << c.Box;
    EXPECT_EQ(field->Text(), QString::fromLatin1(c.Shown)) << where << c.Field << " after \"" << c.Line << '"';
    EXPECT_FALSE(box->isChecked()) << where << c.Box << " after \"" << c.Line << '"';

    box->click();
    ASSERT_TRUE(ApplyWithMaps(env, *w)) << where << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    w.reset();
    // The line as it was, with the one value changed; the user's lines where they were.
    const QString line = QString::fromLatin1(c.Line);
    const QString written = line.left(line.lastIndexOf(QLatin1Char(' ')) + 1) + QLatin1Char('1');
    const QStringList expected{QStringLiteral("// mine"), written, QString::fromLatin1(c.OwnAfterApply)};
    const QStringList applied = FileLines(path);
    EXPECT_EQ(applied.mid(0, 3), expected) << where << applied.join(QLatin1Char('|')).toStdString();

    env.Dialogs.Clear();
    ASSERT_TRUE(UQOR::LaunchHalfLife(nullptr)) << where << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(env.HL.WaitForRuns(1, 30000)) << where;
    const QStringList launched = FileLines(path);
    EXPECT_EQ(launched.mid(0, 3), expected) << where << "after the launch: "
                                            << launched.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, JumbotFiles, ::testing::ValuesIn(kFiles), [](const auto& info) {
    std::string name = std::string(info.param.Mod) + "_" + QString::fromLatin1(info.param.File).remove(QStringLiteral("<mod>/")).toStdString();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

} // namespace
