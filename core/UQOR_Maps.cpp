#include "core/UQOR_Maps.h"

#include "core/UInit.h"
#include "core/UQOR_Dispatch.h"
#include "core/UQOR_Settings.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "core/ModTable.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

const TModProfile& SelectedProfile() {
    static const TModProfile none;
    const TModRow* row = ModTable::Find(UInit::SelectedMod);
    return row ? row->Profile : none;
}

bool Hidden(const TModProfile& profile, const QString& map) {
    return profile.HidesMap && profile.HidesMap(map);
}

// Map names the game reads are plain ASCII (IsGameReadableMapName), so a map's markers are found
// by its name's bytes folded to lower case: one fold per name, one hash probe per marker.
std::string FoldedAscii(QStringView text) {
    std::string folded(std::size_t(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        folded[std::size_t(i)] = char(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
    return folded;
}

bool FoldedEndsWith(const std::string& folded, std::size_t size, const std::string& ext) {
    return size >= ext.size() && folded.compare(size - ext.size(), ext.size(), ext) == 0;
}

using TStems = std::unordered_set<std::string>;

// Whether a file's name, as the folder holds it, ends in ".bsp" without regard to case, as the
// file layer's "*.bsp" mask finds it. Plain ASCII names are told by their bytes, so the folder's
// other files (waypoints, configs) cost no decoded name; any other name is decoded and asked the
// way the mask asks.
bool IsBspFile(const char* raw, qsizetype size, QString& decoded) {
    static const char kBsp[] = ".bsp";
    bool ascii = true;
    for (qsizetype i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(raw[i]) < 0x80;
    if (ascii) {
        if (size < 4)
            return false;
        for (int i = 0; i < 4; ++i) {
            const char c = raw[size - 4 + i];
            if ((c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c) != kBsp[i])
                return false;
        }
        decoded = QString::fromLatin1(raw, size);
        return true;
    }
    decoded = QFile::decodeName(QByteArray::fromRawData(raw, size));
    return decoded.endsWith(QLatin1String(kBsp), Qt::CaseInsensitive);
}

// One listing of a folder: the folded stems of its files that end in one of the
// extensions (given folded; an empty one is not wanted), one set per extension, and, with
// bspFiles, its .bsp files by name in the folder's order (only those the game can open: a regular
// file or a link to one, never a dangling or looping link). Names with other than ASCII bytes, or
// stems longer than a map name can be, never mark a map and are left out of the stems. Each set
// is made ready for expected names (the number of maps, where known) at once rather than grown.
std::vector<TStems> ScanFolder(const QString& folder, const std::vector<std::string>& extensions,
                               qsizetype expected, QStringList* bspFiles = nullptr) {
    std::vector<TStems> stems(extensions.size());
    const bool wantStems = std::any_of(extensions.cbegin(), extensions.cend(),
                                       [](const std::string& ext) { return !ext.empty(); });
    if (folder.isEmpty() || (!wantStems && !bspFiles))
        return stems;
    for (std::size_t i = 0; i < extensions.size(); ++i)
        if (!extensions[i].empty())
            stems[i].reserve(std::size_t(expected));
    std::string folded;
    QString decoded;
    FileSys::ForEachFileName(folder, [&](const char* raw, qsizetype size, bool regular) {
        if (bspFiles && regular && IsBspFile(raw, size, decoded))
            bspFiles->append(std::move(decoded));
        if (!wantStems)
            return;
        folded.assign(raw, std::size_t(size));
        for (char& c : folded) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return;
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
        }
        for (std::size_t i = 0; i < extensions.size(); ++i) {
            const std::string& ext = extensions[i];
            if (!ext.empty() && FoldedEndsWith(folded, folded.size(), ext) && folded.size() - ext.size() <= 31)
                stems[i].emplace(folded, 0, folded.size() - ext.size());
        }
    });
    return stems;
}

// The map name of an available-list entry: everything before its first blank.
QString EntryMapName(const QString& entry) {
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

} // namespace

namespace UInit {

void ListMaps(QListWidget* available, const QString& mapsFolder, QLabel* legend,
              const QString& configFolder, const QString& configExt, const QString& waypointExt,
              const QString& waypointFolder, const QString& requiredExt) {
    // The legend is rebuilt from scratch, so reloading does not keep adding to it.
    if (legend && (!waypointExt.isEmpty() || !configExt.isEmpty())) {
        QString text;
        if (!waypointExt.isEmpty())
            text = UInit::WaypointMarker + QStringLiteral(" Waypoints") + QStringLiteral("\r\n");
        if (!configExt.isEmpty())
            text += UInit::ConfigMarker + QStringLiteral(" Self config");
        legend->setText(text);
    }
    if (!available)
        return;

    const TModProfile& profile = SelectedProfile();
    const bool fixedList = profile.FixedMapList;
    QStringList entries;
    QSet<QString> held;   // a fixed list keeps its entries: never list one of its maps twice
    if (fixedList) {
        for (int i = 0; i < available->count(); ++i) {
            const QString text = available->item(i)->text();
            entries << text;
            held.insert(EntryMapName(text).toLower());
        }
    }

    // Each folder is listed once: the maps folder for its .bsp files and for the markers it
    // holds too (a mod whose waypoints or map configs lie beside the maps), any other marker
    // folder on its own.
    const std::string waypointExtLower = FoldedAscii(waypointExt);
    const std::string requiredExtLower = FoldedAscii(requiredExt);
    const std::string configExtLower = FoldedAscii(configExt);
    const bool wantWaypoints = !waypointExt.isEmpty() || !requiredExt.isEmpty();
    // Folders are told apart by their paths as given, not resolved: resolving one costs a look
    // at the disk (a walk through its parents when it is missing), and two spellings of one
    // folder, which the mods do not use, are only listed twice.
    const QString mapsDir = FileSys::NormalizeSeparators(mapsFolder);
    const QString waypointDir = wantWaypoints ? FileSys::NormalizeSeparators(waypointFolder) : QString();
    const QString configDir = configExt.isEmpty() ? QString() : FileSys::NormalizeSeparators(configFolder);
    const bool waypointsWithMaps = wantWaypoints && waypointDir == mapsDir;
    const bool configWithMaps = !configExt.isEmpty() && configDir == mapsDir;
    const bool configWithWaypoints = !configExt.isEmpty() && wantWaypoints && configDir == waypointDir;

    // The hidden file list of the window, as a plain list: the folder's .bsp files (in the
    // folder's order: only the entries are sorted, once, at the end) ...
    QStringList& files = UInit::MapList;
    files.clear();
    std::vector<TStems> marks = ScanFolder(
        mapsDir,
        {waypointsWithMaps ? waypointExtLower : std::string(), waypointsWithMaps ? requiredExtLower : std::string(),
         configWithMaps ? configExtLower : std::string()},
        0, &files);   // waypoint, required, config
    if (wantWaypoints && !waypointsWithMaps) {
        std::vector<TStems> found = ScanFolder(
            waypointDir, {waypointExtLower, requiredExtLower, configWithWaypoints ? configExtLower : std::string()},
            files.size());
        marks[0] = std::move(found[0]);
        marks[1] = std::move(found[1]);
        if (configWithWaypoints)
            marks[2] = std::move(found[2]);
    }
    if (!configExt.isEmpty() && !configWithMaps && !configWithWaypoints)
        marks[2] = std::move(ScanFolder(configDir, {configExtLower}, files.size()).front());
    // ... each file's map name folded once (empty for a name the game cannot read) ...
    std::vector<std::string> keys;
    keys.reserve(std::size_t(files.size()));
    for (const QString& file : std::as_const(files)) {
        const QStringView map = QStringView(file).chopped(4);
        keys.push_back(UQOR::IsGameReadableMapName(map) ? FoldedAscii(map) : std::string());
    }
    // ... and the stock maps, unless the folder already holds them.
    QStringList stock;
    if (profile.DeathmatchStockMaps
        && UInit::HLExe.compare(QLatin1String("cstrike.exe"), Qt::CaseInsensitive) != 0)
        stock << UQOR::DeathmatchStockMaps();
    stock << profile.ListedStockMaps;
    if (!stock.isEmpty()) {
        TStems onDisk(keys.begin(), keys.end());
        for (const QString& s : std::as_const(stock)) {
            if (!UQOR::IsGameReadableMapName(s)) {
                files << s + QStringLiteral(".bsp");   // listed as a file, never as a map
                keys.emplace_back();
                continue;
            }
            std::string key = FoldedAscii(s);
            if (onDisk.insert(key).second) {
                files << s + QStringLiteral(".bsp");
                keys.push_back(std::move(key));
            }
        }
    }

    const TStems& waypointStems = marks[0];
    const TStems& requiredStems = marks[1];
    const TStems& configStems = marks[2];

    entries.reserve(entries.size() + files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const std::string& key = keys[std::size_t(i)];
        if (key.empty())
            continue;   // not a name the game reads
        const QStringView map = QStringView(files.at(i)).chopped(4);
        if (profile.HidesMap && Hidden(profile, map.toString()))
            continue;
        if (!requiredExt.isEmpty() && !requiredStems.count(key))
            continue;
        if (fixedList) {
            const QString lower = map.toString().toLower();
            if (held.contains(lower))
                continue;
            held.insert(lower);
        }
        QString entry;
        entry.reserve(map.size() + 3);
        entry += map;
        entry += QLatin1Char(' ');
        if (!waypointExt.isEmpty() && waypointStems.count(key))
            entry += UInit::WaypointMarker;
        if (!configExt.isEmpty() && configStems.count(key))
            entry += UInit::ConfigMarker;
        entries << entry;
    }

    // The list shows its entries sorted without regard to case, as the original's sorted list
    // box did (Qt's own sorting would put "Z" before "a").
    FileSys::SortInsensitive(entries);
    available->setUpdatesEnabled(false);
    available->clear();
    available->addItems(entries);
    available->setUpdatesEnabled(true);
}

} // namespace UInit

namespace UQOR {

const QStringList& DeathmatchStockMaps() {
    static const QStringList maps{
        QStringLiteral("snark_pit"), QStringLiteral("lambda_bunker"), QStringLiteral("stalkyard"),
        QStringLiteral("boot_camp"), QStringLiteral("undertow"),      QStringLiteral("datacore"),
        QStringLiteral("subtransit"), QStringLiteral("bounce")};
    return maps;
}

bool MapFileExists(const QString& map, const QString& folder, const QString& ext) {
    if (Hidden(SelectedProfile(), map))
        return false;
    if (ext.isEmpty())
        return true;
    return FileSys::FileExists(FileSys::JoinPath(folder, map + ext));
}

namespace {

// Whether map's .bsp is a file in folder (found without regard to case); onDisk then receives
// the map's name as the file spells it, or stays empty when the name resolved to another file
// (only the case may differ for a match).
bool FindBsp(const QString& folder, const QString& map, QString& onDisk) {
    const QString file = map + QStringLiteral(".bsp");
    const QFileInfo info(FileSys::Resolve(FileSys::JoinPath(folder, file)));
    if (!info.isFile())
        return false;
    if (info.fileName().compare(file, Qt::CaseInsensitive) == 0)
        onDisk = info.fileName().chopped(4);
    return true;
}

} // namespace

QString MapNameOnDisk(const QString& map, const QStringList& mapsFolders) {
    for (const QString& folder : mapsFolders) {
        QString onDisk;
        if (!folder.isEmpty() && FindBsp(folder, map, onDisk) && !onDisk.isEmpty())
            return onDisk;
    }
    return map;
}

bool IsGameReadableName(QStringView name) {
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (const QChar c : name)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

bool IsGameReadableMapName(QStringView name) {
    // "+map <name>" goes to the engine as console text: a ";" ends the command there and runs
    // what follows, a double quote opens or closes a quoted token, and "{ } ( ) ' :" are tokens
    // of their own to its tokenizer; the map cycle reader adds ",". A word of the command line
    // that starts with "+" or "-" is a command or an option of its own, and a name starting with
    // "//" is a comment to both readers. "/" and a backslash would name a file outside the maps folder.
    // One pass over the name with a table of the bytes taken: the listing asks for every map.
    static constexpr auto kTaken = [] {
        std::array<bool, 128> taken{};
        for (int c = 0x21; c < 0x7F; ++c)
            taken[std::size_t(c)] = true;
        for (const char c : std::string_view(";\"'(){},:/\\"))
            taken[std::size_t(c)] = false;
        return taken;
    }();
    if (name.isEmpty() || name.size() > 31 || name.front() == QLatin1Char('+') || name.front() == QLatin1Char('-'))
        return false;
    for (const QChar c : name)
        if (c.unicode() >= 0x80 || !kTaken[c.unicode()])
            return false;
    return true;
}

QString MapNameRule() {
    return QStringLiteral("a map name has at most 31 characters, all plain ASCII, no blank, none of "
                          "; \" ' ( ) { } , : / \\ and no + or - in front");
}

namespace {

// IsMapPresent; with onDisk, a present map's name as MapNameOnDisk gives it for mapsFolder
// alone, from the same look at its .bsp where the presence needed one. anyNameOfAFixedList: a
// fixed map list takes any name (the map cycle), rather than its own maps only (the start map).
bool MapPresence(const QString& mapName, const QString& mapsFolder, const QString& waypointFolder,
                 const QString& requiredExt, QString* onDisk, bool anyNameOfAFixedList = true) {
    const QString map = mapName.trimmed();
    if (!IsGameReadableMapName(map))
        return false;
    const TModProfile& profile = SelectedProfile();
    bool present = (profile.FixedMapList && anyNameOfAFixedList) || DeathmatchStockMaps().contains(map)
                   || profile.PresentStockMaps.contains(map) || profile.ListedStockMaps.contains(map);
    QString found;
    bool looked = false;   // whether the .bsp was looked at for mapName itself
    if (!present) {
        looked = !mapsFolder.isEmpty() && map == mapName;
        present = mapsFolder.isEmpty() ? FileSys::FileExists(map + QStringLiteral(".bsp"))
                                       : FindBsp(mapsFolder, map, found);
    }
    if (!present)
        return false;
    if (!MapFileExists(map, waypointFolder, requiredExt))
        return false;
    if (Hidden(profile, map))
        return false;
    // The name as MapNameOnDisk gives it for mapsFolder alone, without a second look at a .bsp
    // already looked at.
    if (onDisk) {
        if (found.isEmpty() && !looked && !mapsFolder.isEmpty())
            FindBsp(mapsFolder, mapName, found);
        *onDisk = !found.isEmpty() ? found : mapName;
    }
    return true;
}

} // namespace

bool IsMapPresent(const QString& mapName, const QString& mapsFolder, const QString& waypointFolder,
                  const QString& requiredExt) {
    return MapPresence(mapName, mapsFolder, waypointFolder, requiredExt, nullptr);
}

bool IsStartMapPresent(const QString& mapName, const QString& mapsFolder) {
    return MapPresence(mapName, mapsFolder, QString(), QString(), nullptr, false);
}

namespace {

bool IsCycleBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace() || c.unicode() == 0xFEFF;
}

} // namespace

QString CycleMapName(const QString& line)
{
    // The game skips leading white space and takes the first word, so an indented name is read
    // as that name rather than dropped from the cycle.
    qsizetype start = 0;
    while (start < line.size() && IsCycleBlank(line[start]))
        ++start;
    qsizetype end = start;
    while (end < line.size() && !IsCycleBlank(line[end]))
        ++end;
    const QString word = line.mid(start, end - start);
    // The game skips a "//" comment; it must not turn into a map (a fixed map list takes any name).
    return word.startsWith(QLatin1String("//")) ? QString() : word;
}

QString FirstMapName(const QString& stored)
{
    const QString word = CycleMapName(stored);
    if (word.isEmpty())
        return QString();
    // What follows the word, with the blanks the map cycle's reader skips.
    qsizetype at = stored.indexOf(word) + word.size();
    while (at < stored.size() && IsCycleBlank(stored[at]))
        ++at;
    return at == stored.size() || QStringView(stored).mid(at).startsWith(QLatin1String("//")) ? word
                                                                                            : stored.trimmed();
}

void ReadMapCycle(const QString& flag, const QString& modFolder, const QString& mapsFolder,
                  QListWidget* mapCycle, const QString& requiredExt, const QString& waypointFolder) {
    const UInit::TLoadingGuard loading;
    if (mapCycle)
        mapCycle->clear();
    QStringList maps;
    if (mapCycle && flag == QLatin1String("O")) {
        QString first;
        AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), first);
        first = FirstMapName(first);
        if (QString onDisk; MapPresence(first, mapsFolder, waypointFolder, requiredExt, &onDisk))
            maps << onDisk;
    }
    UInit::TempMemo.clear();
    const QString path = FileSys::JoinPath(modFolder, QStringLiteral("mapcycle.txt"));
    // The reader answers for a missing file too (no lines): one look at the file, not two.
    if (mapCycle)
        FileSys::ReadLines(path, UInit::TempMemo);
    QStringList unreadable;
    for (const QString& raw : UInit::TempMemo) {
        const QString map = CycleMapName(raw);
        if (QString onDisk; MapPresence(map, mapsFolder, waypointFolder, requiredExt, &onDisk))
            maps << onDisk;
        else if (!map.isEmpty() && !IsGameReadableMapName(map))
            unreadable << map;
    }
    if (mapCycle)
        mapCycle->addItems(maps);
    UInit::TempMemo.clear();
    if (mapCycle && !unreadable.isEmpty())
        Dialogs::ShowWarning(QStringLiteral("These maps of mapcycle.txt are left out: the game cannot read them "
                                            "(") + MapNameRule() + QStringLiteral(").\r\n")
                                 + unreadable.join(QStringLiteral("\r\n")),
                             mapCycle->window());
}

bool WriteMapCycle(const QString& flag, const QString& modFolder, QListWidget* mapCycle,
                   QString* error) {
    const QString path = FileSys::Resolve(FileSys::JoinPath(modFolder, QStringLiteral("mapcycle.txt")));
    const int count = mapCycle ? mapCycle->count() : 0;
    // mapcycle.txt first: when it cannot be written, "First Map" keeps the start map that goes
    // with the file still on disk.
    FileSys::TOutFile& out = UInit::OutFile;
    if (!out.Rewrite(path)) {
        if (error)
            *error = QStringLiteral("Can't write ") + path;
        return false;
    }
    for (int i = 1; i < count; ++i)
        out.WriteLn(mapCycle->item(i)->text());
    QString why;
    if (!out.Close(&why)) {
        if (error)
            // The file layer's reason already names the file ("Can't write <file>: ...").
            *error = why.isEmpty() ? QStringLiteral("Can't write ") + path : why;
        return false;
    }
    if (flag == QLatin1String("O")) {
        // A name with enclosing quotes keeps them (AccessModSetting stores it as it reads back).
        const QString first = count > 0 ? mapCycle->item(0)->text() : QString();
        QString why;
        if (!AccessModSetting(QStringLiteral("First Map"), first, QStringLiteral("Write"), why)) {
            if (error)
                *error = QStringLiteral("Can't write ")
                         + FileSys::JoinPath(UInit::AppPath, QStringLiteral("QOR.ini"))
                         + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
            return false;
        }
    }
    return true;
}

void FocusListRow(QListWidget* list, int row, bool only) {
    if (!list)
        return;
    if (only)
        list->clearSelection();
    QItemSelectionModel* sel = list->selectionModel();
    if (row < 0 || row >= list->count()) {
        sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = list->model()->index(row, 0);
    sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    sel->select(index, QItemSelectionModel::Select);
}

QString BareMapName(const QString& entry) {
    QString map = entry;
    const qsizetype star = map.indexOf(UInit::WaypointMarker);
    if (star >= 0)
        map.truncate(star);
    const qsizetype plus = map.indexOf(UInit::ConfigMarker);
    if (plus >= 0)
        map.truncate(plus);
    return map.trimmed();
}

void AddSelectedMaps(QListWidget* available, QListWidget* mapCycle) {
    if (!available || !mapCycle)
        return;
    QStringList maps;
    for (int i = 0; i < available->count(); ++i) {
        QListWidgetItem* item = available->item(i);
        if (item->isSelected())
            maps << BareMapName(item->text());
    }
    mapCycle->addItems(maps);
    MarkModified();
}

void AddAllMaps(QListWidget* available, QListWidget* mapCycle) {
    if (!available || !mapCycle)
        return;
    QStringList maps;
    maps.reserve(available->count());
    for (int i = 0; i < available->count(); ++i)
        maps << BareMapName(available->item(i)->text());
    mapCycle->addItems(maps);
    // No available map stays focused, so the comment memo is not tied to one of them.
    FocusListRow(available, -1, false);
    MarkModified();
}

void DeleteSelectedMaps(QListWidget* mapCycle) {
    if (!mapCycle)
        return;
    // Deleting entry by entry from the front: each deleted entry passes the focus to the one
    // that takes its place, or to the new last one.
    const int total = mapCycle->count();
    int focus = mapCycle->currentRow();
    int kept = 0;
    int deleted = 0;
    for (int j = 0; j < total; ++j) {
        if (mapCycle->item(j)->isSelected()) {
            focus = std::min(kept, total - deleted - 2);
            ++deleted;
        } else {
            ++kept;
        }
    }
    // The selected runs go from the back, a run at a time, so a fully selected cycle of
    // thousands of maps is one removal instead of one per map.
    QAbstractItemModel* model = mapCycle->model();
    int j = total - 1;
    while (j >= 0) {
        if (!mapCycle->item(j)->isSelected()) {
            --j;
            continue;
        }
        const int end = j;
        while (j >= 0 && mapCycle->item(j)->isSelected())
            --j;
        model->removeRows(j + 1, end - j);
    }
    // With the list emptied the focus is -1 and nothing is selected.
    FocusListRow(mapCycle, focus, false);
    MarkModified();
}

void DeleteAllMaps(QListWidget* mapCycle) {
    if (!mapCycle)
        return;
    mapCycle->clear();
    MarkModified();
}

void MoveListItem(int step, QListWidget* list) {
    if (!list || (step != -1 && step != 1))
        return;
    const int i = list->currentRow();
    const bool can = step == -1 ? i > 0 : (i >= 0 && i < list->count() - 1);
    if (!can)
        return;
    QListWidgetItem* item = list->takeItem(i);
    list->insertItem(i + step, item);
    FocusListRow(list, i + step, true);
    MarkModified();
}

void ShuffleMapCycle(QListWidget* mapCycle) {
    if (!mapCycle)
        return;
    // Fisher-Yates over the names: every order equally likely, in one pass.
    const int count = mapCycle->count();
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << mapCycle->item(i)->text();
    QRandomGenerator* random = QRandomGenerator::global();
    for (int i = count - 1; i > 0; --i)
        names.swapItemsAt(i, static_cast<int>(random->bounded(i + 1)));
    for (int i = 0; i < count; ++i)
        mapCycle->item(i)->setText(names[i]);
    // The entries are new ones in their places: none stays focused.
    FocusListRow(mapCycle, -1, true);
    MarkModified();
}

QString EncodeMapComment(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('\r'))
            out += QStringLiteral("#13");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("#10");
        else
            out += c;
    }
    return out;
}

QString DecodeMapComment(const QString& stored) {
    static const QString pair = QStringLiteral("#13#10");
    QString out;
    out.reserve(stored.size());
    qsizetype i = 0;
    while (i < stored.size()) {
        if (QStringView(stored).mid(i, 6) == pair) {
            out += QStringLiteral("\r\n");
            i += 6;
        } else {
            out += stored[i];
            ++i;
        }
    }
    return out;
}

namespace {

// The map of the focused available entry (its name before the first blank), or "".
QString FocusedMap(QListWidget* available) {
    if (!available)
        return QString();
    const int focused = available->currentRow();
    if (focused < 0 || focused >= available->count())
        return QString();
    return EntryMapName(available->item(focused)->text());
}

QString MapCommentFile(const QString& commentFile) {
    return FileSys::JoinPath(FileSys::JoinPath(UInit::AppPath, QStringLiteral("Maps")), commentFile);
}

QString ReadMapComment(const QString& map, const QString& commentFile) {
    const TIniFile ini(MapCommentFile(commentFile));
    return DecodeMapComment(ini.ReadString(map, QStringLiteral("comment"), QString()));
}

bool WriteMapComment(const QString& map, const QString& commentFile, const QString& comment) {
    const QString path = MapCommentFile(commentFile);
    const QString mapsDir = QFileInfo(path).absolutePath();
    if (!FileSys::DirectoryExists(mapsDir))
        FileSys::MakeDirs(mapsDir);
    TIniFile ini(path);
    return ini.WriteText(map, QStringLiteral("comment"), EncodeMapComment(comment));
}

// What the comment memo shows: the map it was read for and the text it was given.
const char* const kMemoMap = "qorvaneCommentMap";
const char* const kMemoText = "qorvaneCommentText";

} // namespace

bool AccessMapComment(QListWidget* available, const QString& commentFile, const QString& mode,
                      QString& result, const QString& comment) {
    result.clear();
    const QString map = FocusedMap(available);
    if (map.isEmpty())
        return true;
    if (mode == QLatin1String("Read")) {
        result = ReadMapComment(map, commentFile);
        return true;
    }
    if (mode == QLatin1String("Write"))
        return WriteMapComment(map, commentFile, comment);
    return true;
}

bool AccessMapComment(QListWidget* available, const QString& commentFile, const QString& mode,
                      QPlainTextEdit* memo) {
    if (!memo)
        return true;
    const QString focused = FocusedMap(available);
    if (mode == QLatin1String("Read")) {
        if (focused.isEmpty())
            return true;
        // The memo keeps its lines with LF only.
        QString text = ReadMapComment(focused, commentFile);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        memo->setPlainText(text);
        memo->setProperty(kMemoMap, focused);
        memo->setProperty(kMemoText, MemoText(memo));
        return true;
    }
    if (mode != QLatin1String("Write"))
        return true;
    // The text belongs to the map it was read for. When that map is no longer the focused one
    // ("Add all" leaves no map focused while the memo keeps its focus), an edit still goes to
    // it rather than being lost, and an unedited text is not written anywhere.
    const QString shownFor = memo->property(kMemoMap).toString();
    QString map = focused;
    if (!shownFor.isEmpty() && shownFor != focused)
        map = MemoText(memo) != memo->property(kMemoText).toString() ? shownFor : QString();
    if (map.isEmpty())
        return true;
    // The memo's line breaks are stored as the CR LF pair the comment files have always held.
    QString text = MemoText(memo);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool written = WriteMapComment(map, commentFile, QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    if (written && map == shownFor)
        memo->setProperty(kMemoText, MemoText(memo));
    return written;
}

QString MapCfgPath(QListWidget* available, const QString& folder, const QString& ext) {
    if (!available)
        return QString();
    for (int i = 0; i < available->count(); ++i) {
        QListWidgetItem* item = available->item(i);
        if (item->isSelected()) {
            const QString map = BareMapName(item->text());
            return FileSys::Resolve(FileSys::NormalizeSeparators(folder + map + ext));
        }
    }
    return QString();
}

} // namespace UQOR
