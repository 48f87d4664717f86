/*
 * Bot-list editing for the mod windows: adding, moving, deleting and changing bots keeps each list
 * entry at the same index as its record, and picking random names and showing model pictures
 * support it. Each routine looks up the selected row through UInit::SelectedMod on every call. It
 * writes that row's TRocBot records when the profile sets OwnBotRecords, and otherwise the TBot
 * array the caller passes. Edits made while LoadingDone is not 1 are ignored, so filling a window
 * is not taken for a change. A real change ends in MarkModified.
 */
#include "core/UQOR_Bots.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR_Dispatch.h"
#include "core/UQOR_Maps.h"
#include "platform/FileSys.h"
#include "platform/Jpeg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

TModRow* SelectedRow() { return ModTable::Find(UInit::SelectedMod); }

// With no selected row, a default profile is returned: names stored as text, Half-Life's model
// folder, no picture subfolder. The static object keeps the returned reference valid.
const TModProfile& SelectedProfile() {
    static const TModProfile none;
    const TModRow* row = SelectedRow();
    return row ? row->Profile : none;
}

// A mod whose profile says so keeps its bots in TRocBot records; every other mod in the TBot
// array passed in.
QVector<TRocBot>* OwnRecords() {
    TModRow* row = SelectedRow();
    return row && row->Profile.OwnBotRecords ? &row->RocBots : nullptr;
}

// A focused bot whose record exists; -1 otherwise. Records are sized by the caller, but a list
// that runs ahead of its array must not write out of bounds.
int FocusedBot(QListWidget* list, int recordCount) {
    if (!list)
        return -1;
    const int i = list->currentRow();
    // The index has to fit both the list and the records. For example, with 5 entries, 3 records
    // and row 4 focused, the result is -1, so no write lands past the array.
    if (i < 0 || i >= list->count() || i >= recordCount)
        return -1;
    return i;
}

int RecordCount(const QVector<TBot>& bots) {
    if (const QVector<TRocBot>* roc = OwnRecords())
        return static_cast<int>(roc->size());
    return static_cast<int>(bots.size());
}

} // namespace

