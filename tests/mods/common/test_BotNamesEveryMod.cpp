// The bot names every mod window makes, changes or must refuse, over every mod that registers a
// window: the create buttons never make a name the list holds already (so Apply never refuses
// the program's own bots), a store that counts bots it lacks shows them under names of their
// own, a store whose names the one name rule changes says so once when the window loads, and a
// hand-edited store with two bots of one name starts no game and writes nothing.
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"

#include "core/UQOR_Launch.h"
#include "mods/common/BotFiles.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace EveryMod;

// Every spelling of "Rogue" but one in capitals and small letters, and one other name: once a
// bot is named "Rogue", a draw that the list allows takes "Zed".
QByteArray RogueAndZed()
{
    QByteArray names;
    const QByteArray word = "rogue";
    for (int mask = 1; mask < (1 << word.size()); ++mask) {
        QByteArray spelled = word;
        for (int i = 0; i < word.size(); ++i)
            if (mask & (1 << i))
                spelled[i] = char(spelled[i] - 'a' + 'A');
        names += spelled + "\r\n";
    }
    return names + "Zed\r\n";
}

class BotNamesEveryMod : public ::testing::TestWithParam<QString> {
protected:
    // The mod folder with a map (Half-Life's own folder too, for the mods that play on its maps)
    // and the waypoint files of the mods that list only maps with one (".wpt" beside it, Jumbot's
    // in wpfiles), and the file Sci-hunt makes its bots into; the mod's first bot chosen.
    BotNamesEveryMod() : Env(GetParam(), FolderOf(*ModTable::Find(GetParam())), QString())
    {
        UInit::SelectedBot = FirstBot(Row());
        for (const QString& folder : {FolderOf(Row()), QStringLiteral("valve")})
            Env.HL.AddMap(folder, QStringLiteral("names_map"));
        for (const char* file : {"/maps/names_map.wpt", "/wpfiles/names_map.jrf", "/botfiles/bots.cfg"})
            Env.HL.AddFile(FolderOf(Row()) + QLatin1String(file));
        AddStartMap(Env, Row());
        TIniFile::FlushCache();
    }

    std::unique_ptr<TModWindow> Open() { return OpenWindow(Row()); }

    // The mods whose bots live in a bot store of [Bot N] sections that the launch writes from
    // (the others keep their own files, written when saved); their store's path, else "".
    QString BotStore()
    {
        const auto probe = Open();
        const TModTraits& t = probe->Logic().Traits();
        return LaunchesTheBotsOfItsStore(Row(), t) ? probe->Logic().BotsIniPath() : QString();
    }

    void WriteStore(const QString& path, const QByteArray& bytes)
    {
        Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(path), bytes);
        TIniFile::FlushCache();
    }

    // The bot program's library where its Mods file places it, so the main window would offer it.
    void InstallBot()
    {
        const TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        const QString dll = mods.ReadString(UInit::SelectedBot, QStringLiteral("dll"), QString());
        if (!dll.isEmpty())
            Env.HL.AddFile(FolderOf(Row()) + QLatin1Char('/') + QString(dll).replace(QLatin1Char('\\'), QLatin1Char('/')),
                           "MZ");
    }

    bool Apply(TModWindow& w) { return ApplyWithMaps(Env, w); }

    // The game tree back as it was in fresh (FilesOf): a file since written takes its old bytes
    // again, one since made goes.
    void RestoreGameTree(const QMap<QString, QByteArray>& fresh)
    {
        const QMap<QString, QByteArray> now = FilesOf(Env);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (!it.key().startsWith(QLatin1String("hl/")) || fresh.value(it.key()) == it.value())
                continue;
            if (fresh.contains(it.key()))
                Env.HL.AddFile(it.key().mid(3), fresh.value(it.key()));
            else
                QFile::remove(QDir(Env.HL.Root()).filePath(it.key().mid(3)));
        }
        for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
            if (it.key().startsWith(QLatin1String("hl/")) && !now.contains(it.key()))
                Env.HL.AddFile(it.key().mid(3), it.value());
        TIniFile::FlushCache();
    }

    TModRow& Row() const { return *ModTable::Find(GetParam()); }
    TModTestEnv Env;
};

