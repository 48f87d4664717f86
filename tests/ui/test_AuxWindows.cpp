// The small windows around the main one: Game Directory, File Editor, About and the model
// Preview that follows its mod window.
#include "fixtures/FakeHalfLife.h"
#include "fixtures/NoPermissionOverride.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ScriptedDialogs.h"
#include "fixtures/Wait.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "platform/IniFile.h"
#include "platform/Jpeg.h"
#include "platform/Registry.h"
#include "ui/StoredPicture.h"
#include "ui/UAbout.h"
#include "ui/UEditor.h"
#include "ui/UPreview.h"
#include "ui/URep.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Gives "<missing>" when the file cannot be opened, so a deleted file compares unequal to any
// content and a test can expect its absence as a value.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Looks a child up by object name; a missing one is recorded as a failure naming it, and the
// caller gets nullptr.
template <typename T>
T* Child(const QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Real key presses, so the field reacts as it does to a user (textEdited, not setText).
void TypeInto(QLineEdit* edit, const QString& text)
{
    // Selecting everything first makes the first key press replace the old text. Each press
    // carries only the character's text with key code 0, which QLineEdit inserts as typed input.
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Shows a dialog the way exec() would, without blocking: its activation work runs too.
void Open(QDialog& dialog)
{
    dialog.show();
    // Processing pending events lets the work the dialog posts for its showing run before the test
    // looks at it.
    QCoreApplication::processEvents();
}

// The Game Directory opened, a folder typed into it and Apply pressed, as the user does it.
void ApplyFolder(QDialog& dialog, const QString& folder)
{
    Open(dialog);
    TypeInto(Child<QLineEdit>(dialog, "HLDir"), folder);
    Child<QPushButton>(dialog, "BApply")->click();
}

void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Keeps the globals the windows change, so every test starts from the same state.
class AuxWindowsTest : public ::testing::Test {
protected:
    // The four strings go into m_saved in the order TearDown restores them by index: AppPath,
    // HLPath, HLExe, SelectedMod. Every test then starts with the program folder, the fake game's
    // root and hl.exe in force.
    void SetUp() override
    {
        ASSERT_TRUE(m_program.IsValid());
        ASSERT_TRUE(m_hl.IsValid());
        m_saved = {UInit::AppPath, UInit::HLPath, UInit::HLExe, UInit::SelectedMod};
        m_savedPreviewOpen = UInit::PreviewOpen;
        UInit::AppPath = m_program.Root();
        UInit::HLPath = m_hl.Root();
        UInit::HLExe = QStringLiteral("hl.exe");
    }
    void TearDown() override
    {
        UInit::AppPath = m_saved[0];
        UInit::HLPath = m_saved[1];
        UInit::HLExe = m_saved[2];
        UInit::SelectedMod = m_saved[3];
        UInit::PreviewOpen = m_savedPreviewOpen;
    }

    QString StoredValue(const QString& name) const
    {
        // Reads from the program's registry key. A name never stored reads as an empty string,
        // which the tests compare against to show that nothing was written.
        const TRegistryKey key(UInit::QorKeyPath, false);
        return key.ReadString(name);
    }

    ProgramFolder m_program;
    FakeHalfLife m_hl;
    ScriptedDialogs m_dialogs;
    QStringList m_saved;
    bool m_savedPreviewOpen = false;
};

// ---------------------------------------------------------------------------------------------
// Game Directory

using GameDirectoryTest = AuxWindowsTest;

// What a folder without the game is told: which folder to pick instead.
QString NotFound(const QString& folder)
{
    // The wording for the default executable, which also names the Linux launchers; with
    // cstrike.exe chosen the message stops after its first sentence.
    return "hl.exe can't be found in " + folder
           + ". Pick the folder that holds hl.exe (or, for a Linux Half-Life, hl.sh or hl_linux).";
}

// One opening of the dialog: the stored executable, whether the Counter-Strike button starts
// checked, and the two label texts expected.
struct TWordingCase {
    const char* Exe;
    bool CounterStrike;
    const char* LabExe;
    const char* Location;
};

TEST_F(GameDirectoryTest, OpensWithTheWordingOfTheStoredExecutable)
{
    // The caption is not always the stored name: hl.exe shows as HL.exe, while cstrike.exe shows
    // as written.
    const TWordingCase cases[] = {
        {"cstrike.exe", true, "cstrike.exe", "Enter the location of your Counter-Strike program :"},
        {"hl.exe", false, "HL.exe", "Enter the location of your Half Life program :"},
    };
    // cstrike.exe is added so the folder holds whichever executable is stored, and the check on
    // opening has nothing to report.
    m_hl.AddExe(QStringLiteral("cstrike.exe"));
    for (const TWordingCase& c : cases) {
        SCOPED_TRACE(c.Exe);
        UInit::HLExe = QString::fromLatin1(c.Exe);
        TRep dialog;
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Game Directory"));
        EXPECT_EQ(Child<QRadioButton>(dialog, "RB_CS")->isChecked(), c.CounterStrike);
        EXPECT_EQ(Child<QRadioButton>(dialog, "RB_HL")->isChecked(), !c.CounterStrike);
        EXPECT_EQ(Child<QLabel>(dialog, "Lab_exe")->text(), QString::fromLatin1(c.LabExe));
        EXPECT_EQ(Child<QLabel>(dialog, "Lab_location")->text(), QString::fromLatin1(c.Location));
        EXPECT_EQ(Child<QLineEdit>(dialog, "HLDir")->text(), m_hl.Root());
        EXPECT_TRUE(m_dialogs.Texts().isEmpty()) << m_dialogs.Texts().join(u'|').toStdString();
        dialog.reject();
    }
}

TEST_F(GameDirectoryTest, CancelAndEscapeRestoreWhatWasInForce)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Cancel");
        UInit::HLPath = m_hl.Root();
        UInit::HLExe = QStringLiteral("hl.exe");
        TRep dialog;
        Open(dialog);
        // The radio button and the typed path change UInit at once, before any Apply; Cancel and
        // Escape have to put back the values in force when the dialog opened.
        Child<QRadioButton>(dialog, "RB_CS")->click();
        EXPECT_EQ(UInit::HLExe, QStringLiteral("cstrike.exe"));
        EXPECT_EQ(Child<QLabel>(dialog, "Lab_location")->text(),
                  QStringLiteral("Enter the location of your Counter-Strike program :"));
        TypeInto(Child<QLineEdit>(dialog, "HLDir"), QStringLiteral("/somewhere/else"));
        EXPECT_EQ(UInit::HLPath, QStringLiteral("/somewhere/else"));

        if (byEscape)
            PressKey(&dialog, Qt::Key_Escape);
        else
            Child<QPushButton>(dialog, "BCancel")->click();

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(UInit::HLExe, QStringLiteral("hl.exe"));
        EXPECT_EQ(UInit::HLPath, m_hl.Root());
        // An empty stored value shows nothing reached the registry.
        EXPECT_EQ(StoredValue(QStringLiteral("HLExe")), QString());
        EXPECT_TRUE(m_dialogs.Texts().isEmpty()) << m_dialogs.Texts().join(u'|').toStdString();
    }
}

