/*
 * Describes game.cfg cvars as table rows, each binding a cvar name to a control with a read rule
 * and a write rule, and carries values between those rows and the window's controls. ApplyDefaults
 * puts each row's default into its control, ApplyCvar applies one cvar read from a file to every
 * row of that name, and GameCfgLines turns the table back into quoted "name" and "value" lines.
 * Controls are set with their signals blocked, so loading triggers none of the window's change
 * handlers. The ModControls helpers set single controls in the same signal-free way.
 */
#include "mods/common/ModCvars.h"

#include "core/UInit.h"
#include "ui/NumberEdit.h"
#include "platform/FileSys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace ModCvars {

namespace {

const QChar kQuote = QLatin1Char('"');

// Maps the chosen index onto values; with no values the index itself is written, and an index past
// the list writes the first value, so values {"a","b"} at index 3 gives "a".
QString ComboValue(const QComboBox* combo, const QStringList& values)
{
    // No item chosen writes the first item's value rather than a meaningless "-1".
    const int index = qMax(0, combo->currentIndex());
    if (values.isEmpty())
        return QString::number(index);
    return values.value(index, values.value(0));
}

// A row bound to one control of the game page; the kinds differ only in their two rules.
TCvarRow ControlRow(const QString& cvar, const QString& control, const QString& def,
                    TCvarRead read, TCvarWrite written)
{
    TCvarRow row;
    row.Cvar = cvar;
    row.Control = control;
    row.Default = def;
    row.Read = read;
    row.Written = written;
    return row;
}

} // namespace

// Reads the whole part of the value and writes the control's value with the row's Tail appended.
TCvarRow Number(const QString& cvar, const QString& control, const QString& def)
{
    return ControlRow(cvar, control, def, TCvarRead::Number, TCvarWrite::Number);
}

// Reads through UInit::TextToBool; writes "1" only when the control's value is exactly "1",
// anything else "0".
TCvarRow Check(const QString& cvar, const QString& control, const QString& def)
{
    return ControlRow(cvar, control, def, TCvarRead::Bool, TCvarWrite::Bool01);
}

// withTail chooses between appending Tail (Number write) and writing the mapped value as it is.
TCvarRow Index(const QString& cvar, const QString& control, const QStringList& values,
               const QString& def, bool withTail)
{
    TCvarRow row = ControlRow(cvar, control, def, TCvarRead::Index,
                              withTail ? TCvarWrite::Number : TCvarWrite::Raw);
    row.Values = values;
    return row;
}

// Never read back from a file; always written as literal.
TCvarRow Fixed(const QString& cvar, const QString& literal)
{
    TCvarRow row;
    row.Cvar = cvar;
    row.Read = TCvarRead::None;
    row.Written = TCvarWrite::Fixed;
    row.Literal = literal;
    return row;
}

// The on control writes "1", the off one "0"; on reading only an exact "1" ticks onControl, so
// "1.0" ticks offControl.
TCvarRow RadioPair(const QString& cvar, const QString& onControl, const QString& offControl,
                   bool defaultOn)
{
    TCvarRow row;
    row.Cvar = cvar;
    row.Control = onControl;
    row.Control2 = offControl;
    row.Read = TCvarRead::Radio;
    row.Written = TCvarWrite::Raw;
    row.Values = {QStringLiteral("1"), QStringLiteral("0")};
    row.Default = defaultOn ? QStringLiteral("1") : QStringLiteral("0");
    return row;
}

// A null default makes ApplyDefaults skip the pair, so the radios keep whatever they show.
TCvarRow KeptRadioPair(const QString& cvar, const QString& onControl, const QString& offControl)
{
    TCvarRow row = RadioPair(cvar, onControl, offControl);
    row.Default = QString();
    return row;
}

// Example: name sv_cheats and value 0 give "sv_cheats", two tabs, then "0"; the six reserved
// characters are the four quotes and two tabs.
QString CvarLine(const QString& name, const QString& value)
{
    // Built in one piece: every game.cfg line of every save and launch passes here.
    QString line;
    line.reserve(name.size() + value.size() + 6);
    line.append(kQuote).append(name).append(kQuote).append(QLatin1String("\t\t")).append(kQuote).append(value).append(kQuote);
    return line;
}

QString SendVelocityLine()
{
    return CvarLine(QStringLiteral("sv_sendvelocity"), QStringLiteral("0"));
}