// The mods with a bot list, those whose launch writes the bots of their store, and those whose
// bots live in a file of their own.
class BotNamesOfAList : public BotNamesEveryMod {};
class BotNamesOfAStore : public BotNamesEveryMod {};
class BotNamesOfAnOwnFile : public BotNamesEveryMod {};

// "+" twice and the random button twice: four names of their own ("NewBot", "NewBot2"; a drawn
// name the list does not hold yet while bot_names.txt has one), and Apply saves them all.
TEST_P(BotNamesOfAList, TheCreateButtonsMakeNamesOfTheirOwnThatApplyTakes)
{
    Env.Program.AddFile(QStringLiteral("bot_names.txt"), RogueAndZed());
    UInit::ReadBotNames();
    auto w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->SBCreeBot && w->ListBot && OnItsPage(w->SBCreeBot, w.get())) << "no bot list";
    const int before = w->ListBot->count();
    for (const bool random : {false, false, true, true})
        w->SBCreeBotClick(random);
    const QStringList made = Items(w->ListBot).mid(before);
    ASSERT_EQ(made.size(), 4) << "makes no bot here: " << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(made[1], made[0] + QLatin1Char('2'));
    EXPECT_EQ(BotFiles::DuplicateName(Items(w->ListBot)), QString()) << made.join(QLatin1Char(' ')).toStdString();
    if (!w->Logic().Traits().NamesFollowModels) {
        QStringList drawn{made[2].toLower(), made[3].toLower()};
        drawn.sort();
        EXPECT_EQ(drawn, (QStringList{QStringLiteral("rogue"), QStringLiteral("zed")}));
    }

    EXPECT_TRUE(Apply(*w));
}