// The dialog asks for a path: the field has the focus when it opens, and Tab goes from it to
// the browse button, then to Apply and Cancel; the browse button answers the space bar.
TEST_F(GameDirectoryTest, ThePathFieldHasTheFocusAndTabReachesEveryButton)
{
    UInit::HLPath.clear();
    TRep dialog;
    Open(dialog);
    dialog.activateWindow();
    // Focus is read only once the window is active, since focusWidget reflects the focus of the
    // active window.
    ASSERT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); }));
    auto* field = Child<QLineEdit>(dialog, "HLDir");
    EXPECT_EQ(dialog.focusWidget(), field);

    QStringList order;
    // Four presses of Tab: after Cancel the focus wraps round to the Half-Life radio button.
    for (int i = 0; i < 4; ++i) {
        PressKey(dialog.focusWidget(), Qt::Key_Tab);
        order << dialog.focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"HLDirBrowse", "BApply", "BCancel", "RB_HL"}));

    auto* browse = Child<QToolButton>(dialog, "HLDirBrowse");
    browse->setFocus();
    // The scripted folder dialog answers the browse with the game root, which must land in the
    // field when space is pressed and released on the button.
    m_dialogs.ExpectFolder(m_hl.Root());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(browse, &press);
    QApplication::sendEvent(browse, &release);
    EXPECT_EQ(field->text(), m_hl.Root());
    dialog.reject();
}

TEST_F(GameDirectoryTest, ApplyStoresThePathAndTheCaptionOfTheExecutable)
{
    // A first start: the path came from elsewhere, the executable is the default one.
    m_hl.AddPlayerModel(QStringLiteral("gordon"));
    TRep dialog;
    Open(dialog);
    // Typed with a trailing separator, stored without it.
    TypeInto(Child<QLineEdit>(dialog, "HLDir"), m_hl.Root() + QStringLiteral("/"));
    Child<QPushButton>(dialog, "BApply")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(StoredValue(QStringLiteral("HLPath")), m_hl.Root());
    // The stored executable is the caption HL.exe, and UInit::HLExe takes it too; the not-found
    // message below still says hl.exe, the file's own name.
    EXPECT_EQ(StoredValue(QStringLiteral("HLExe")), QStringLiteral("HL.exe"));
    EXPECT_EQ(UInit::HLPath, m_hl.Root());
    EXPECT_TRUE(m_dialogs.Texts(Dialogs::TKind::Error).isEmpty())
        << m_dialogs.Texts().join(u'|').toStdString();

    // The program runs on with the stored caption; a wrong folder is still told the file's name.
    ASSERT_EQ(UInit::HLExe, QStringLiteral("HL.exe"));
    // A mod folder inside the fake game with no executable in it, so Apply must refuse it.
    const QString empty = m_hl.AddMod(QStringLiteral("notagame"));
    TRep again;
    ApplyFolder(again, empty);
    EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error), QStringList{NotFound(empty)});
}

