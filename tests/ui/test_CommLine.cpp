// "Additional commands": loading, the reserved-word refusal and storing.
#include "fixtures/ProgramFolder.h"
#include "fixtures/ScriptedDialogs.h"

#include "core/UInit.h"
#include "core/UQOR_Launch.h"
#include "platform/IniFile.h"
#include "ui/UCommLine.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Reads a whole file so a test can compare the INI byte for byte before and after an action. A
// file that cannot be opened reads as a fixed marker, so two reads of a missing file still compare
// equal.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each test runs against a temporary program folder whose QOR.ini holds a stored command and one
// mod section. Message boxes go through ScriptedDialogs, so none of them blocks the test.
class CommLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.IsValid());
        // UInit::AppPath is global, so it is saved here and restored in TearDown; later tests then
        // see the path they had before.
        m_oldAppPath = UInit::AppPath;
        UInit::AppPath = m_program.Root();
        // The [CStrike] section is there so the storing test can show that writing Command leaves
        // the other sections untouched.
        m_ini = m_program.AddFile(QStringLiteral("QOR.ini"),
                                  "[QOR]\r\nCommand=+sv_cheats 1\r\n\r\n[CStrike]\r\nLast Bot=POD\r\n");
        // The cache is flushed after the file is written on disk, so TCommLine reads this content
        // rather than a cached copy from an earlier test.
        TIniFile::FlushCache();
    }
    void TearDown() override
    {
        UInit::AppPath = m_oldAppPath;
        TIniFile::FlushCache();
    }

    // Opens the dialog the way the menu does (without blocking), types text and presses Apply.
    void TypeAndApply(TCommLine& dialog, const QString& text)
    {
        // show() rather than exec() keeps control in the test, and the dialog's own Apply handler
        // then decides whether it closes.
        dialog.show();
        auto* line = dialog.findChild<QLineEdit*>(QStringLiteral("TextLine"));
        auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("BApply"));
        // A fatal assertion here returns only from this helper; the calling test goes on and fails
        // on its own checks.
        ASSERT_NE(line, nullptr);
        ASSERT_NE(apply, nullptr);
        line->setText(text);
        apply->click();
    }

    ProgramFolder m_program;
    ScriptedDialogs m_dialogs;
    QString m_oldAppPath;
    QString m_ini;
};

TEST_F(CommLineTest, ShowsStoredCommandInItsLayout)
{
    TCommLine dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Additional commands"));
    EXPECT_EQ(dialog.size(), QSize(406, 110));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("TextLine"))->text(), QStringLiteral("+sv_cheats 1"));
    auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("BApply"));
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->text(), QStringLiteral("Apply"));
    EXPECT_TRUE(apply->isDefault());
}

TEST_F(CommLineTest, MissingFileShowsEmptyLine)
{
    // The cache is flushed after the removal, so the dialog really finds no file, and the line
    // stays empty rather than showing a default.
    QFile::remove(m_ini);
    TIniFile::FlushCache();
    TCommLine dialog;
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("TextLine"))->text(), QString());
}

// Name labels the test, Text is what is typed, and Word is the reserved word that the message must
// quote in lower case, even when it was typed in upper case.
struct TRefusalCase {
    const char* Name;
    const char* Text;
    const char* Word;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TRefusalCase& c, std::ostream* os) { *os << c.Name; }

class CommLineRefusalTest : public CommLineTest, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(CommLineRefusalTest, RefusesReservedWordAndKeepsIniAndDialog)
{
    const TRefusalCase& c = GetParam();
    // This snapshot is compared after Apply to show that a refusal writes nothing.
    const QByteArray before = ReadBytes(m_ini);
    TCommLine dialog;
    TypeAndApply(dialog, QString::fromLatin1(c.Text));
    EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error),
              QStringList{QStringLiteral("The command '") + QString::fromLatin1(c.Word) +
                          QStringLiteral("' is already used by QOR. Please remove it from your command line.")});
    EXPECT_TRUE(dialog.isVisible());
    // The dialog is neither accepted nor closed, so the user can still edit the text.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(m_ini), before);
    // What the user typed is still there to be corrected.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("TextLine"))->text(), QString::fromLatin1(c.Text));
}

// Where the text holds several reserved words, the quoted word follows the order in which the
// dialog tests its words, not their order in the text. With "+maxplayers 4 +map x" the message
// names map, and with "-game x +sv_lan 0" it names sv_lan. The lambda names each case after its
// Name.
INSTANTIATE_TEST_SUITE_P(
    Words, CommLineRefusalTest,
    ::testing::Values(TRefusalCase{"UpperCaseMap", "+MAP x", "map"},
                      TRefusalCase{"LastHitInTestOrder", "+maxplayers 4 +map x", "map"},
                      TRefusalCase{"Maxplayers", "+maxplayers 4", "maxplayers"},
                      TRefusalCase{"Console", "-console", "console"},
                      TRefusalCase{"GameBeforeSvLan", "-game x +sv_lan 0", "sv_lan"},
                      TRefusalCase{"Connect", "+connect 10.0.0.1", "connect"},
                      // Quotes only group words: the game still reads the command.
                      TRefusalCase{"QuotedCommand", "\"+map x\"", "map"},
                      TRefusalCase{"QuotedWord", "+\"maxplayers\" 4", "maxplayers"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CommLineTest, AcceptedTextIsStoredUnchangedAndClosesTheDialog)
{
    // Only whole commands are reserved: words that merely hold one are the user's own. The text
    // reads back as typed, blanks around it and enclosing quotes too, and the launch appends it
    // so.
    for (const char* text : {"+exec mymaps.cfg", "+mapcyclefile x", "+sv_password game", "  +sv_password abc  ",
                             "\"+exec my.cfg\"", "'x'", "\"", ""}) {
        SCOPED_TRACE(text);
        // The log of shown dialogs is cleared on each pass, so Shown() sees only this text's
        // messages.
        m_dialogs.Clear();
        TCommLine dialog;
        TypeAndApply(dialog, QString::fromLatin1(text));
        EXPECT_TRUE(m_dialogs.Shown().isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        // The cache is flushed so the TIniFile below reads what Apply wrote to disk.
        TIniFile::FlushCache();
        const TIniFile ini(m_ini);
        EXPECT_EQ(ini.ReadString(QStringLiteral("QOR"), QStringLiteral("Command"), QStringLiteral("<none>")),
                  QString::fromLatin1(text));
        // A fresh dialog shows that the stored text reads back exactly, with its blanks and
        // quotes.
        TCommLine again;
        again.show();
        EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("TextLine"))->text(), QString::fromLatin1(text));
        // The empty text is skipped here, because for it the check would demand a trailing blank.
        if (*text) {
            EXPECT_TRUE(UQOR::BuildLaunchCommand(QStringLiteral("valve")).Parameters.endsWith(QLatin1Char(' ') + QString::fromLatin1(text)));
        }
        // The mod sections stay as they were.
        EXPECT_EQ(ini.ReadString(QStringLiteral("CStrike"), QStringLiteral("Last Bot"), QString()),
                  QStringLiteral("POD"));
    }
}

} // namespace
