/*
 * Declares store rows once and drives them between an ini store and either a window's controls or
 * a bot record's slots. The row builders fill a TStoreRow, ReadValue turns stored text into a
 * row's value (ReadAs first, then the flag or number rule), and ShownValue turns a control's value
 * into the text to write (the number rule, then WriteAs). ReadRows and WriteRows move window rows,
 * while ReadBotRows and WriteBotRows move slot rows of one section. Rows whose When answers false
 * are skipped everywhere, and WriteOnly rows are written but never read back or snapshotted.
 */
#include "mods/common/ModStore.h"

#include "core/Types.h"
#include "core/UInit.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ModStore {

namespace {

TStoreRow Row(const QString& section, const QString& key, const QString& control,
              const QString& def, TStoreKind kind)
{
    TStoreRow row;
    row.Section = section;
    row.Key = key;
    row.Control = control;
    row.Default = def;
    row.Kind = kind;
    return row;
}

// A row without a When condition always holds.
bool Holds(const TStoreRow& row) { return !row.When || row.When(); }

// Highest, when set, replaces Max, so a list's range can follow the window at each call.
int HighestOf(const TStoreRow& row) { return row.Highest ? row.Highest() : row.Max; }

// A number as the row keeps it: a value that is no whole number is the row's default, one out
// of range the nearest end; a good one keeps its text ("007" stays as typed).
QString NumberInRange(const TStoreRow& row, const QString& text)
{
    bool ok = false;
    const int v = UInit::WholeNumber(text, &ok);
    const int high = HighestOf(row);
    const bool inRange = ok && v >= row.Min && v <= high;
    // With OutsideReadsDefault, the Default text is returned as it stands, whether or not it is
    // itself a number in range.
    if (!inRange && row.OutsideReadsDefault)
        return row.Default;
    if (!ok) {
        if (text == row.Default)
            return text;
        // The recursion ends: if Default is no whole number either, the next call meets text ==
        // Default and returns it. For example, with Min 0, Max 10 and Default "5", the text "abc"
        // gives "5".
        return NumberInRange(row, row.Default);
    }
    if (!inRange)
        return QString::number(qBound(row.Min, v, qMax(row.Min, high)));
    return text;
}

} // namespace

TStoreRow Flag(const QString& section, const QString& key, const QString& control, const QString& def)
{
    return Row(section, key, control, def, TStoreKind::Flag);
}

TStoreRow Number(const QString& section, const QString& key, const QString& control,
                 const QString& def, int min, int max)
{
    TStoreRow row = Row(section, key, control, def, TStoreKind::Number);
    row.Min = min;
    row.Max = max;
    return row;
}

TStoreRow Text(const QString& section, const QString& key, const QString& control, const QString& def)
{
    return Row(section, key, control, def, TStoreKind::Text);
}

TStoreRow ChooserText(const QString& section, const QString& key, const QString& control,
                      const QString& def)
{
    return Row(section, key, control, def, TStoreKind::ChooserText);
}

TStoreRow Slot(const QString& key, int slot, const QString& def, int min, int max)
{
    // Slot rows carry an empty Section and Control, and RowOf tells them apart by Slot >= 0.
    TStoreRow row = Number(QString(), key, QString(), def, min, max);
    row.Slot = slot;
    return row;
}

TStoreRow ListSlot(const QString& key, int slot, const QString& def, int min, int max)
{
    TStoreRow row = Slot(key, slot, def, min, max);
    row.OutsideReadsDefault = true;
    return row;
}

TStoreRow SlotText(const QString& key, int slot, const QString& def)
{
    TStoreRow row = Text(QString(), key, QString(), def);
    row.Slot = slot;
    return row;
}

TStoreRow Kept(const QString& section, const QString& key, std::function<QString()> value)
{
    // The empty control name makes ShownValue start from Default, and WriteAs discards that value
    // in favour of value() at save time.
    TStoreRow row = Text(section, key, QString());
    row.WriteOnly = true;
    row.WriteAs = [value = std::move(value)](const QString&) { return value(); };
    return row;
}

TStoreRow KeptSlot(const QString& key, int slot)
{
    // There is no WriteAs here, so BotValue writes the slot as the record holds it.
    TStoreRow row = SlotText(key, slot);
    row.WriteOnly = true;
    return row;
}

QString ReadValue(const TIniFile& store, const QString& section, const TStoreRow& row)
{
    // A missing key yields Default, which then passes through ReadAs and the kind's rule like a
    // stored value.
    QString value = store.ReadString(section, row.Key, row.Default);
    if (row.ReadAs)
        value = row.ReadAs(value);
    switch (row.Kind) {
    case TStoreKind::Flag:
        return ModWriters::FlagOr(value, row.Default);
    case TStoreKind::Number:
        return NumberInRange(row, value);
    case TStoreKind::Text:
    case TStoreKind::ChooserText:
        return value;
    }
    return value;
}