// A native Linux Half-Life folder has no hl.exe: its own launcher makes it a game folder, so
// the typed path is kept and stored.
TEST_F(GameDirectoryTest, ANativeLinuxFolderIsAccepted)
{
    // hl.exe is removed first, so only the launcher can make the folder a game folder.
    for (const char* launcher : {"hl.sh", "hl_linux"}) {
        SCOPED_TRACE(launcher);
        FakeHalfLife native;
        QFile::remove(native.Path(QStringLiteral("hl.exe")));
        native.AddFile(QString::fromLatin1(launcher), "#!/bin/sh\n");
        native.AddPlayerModel(QStringLiteral("gordon"));
        UInit::HLPath.clear();
        m_dialogs.Clear();
        TRep dialog;
        Open(dialog);
        TypeInto(Child<QLineEdit>(dialog, "HLDir"), native.Root());
        Child<QPushButton>(dialog, "BApply")->click();
        EXPECT_TRUE(m_dialogs.Texts(Dialogs::TKind::Error).isEmpty()) << m_dialogs.Texts().join(u'|').toStdString();
        EXPECT_EQ(Child<QLineEdit>(dialog, "HLDir")->text(), native.Root());
        EXPECT_EQ(StoredValue(QStringLiteral("HLPath")), native.Root());
    }
}

TEST_F(GameDirectoryTest, ApplyOfAFolderWithoutTheExecutableStoresNothing)
{
    const QString empty = m_hl.AddMod(QStringLiteral("notagame"));
    TRep dialog;
    ApplyFolder(dialog, empty);

    EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error), QStringList{NotFound(empty)});
    EXPECT_EQ(StoredValue(QStringLiteral("HLPath")), QString());
    EXPECT_EQ(StoredValue(QStringLiteral("HLExe")), QString());
    // A refused Apply still leaves the dialog closed, with nothing stored.
    EXPECT_FALSE(dialog.isVisible());

    // A retail Counter-Strike has no Linux launcher to mention.
    m_dialogs.Clear();
    TRep again;
    Open(again);
    Child<QRadioButton>(again, "RB_CS")->click();
    TypeInto(Child<QLineEdit>(again, "HLDir"), empty);
    Child<QPushButton>(again, "BApply")->click();
    // With Counter-Strike chosen the message names cstrike.exe and has no sentence about Linux
    // launchers.
    EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error),
              QStringList{"cstrike.exe can't be found in " + empty + ". Pick the folder that holds cstrike.exe."});
}

TEST_F(GameDirectoryTest, CancelledBeforeItsFirstCheckReportsNothing)
{
    const QString bad = m_hl.AddMod(QStringLiteral("nothere"));
    UInit::HLPath = bad;
    TRep dialog;
    // show() without processing events: Cancel arrives before the check the dialog runs once
    // shown, so the bad path is neither reported nor cleared; processEvents afterwards lets any
    // posted work run.
    dialog.show();
    Child<QPushButton>(dialog, "BCancel")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_dialogs.Texts().isEmpty()) << m_dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(UInit::HLPath, bad);
}

// Reported follows Valid and How: a bad path set at creation or by browsing is reported and
// emptied, while a bad path typed stays in the field unreported.
struct TCheckCase {
    const char* Name;
    enum { AtCreation, Browsed, Typed } How;
    bool Valid;
    bool Reported;   // the error is shown and the field emptied
};

TEST_F(GameDirectoryTest, APathIsCheckedWhenSetButNotWhileTyped)
{
    const QString bad = m_hl.AddMod(QStringLiteral("nothere"));
    const TCheckCase cases[] = {
        {"valid at creation", TCheckCase::AtCreation, true, false},
        {"missing exe at creation", TCheckCase::AtCreation, false, true},
        {"valid folder browsed", TCheckCase::Browsed, true, false},
        {"bad folder browsed", TCheckCase::Browsed, false, true},
        {"bad folder typed", TCheckCase::Typed, false, false},
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        m_dialogs.Clear();
        const QString path = c.Valid ? m_hl.Root() : bad;
        // The browsed and typed cases open on the valid root, so only the later setting of the
        // path can raise an error.
        UInit::HLPath = c.How == TCheckCase::AtCreation ? path : m_hl.Root();
        TRep dialog;
        Open(dialog);
        auto* field = Child<QLineEdit>(dialog, "HLDir");
        if (c.How == TCheckCase::Browsed) {
            m_dialogs.ExpectFolder(path);
            Child<QToolButton>(dialog, "HLDirBrowse")->click();
        } else if (c.How == TCheckCase::Typed) {
            TypeInto(field, path);
        }

        if (c.Reported) {
            // A reported path empties both the field and UInit::HLPath, so nothing invalid stays
            // in force.
            EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Error), QStringList{NotFound(path)});
            EXPECT_EQ(field->text(), QString());
            EXPECT_EQ(UInit::HLPath, QString());
        } else {
            EXPECT_TRUE(m_dialogs.Texts().filter(QStringLiteral("can't be found")).isEmpty());
            EXPECT_EQ(field->text(), path);
            EXPECT_EQ(UInit::HLPath, path);
        }
        dialog.reject();
    }
}

