// The copies of data/ into a program folder (the build's, and the user's that scripts/run lays
// out): they follow data/ but never overwrite a file that was saved in the program folder (a
// mod's settings, a bot store).
#include "fixtures/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DataCopy : public ::testing::Test {
protected:
    void Put(const QString& rel, const QByteArray& bytes)
    {
        ASSERT_TRUE(PutBytes(m_dir.filePath(rel), bytes)) << rel.toStdString();
    }
    QByteArray Get(const QString& rel) const { return FileBytes(m_dir.filePath(rel)); }
    // Runs one of the layout scripts with the given -D values (names relative to the fixture's
    // folder); returns what it said.
    QString Run(const char* script, const QList<std::pair<QString, QString>>& values)
    {
        QStringList args;
        for (const auto& [name, rel] : values)
            args << "-D" + name + "=" + m_dir.filePath(rel);
        QProcess cmake;
        cmake.start(QStringLiteral(QORVANE_CMAKE), args << "-P" << QString::fromUtf8(script));
        EXPECT_TRUE(cmake.waitForFinished(60000));
        EXPECT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(cmake.readAllStandardOutput() + cmake.readAllStandardError());
    }
    // One build's copy into its program folder.
    QString Copy()
    {
        return Run(QORVANE_COPY_DATA_SCRIPT, {{"SRC", "data"}, {"DST", "program"}, {"NOTES", "notes"}});
    }
    // What scripts/run does from a clone: the user's program folder laid out from its data/
    // and its build's program.
    QString RunFrom(const QString& clone)
    {
        return Run(QORVANE_USER_FOLDER_SCRIPT, {{"SRC", clone + "/data"},
                                                {"PROGRAM", clone + "/build/qorvane"},
                                                {"DST", "home/.local/share/Qorvane"}});
    }
    QTemporaryDir m_dir;
};

TEST_F(DataCopy, FollowsDataButKeepsWhatWasSavedInTheProgramFolder)
{
    Put("data/Mods/CStrike.ini", "[Default]\r\nnumbot=4\r\n");
    Put("data/Mods/Opera.ini", "[Default]\r\nnumbot=2\r\n");
    Put("data/bot_names.txt", "Alpha\r\n");
    Copy();
    EXPECT_EQ(Get("program/Mods/CStrike.ini"), Get("data/Mods/CStrike.ini"));
    EXPECT_EQ(Get("program/bot_names.txt"), "Alpha\r\n");

    // The user saves Counter-Strike's settings and deletes bot_names.txt; then data/ changes.
    Put("program/Mods/CStrike.ini", "[Default]\r\nnumbot=9\r\n");
    QFile::remove(m_dir.filePath("program/bot_names.txt"));
    Put("data/Mods/CStrike.ini", "[Default]\r\nnumbot=5\r\n");
    Put("data/Mods/Opera.ini", "[Default]\r\nnumbot=3\r\n");
    Put("data/Maps/opera.txt", "new file\r\n");
    const QString said = Copy();

    EXPECT_EQ(Get("program/Mods/CStrike.ini"), "[Default]\r\nnumbot=9\r\n");   // saved: kept
    EXPECT_TRUE(said.contains("Mods/CStrike.ini")) << said.toStdString();
    EXPECT_EQ(Get("program/Mods/Opera.ini"), "[Default]\r\nnumbot=3\r\n");     // untouched: follows
    EXPECT_EQ(Get("program/Maps/opera.txt"), "new file\r\n");                   // new: copied
    EXPECT_EQ(Get("program/bot_names.txt"), "Alpha\r\n");                       // deleted: back

    // Once the saved file equals data/ again, it follows data/ from then on.
    Put("program/Mods/CStrike.ini", "[Default]\r\nnumbot=5\r\n");
    Copy();
    Put("data/Mods/CStrike.ini", "[Default]\r\nnumbot=6\r\n");
    Copy();
    EXPECT_EQ(Get("program/Mods/CStrike.ini"), "[Default]\r\nnumbot=6\r\n");
}

// Saved settings live outside the checkout, in one folder every clone's scripts/run lays out.
// A fresh clone's data/ is newer than every copy there, yet what the user saved stays.
TEST_F(DataCopy, TheUserProgramFolderKeepsWhatWasSavedWhicheverCloneLaysItOut)
{
    const QString folder = "home/.local/share/Qorvane/";
    Put("first/data/Mods/CStrike.ini", "[Default]\r\nnumbot=4\r\n");
    Put("first/data/Maps/opera.txt", "op_a\r\n");
    Put("first/build/qorvane", "#!/bin/sh\necho first\n");
    QFile::setPermissions(m_dir.filePath("first/build/qorvane"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunFrom("first");
    EXPECT_EQ(Get(folder + "Mods/CStrike.ini"), "[Default]\r\nnumbot=4\r\n");
    EXPECT_EQ(Get(folder + "qorvane"), "#!/bin/sh\necho first\n");
    EXPECT_TRUE(QFileInfo(m_dir.filePath(folder + "qorvane")).isExecutable());

    // The user saves Counter-Strike's settings; then a second clone, made later, runs.
    Put(folder + "Mods/CStrike.ini", "[Default]\r\nnumbot=9\r\n");
    Put("second/data/Mods/CStrike.ini", "[Default]\r\nnumbot=4\r\n");
    Put("second/data/Maps/opera.txt", "op_b\r\n");
    Put("second/build/qorvane", "#!/bin/sh\necho second\n");
    QFile::setPermissions(m_dir.filePath("second/build/qorvane"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    for (const char* rel : {"second/data/Mods/CStrike.ini", "second/data/Maps/opera.txt"}) {
        QFile file(m_dir.filePath(rel));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(later, QFileDevice::FileModificationTime));
    }
    const QString said = RunFrom("second");

    EXPECT_EQ(Get(folder + "Mods/CStrike.ini"), "[Default]\r\nnumbot=9\r\n");   // saved: kept
    EXPECT_TRUE(said.contains("Mods/CStrike.ini")) << said.toStdString();
    EXPECT_EQ(Get(folder + "Maps/opera.txt"), "op_b\r\n");                        // follows data/
    EXPECT_EQ(Get(folder + "qorvane"), "#!/bin/sh\necho second\n");                // the new program
    EXPECT_TRUE(QFileInfo(m_dir.filePath(folder + "qorvane")).isExecutable());
    EXPECT_EQ(QDir(m_dir.filePath(folder)).entryList(QStringList{"*.new"}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

} // namespace