// Keeps what comes before the first dot: "12.5" gives "12", "-0.7" gives "-0", and ".5" gives "".
QString CutDecimals(const QString& value)
{
    const int dot = value.indexOf(QLatin1Char('.'));
    return dot < 0 ? value : value.left(dot);
}

// A number edit is tested first so its Text() is used; a null or unrecognized control gives a null
// string.
QString ControlValue(const QWidget* control)
{
    if (!control)
        return QString();
    if (auto* n = qobject_cast<const TNumberEdit*>(control))
        return n->Text();
    if (auto* r = qobject_cast<const QRadioButton*>(control))
        return r->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<const QCheckBox*>(control))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return QString::number(c->currentIndex());
    if (auto* s = qobject_cast<const QSlider*>(control))
        return QString::number(s->value());
    if (auto* s = qobject_cast<const QSpinBox*>(control))
        return QString::number(s->value());
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    return QString();
}

void SetControlValue(QWidget* control, const QString& value)
{
    if (!control)
        return;
    const QSignalBlocker block(control);
    if (auto* n = qobject_cast<TNumberEdit*>(control)) {
        n->SetText(value);
    } else if (auto* r = qobject_cast<QRadioButton*>(control)) {
        // Only "1" after trimming ticks the box; "yes" or "2" untick it.
        r->setChecked(value.trimmed() == QStringLiteral("1"));
    } else if (auto* c = qobject_cast<QCheckBox*>(control)) {
        c->setChecked(value.trimmed() == QStringLiteral("1"));
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        // An index of -1 clears the selection; a non-number or an index outside the items leaves
        // the combo unchanged.
        if (ok && index >= -1 && index < c->count())
            c->setCurrentIndex(index);
    } else if (auto* s = qobject_cast<QSlider*>(control)) {
        bool ok = false;
        const int v = value.trimmed().toInt(&ok);
        if (ok)
            s->setValue(v);   // QSlider brings it into its range
    } else if (auto* s = qobject_cast<QSpinBox*>(control)) {
        bool ok = false;
        const int v = value.trimmed().toInt(&ok);
        if (ok)
            s->setValue(v);
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(value);
    }
}

// A row's DefaultRule replaces the plain default; rows with a null default and no rule, or without
// a control, are left alone.
void ApplyDefaults(TModView& w, const TCvarTable& table)
{
    for (const TCvarRow& row : table) {
        if (row.DefaultRule)
            row.DefaultRule(w);
        // Unticking a radio of an exclusive pair does nothing: the default ticks the one it names.
        else if (!row.Default.isNull() && row.Read == TCvarRead::Radio && !row.Control2.isEmpty())
            SetControlValue(w.ControlWidget(row.Default == QLatin1String("1") ? row.Control : row.Control2),
                            QStringLiteral("1"));
        else if (!row.Default.isNull() && !row.Control.isEmpty())
            SetControlValue(w.ControlWidget(row.Control), row.Default);
    }
}