// ---------------------------------------------------------------------------------------------
// File Editor

using FileEditorTest = AuxWindowsTest;

// One save: the file's bytes before, the memo text typed, and the bytes expected afterwards.
struct TSaveCase {
    const char* Name;
    const char* Initial;   // nullptr: no file yet
    const char* Typed;     // nullptr: saved unchanged
    const char* Expected;
};

TEST_F(FileEditorTest, SaveWritesTheLinesWithCrLf)
{
    // "alpha\nbeta" has no final line end in the memo, yet both lines are saved with CR LF;
    // unchanged files keep their exact bytes, a trailing empty line included.
    const TSaveCase cases[] = {
        {"edited", "old\nlines\n", "alpha\nbeta", "alpha\r\nbeta\r\n"},
        {"missing file is created", nullptr, "Bob\nZed\n", "Bob\r\nZed\r\n"},
        {"unchanged keeps a trailing empty line", "a\r\n\r\n", nullptr, "a\r\n\r\n"},
        {"unchanged Latin-1 bytes stay", "caf\xe9\r\n", nullptr, "caf\xe9\r\n"},
    };
    int n = 0;
    for (const TSaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A numbered file per case, so no case reads what an earlier one wrote.
        const QString path = m_hl.Path(QStringLiteral("valve/edit%1.cfg").arg(++n));
        if (c.Initial)
            m_hl.AddFile(QStringLiteral("valve/edit%1.cfg").arg(n), QByteArray(c.Initial));
        TEditor editor;
        editor.LoadFile(path);
        editor.show();
        EXPECT_EQ(editor.windowTitle(), path);
        if (c.Typed)
            Child<QPlainTextEdit>(editor, "Memo")->setPlainText(QString::fromLatin1(c.Typed));
        Child<QPushButton>(editor, "BEdit_Save")->click();
        EXPECT_EQ(ReadBytes(path), QByteArray(c.Expected));
        // Save also closes the editor.
        EXPECT_FALSE(editor.isVisible());
    }
}

// A file shows in its own encoding (UTF-8 when it is valid UTF-8, Latin-1 otherwise) and is saved
// back in it; every line the user left alone keeps its bytes and its end, a missing final line
// end stays missing and a byte order mark stays; a line typed anew ends with CR LF.
TEST_F(FileEditorTest, SaveKeepsTheEncodingAndEveryLineLeftAlone)
{
    // A long file (more lines than the editor pairs up by their longest common run) with its
    // first and last lines edited.
    QByteArray longFile, longSaved;
    QString longText, longTyped;
    for (int i = 0; i < 1100; ++i) {
        const QByteArray line = "set v" + QByteArray::number(i);
        const bool edited = i == 0 || i == 1099;
        longFile += line + "\n";
        longText += QString::fromLatin1(line) + QLatin1Char('\n');
        longTyped += QString::fromLatin1(line) + (edited ? QStringLiteral(" 1\n") : QStringLiteral("\n"));
        longSaved += line + (edited ? " 1\r\n" : "\n");
    }
    // In "lines left alone between edits" a becomes A, an empty line is inserted after it and d
    // becomes D: those three end in CR LF while b, the empty line and c keep LF. In "typed into
    // Latin-1" the new line's è is written as the single byte \xE8, not as UTF-8.
    const struct {
        const char* Name;
        QByteArray Initial;
        QString Shown;
        QString Typed;   // the memo as the user leaves it; empty: saved unchanged
        QByteArray Expected;
    } cases[] = {
        {"UTF-8 shows as UTF-8", "hostname Caf\xC3\xA9\n", QStringLiteral("hostname Caf\u00E9\n"), QString(),
         "hostname Caf\xC3\xA9\n"},
        {"typed into UTF-8", "hostname Caf\xC3\xA9\n", QStringLiteral("hostname Caf\u00E9\n"),
         QStringLiteral("hostname Caf\u00E9\nsay \u00E9t\u00E9\n"), "hostname Caf\xC3\xA9\nsay \xC3\xA9t\xC3\xA9\r\n"},
        {"typed into Latin-1", "say caf\xE9\r\n", QStringLiteral("say caf\u00E9\n"),
         QStringLiteral("say caf\u00E9\nsay m\u00E8re\n"), "say caf\xE9\r\nsay m\xE8re\r\n"},
        {"one line edited among LF lines", "a\nb\nc\n", QStringLiteral("a\nb\nc\n"), QStringLiteral("a\nB\nc\n"),
         "a\nB\r\nc\n"},
        {"lines left alone between edits", "a\nb\n\nc\nd\n", QStringLiteral("a\nb\n\nc\nd\n"),
         QStringLiteral("A\n\nb\n\nc\nD\n"), "A\r\n\r\nb\n\nc\nD\r\n"},
        {"no final line end", "x\r\nlast", QStringLiteral("x\nlast"), QStringLiteral("y\nlast"), "y\r\nlast"},
        {"byte order mark", "\xEF\xBB\xBFsv_lan 1\n", QStringLiteral("sv_lan 1\n"), QStringLiteral("sv_lan 0\n"),
         "\xEF\xBB\xBFsv_lan 0\r\n"},
        {"CR alone", "a\rb\r", QStringLiteral("a\nb\n"), QString(), "a\rb\r"},
        {"a long file", longFile, longText, longTyped, longSaved},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = m_hl.AddFile(QStringLiteral("valve/bytes%1.cfg").arg(++n), c.Initial);
        TEditor editor;
        editor.LoadFile(path);
        editor.show();
        auto* memo = Child<QPlainTextEdit>(editor, "Memo");
        // A lone CR shows as a line break: "a\rb\r" shows as "a\nb\n" and, left unchanged, saves
        // back as "a\rb\r".
        EXPECT_EQ(memo->toPlainText(), c.Shown);
        if (!c.Typed.isEmpty())
            memo->setPlainText(c.Typed);
        Child<QPushButton>(editor, "BEdit_Save")->click();
        EXPECT_EQ(ReadBytes(path), c.Expected);
    }
}