QString ShownValue(const TModView& w, const TStoreRow& row)
{
    const QWidget* control = w.ControlWidget(row.Control);
    QString value;
    // A chooser row with no combo box bound writes an empty text, not Default.
    if (row.Kind == TStoreKind::ChooserText) {
        const auto* chooser = qobject_cast<const QComboBox*>(control);
        value = chooser ? chooser->currentText() : QString();
    } else if (!control) {
        value = row.Default;
    } else {
        value = ModCvars::ControlValue(control);
        // A number field left empty or half typed is saved as the row's default.
        if (row.Kind == TStoreKind::Number)
            value = NumberInRange(row, value);
    }
    return row.WriteAs ? row.WriteAs(value) : value;
}

void ApplyDefaults(TModView& w, const TStoreTable& rows)
{
    // An empty store: every key missing, so each row reads as its default.
    const TIniFile none{QString()};
    ReadRows(w, none, rows);
}

void ReadRows(TModView& w, const TIniFile& store, const TStoreTable& rows)
{
    for (const TStoreRow& row : rows) {
        if (!Holds(row) || row.WriteOnly)
            continue;
        QWidget* control = w.ControlWidget(row.Control);
        if (!control)
            continue;
        const QString value = ReadValue(store, row.Section, row);
        if (row.Kind == TStoreKind::ChooserText) {
            if (auto* chooser = qobject_cast<QComboBox*>(control)) {
                // Signals are blocked only while the index is set, so reading raises no change
                // handler of the chooser.
                const QSignalBlocker block(chooser);
                // findText gives -1 for unknown text, so both an empty and an unknown value leave
                // nothing selected.
                chooser->setCurrentIndex(value.isEmpty() ? -1 : chooser->findText(value, Qt::MatchExactly));
            }
        } else if (auto* field = qobject_cast<TNumberEdit*>(control); field && row.Kind == TStoreKind::Number) {
            // A stored number outside the field's range shows as the nearest end it can hold.
            bool ok = false;
            // This clamps to the field's own range, which may be narrower than the row's. For
            // example, with a row of 0..100 and a field of 0..50, "80" shows as "50"; text that is
            // no number is passed on unchanged.
            const int v = value.trimmed().toInt(&ok);
            if (ok && (v < field->Minimum() || v > field->Maximum()))
                ModCvars::SetControlValue(control, QString::number(qBound(field->Minimum(), v, field->Maximum())));
            else
                ModCvars::SetControlValue(control, value);
        } else {
            ModCvars::SetControlValue(control, value);
        }
    }
}

bool WriteRows(const TModView& w, TIniFile& store, const TStoreTable& rows)
{
    // WriteOnly rows are written too. Keys before a failed write stay written.
    for (const TStoreRow& row : rows)
        if (Holds(row) && !store.WriteString(row.Section, row.Key, ShownValue(w, row)))
            return false;
    return true;
}

void ReadBotRows(const TIniFile& store, const QString& section, const TStoreTable& rows, TBot& bot)
{
    // Window rows (Slot -1) and slots outside the record are skipped.
    for (const TStoreRow& row : rows)
        if (Holds(row) && !row.WriteOnly && row.Slot >= 0 && row.Slot < TBot::Slots)
            bot[row.Slot] = ReadValue(store, section, row);
}

bool WriteBotRows(TIniFile& store, const QString& section, const TStoreTable& rows, const TBot& bot)
{
    for (const TStoreRow& row : rows) {
        // Unlike ReadBotRows, this keeps WriteOnly rows, since they exist to be written.
        if (!Holds(row) || row.Slot < 0 || row.Slot >= TBot::Slots)
            continue;
        if (!store.WriteString(section, row.Key, BotValue(row, bot)))
            return false;
    }
    return true;
}

const TStoreRow* RowOf(const TStoreTable& rows, const QString& section, const QString& key)
{
    for (const TStoreRow& row : rows) {
        const bool botRow = row.Slot >= 0;
        // An empty section selects only bot rows and a non-empty one only window rows. The first
        // match in table order is returned.
        if (botRow != section.isEmpty() || !Holds(row) || row.Key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (botRow ? row.Slot < TBot::Slots : row.Section.compare(section, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

QString BotValue(const TStoreRow& row, const TBot& bot)
{
    // Callers must pass a slot within 0..TBot::Slots-1, as WriteBotRows checks before calling.
    return row.WriteAs ? row.WriteAs(bot[row.Slot]) : bot[row.Slot];
}

QStringList Snapshot(const TModView& w, const TStoreTable& rows)
{
    QStringList out;
    for (const TStoreRow& row : rows)
        if (Holds(row) && !row.WriteOnly && row.Slot < 0)
            out << row.Section + QLatin1Char('/') + row.Key + QLatin1Char('=') + ShownValue(w, row);
    return out;
}

QStringList StoredSnapshot(const TIniFile& store, const TStoreTable& rows)
{
    QStringList out;
    for (const TStoreRow& row : rows) {
        if (!Holds(row) || row.WriteOnly || row.Slot >= 0)
            continue;
        QString value = ReadValue(store, row.Section, row);
        // WriteAs is applied so that each entry has the form Snapshot's ShownValue gives, which
        // lets the two lists be compared entry by entry.
        if (row.WriteAs)
            value = row.WriteAs(value);
        out << row.Section + QLatin1Char('/') + row.Key + QLatin1Char('=') + value;
    }
    return out;
}

} // namespace ModStore
