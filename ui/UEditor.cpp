#include "ui/UEditor.h"

#include "core/UInit.h"
#include "core/UQOR_Settings.h"
#include "platform/Dialogs.h"
#include "platform/WindowBorder.h"
#include "ui/AuxStyle.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// Windows paths compare without regard to case or separator style.
bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(FileSys::NormalizeSeparators(a))
               .compare(QDir::cleanPath(FileSys::NormalizeSeparators(b)), Qt::CaseInsensitive)
        == 0;
}

// For each line of now, the line of was it is (its index), or -1 for a line typed anew: the
// longest run of lines both share, in order. The lines before the first change and after the last
// one pair up directly; the rest by the longest common sequence while it is small enough to
// compute at once, otherwise each line with the next of was that has its text.
QVector<qsizetype> MatchLines(const QStringList& was, const QStringList& now)
{
    QVector<qsizetype> match(now.size(), -1);
    qsizetype head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) {
        match[head] = head;
        ++head;
    }
    qsizetype tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        match[now.size() - 1 - tail] = was.size() - 1 - tail;
        ++tail;
    }
    const qsizetype n = was.size() - head - tail;
    const qsizetype m = now.size() - head - tail;
    if (n == 0 || m == 0)
        return match;
    constexpr qsizetype kMostCells = 1'000'000;
    if ((n + 1) * (m + 1) <= kMostCells) {
        // lengths[i][j]: the longest common sequence of was[head + i..] and now[head + j..].
        QVector<int> lengths((n + 1) * (m + 1), 0);
        auto at = [&](qsizetype i, qsizetype j) -> int& { return lengths[i * (m + 1) + j]; };
        for (qsizetype i = n - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                at(i, j) = was[head + i] == now[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        for (qsizetype i = 0, j = 0; i < n && j < m;) {
            if (was[head + i] == now[head + j]) {
                match[head + j] = head + i;
                ++i;
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
        return match;
    }
    QHash<QString, QVector<qsizetype>> places;
    for (qsizetype i = head; i < head + n; ++i)
        places[was[i]].append(i);
    qsizetype next = head;
    for (qsizetype j = head; j < head + m; ++j) {
        const auto found = places.constFind(now[j]);
        if (found == places.cend())
            continue;
        const auto place = std::lower_bound(found->cbegin(), found->cend(), next);
        if (place != found->cend()) {
            match[j] = *place;
            next = *place + 1;
        }
    }
    return match;
}

} // namespace

TEditor::TEditor(QWidget* parent)
    : QDialog(parent)
{
    WindowBorder::Apply(*this, WindowBorder::TKind::DialogWithMenu);
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("File Editor"));
    setModal(true);
    setFixedSize(351, 407);
    AuxStyle::PaintBackground(this);

    m_hint = new QLabel(QStringLiteral("For a list and description of all commands, refer to\n"
                                       "the readme.txt file in your mod directory."),
                        this);
    m_hint->setObjectName(QStringLiteral("Label1"));
    m_hint->setGeometry(6, 4, 341, 32);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setGeometry(5, 40, 341, 321);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_cancel = AuxStyle::MakeButton(QStringLiteral("Cancel"), QStringLiteral("B_Edit_Cancel"), this);
    m_cancel->setGeometry(8, 369, 87, 30);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &TEditor::B_Edit_CancelClick);

    m_delete = AuxStyle::MakeButton(QStringLiteral("Delete File"), QStringLiteral("BitBtnWithColor1"), this);
    m_delete->setGeometry(132, 369, 87, 30);
    m_delete->setAutoDefault(false);
    connect(m_delete, &QPushButton::clicked, this, &TEditor::BitBtnWithColor1Click);

    m_save = AuxStyle::MakeButton(QStringLiteral("Save"), QStringLiteral("BEdit_Save"), this);
    m_save->setGeometry(256, 369, 87, 30);
    // Enter in the memo is a line break; Save is the default only for the buttons' row.
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &TEditor::BEdit_SaveClick);
}