TEST_F(FileEditorTest, EditFileIsModalAndReturnsAfterSave)
{
    const QString path = m_hl.AddFile(QStringLiteral("valve/server.cfg"), "hostname x\n");
    bool sawEditor = false;
    QObject scope;   // a timer the editor's loop did not take goes with the test
    // The zero-time timer fires inside the modal loop Edit_File runs; it finds the editor as the
    // active modal widget, edits and saves it. Edit_File returns only after that, so the file can
    // be checked right after the call.
    QTimer::singleShot(0, &scope, [&] {
        auto* editor = qobject_cast<TEditor*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        sawEditor = editor->FilePath() == path;
        editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->setPlainText(QStringLiteral("sv_lan 1"));
        editor->findChild<QPushButton*>(QStringLiteral("BEdit_Save"))->click();
    });
    TEditor::Edit_File(path);
    EXPECT_TRUE(sawEditor);
    EXPECT_EQ(ReadBytes(path), QByteArray("sv_lan 1\r\n"));
}

TEST_F(FileEditorTest, DeleteAsksAndClosesWithoutSaving)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        m_dialogs.Clear();
        // The file is written anew for each answer, since Yes deletes it.
        const QString path = m_hl.AddFile(QStringLiteral("valve/mapcycle.txt"), "crossfire\r\n");
        TEditor editor;
        editor.LoadFile(path);
        editor.show();
        Child<QPlainTextEdit>(editor, "Memo")->setPlainText(QStringLiteral("edited but not saved"));
        m_dialogs.ExpectConfirm(yes);
        // The button with that name is Delete: it asks for confirmation naming the full path,
        // closes the editor either way, deletes the file only on Yes and never writes the edited
        // memo.
        Child<QPushButton>(editor, "BitBtnWithColor1")->click();

        EXPECT_EQ(m_dialogs.Texts(Dialogs::TKind::Confirmation),
                  QStringList{QStringLiteral("Are you sure you want to delete ") + path + QStringLiteral(" ?")});
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(ReadBytes(path), yes ? QByteArray("<missing>") : QByteArray("crossfire\r\n"));
    }
}

TEST_F(FileEditorTest, AFileItCannotWriteOrReadKeepsItsContents)
{
    const struct {
        const char* Name;
        QFileDevice::Permissions Permissions;
        const char* Reported;   // a word of the one error shown
        bool SaveOffered;
    } cases[] = {
        // Save is refused; the editor stays open with the edited text.
        {"read-only", QFileDevice::ReadOwner, "read-only", true},
        // The empty memo is not the file: Save is not offered at all.
        {"unreadable", QFileDevice::WriteOwner, "server.cfg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        m_dialogs.Clear();
        const QString path = m_hl.AddFile(QStringLiteral("valve/server.cfg"), "hostname x\r\n");
        ASSERT_TRUE(QFile::setPermissions(path, c.Permissions));
        {
            // Permissions must be enforced for these cases to mean anything, so the test stops
            // rather than pass where they are not.
            NoPermissionOverride enforce;
            ASSERT_TRUE(enforce.Active()) << "cannot make permissions count for this test";
            TEditor editor;
            editor.LoadFile(path);
            editor.show();
            auto* save = Child<QPushButton>(editor, "BEdit_Save");
            auto* memo = Child<QPlainTextEdit>(editor, "Memo");
            // An unreadable file leaves Save disabled, and clicking a disabled QPushButton does
            // nothing, so its one error comes from loading.
            EXPECT_EQ(save->isEnabled(), c.SaveOffered);
            memo->setPlainText(QStringLiteral("sv_lan 1"));
            save->click();

            const QStringList errors = m_dialogs.Texts(Dialogs::TKind::Error);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.first().contains(QLatin1String(c.Reported))) << errors.first().toStdString();
            // One message, not the same words twice.
            EXPECT_EQ(errors.first().count(QStringLiteral("Can't")), 1) << errors.first().toStdString();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("sv_lan 1"));
            editor.reject();
        }
        // Owner read and write are given back so the untouched bytes can be read and compared.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(ReadBytes(path), QByteArray("hostname x\r\n"));
    }
}

