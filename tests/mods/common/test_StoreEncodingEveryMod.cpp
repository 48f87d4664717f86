// The bot store as an editor or an earlier save leaves it, over every mod that registers a
// window: a store saved as UTF-16 with its mark ("Unicode" to a Windows editor) reads the same
// bots as its UTF-8 twin and a save keeps it UTF-16, each byte of it what the twin's save gives
// in UTF-8; and a save with nothing changed gives the bytes of the save before it, whatever the
// store held (a byte of another code page among NULs, keys of no whole number, bots it lacks).
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"

#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace EveryMod;

class StoreEncodingEveryMod : public ::testing::TestWithParam<QString> {
protected:
    StoreEncodingEveryMod() : Env(GetParam(), FolderOf(*ModTable::Find(GetParam())), QString())
    {
        Prepare(Env, Row());
        // The waypoint files of the mods that list only maps with one.
        for (const char* file : {"/maps/contract_map.wpt", "/wpfiles/contract_map.jrf"})
            Env.HL.AddFile(FolderOf(Row()) + QLatin1String(file));
        TIniFile::FlushCache();
    }

    std::unique_ptr<TModWindow> Open() { return OpenWindow(Row()); }

    // A store of two bots in plain UTF-8 (after a comment of letters beyond ASCII: bot names keep
    // to printable ASCII).
    static QString TwinText()
    {
        return QStringLiteral("; my bots: caf\u00E9 \u20AC\r\n[Default]\r\nnumbot=2\r\nspawnbot=2\r\n"
                              "[Bot 1]\r\nnom=Alpha\r\n[Bot 2]\r\nnom=Beta\r\n");
    }

    // The bot store a save writes, for a mod whose window lists the bots of such a store or has
    // no bot list ("" otherwise: a mod that keeps its bots in files of its own).
    QString Store()
    {
        auto probe = Open();
        if (!probe)
            return QString();
        const QString store = probe->Logic().BotsIniPath();
        const bool saved = probe->Logic().SaveTargets().contains(store);
        const bool lists = probe->Logic().Traits().HasBotsPage;
        probe.reset();
        if (!saved)
            return QString();
        WriteStore(store, TwinText().toUtf8());
        const auto w = Open();
        const bool listed = !lists || Items(w->ListBot) == QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
        return w && listed ? store : QString();
    }

    void WriteStore(const QString& path, const QByteArray& bytes)
    {
        Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(path), bytes);
        TIniFile::FlushCache();
    }

    bool Apply(TModWindow& w) { return ApplyWithMaps(Env, w); }

    // The window opened on the store, and saved as it came: the bots it listed.
    QStringList OpenAndSave()
    {
        auto w = Open();
        EXPECT_TRUE(w);
        if (!w)
            return {};
        const QStringList shown = Items(w->ListBot);
        EXPECT_TRUE(Apply(*w));
        return shown;
    }

    TModRow& Row() const { return *ModTable::Find(GetParam()); }
    TModTestEnv Env;
};

TEST_P(StoreEncodingEveryMod, AUtf16StoreReadsAsItsUtf8TwinAndASaveKeepsItUtf16)
{
    const QString store = Store();
    ASSERT_FALSE(store.isEmpty()) << "keeps no bot store of its bots";
    const QString text = TwinText();
    WriteStore(store, text.toUtf8());
    const QStringList twinBots = OpenAndSave();
    const QString twinSaved = FileSys::DecodeProfile(TModTestEnv::Read(store));

    for (const FileSys::TEncoding encoding : {FileSys::TEncoding::Utf16Le, FileSys::TEncoding::Utf16Be}) {
        SCOPED_TRACE(encoding == FileSys::TEncoding::Utf16Le ? "UTF-16LE" : "UTF-16BE");
        WriteStore(store, FileSys::Encode(text, encoding));
        EXPECT_EQ(OpenAndSave(), twinBots);
        const QByteArray saved = TModTestEnv::Read(store);
        FileSys::TEncoding read = FileSys::TEncoding::Utf8;
        EXPECT_EQ(FileSys::DecodeProfile(saved, &read), twinSaved);
        EXPECT_EQ(read, encoding) << saved.left(16).toHex().toStdString();
        auto again = Open();
        ASSERT_TRUE(again);
        EXPECT_EQ(Items(again->ListBot), twinBots);
    }
}

TEST_P(StoreEncodingEveryMod, ASaveKeepsTheStoresCodePageAndASecondChangesNoByte)
{
    const QString store = Store();
    ASSERT_FALSE(store.isEmpty()) << "keeps no bot store of its bots";
    // A hand-edited store: a byte of another code page only among the NULs after a number, a
    // skill of no whole number, a bot the store lacks and one it no longer counts.
    const QByteArray junk = QByteArray(34, '\0') + "\xE6" + QByteArray(27, '\0');
    WriteStore(store, "; my bots\r\n[Default]\r\nnumbot=3\r\nskill5=2\r\nspawnbot=2" + junk +
                          "\r\nchatfreq=10\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=gordon\r\nskill5=3\r\n[Bot 3]\r\n"
                          "nom=Gamma Ray\r\nmodele=1\r\nskill5=x\r\n[Bot 4]\r\nnom=Stale\r\n");
    const QStringList first = OpenAndSave();
    const QByteArray once = TModTestEnv::Read(store);
    // The byte of another code page is kept as it was, or goes with its value: never the same
    // letter in UTF-8.
    EXPECT_FALSE(once.contains("\xC3\xA6")) << once.toHex(' ').toStdString();
    EXPECT_EQ(OpenAndSave(), first);
    const QByteArray twice = TModTestEnv::Read(store);
    EXPECT_EQ(twice, once) << once.toHex(' ').toStdString() << "\n" << twice.toHex(' ').toStdString();
}

// The mods with a choice of bot: the others keep their bots in files of their own.
INSTANTIATE_TEST_SUITE_P(EveryMod, StoreEncodingEveryMod,
                         ::testing::ValuesIn(ModsWhere([](const TModRow& row) { return row.HasBotSelector(); })),
                         ModName);

} // namespace
