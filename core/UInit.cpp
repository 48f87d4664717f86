#include "core/UInit.h"

#include "core/ModTable.h"
#include "core/UInitMain.h"
#include "core/UQOR_Bots.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace UInit {

QString AppPath;
QString HLPath;
QString HLExe;
QString PlayerModelsDir;
QString ValveMapsDir;
QString SelectedMod;
QString SelectedBot;
int LoadingDone = 1;
QString CloseQORSetting;
QString AutoStartSetting;
QString DedicatedSetting;
QString HLKeyFrSetting;
bool PreviewOpen = false;
QVector<TKey> KeyTable;
FileSys::TOutFile OutFile;
QString MaxPlayers;
QVector<TCVar> ManagedCvars;
int ButtonX = 10;
int ButtonY = 20;

const QString WaypointMarker = QStringLiteral("*");
const QString ConfigMarker = QStringLiteral("+");

QStringList TempMemo;
QStringList MapList;
QStringList DirList;
QStringList ModelList;
QStringList Bot_Names;

const QString QorKeyPath = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kovu Inc.\\QOR");
const QString ValveKeyPath = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Valve\\Half-Life");

namespace {

const QString kYes = QStringLiteral("O");

// Errors of the start-up steps are shown over the main window when there is one.
QWidget* DialogParent()
{
    return MainWidget();
}

} // namespace

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString AppFile(const QString& relative)
{
    return FileSys::JoinPath(AppPath, relative);
}

QString HLFile(const QString& relative)
{
    return FileSys::JoinPath(HLPath, relative);
}

void InitGlobals()
{
    ButtonX = 10;
    ButtonY = 20;
    PreviewOpen = false;
    HLExe.clear();
    PlayerModelsDir.clear();
    ValveMapsDir.clear();
    BuildKeyTable();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void InitProgram()
{
    InitGlobals();
    const TLoadingGuard loading;
    try {
        LoadRegistrySettings();
    } catch (...) {
        Dialogs::ShowError(QStringLiteral("Can't load default directories."), DialogParent());
    }
    if (!HLPath.isEmpty() && FileSys::DirectoryExists(HLPath)) {
        try {
            ListPlayerModels();
        } catch (...) {
            Dialogs::ShowError(QStringLiteral("Can't find models in valve\\models\\player."),
                               DialogParent());
        }
    }
}

void LoadRegistrySettings()
{
    // Each run starts from what the store says now (Game Directory's Apply runs it again).
    AppPath.clear();
    HLPath.clear();
    HLExe.clear();
    CloseQORSetting.clear();
    AutoStartSetting.clear();
    DedicatedSetting.clear();
    HLKeyFrSetting.clear();
    // The program folder first: a save a kill cut short is undone from its journal there before
    // anything else is read, since the registry store may be one of its files.
    AppPath = TRegistryKey(QorKeyPath, true).ReadString(QStringLiteral("AppPath"));
    // The program's data lie beside the binary. Falling back to the current directory would
    // scatter QOR.ini and log.txt wherever the program happened to be started from.
    if (AppPath.isEmpty())
        AppPath = ProgramFolder();
    // What a killed earlier run left of its saves goes now: in every folder its record names
    // (the mod folders, the bot programs' folders, the registry store's) and in the program's
    // own, where earlier versions kept no record.
    FileSys::SetTemporaryRecordFolder(AppPath);
    const QString recovered = FileSys::RemoveLeftoverTemporaries(AppPath);
    for (const char* sub : {"Bots", "Maps"})
        FileSys::RemoveStaleTemporaries(FileSys::JoinPath(AppPath, QString::fromLatin1(sub)));
    if (!recovered.isEmpty())
        TIniFile::FlushCache();
    {
        const TRegistryKey key(QorKeyPath, true);
        if (key.IsOpen()) {
            HLPath = key.ReadString(QStringLiteral("HLPath"));
            HLExe = key.ReadString(QStringLiteral("HLExe"));
            CloseQORSetting = key.ReadString(QStringLiteral("CloseQOR"));
            AutoStartSetting = key.ReadString(QStringLiteral("AutoStart"));
            DedicatedSetting = key.ReadString(QStringLiteral("Dedicated"));
            HLKeyFrSetting = key.ReadString(QStringLiteral("HLkeyfr"));
        }
    }
    if (!recovered.isEmpty())
        Dialogs::ShowWarning(recovered, DialogParent());

    if (HLPath.isEmpty()) {
        const TRegistryKey valve(ValveKeyPath, true);
        if (valve.IsOpen())
            HLPath = valve.ReadString(QStringLiteral("InstallPath"));
    }
    // The folder is joined with names everywhere; a stored trailing separator would double.
    while (HLPath.size() > 1 && (HLPath.endsWith(QLatin1Char('/')) || HLPath.endsWith(QLatin1Char('\\'))))
        HLPath.chop(1);
    if (HLExe.isEmpty())
        HLExe = QStringLiteral("hl.exe");
    if (!HLPath.isEmpty())
        BuildModDirs();

    // An empty AutoStart means automatic start; anything else but "O" means off.
    if (AutoStartSetting.isEmpty() || AutoStartSetting == kYes)
        AutoStartSetting = kYes;
    ShowOptionTicks();
}

void BuildModDirs()
{
    PlayerModelsDir = FileSys::JoinPath(HLPath, QStringLiteral("valve\\models\\player"));
    ValveMapsDir = FileSys::JoinPath(HLPath, QStringLiteral("valve\\maps"));
    for (TModRow& row : ModTable::Rows())
        if (!row.Folder.isEmpty())
            row.Dir = FileSys::JoinPath(HLPath, row.Folder);
}

void ReadBotNames()
{
    Bot_Names.clear();
    const QString path = AppFile(QStringLiteral("bot_names.txt"));
    if (!FileSys::FileExists(path)) {
        Bot_Names << QStringLiteral("NewBot");
        return;
    }
    QStringList lines;
    // An unreadable file leaves the list empty; the random-name pick then falls back to its
    // plain default name.
    if (!FileSys::ReadLines(path, lines))
        return;
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char(' ')) || line.startsWith(QLatin1Char('/')) ||
            line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        Bot_Names << line;
    }
}