// numbot=3 with only [Bot 1], or with a later bot holding the name a made one would take first:
// the bots the store lacks show under names no other bot has, the launch's check reads them so
// too, and Apply saves them as shown.
TEST_P(BotNamesOfAStore, BotsTheStoreCountsButLacksTakeNamesOfTheirOwn)
{
    const QString store = BotStore();
    ASSERT_FALSE(store.isEmpty()) << "no bot store of [Bot N] sections";
    const struct {
        QByteArray Bots;
        QStringList Shown;
    } cases[] = {
        {"numbot=3\r\n[Bot 1]\r\nnom=NewBot\r\n", {"NewBot", "NewBot2", "NewBot3"}},
        {"numbot=3\r\n[Bot 3]\r\nnom=NewBot\r\n", {"NewBot2", "NewBot3", "NewBot"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bots.constData());
        WriteStore(store, "[Default]\r\nspawnbot=3\r\n" + c.Bots);
        QString error;
        EXPECT_TRUE(Row().Hooks.CheckLaunch(error)) << error.toStdString();

        auto w = Open();
        ASSERT_TRUE(w);
        EXPECT_EQ(Items(w->ListBot), c.Shown);
        EXPECT_TRUE(Apply(*w));
        w.reset();
        auto again = Open();
        EXPECT_EQ(Items(again->ListBot), c.Shown);
    }
}

// A hand-edited store whose bots the store does not name whole, with every bot program the mod
// offers: the window lists a name of its own for each bot (no blank row) and names each name it
// changed in one note; the launch, refused by no mod, writes each bot under the name the window
// shows, whatever each writer writes (a bot file's lines, one file per bot, a list of them); and
// neither opening the window nor launching rewrites the store.
TEST_P(BotNamesOfAStore, EveryBotProgramWritesTheNamesTheWindowShowsForAHandEditedStore)
{
    const QString store = BotStore();
    ASSERT_FALSE(store.isEmpty()) << "its launch writes no bot of a bot store";
    const QString cut = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    const struct {
        const char* Name;
        QByteArray Bots;
        QStringList Shown;
        QStringList Noted;   // the note's lines: "<as stored>" as "<as shown>"
    } cases[] = {
        {"counted but lacking, one holding a made name", "numbot=3\r\n[Bot 1]\r\nnom=NewBot2\r\n",
         {"NewBot2", "NewBot", "NewBot3"}, {}},
        {"an empty name", "numbot=3\r\n[Bot 1]\r\nnom=\r\n[Bot 2]\r\nnom=Quill\r\n",
         {"NewBot", "Quill", "NewBot2"}, {"\"\" as \"NewBot\""}},
        {"a blank name and one of refused bytes", "numbot=3\r\n[Bot 1]\r\nnom=\"   \"\r\n[Bot 2]\r\nnom=;;\r\n[Bot 3]\r\nnom=NewBot\r\n",
         {"NewBot2", "NewBot3", "NewBot"}, {"\"   \" as \"NewBot2\"", "\";;\" as \"NewBot3\""}},
        {"two names one once cut", "numbot=2\r\n[Bot 1]\r\nnom=" + (cut + "e").toLatin1() + "\r\n[Bot 2]\r\nnom=" +
                                       (cut + "ef").toLatin1() + "\r\n",
         {cut, cut.left(29) + "2"},
         {'"' + cut + "e\" as \"" + cut + '"', '"' + cut + "ef\" as \"" + cut.left(29) + "2\""}},
    };
    const QRegularExpression nameWord(QStringLiteral("(?<![\\w])(?:NewBot\\d*|Quill|ABCDEFGHIJKLMNOPQRSTUVWXYZ\\w*)(?![\\w])"));
    const auto namesIn = [&nameWord](const QString& text) {
        QStringList found;
        for (auto it = nameWord.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    const QString storeKey = QStringLiteral("program/") + QDir(Env.Program.Root()).relativeFilePath(store);
    // Each case starts from the game tree as it was, so that a file an earlier case wrote the same
    // way still counts as written.
    const QMap<QString, QByteArray> fresh = FilesOf(Env);
    int runs = 0;
    for (const QString& bot : OfferedBots(Row())) {
        for (const auto& c : cases) {
            SCOPED_TRACE(bot.toStdString() + ", " + c.Name);
            UInit::SelectedBot = bot;
            RestoreGameTree(fresh);
            EveryMod::Install(Env, Row(), bot);
            WriteStore(store, "[Default]\r\nspawnbot=" + QByteArray::number(c.Shown.size()) + "\r\n" + c.Bots);
            const QMap<QString, QByteArray> before = FilesOf(Env);

            Env.Dialogs.Clear();
            auto w = Open();
            ASSERT_TRUE(w);
            EXPECT_EQ(Items(w->ListBot), c.Shown);
            QStringList noted;
            for (const QString& text : Env.Dialogs.Texts(Dialogs::TKind::Warning))
                if (text.startsWith(QStringLiteral("Some bot names in ")))
                    noted += text.split(QStringLiteral("\r\n")).mid(1, c.Noted.size());
            EXPECT_EQ(noted, c.Noted) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            w.reset();
            EXPECT_EQ(FilesOf(Env).value(storeKey), before.value(storeKey)) << "the window rewrote the store";

            Env.Dialogs.Clear();
            const bool launched = UQOR::LaunchHalfLife(nullptr);
            EXPECT_TRUE(launched) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            if (!launched)
                continue;
            ASSERT_TRUE(Env.HL.WaitForRuns(++runs, 30000));

            const QSet<QString> all(c.Shown.cbegin(), c.Shown.cend());
            QSet<QString> written;
            QStringList wrote;   // where each name was found, for a failure's message
            const QMap<QString, QByteArray> after = FilesOf(Env);
            EXPECT_EQ(after.value(storeKey), before.value(storeKey)) << "the launch rewrote the store";
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                if (before.value(it.key()) == it.value() || it.key().startsWith(QLatin1String("program/")))
                    continue;
                // A file names one bot (its own file, named after it) or every bot (a list, a bot
                // file's lines): two bots under one name leave a name out.
                const QStringList found = namesIn(QString::fromUtf8(it.value())) +
                                          namesIn(QFileInfo(it.key()).completeBaseName());
                const QSet<QString> named(found.cbegin(), found.cend());
                EXPECT_TRUE(named.size() <= 1 || named == all)
                    << it.key().toStdString() << ": " << found.join(QLatin1Char(' ')).toStdString();
                written += named;
                if (!named.isEmpty())
                    wrote << it.key() + QLatin1Char(':') + found.join(QLatin1Char(' '));
            }
            // A bot program that names its bots names every one, and only as the window shows them.
            if (!written.isEmpty()) {
                EXPECT_EQ(written, all) << wrote.join(QLatin1String(" | ")).toStdString();
            }
        }
    }
}

// Names the one name rule changes (a byte that is no UTF-8 in a Latin-1 store, a no-break space
// in a UTF-8 one) are named in one note when the window loads: the next save writes the new ones.
TEST_P(BotNamesOfAStore, AStoreWhoseNamesAreCleanedSaysSoOnceWhenTheWindowLoads)
{
    const QString store = BotStore();
    ASSERT_FALSE(store.isEmpty()) << "no bot store of [Bot N] sections";
    const struct {
        const char* Name;
        QByteArray Stored;
        QString AsRead;
        QString Shown;
    } cases[] = {
        {"Latin-1", "Al\xFFph\xC3" "a", QStringLiteral("Al\u00FFph\u00C3a"), QStringLiteral("Alpha")},
        {"UTF-8", "Be\xC2\xA0ta", QStringLiteral("Be\u00A0ta"), QStringLiteral("Beta")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteStore(store, "[Default]\r\nnumbot=2\r\n[Bot 1]\r\nnom=" + c.Stored + "\r\n[Bot 2]\r\nnom=Gamma\r\n");
        Env.Dialogs.Clear();
        auto w = Open();
        ASSERT_TRUE(w);
        EXPECT_EQ(Items(w->ListBot), (QStringList{c.Shown, QStringLiteral("Gamma")}));
        QStringList notes;
        for (const QString& text : Env.Dialogs.Texts(Dialogs::TKind::Warning))
            if (text.startsWith(QStringLiteral("Some bot names in ")))
                notes << text;
        ASSERT_EQ(notes.size(), 1) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(notes[0].startsWith(QStringLiteral("Some bot names in ") + QDir::toNativeSeparators(store)))
            << notes[0].toStdString();
        EXPECT_TRUE(notes[0].contains(QStringLiteral("\r\n\"") + c.AsRead + QStringLiteral("\" as \"") + c.Shown +
                                      QStringLiteral("\"\r\n")))
            << notes[0].toStdString();
        EXPECT_FALSE(notes[0].contains(QStringLiteral("Gamma"))) << "an unchanged name is not named";
    }
}

// A hand-edited store with two bots of one name (trimmed, without regard to case, as the store
// holds them or as the rule reads them alike) stops the launch with the message that names them:
// nothing is written, no game starts. The same store with a name of its own for each bot starts
// the game.
TEST_P(BotNamesOfAStore, AHandEditedStoreWithTwoBotsOfOneNameStartsNoGame)
{
    const QString store = BotStore();
    ASSERT_FALSE(store.isEmpty()) << "its launch writes no bot of a bot store";
    InstallBot();
    // Names the store holds as one (the rule changing both alike takes the user's duplicate as it is).
    for (const QByteArray& twins : {QByteArray("nom=Twin\r\n[Bot 2]\r\nnom= twin"), QByteArray("nom=Twin;\r\n[Bot 2]\r\nnom=twin;")}) {
        SCOPED_TRACE(twins.constData());
        WriteStore(store, "[Default]\r\nnumbot=2\r\nspawnbot=2\r\n[Bot 1]\r\n" + twins + "\r\n");
        const QMap<QString, QByteArray> files = FilesOf(Env);
        Env.Dialogs.Clear();
        EXPECT_FALSE(UQOR::LaunchHalfLife(nullptr));
        EXPECT_EQ(Env.Dialogs.Texts(Dialogs::TKind::Error),
                  QStringList{QStringLiteral("Two bots are named \"Twin\" and \"twin\" (bots 1 and 2 in the list), one "
                                             "name to the game: give each bot a name of its own.")});
        EXPECT_EQ(FilesOf(Env), files) << "nothing written";
        EXPECT_TRUE(Env.HL.RecordedRuns().empty());
    }

    WriteStore(store, "[Default]\r\nnumbot=2\r\nspawnbot=2\r\n[Bot 1]\r\nnom=Twin\r\n[Bot 2]\r\nnom=Solo\r\n");
    Env.Dialogs.Clear();
    EXPECT_TRUE(UQOR::LaunchHalfLife(nullptr)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Env.HL.WaitForRuns(1, 30000));
}

// A bot that the mod's own bot file names with nothing a name keeps (an empty name between quotes,
// or only refused bytes, by hand): the window shows it under a name of its own (another bot is
// "NewBot" already), says so once, and Apply writes it under that name wherever its file named it
// (a line of the file, the file named after the bot), never dropping it. The bot to unname is
// made and saved through the window first, so the mod's own file shows where its name stands.
TEST_P(BotNamesOfAnOwnFile, ABotItsOwnFileNamesNowhereTakesANameOfItsOwn)
{
    SCOPED_TRACE(Row().Key.toStdString());
    AddApplyNeeds(Env, Row(), {QStringLiteral("names_map")});
    {
        auto w = Open();
        ASSERT_TRUE(w);
        for (const char* name : {"Ann", "Rex", "NewBot"}) {
            w->SBCreeBotClick(false);
            w->botname->selectAll();
            TModTestEnv::Type(w->botname, QString::fromLatin1(name));
        }
        ASSERT_TRUE(Apply(*w)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    }
    auto listed = [this] {
        auto w = Open();
        return Items(w ? w->ListBot : nullptr);
    };
    QStringList shown = listed();
    ASSERT_TRUE(shown.contains(QStringLiteral("Rex"))) << shown.join(QLatin1Char(' ')).toStdString();
    shown.replace(shown.indexOf(QStringLiteral("Rex")), QStringLiteral("NewBot2"));
    const QMap<QString, QByteArray> saved = FilesOf(Env);
    const QRegularExpression rex(QStringLiteral("\\bRex\\b"));

    const struct {
        const char* Spelled;   // in the file
        const char* Noted;     // as the note names it
    } cases[] = {{"\"\"", ""}, {";;", ";;"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Rex spelled ") + c.Spelled);
        RestoreGameTree(saved);
        const QString spelled = QString::fromLatin1(c.Spelled);
        // Each file that names Rex, by a word of its text or by its own name.
        QMap<QString, QByteArray> named;   // its path below the game folder as it is once saved
        bool fileName = false;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (!it.key().startsWith(QLatin1String("hl/")))
                continue;
            const QString rel = it.key().mid(3);
            QString text = QString::fromLatin1(it.value());
            const QFileInfo info(rel);
            const bool byName = info.completeBaseName() == QLatin1String("Rex");
            if (!byName && !text.contains(rex))
                continue;
            named.insert(byName ? info.path() + QStringLiteral("/NewBot2.") + info.suffix() : rel,
                         text.replace(rex, QStringLiteral("NewBot2")).toLatin1());
            Env.HL.AddFile(byName ? info.path() + QLatin1Char('/') + spelled + QLatin1Char('.') + info.suffix() : rel,
                           QString::fromLatin1(it.value()).replace(rex, spelled).toLatin1());
            if (byName) {
                fileName = true;
                QFile::remove(Env.HL.Path(rel));
            }
        }
        ASSERT_FALSE(named.isEmpty()) << "no file of the game names the bot";
        // A file name holds no double quote on the game's system: where the bot's name is its
        // file's, only the refused bytes are a name a user can give.
        if (fileName && spelled.contains(QLatin1Char('"')))
            continue;
        TIniFile::FlushCache();

        Env.Dialogs.Clear();
        auto w = Open();
        ASSERT_TRUE(w);
        EXPECT_EQ(Items(w->ListBot), shown);
        QStringList notes;
        for (const QString& text : Env.Dialogs.Texts(Dialogs::TKind::Warning))
            if (text.startsWith(QStringLiteral("Some bot names in ")))
                notes << text;
        ASSERT_EQ(notes.size(), 1) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(notes[0].contains(QStringLiteral("\r\n\"") + QString::fromLatin1(c.Noted) +
                                      QStringLiteral("\" as \"NewBot2\"")))
            << notes[0].toStdString();
        ASSERT_TRUE(Apply(*w)) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        w.reset();
        const QMap<QString, QByteArray> after = FilesOf(Env);
        for (auto it = named.cbegin(); it != named.cend(); ++it)
            EXPECT_EQ(after.value(QStringLiteral("hl/") + it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(listed(), shown) << "read again as saved";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, BotNamesOfAList,
                         ::testing::ValuesIn(ModsWhere([](const TModRow&, const TModTraits& t) { return t.HasBotsPage; })),
                         ModName);
INSTANTIATE_TEST_SUITE_P(EveryMod, BotNamesOfAStore, ::testing::ValuesIn(ModsWhere(LaunchesTheBotsOfItsStore)), ModName);
INSTANTIATE_TEST_SUITE_P(EveryMod, BotNamesOfAnOwnFile, ::testing::ValuesIn(ModsWhere(KeepsItsBotsInAFileOfItsOwn)),
                         ModName);

} // namespace