void TEditor::LoadFile(const QString& path)
{
    m_hint->setVisible(!SamePath(path, FileSys::JoinPath(UInit::AppPath, QStringLiteral("bot_names.txt"))));

    m_memo->clear();
    m_encoding = FileSys::TEncoding::Utf8;
    m_lines.clear();
    m_ends.clear();
    bool readable = true;
    const QString onDisk = FileSys::Resolve(path);
    if (FileSys::FileExists(onDisk)) {
        QByteArray bytes;
        QString error;
        if (FileSys::ReadBytes(onDisk, bytes, &error)) {
            // UTF-8 when the file is valid UTF-8, Latin-1 otherwise: the save writes it back so.
            FileSys::SplitKeepingEnds(FileSys::Decode(bytes, &m_encoding), m_lines, m_ends);
            // A last line without an end shows without one; every other line ends in the memo,
            // so an unchanged save gives the same lines back (a trailing empty line included).
            QString text = m_lines.join(QLatin1Char('\n'));
            if (!m_ends.isEmpty() && !m_ends.last().isEmpty())
                text += QLatin1Char('\n');
            m_memo->setPlainText(text);
        } else {
            // The empty memo is not the file: saving it would wipe what could not be read.
            readable = false;
            Dialogs::ShowError(error.isEmpty() ? QStringLiteral("Can't read ") + path : error, this);
        }
    }
    m_save->setEnabled(readable);
    setWindowTitle(path);
    m_path = path;
}

void TEditor::Edit_File(const QString& path, QWidget* parent)
{
    // Parented, so that closing it while the main window is hidden does not end the program.
    if (!parent)
        parent = QApplication::activeWindow();
    TEditor editor(parent);
    editor.LoadFile(path);
    // Centred on the screen, not over its owner: a mod window may stand anywhere.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        editor.move(screen->availableGeometry().center() - editor.rect().center());
    ModalRunner::Run(editor);
}

QString TEditor::SavedText() const
{
    QStringList lines = UQOR::MemoText(m_memo).split(QLatin1Char('\n'));
    // A final line break ends the last line rather than starting another: "a<NL>" is one line.
    const bool lastEnded = lines.size() > 1 && lines.last().isEmpty();
    if (lastEnded || (lines.size() == 1 && lines.first().isEmpty()))
        lines.removeLast();
    // Every line the user left alone keeps the end it had, wherever the edits fall; a line typed
    // anew ends as the program writes text, with CR LF.
    const QVector<qsizetype> match = MatchLines(m_lines, lines);
    const QString typed = QStringLiteral("\r\n");
    // A file that lacked a final line end keeps lacking it, unless a line end was typed there.
    const bool fileEnded = m_ends.isEmpty() || !m_ends.last().isEmpty();
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString end = match[i] >= 0 && !m_ends[match[i]].isEmpty() ? m_ends[match[i]] : typed;
        if (i + 1 == lines.size() && !lastEnded && !fileEnded)
            end.clear();
        text += lines[i] + end;
    }
    return text;
}

void TEditor::BEdit_SaveClick()
{
    QString error;
    if (!FileSys::WriteText(FileSys::Resolve(m_path), SavedText(), m_encoding, &error)) {
        // The editor stays open, so the text is not lost.
        Dialogs::ShowError(error.isEmpty() ? QStringLiteral("Can't save ") + m_path : error, this);
        return;
    }
    accept();
}

void TEditor::BitBtnWithColor1Click()
{
    if (Dialogs::Confirm(QStringLiteral("Are you sure you want to delete ") + m_path + QStringLiteral(" ?"), this)) {
        const QString onDisk = FileSys::Resolve(m_path);
        if (FileSys::FileExists(onDisk) && !FileSys::DeleteFile(onDisk))
            Dialogs::ShowError(QStringLiteral("Can't delete ") + m_path, this);
    }
    reject();
}

void TEditor::B_Edit_CancelClick()
{
    reject();
}