namespace UQOR {

// count is the index of the next free record. The array only grows when it is too short, so a
// record already at that index is overwritten. A TRocBot record is reset first so that its slots
// past 4 lose old values. A TBot record keeps its other slots. The new entry is then focused.
void AddBotRecord(int& count, QVector<TBot>& bots, const QString& name, const QString& model,
                  const QString& skill, const QString& param1, const QString& param2,
                  QListWidget* list) {
    if (count < 0)
        count = 0;
    if (QVector<TRocBot>* roc = OwnRecords()) {
        if (roc->size() <= count)
            roc->resize(count + 1);
        TRocBot& bot = (*roc)[count];
        bot = TRocBot{};
        bot[0] = name;
        bot[1] = model;
        bot[2] = skill;
        bot[3] = param1;
        bot[4] = param2;
    } else {
        if (bots.size() <= count)
            bots.resize(count + 1);
        TBot& bot = bots[count];
        bot[0] = name;
        bot[1] = model;
        bot[2] = skill;
        bot[3] = param1;
        bot[4] = param2;
    }
    ++count;
    if (list) {
        list->addItem(name);
        FocusListRow(list, list->count() - 1, true);
    }
    MarkModified();
}

void SwapBots(QVector<TBot>& bots, int a, int b) {
    // A mod's SwapBots hook replaces the whole routine, including the modified mark. In the core's
    // own swap, an index out of range does nothing and leaves the window unmarked.
    TModRow* row = SelectedRow();
    if (row && row->Hooks.SwapBots) {
        row->Hooks.SwapBots(a, b);
        return;
    }
    if (QVector<TRocBot>* roc = OwnRecords()) {
        if (a < 0 || b < 0 || a >= roc->size() || b >= roc->size())
            return;
        std::swap((*roc)[a], (*roc)[b]);
    } else {
        if (a < 0 || b < 0 || a >= bots.size() || b >= bots.size())
            return;
        std::swap(bots[a], bots[b]);
    }
    MarkModified();
}

void MoveBot(int step, QListWidget* list, QVector<TBot>& bots) {
    if (!list || (step != -1 && step != 1))
        return;
    const int i = list->currentRow();
    // Entry and record move together, or not at all: a list that runs ahead of its records
    // would otherwise pair names with other bots' settings.
    const int count = std::min(list->count(), RecordCount(bots));
    // With 4 usable entries, moving up (step -1) is allowed for rows 1 to 3 and moving down for
    // rows 0 to 2, so the swap partner always exists.
    const bool can = step == -1 ? (i > 0 && i < count) : (i >= 0 && i < count - 1);
    if (!can)
        return;
    SwapBots(bots, i, i + step);
    QListWidgetItem* item = list->takeItem(i);
    list->insertItem(i + step, item);
    FocusListRow(list, i + step, true);
}

// After a removal, i is not advanced, because the next entry slides into position i. The records
// are not shrunk, and count only drops by one for each deletion.
void DeleteSelectedBots(int& count, QVector<TBot>& bots, QListWidget* list) {
    if (!list)
        return;
    int focus = list->currentRow();
    int recordHigh = RecordCount(bots) - 1;
    int i = 0;
    int last = list->count() - 1;
    while (i <= last) {
        if (list->item(i)->isSelected()) {
            const int before = list->count();
            delete list->takeItem(i);
            // The deleted record travels behind the last one in use; the caller cuts it off.
            for (int j = i; j < recordHigh; ++j)
                SwapBots(bots, j, j + 1);
            // Example: records A B C D with entry 1 selected. The swaps 1-2 and 2-3 give A C D B.
            // The remaining bots keep their order, and the next deletion bubbles only up to index
            // 2.
            --recordHigh;
            count = std::max(0, count - 1);
            // Focus goes to the entry that took the deleted one's place, or to the new last entry.
            // For example, deleting entry 3 of 4 focuses entry 2.
            focus = std::min(i, before - 2);
            --last;
        } else {
            ++i;
        }
    }
    FocusListRow(list, focus, true);
    MarkModified();
}

void SetBotName(QListWidget* list, QLineEdit* nameEdit, QVector<TBot>& bots) {
    if (UInit::LoadingDone != 1 || !nameEdit)
        return;
    const int i = FocusedBot(list, RecordCount(bots));
    const QString name = nameEdit->text();
    // An empty name is ignored, so an entry never goes blank while the user clears the field to
    // retype it.
    if (i < 0 || name.isEmpty())
        return;
    list->item(i)->setText(name);
    if (QVector<TRocBot>* roc = OwnRecords())
        (*roc)[i][0] = name;
    else
        bots[i][0] = name;
    MarkModified();
}

void SetBotSkill(QListWidget* list, QVector<TBot>& bots, int position) {
    if (UInit::LoadingDone != 1)
        return;
    const int i = FocusedBot(list, RecordCount(bots));
    if (i < 0)
        return;
    if (QVector<TRocBot>* roc = OwnRecords())
        (*roc)[i][2] = QString::number(position);
    else
        bots[i][2] = QString::number(position);
    MarkModified();
}

void SetBotSkill(QListWidget* list, QVector<TBot>& bots, QSlider* skill) {
    if (skill)
        SetBotSkill(list, bots, skill->value());
}

namespace {
void SetBotSlot(QListWidget* list, QVector<TBot>& bots, int slot, const QString& text) {
    if (UInit::LoadingDone != 1)
        return;
    // Bounds come from the TBot array alone, and only that array is written, whatever the profile
    // says.
    const int i = FocusedBot(list, static_cast<int>(bots.size()));
    if (i < 0)
        return;
    bots[i][slot] = text;
    MarkModified();
}
} // namespace

void SetBotParam1(QListWidget* list, QVector<TBot>& bots, const QString& text) {
    SetBotSlot(list, bots, 3, text);
}

void SetBotParam2(QListWidget* list, QVector<TBot>& bots, const QString& text) {
    SetBotSlot(list, bots, 4, text);
}

void StepBotModel(const QString& mode, QListWidget* list, QComboBox* chooser, QLabel* picture,
                  QVector<TBot>& bots, int slot) {
    if (UInit::LoadingDone != 1 || !chooser)
        return;
    const int i = FocusedBot(list, RecordCount(bots));
    if (i < 0)
        return;

    const int index = chooser->currentIndex();
    bool changed = false;
    // "Prev" and "Next" move the chooser by one with its signals blocked, so its own change
    // handler does not run as well. "All" takes the current choice if there is one. At either end
    // of the list, or for any other mode, nothing is stored.
    if (mode == QLatin1String("Prev")) {
        if (index > 0) {
            const QSignalBlocker block(chooser);
            chooser->setCurrentIndex(index - 1);
            changed = true;
        }
    } else if (mode == QLatin1String("Next")) {
        if (index < chooser->count() - 1) {
            const QSignalBlocker block(chooser);
            chooser->setCurrentIndex(index + 1);
            changed = true;
        }
    } else if (mode == QLatin1String("All")) {
        changed = !chooser->currentText().isEmpty();
    }
    if (!changed)
        return;

    const TModProfile& profile = SelectedProfile();
    QString model = chooser->currentText();
    // Example: chooser index 2 with item "gign" stores "gign" as a name, "2" as an index, and "3"
    // as a class number.
    if (profile.ModelStorage == TModelStorage::Index)
        model = QString::number(chooser->currentIndex());
    else if (profile.ModelStorage == TModelStorage::ClassNumber)
        model = QString::number(chooser->currentIndex() + 1);

    QString pictureName = model;
    if (QVector<TRocBot>* roc = OwnRecords()) {
        (*roc)[i][1] = model;
    } else if (slot != 1) {
        // Another model of the bot (a capture-the-flag model): its chooser index, from 0.
        bots[i][slot] = QString::number(chooser->currentIndex());
    } else {
        TBot& bot = bots[i];
        bot[1] = model;
        if (profile.SidePictures)
            pictureName = bot[3] + QLatin1Char('_') + bot[1];
    }
    if (picture)
        ShowModelPicture(picture, pictureName);
    MarkModified();
}

// bot_names.txt is reread on every call. shownAs may reshape each name, and names it turns blank
// are dropped.
QString PickRandomBotName(QListWidget* list, const std::function<QString(const QString&)>& shownAs) {
    UInit::ReadBotNames();
    QStringList names;
    names.reserve(UInit::Bot_Names.size());
    for (const QString& n : std::as_const(UInit::Bot_Names)) {
        const QString shown = shownAs ? shownAs(n) : n;
        if (!shown.trimmed().isEmpty())
            names << shown;
    }
    if (names.isEmpty())
        return QStringLiteral("NewBot");
    // Names in use are compared trimmed and case-insensitively. For example, an entry "bob " rules
    // out "Bob".
    QSet<QString> used;
    if (list)
        for (int i = 0; i < list->count(); ++i)
            used.insert(list->item(i)->text().trimmed().toLower());

    QRandomGenerator* random = QRandomGenerator::global();
    QStringList free;
    for (const QString& n : std::as_const(names))
        if (!used.contains(n.trimmed().toLower()))
            free << n;
    // Every name is in use: a duplicate is better than no bot at all.
    const QStringList& from = free.isEmpty() ? names : free;
    return from[static_cast<int>(random->bounded(from.size()))];
}

void PickRandomBotName(QListWidget* list, QString& name) { name = PickRandomBotName(list); }

// Both ends are included. Widening to qint64 keeps high + 1 from overflowing when high is INT_MAX.
int RandomInRange(int low, int high) {
    if (high <= low)
        return low;
    return static_cast<int>(
        QRandomGenerator::global()->bounded(static_cast<qint64>(low), static_cast<qint64>(high) + 1));
}

QString GetModelPicturePath(const QString& model) {
    const TModProfile& profile = SelectedProfile();
    const QString picturesDir = FileSys::JoinPath(UInit::AppPath, QStringLiteral("models"));
    // The default is nopic.jpg. A <PictureFolder><model>.jpg under AppPath\models replaces it, and
    // a .bmp of the same name in the model's folder wins over both. For example, PictureFolder
    // "cs\" with model "gign" looks for models\cs\gign.jpg and then <model folder>\cs\gign.bmp.
    QString result = FileSys::JoinPath(picturesDir, QStringLiteral("nopic.jpg"));

    QString modelFolder;
    // Mods with their own folder take the model from <row Dir>\models\player. Without a selected
    // row, Dir is empty and the path starts at models\player.
    if (profile.OwnModelFolder) {
        TModRow* row = SelectedRow();
        const QString dir = row ? row->Dir : QString();
        modelFolder = FileSys::JoinPath(dir, QStringLiteral("models\\player\\") + model);
    } else {
        modelFolder = FileSys::JoinPath(UInit::PlayerModelsDir, model);
    }
    const QString name = profile.PictureFolder + model;

    const QString jpg = FileSys::JoinPath(picturesDir, name + QStringLiteral(".jpg"));
    if (FileSys::FileExists(jpg))
        result = FileSys::Resolve(jpg);
    const QString bmp = FileSys::JoinPath(modelFolder, name + QStringLiteral(".bmp"));
    if (!model.isEmpty() && FileSys::FileExists(bmp))
        result = FileSys::Resolve(bmp);
    return FileSys::Resolve(result);
}

void GetModelPicturePath(const QString& model, QString& path) { path = GetModelPicturePath(model); }

void ShowModelPicture(QLabel* picture, const QString& model) {
    if (picture)
        ShowPicture(picture, GetModelPicturePath(model));
}

void ShowPicture(QLabel* picture, const QString& path) {
    if (!picture)
        return;
    const QImage image = Pictures::LoadPicture(path);
    // A picture that cannot be loaded empties the label, so it does not keep showing the previous
    // model's picture.
    if (image.isNull())
        picture->clear();
    else
        picture->setPixmap(QPixmap::fromImage(image));
}

} // namespace UQOR