// Every row with the name is applied, not only the first; rows with Read None are skipped and do
// not make the name known.
bool ApplyCvar(TModView& w, const TCvarTable& table, const QString& name, const QString& value)
{
    bool known = false;
    for (const TCvarRow& row : table) {
        if (row.Read == TCvarRead::None || row.Cvar != name)
            continue;
        known = true;
        QWidget* control = row.Control.isEmpty() ? nullptr : w.ControlWidget(row.Control);
        switch (row.Read) {
        case TCvarRead::None:
            break;
        case TCvarRead::Number: {
            // Example: "42.000000" becomes "42" before it reaches the control.
            const QString number = CutDecimals(value);
            // A number field keeps the text it reads only while that is a whole number: letters
            // (or a mark of another encoding) read as the field's default, as in every number
            // field, instead of being written back before ".00000".
            static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
            // Only number edits fall back to the default; "abc" there sets the row's default, or
            // leaves the field when the default is null, while a slider given "abc" ignores it in
            // SetControlValue.
            if (qobject_cast<TNumberEdit*>(control) && !whole.match(number).hasMatch()) {
                if (!row.Default.isNull())
                    SetControlValue(control, row.Default);
                break;
            }
            SetControlValue(control, number);
            break;
        }
        case TCvarRead::Bool:
            SetControlValue(control, UInit::TextToBool(value) ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
            break;
        case TCvarRead::Index: {
            auto* combo = qobject_cast<QComboBox*>(control);
            if (!combo)
                break;
            // With values, the trimmed whole part is looked up: values {"0","2","4"} and "2.0"
            // give "2", index 1; an unknown text or an index beyond the items leaves the combo.
            const QString v = CutDecimals(value).trimmed();
            int index = -1;
            if (row.Values.isEmpty()) {
                bool ok = false;
                index = v.toInt(&ok);
                if (!ok)
                    index = -1;
            } else {
                index = row.Values.indexOf(v);
            }
            if (index >= 0 && index < combo->count()) {
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(index);
            }
            break;
        }
        case TCvarRead::Radio: {
            // The comparison is exact and untrimmed, so " 1" ticks the second control.
            const QString on = row.Values.value(0, QStringLiteral("1"));
            const bool first = value == on;
            SetControlValue(control, first ? QStringLiteral("1") : QStringLiteral("0"));
            if (!row.Control2.isEmpty())
                SetControlValue(w.ControlWidget(row.Control2),
                                first ? QStringLiteral("0") : QStringLiteral("1"));
            break;
        }
        // An Own rule gets the raw value, decimals and all.
        case TCvarRead::Own:
            if (row.ReadRule)
                row.ReadRule(w, value);
            break;
        }
    }
    return known;
}

// Radios with values write values[0] when ticked and values[1] (or "0") otherwise; other controls
// give ControlValue's text.
QString WrittenValue(const TModView& w, const TCvarRow& row)
{
    const QWidget* control = row.Control.isEmpty() ? nullptr : w.ControlWidget(row.Control);
    QString value;
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        value = ComboValue(combo, row.Values);
    else if (auto* radio = qobject_cast<const QRadioButton*>(control); radio && !row.Values.isEmpty())
        value = radio->isChecked() ? row.Values.value(0) : row.Values.value(1, QStringLiteral("0"));
    else
        value = ControlValue(control);

    switch (row.Written) {
    case TCvarWrite::Number:
        return value + row.Tail;
    case TCvarWrite::Bool01:
        // A number edit holding "2" would be written as "0" here.
        return value == QStringLiteral("1") ? QStringLiteral("1") : QStringLiteral("0");
    case TCvarWrite::Raw:
        return value;
    case TCvarWrite::Fixed:
        return row.Literal;
    case TCvarWrite::Own:
        // An Own row without a WriteRule writes an empty value.
        return row.WriteRule ? row.WriteRule(w) : QString();
    }
    return value;
}

// Rows whose When says false are left out; the sv_sendvelocity line is always written once,
// between the other rows and those marked AfterSendVelocity, so rows A, B (after), C give A, C,
// sv_sendvelocity, B.
QStringList GameCfgLines(const TModView& w, const TCvarTable& table)
{
    QStringList lines;
    QStringList after;
    for (const TCvarRow& row : table) {
        if (row.When && !row.When(w))
            continue;
        (row.AfterSendVelocity ? after : lines) << CvarLine(row.Cvar, WrittenValue(w, row));
    }
    lines << SendVelocityLine();
    lines << after;
    return lines;
}

} // namespace ModCvars

namespace ModControls {

// Returns false for any control without a caption it knows; signals are not blocked here.
bool SetCaption(QWidget* control, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(caption);
    else
        return false;
    return true;
}

// A null slider is ignored; the blocker keeps valueChanged from firing.
void SetSlider(QSlider* slider, int value)
{
    if (!slider)
        return;
    const QSignalBlocker block(slider);
    slider->setValue(value);
}

void ClearMemo(QPlainTextEdit* memo)
{
    if (!memo)
        return;
    const QTextDocument* doc = memo->document();
    // An empty memo with no undo or redo history is left as it is, so no clear happens when
    // nothing would change.
    if (doc->isEmpty() && !doc->isUndoAvailable() && !doc->isRedoAvailable())
        return;
    const QSignalBlocker block(memo);
    memo->clear();
}

void SetCheck(QCheckBox* box, bool on)
{
    if (!box)
        return;
    const QSignalBlocker block(box);
    box->setChecked(on);
}

// Separators are first normalized by FileSys, then turned into the platform's own.
QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(FileSys::NormalizeSeparators(path));
}

} // namespace ModControls