void ListPlayerModels()
{
    ModelList.clear();
    DirList.clear();
    if (!FileSys::DirectoryExists(PlayerModelsDir))
        throw std::runtime_error("no player model folder");

    // The directory list shows the folders down to "player", then the models' folders.
    const QString resolved = FileSys::Resolve(PlayerModelsDir);
    DirList = QDir::cleanPath(resolved).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The models start after the path's own "player" entry. A model folder that happens to be
    // called "player" too is a model like any other, not the place where the list starts.
    const qsizetype player = DirList.size() - 1;
    DirList << FileSys::ListDirs(resolved);

    for (qsizetype i = player + 1; i < DirList.size(); ++i) {
        const QString& name = DirList[i];
        if (!IsOfferedModelName(name))
            continue;
        if (FileSys::FileExists(
                FileSys::JoinPath(PlayerModelsDir, name + QLatin1Char('/') + name + QStringLiteral(".mdl"))))
            ModelList << name;
    }
    std::sort(ModelList.begin(), ModelList.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void ClearWorkLists()
{
    MapList.clear();
    DirList.clear();
    ModelList.clear();
    TempMemo.clear();
}

void BuildKeyTable()
{
    static const char* const rows[][2] = {
        {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"},
        {"F6", "F6"}, {"F7", "F7"}, {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"},
        {"Num Keypad 0", "KP_INS"},
        {"Num Keypad .", "KP_DEL"},
        {"Num Keypad ENTER", "KP_ENTER"},
        {"Num Keypad 1", "KP_END"},
        {"Num Keypad 2", "KP_DOWNARROW"},
        {"Num Keypad 3", "KP_PGDN"},
        {"Num Keypad 4", "KP_LEFTARROW"},
        {"Num Keypad 5", "KP_5"},
        {"Num Keypad 6", "KP_RIGHTARROW"},
        {"Num Keypad 7", "KP_HOME"},
        {"Num Keypad 8", "KP_UPARROW"},
        {"Num Keypad 9", "KP_PGUP"},
        {"Num Keypad +", "KP_PLUS"},
        {"Num Keypad -", "KP_MINUS"},
    };
    KeyTable.clear();
    for (const auto& row : rows)
        KeyTable.push_back(TKey{QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
}

int WholeNumber(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool fits = false;
    const int v = t.toInt(&fits);
    if (fits) {
        if (ok)
            *ok = true;
        return v;
    }
    const qsizetype digits = t.size() - ((t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0);
    bool whole = digits > 0;
    for (qsizetype i = t.size() - digits; whole && i < t.size(); ++i)
        whole = t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9');
    if (ok)
        *ok = whole;
    if (!whole)
        return 0;
    return t.startsWith(QLatin1Char('-')) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

bool TextToBool(const QString& text)
{
    return text == QLatin1String("1") || text == QLatin1String("Yes");
}

void BoolTo01(bool flag, QString& text)
{
    text = flag ? QStringLiteral("1") : QStringLiteral("0");
}

void BoolToYesNo(bool flag, QString& text)
{
    text = flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

void TextToOnOff(const QString& text, QString& out)
{
    out = TextToBool(text) ? QStringLiteral("on") : QStringLiteral("off");
}

QString WindowsGameProgram(bool dedicated)
{
    if (dedicated)
        return QStringLiteral("hlds.exe");
    // Files are found without regard to case, so a stored "HL.exe" finds hl.exe; what the user
    // reads is the name the game ships the file with.
    for (const QString& stock : {QStringLiteral("hl.exe"), QStringLiteral("cstrike.exe")})
        if (HLExe.compare(stock, Qt::CaseInsensitive) == 0)
            return stock;
    return HLExe;
}

QStringList NativeGamePrograms(bool dedicated)
{
    if (WindowsGameProgram(dedicated).compare(QLatin1String(dedicated ? "hlds.exe" : "hl.exe"), Qt::CaseInsensitive) != 0)
        return {};
    return dedicated ? QStringList{QStringLiteral("hlds_run"), QStringLiteral("hlds_linux")}
                     : QStringList{QStringLiteral("hl.sh"), QStringLiteral("hl_linux")};
}

QString GameProgram(bool dedicated)
{
    if (HLPath.isEmpty())
        return QString();
    const QString windows = WindowsGameProgram(dedicated);
    if (FileSys::FileExists(HLFile(windows)))
        return windows;
    for (const QString& name : NativeGamePrograms(dedicated))
        if (FileSys::FileExists(HLFile(name)))
            return name;
    return QString();
}

QString GameProgramWanted(bool dedicated)
{
    QString wanted = WindowsGameProgram(dedicated);
    const QStringList native = NativeGamePrograms(dedicated);
    if (!native.isEmpty())
        wanted += QStringLiteral(" (or, for a Linux Half-Life, ") + native.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return wanted;
}

void FillKeyCombos(const QVector<QComboBox*>& choosers)
{
    if (KeyTable.size() <= KeyTableHigh)
        BuildKeyTable();
    QStringList names;
    for (int i = 0; i <= KeyTableHigh; ++i)
        names << KeyTable[i].DisplayName;
    // Filling replaces the items: a second LoadDefaults must not list every key twice. No
    // key is chosen until the user or the store chooses one: no key, no bind line.
    for (QComboBox* box : choosers)
        ReplaceChooserItems(box, names);
}

void KeyToHLKey(const QString& displayName, QString& keyName)
{
    keyName.clear();
    if (KeyTable.size() <= KeyTableHigh)
        BuildKeyTable();
    for (int i = 0; i <= KeyTableHigh; ++i) {
        if (KeyTable[i].DisplayName == displayName) {
            keyName = KeyTable[i].HLKey;
            return;
        }
    }
}

} // namespace UInit