namespace UInit {

QStringList PlayerModelNames() {
    QStringList names;
    // Blank entries are skipped, so a chooser filled from this never offers an empty model.
    for (const QString& m : UInit::ModelList)
        if (!m.trimmed().isEmpty())
            names << m;
    return names;
}

void ReplaceChooserItems(QComboBox* combo, const QStringList& items) {
    if (!combo)
        return;
    // Like the original's choosers, a refilled one has no item chosen; its signals stay quiet
    // so that no change handler mistakes the refill for a user's choice.
    const QSignalBlocker block(combo);
    // Every load fills the choosers again, mostly with the items they hold already: those keep
    // their items (an editable one, whose typed text a refill empties, is always refilled).
    bool same = !combo->isEditable() && combo->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = combo->itemText(i) == items[i];
    if (!same) {
        combo->clear();
        combo->addItems(items);
    }
    // The chosen item is cleared even when the items were kept, so every fill leaves the chooser
    // with no choice.
    combo->setCurrentIndex(-1);
}

bool IsOfferedModelName(const QString& name) {
    // A model the bot line cannot carry whole (a blank, a letter outside ASCII, over 31 bytes,
    // a ";" or a double quote, which the engine reads as the end of a command and a quoted token
    // in every .cfg it runs) is not offered.
    return UQOR::IsGameReadableName(name) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(';')) &&
           !name.contains(QLatin1Char('"'));
}

QStringList ModModelNames(const QString& folder) {
    // A folder counts as a model only when it holds <name>\<name>.mdl and passes
    // IsOfferedModelName. Unlike ListPlayerModels, the result keeps ListDirs' order and is not
    // sorted.
    QStringList models;
    for (const QString& dir : FileSys::ListDirs(folder)) {
        if (!IsOfferedModelName(dir))
            continue;
        if (FileSys::FileExists(FileSys::JoinPath(folder, dir + QLatin1Char('/') + dir + QStringLiteral(".mdl"))))
            models << dir;
    }
    return models;
}

} // namespace UInit
