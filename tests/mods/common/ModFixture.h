#pragma once
// The fixture every mod's tests share: the mod's test environment (ModTestEnv.h: a fake
// Half-Life tree and program folder), its bot store written as the test gives it, its window
// opened and activated as the main window opens it, and its launch writers run as "Launch
// Half-Life" runs them. A mod's test fixture derives from it and adds only the mod's own tree
// (maps, models, bot libraries) and helpers.
#include "mods/common/ModTestEnv.h"

#include "core/ModTable.h"
#include "mods/common/ModWindow.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <memory>

#include <gtest/gtest.h>

template <class TWindow = TModWindow>
class TModFixture : public ::testing::Test {
protected:
    // modKey: the mod table's key; folder: the mod folder below Half-Life; bot: the selected bot
    // program; store: the bot store below the program folder ("Bots/AC_Bots.ini"), empty for a
    // mod without one.
    TModFixture(const QString& modKey, const QString& folder, const QString& bot,
                const QString& store = QString())
        : Env(modKey, folder, bot), m_key(modKey), m_store(store)
    {
    }

    // The bot store replaced by these bytes.
    void WriteStore(const QByteArray& bytes)
    {
        Env.Program.AddFile(m_store, bytes);
        TIniFile::FlushCache();
    }
    QString StorePath() const { return Env.ProgramFile(m_store); }
    QByteArray StoreBytes() const { return TModTestEnv::Read(StorePath()); }

    // The mod's window, made by its row and activated once (every part loaded); null, after a
    // failed expectation, when the row makes none of this kind.
    std::unique_ptr<TWindow> Open()
    {
        TModRow* row = ModTable::Find(m_key);
        EXPECT_TRUE(row && row->Hooks.CreateWindow);
        if (!row || !row->Hooks.CreateWindow)
            return nullptr;
        QDialog* d = row->Hooks.CreateWindow(nullptr);
        auto* w = qobject_cast<TWindow*>(d);
        EXPECT_NE(w, nullptr);
        if (!w) {
            delete d;
            return nullptr;
        }
        row->Window = w;
        w->FormActivate();
        return std::unique_ptr<TWindow>(w);
    }

    // The row's launch writers, as a launch runs them (false with the reason in error).
    bool RunWriters(QString& error)
    {
        TModRow* row = ModTable::Find(m_key);
        EXPECT_TRUE(row && row->Hooks.LaunchWriters);
        return row && row->Hooks.LaunchWriters && row->Hooks.LaunchWriters(error);
    }
    // The launch writers run, expected to succeed; then a file of the mod folder as written (the
    // bot file by default).
    QByteArray Launch(const QString& file = QStringLiteral("bot.cfg"))
    {
        QString error;
        EXPECT_TRUE(RunWriters(error)) << error.toStdString();
        return ModBytes(file);
    }
    // A file of the mod folder ("<missing>" when there is none).
    QByteArray ModBytes(const QString& rel) const { return TModTestEnv::Read(Env.ModFile(rel)); }

    TModTestEnv Env;
    const QString m_key;
    const QString m_store;
};
