// The gamedll_linux line a launch writes into liblist.gam, over every mod that writes its files at
// launch and on a Windows and a native Linux tree alike (one install is often played both ways):
// where the mod folder lacks the library the mod's own line names but holds the one the existing
// file's line names (as current native installs hold dlls/cs.so, not dlls/cs_i386.so), that line
// stays, or a native game could no longer load the mod; otherwise the mod's line is written. A mod
// whose lines carry none keeps the existing line. Never more than one such line, and an existing
// file the launch must read and cannot stops it before anything is written.
#include "mods/common/EveryModTree.h"

#include "core/UQOR_Launch.h"
#include "fixtures/NoPermissionOverride.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace EveryMod;

// The lines of a liblist.gam whose key is gamedll_linux, as the engine matches keys.
QStringList LinuxLines(const QByteArray& bytes)
{
    static const QRegularExpression key(QStringLiteral("^\\s*gamedll_linux[\\s\"]"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n")))
        if (key.match(line).hasMatch())
            found << line;
    return found;
}

class LiblistNativeLibrary : public ::testing::TestWithParam<QString> {
protected:
    TModRow& Row() const { return *ModTable::Find(GetParam()); }
};

TEST_P(LiblistNativeLibrary, AnExistingLineWhoseLibraryIsThereOutlivesAMissingOneOfTheMod)
{
    enum class TWritten { ModLine, OldLine, Refused };
    const QByteArray native = "gamedll_linux \"dlls/native.so\"";
    struct {
        const char* Name;
        QByteArray Old;       // liblist.gam before the launch ("" none)
        QStringList Held;     // files of the mod folder ("<own>": the library the mod's line names)
        TWritten Written;     // for a mod whose lines carry a gamedll_linux line
        QByteArray Kept;      // the old line a mod whose lines carry none keeps ("" none)
        bool Unreadable = false;
    } cases[] = {
        {"the existing library there", native + "\r\n", {"dlls/native.so"}, TWritten::OldLine, native},
        {"the existing library there in other letters", "game \"Old\"\r\n" + native + " // built\r\n",
         {"dlls/Native.SO"}, TWritten::OldLine, native + " // built"},
        {"a library gone, then one there",
         "// gamedll_linux \"dlls/x.so\"\r\ngamedll_linux \"dlls/gone.so\"\r\nGAMEDLL_LINUX \"dlls/native.so\"\r\n",
         {"dlls/native.so"}, TWritten::OldLine, "gamedll_linux \"dlls/gone.so\""},
        {"the mod's own library there too", native + "\r\n", {"dlls/native.so", "<own>"}, TWritten::ModLine, native},
        {"the mod's own library there in capitals", native + "\r\n", {"dlls/native.so", "<OWN>"}, TWritten::ModLine,
         native},
        {"neither library there", native + "\r\n", {}, TWritten::ModLine, native},
        {"the existing line names a folder", "gamedll_linux \"dlls\"\r\n", {"dlls/native.so"}, TWritten::ModLine,
         "gamedll_linux \"dlls\""},
        {"no liblist.gam yet", "", {"dlls/native.so"}, TWritten::ModLine, ""},
        {"an existing file that cannot be read", native + "\r\n", {"dlls/native.so"}, TWritten::Refused, "", true},
        {"one that cannot be read, not needed", native + "\r\n", {"dlls/native.so", "<own>"}, TWritten::ModLine, "",
         true},
    };
    for (const char* exe : {"hl.exe", "hl_linux"}) {
        SCOPED_TRACE(exe);
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        ReadyToLaunch(env, Row(), FirstBot(Row()));
        UInit::HLExe = QString::fromLatin1(exe);
        env.HL.AddExe(UInit::HLExe);
        int runs = 0;

        // The mod's own line, from a launch over a tree without a liblist.gam.
        const QMap<QString, QByteArray> before = FilesOf(env);
        ASSERT_TRUE(UQOR::LaunchHalfLife(nullptr)) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(env.HL.WaitForRuns(++runs));
        QString liblist;
        for (const auto& [file, bytes] : FilesOf(env).asKeyValueRange())
            if (file.startsWith(QLatin1String("hl/")) && file.endsWith(QLatin1String("/liblist.gam")) &&
                before.value(file) != bytes)
                liblist = env.HL.Path(file.mid(3));
        ASSERT_FALSE(liblist.isEmpty()) << "the launch writes no liblist.gam";
        const QStringList modLines = LinuxLines(TModTestEnv::Read(liblist));
        ASSERT_LE(modLines.size(), 1);
        const QString modLine = modLines.value(0);
        const QString own = modLine.section(QLatin1Char('"'), 1, 1);
        const QDir folder = QFileInfo(liblist).dir();

        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            QFile::remove(liblist);
            if (!c.Old.isEmpty())
                env.HL.AddFile(QDir(env.HL.Root()).relativeFilePath(liblist), c.Old);
            QStringList added;
            for (const QString& held : c.Held) {
                // The mod's own library in capitals: its file name, in the folder the bot
                // program's library may share.
                const qsizetype name = own.lastIndexOf(QLatin1Char('/')) + 1;
                const QString file = held == QLatin1String("<own>")   ? own
                                     : held == QLatin1String("<OWN>") ? own.left(name) + own.mid(name).toUpper()
                                                                      : held;
                if (!file.isEmpty())
                    added << env.HL.AddFile(QDir(env.HL.Root()).relativeFilePath(folder.filePath(file)), "\x7f" "ELF");
            }
            std::unique_ptr<NoPermissionOverride> noOverride;
            if (c.Unreadable) {
                noOverride = std::make_unique<NoPermissionOverride>();
                ASSERT_TRUE(noOverride->Active());
                ASSERT_TRUE(QFile::setPermissions(liblist, QFileDevice::WriteOwner));
            }
            TIniFile::FlushCache();
            env.Dialogs.Clear();
            const QMap<QString, QByteArray> tree = FilesOf(env);

            const bool started = UQOR::LaunchHalfLife(nullptr);
            const QString shown = env.Dialogs.Texts(Dialogs::TKind::Error).join(QLatin1Char('|'));
            const QMap<QString, QByteArray> after = FilesOf(env);
            noOverride.reset();
            QFile::setPermissions(liblist, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            for (const QString& file : std::as_const(added))
                QFile::remove(file);
            // A mod whose lines carry none must read the existing file whatever it holds.
            const TWritten written = !modLine.isEmpty() ? c.Written
                                     : c.Unreadable     ? TWritten::Refused
                                                        : TWritten::OldLine;
            if (written == TWritten::Refused) {
                EXPECT_FALSE(started) << "a launch that could not read " << liblist.toStdString() << " went on";
                EXPECT_TRUE(shown.contains(QStringLiteral("Can't read ") + QDir::toNativeSeparators(liblist)))
                    << shown.toStdString();
                EXPECT_EQ(after, tree) << "a refused launch changed a file";
                EXPECT_EQ(env.HL.RecordedRuns().size(), size_t(runs)) << "a refused launch started the game";
                continue;
            }
            ASSERT_TRUE(started) << shown.toStdString();
            ASSERT_TRUE(env.HL.WaitForRuns(++runs));
            const QStringList lines = LinuxLines(TModTestEnv::Read(liblist));
            if (written == TWritten::ModLine)
                EXPECT_EQ(lines, QStringList{modLine});
            else if (!modLine.isEmpty())
                EXPECT_EQ(lines, QStringList{QString::fromLatin1(native)});
            else
                EXPECT_EQ(lines, c.Kept.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(c.Kept)});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, LiblistNativeLibrary, ::testing::ValuesIn(ModsWhere(LaunchWritesItsFiles)), ModName);

} // namespace