// Only bot_names.txt in the program folder hides the hint, matched regardless of case and with a
// backslash separator; a bot_names.txt in the game folder still shows it.
TEST_F(FileEditorTest, ReadmeHintIsHiddenOnlyForBotNames)
{
    const struct {
        QString Path;
        bool HintShown;
    } cases[] = {
        {UInit::AppPath + QStringLiteral("/bot_names.txt"), false},
        {UInit::AppPath + QStringLiteral("\\Bot_Names.TXT"), false},
        {m_hl.Path(QStringLiteral("valve/bot_names.txt")), true},
        {m_hl.Path(QStringLiteral("valve/maps/crossfire.cfg")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        TEditor editor;
        editor.LoadFile(c.Path);
        editor.show();
        EXPECT_EQ(Child<QLabel>(editor, "Label1")->isVisible(), c.HintShown);
        editor.reject();
    }
}

// ---------------------------------------------------------------------------------------------
// About box

using AboutTest = AuxWindowsTest;

TEST_F(AboutTest, OnlyTheAboutBoxClosesOnAClickOnThePicture)
{
    // Without PrepareAboutBox the window is the splash: it shows its loading label and ignores a
    // click. The prepared about box hides the label and closes on a click inside the picture.
    for (const bool aboutBox : {false, true}) {
        SCOPED_TRACE(aboutBox ? "about box" : "splash");
        TAbout about;
        if (aboutBox)
            about.PrepareAboutBox();
        about.show();
        auto* picture = Child<QLabel>(about, "Image1");
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_EQ(Child<QLabel>(about, "Label_loading")->isVisible(), !aboutBox);
        EXPECT_EQ(Child<QLabel>(about, "Label1")->text(), QStringLiteral("VERSION 15.3"));

        const QPointF at(150, 100);
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
        QApplication::sendEvent(picture, &release);
        EXPECT_EQ(about.isVisible(), !aboutBox);
    }
}

TEST_F(AboutTest, TheSplashMakesWayForAMessageDuringStartUp)
{
    std::unique_ptr<TAbout> splash(TAbout::ShowSplash());
    ASSERT_TRUE(splash->isVisible());
    EXPECT_TRUE(Child<QLabel>(*splash, "Label_loading")->isVisible());
    QWidget plain;
    plain.show();   // an ordinary window leaves it alone
    EXPECT_TRUE(splash->isVisible());

    QDialog message;
    message.setModal(true);
    // A modal dialog shown during start-up hides the splash, so a message is not covered by it.
    message.show();
    EXPECT_FALSE(splash->isVisible());
}

namespace {

// Counts the paint events of the objects it watches (of those named so, when a name is given).
struct TPaints : QObject {
    // Returns false for every event, so counting never keeps an event from its target.
    explicit TPaints(QString name = QString()) : Name(std::move(name)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && (Name.isEmpty() || watched->objectName() == Name))
            ++Count;
        return false;
    }
    QString Name;
    int Count = 0;
};

} // namespace

TEST_F(AboutTest, TheSplashIsDrawnOnceBeforeItsShowingReturns)
{
    // Counts the picture's paint events from the start: the splash is made inside ShowSplash.
    TPaints paints(QStringLiteral("Image1"));
    qApp->installEventFilter(&paints);
    std::unique_ptr<TAbout> splash(TAbout::ShowSplash());
    qApp->removeEventFilter(&paints);
    // Exactly one paint of Image1 happened inside ShowSplash: the picture is drawn before the call
    // returns, and only once.
    EXPECT_EQ(paints.Count, 1);
}

TEST_F(AboutTest, TheSplashGoesOnlyOnceTheMainWindowHasDrawnItself)
{
    TPaints paints;
    QPointer<TAbout> splash(TAbout::ShowSplash());
    QWidget window;
    window.resize(200, 100);
    window.installEventFilter(&paints);
    window.show();
    int paintsWhenGone = -1;
    // Records how many paints the window had when the splash object was destroyed.
    QObject::connect(splash, &QObject::destroyed, &window, [&] { paintsWhenGone = paints.Count; });
    splash->FinishWhenDrawn(&window);
    // The splash lasts until the window has drawn itself, and goes with the handling of that
    // drawing, however long the machine takes to get there (not with its own late fallback).
    ASSERT_TRUE(WaitFor([&] {
        if (paints.Count >= 1)
            return true;
        EXPECT_TRUE(splash && splash->isVisible()) << "gone before the window drew itself";
        return false;
    }));
    // Sending the deferred deletes carries out any pending deleteLater, after which the QPointer
    // must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    // A count of one or more shows the splash went after the window's first paint.
    EXPECT_GE(paintsWhenGone, 1);
    // Deleting through a cleared QPointer deletes nothing.
    delete splash.data();   // one that stayed does not outlive its test
}

TEST_F(AboutTest, TheSplashShowsThePictureInItsOwnColours)
{
    TAbout splash;
    TAbout about;
    about.PrepareAboutBox();
    // Both windows are rendered with grab() without being shown; a differing pixel would mean one
    // of them draws the picture in other colours.
    const QImage asSplash = splash.grab().toImage();
    const QImage asAbout = about.grab().toImage();
    // Away from the texts, which only the splash shows in part.
    for (const QPoint at : {QPoint(30, 30), QPoint(280, 40), QPoint(150, 110)})
        EXPECT_EQ(asSplash.pixel(at), asAbout.pixel(at)) << at.x() << "," << at.y();
}

// ---------------------------------------------------------------------------------------------
// Preview follower

class PreviewTest : public AuxWindowsTest {
protected:
    void SetUp() override
    {
        // Each test starts with PreviewOpen false and the follower started with m_owner.
        AuxWindowsTest::SetUp();
        UInit::PreviewOpen = false;
        UPreview::StartFollower(&m_owner);
    }
    // Makes the window the selected mod's window in the mod table, at 600 by 400 and the given
    // place, and lets its show events run before the preview opens.
    void PlaceModWindow(QWidget& window, const QString& key, QPoint at)
    {
        UInit::SelectedMod = key;
        TModRow* row = ModTable::Find(key);
        ASSERT_NE(row, nullptr);
        row->Window = &window;
        window.resize(600, 400);
        window.move(at);
        window.show();
        QCoreApplication::processEvents();
    }
    QObject m_owner;
};

TEST_F(PreviewTest, FollowsTheMovedModWindowAtItsOffset)
{
    QDialog rocket;
    PlaceModWindow(rocket, QStringLiteral("Rocket"), QPoint(100, 50));
    TPreview* preview = UPreview::OpenPreview(&rocket);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(UInit::PreviewOpen);
    // With the window at (100, 50) the preview sits at (683, 72), an offset of (583, 22); after
    // the move to (300, 200) it must reach (883, 222), as (200, 100) gives (783, 122) below.
    EXPECT_EQ(preview->pos(), QPoint(683, 72));

    // A window manager may take its time to move the window: the preview follows when it does.
    rocket.move(300, 200);
    EXPECT_TRUE(WaitFor([&] { return preview->pos() == QPoint(883, 222); }))
        << preview->pos().x() << "," << preview->pos().y();

    // Closed by the user: it stays where it was.
    preview->close();
    EXPECT_FALSE(UInit::PreviewOpen);
    rocket.move(10, 10);
    QCoreApplication::processEvents();
    // Closing clears PreviewOpen and ends the following: the window's move to (10, 10) leaves the
    // preview where it was.
    EXPECT_EQ(preview->pos(), QPoint(883, 222));
}

TEST_F(PreviewTest, EscapeEndsThePreviewSoThatItCanBeOpenedAgain)
{
    QDialog rocket;
    PlaceModWindow(rocket, QStringLiteral("Rocket"), QPoint(100, 50));
    TPreview* preview = UPreview::OpenPreview(&rocket);
    ASSERT_NE(preview, nullptr);
    PressKey(preview, Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(UInit::PreviewOpen);

    rocket.move(200, 100);
    QCoreApplication::processEvents();
    // Opening again returns the same preview object, shown and placed at the offset from where the
    // window is now.
    EXPECT_EQ(UPreview::OpenPreview(&rocket), preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(UInit::PreviewOpen);
    EXPECT_EQ(preview->pos(), QPoint(783, 122));
    // Closed so the preview does not stay open into the next test.
    UPreview::ClosePreview();
}

TEST_F(PreviewTest, StaysPutForAModWithoutTeamPreviewAndGoesWithItsWindow)
{
    QPointer<TPreview> preview;
    {
        QDialog window;
        PlaceModWindow(window, QStringLiteral("CStrike"), QPoint(100, 50));
        preview = UPreview::OpenPreview(&window);
        ASSERT_NE(preview, nullptr);
        window.move(400, 300);
        QCoreApplication::processEvents();
        // For CStrike the preview keeps its first place, (683, 72), though the window moved to
        // (400, 300).
        EXPECT_EQ(preview->pos(), QPoint(683, 72));
    }
    // The preview belonged to the closed window: nothing may reach a dead one.
    EXPECT_TRUE(preview.isNull());
    // Destroying the window took the preview with it, and both the global Preview pointer and
    // PreviewOpen were cleared.
    EXPECT_EQ(Preview, nullptr);
    EXPECT_FALSE(UInit::PreviewOpen);
    // A timer tick after that must find no preview to touch.
    UPreview::Timer1Timer();
}

// ---------------------------------------------------------------------------------------------
// The program's own data

TEST(ProgramDataTest, EveryModHasItsLogoAndThePicturesDecode)
{
    // Each mod's logo in the resources is 65 by 65, the about picture 300 by 225, and nopic.jpg in
    // the data folder must decode.
    InitProgramResources();
    for (const TModRow& row : ModTable::Rows()) {
        const QImage logo = StoredPicture::Image(QStringLiteral(":/logos/") + row.Key);
        EXPECT_EQ(logo.size(), QSize(65, 65)) << row.Key.toStdString();
    }
    EXPECT_EQ(StoredPicture::Image(QStringLiteral(":/about/about")).size(), QSize(300, 225));
    const QImage nopic = Pictures::LoadPicture(QStringLiteral(QORVANE_DATA_DIR "/models/nopic.jpg"));
    EXPECT_FALSE(nopic.isNull());
}

TEST(ProgramDataTest, EveryBotSelectorHasBotsWithALibrary)
{
    for (const TModRow& row : ModTable::Rows()) {
        if (!row.HasBotSelector())
            continue;
        SCOPED_TRACE(row.Key.toStdString());
        // Each mod with a bot selector has an ini in the Mods data folder. Its Default section's
        // dispo gives the bot count, and each BotN from 1 names a section that must set dll;
        // Deathmatch bots also need game and path.
        const QString file = FileSys::Resolve(QStringLiteral(QORVANE_DATA_DIR "/Mods/") + row.ModsFile
                                              + QStringLiteral(".ini"));
        ASSERT_TRUE(FileSys::FileExists(file)) << file.toStdString();
        const TIniFile ini(file);
        // A missing dispo reads as 0, which fails the check below.
        const int count = ini.ReadInteger(QStringLiteral("Default"), QStringLiteral("dispo"), 0);
        EXPECT_GE(count, 1);
        for (int n = 1; n <= count; ++n) {
            const QString bot = ini.ReadString(QStringLiteral("Default"), QStringLiteral("Bot%1").arg(n), QString());
            ASSERT_FALSE(bot.isEmpty()) << "Bot" << n;
            EXPECT_FALSE(ini.ReadString(bot, QStringLiteral("dll"), QString()).isEmpty()) << bot.toStdString();
            if (row.Key == QLatin1String("Deathmatch")) {
                EXPECT_FALSE(ini.ReadString(bot, QStringLiteral("game"), QString()).isEmpty()) << bot.toStdString();
                EXPECT_FALSE(ini.ReadString(bot, QStringLiteral("path"), QString()).isEmpty()) << bot.toStdString();
            }
        }
    }
}

// The mod windows pick their per-bot behaviour by comparing the selected bot's section name,
// case-sensitively, with fixed names: each of those names must be offered, spelled alike.
TEST(ProgramDataTest, ModsFilesOfferTheBotsTheWindowsKnowByName)
{
    // Each listed bot must be among the offered names, spelled and cased exactly.
    const struct {
        const char* ModsFile;
        QStringList Bots;
    } cases[] = {
        {"HL-DM", {"Akimbot", "HPB Bot", "Jumbot", "OddBot", "Parabot", "Phineas", "RCBot", "Rho-Bot", "TeamBot"}},
        {"DMC", {"Akimbot", "HPB Bot", "Parabot", "RCBot", "Rho-DMC"}},
        {"Action", {"AHL bot", "Akimbot"}},
        {"Firearms", {"FireBot"}},
        {"TFC", {"Abot", "Akimbot", "FoxBot", "HPB Bot", "OddBot"}},
        {"Rocket", {"RCBot"}},
        {"Frontline", {"HPB Bot", "OddBot"}},
        {"Holywars", {"Akimbot", "HPB Bot", "Parabot"}},
        {"OP4", {"Akimbot", "HPB Bot", "Parabot", "TeamBot"}},
        {"DoD", {"Sturmbot"}},
        {"Gangstawars", {"GangstaWars"}},
        {"SVInstaGib", {"SV Bot"}},
        {"Judgedm", {"Judgement"}},
        {"VS", {"Akimbot"}},
        {"WormsHL", {"Akimbot"}},
        {"Wizwars", {"Akimbot"}},
        {"EFMatch", {"Akimbot"}},
        {"ESForces", {"Akimbot"}},
        {"Snark_wars", {"Akimbot"}},
        {"Darkmatch", {"Akimbot"}},
        {"Existence", {"Akimbot"}},
        {"DragonmodZ", {"Akimbot"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ModsFile);
        const TIniFile ini(FileSys::Resolve(QStringLiteral(QORVANE_DATA_DIR "/Mods/") + QLatin1String(c.ModsFile)
                                            + QStringLiteral(".ini")));
        QStringList offered;
        const int count = ini.ReadInteger(QStringLiteral("Default"), QStringLiteral("dispo"), 0);
        // dispo bounds the Bot1 to BotN keys read.
        for (int n = 1; n <= count; ++n)
            offered << ini.ReadString(QStringLiteral("Default"), QStringLiteral("Bot%1").arg(n), QString());
        for (const QString& bot : c.Bots) {
            EXPECT_TRUE(offered.contains(bot, Qt::CaseSensitive)) << bot.toStdString();
            // A library path relative to the mod folder, in Windows form.
            const QString dll = ini.ReadString(bot, QStringLiteral("dll"), QString());
            EXPECT_TRUE(dll.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive)) << bot.toStdString();
            EXPECT_FALSE(dll.contains(QLatin1Char('/')) || dll.contains(QLatin1Char(':'))) << dll.toStdString();
        }
    }
}

} // namespace
