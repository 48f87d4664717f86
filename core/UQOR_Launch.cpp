#include "core/UQOR_Launch.h"

#include "core/CfgCommands.h"
#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR_Maps.h"
#include "core/UQOR_Settings.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "platform/WindowLookup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace UQOR {

const QString HLKeyFrWindowTitle = QStringLiteral("HLKey-Fr! V1.04");

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The hourglass for the length of a launch; every way out of the launch puts the normal
// cursor back, and it goes before a message is shown so the message does not look busy.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { Restore(); }
    void Restore()
    {
        if (m_active) {
            m_active = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool m_active = true;
};

// Blanks as the rewrite trims them in front of a command it puts on a line of its own: only the
// plain ones, so the user's other bytes stay.
QByteArray LeftTrimmed(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && static_cast<unsigned char>(text.at(i)) <= 0x20)
        ++i;
    return text.mid(i);
}

// Aliases that define aliases are looked into this deep.
constexpr int kAliasDepth = 8;

// A command sets a managed cvar when its name is one, without regard to case ("sa" is the
// command sa, not say), or when it defines an alias whose body does: the body runs whenever
// the alias is used.
bool SetsManaged(const QByteArray& command, const QSet<QByteArray>& names, int depth = 0)
{
    // The command's name decides; the rest is only read for an alias.
    const QList<QByteArray> first = CfgCommands::Tokens(command, 1);
    if (first.isEmpty())
        return false;
    const QByteArray name = first.first().toLower();
    if (names.contains(name))
        return true;
    if (name != "alias" || depth >= kAliasDepth)
        return false;
    const QList<QByteArray> tokens = CfgCommands::Tokens(command);
    if (tokens.size() < 3)
        return false;
    const QByteArray body = tokens.mid(2).join(' ');
    for (const QByteArray& inner : CfgCommands::Split(body))
        if (SetsManaged(inner, names, depth + 1))
            return true;
    return false;
}

// A managed command as comment lines: "//" in front, and no line longer than the engine takes,
// so no tail of it runs. A command holds no ";" outside quotes, so the first line hides all it
// holds; the last bytes (a longest command leaves two) go on comment lines of their own.
QList<QByteArray> CommentedOut(const QByteArray& command)
{
    const qsizetype room = CfgCommands::CommandMax - 2;
    QList<QByteArray> lines{QByteArrayLiteral("//") + command.left(room)};
    for (qsizetype i = room; i < command.size(); ++i)
        lines.append(QByteArrayLiteral("//") + command.at(i));
    return lines;
}

} // namespace

QByteArray FilterCfgText(const QByteArray& text, const QVector<TCVar>& managed, bool* changed)
{
    // The names folded once for as long as the managed list stays the same: a launch filters
    // one or two files against the same few hundred cvars.
    thread_local QStringList lastManaged;
    thread_local QSet<QByteArray> names;
    // The last text the filter left alone: a file that no launch had to change since (the
    // common case, a few hundred lines read again at every launch) is known clean without
    // reading its commands again.
    thread_local QByteArray lastClean;
    const bool same = lastManaged.size() == managed.size()
                      && std::equal(managed.cbegin(), managed.cend(), lastManaged.cbegin(),
                                    [](const TCVar& cvar, const QString& name) { return cvar.Name == name; });
    if (same && !lastClean.isNull() && text == lastClean) {
        if (changed)
            *changed = false;
        return text;
    }
    if (!same) {
        lastClean = QByteArray();
        lastManaged.clear();
        names.clear();
        names.reserve(managed.size());
        for (const TCVar& cvar : managed) {
            lastManaged.append(cvar.Name);
            if (!cvar.Name.isEmpty())
                names.insert(cvar.Name.toLatin1().toLower());
        }
    }

    // Only LF ends a line for the engine: a CR is a blank inside the line, so a file whose
    // lines end in CR alone is one line up to its first LF, and it is read so here too.
    // Lines the filter rewrites end as the file's lines do.
    const QByteArray fileEnd = text.contains("\r\n") ? QByteArrayLiteral("\r\n")
                               : text.contains('\n') ? QByteArrayLiteral("\n")
                                                     : QByteArrayLiteral("\r\n");
    bool any = false;
    QByteArray out;
    out.reserve(text.size() + 64);
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype lf = text.indexOf('\n', at);
        if (lf < 0)
            lf = text.size();
        const QByteArray raw = text.mid(at, lf - at + 1);   // with its LF, when it has one
        at = lf + 1;
        QByteArray end;
        if (raw.endsWith("\r\n"))
            end = QByteArrayLiteral("\r\n");
        else if (raw.endsWith('\n'))
            end = QByteArrayLiteral("\n");
        const QByteArray body = raw.left(raw.size() - end.size());

        const QList<QByteArray> pieces = CfgCommands::Split(body);
        // The line's commands without their leading blanks; empty ones (";;", a final ";")
        // run nothing.
        QList<QByteArray> commands;
        bool hit = false;
        for (const QByteArray& piece : pieces) {
            const QByteArray command = LeftTrimmed(piece);
            if (command.isEmpty())
                continue;
            hit = hit || SetsManaged(command, names);
            commands.append(command);
        }
        if (!hit) {
            out += raw;
            continue;
        }
        any = true;
        // "//" hides only the first command of the line from the engine: enough when that is
        // the line's one command and the line stays short enough to be read whole, but
        // ";mp_timelimit 5" would still run behind the empty one.
        if (commands.size() == 1 && !LeftTrimmed(pieces.first()).isEmpty() &&
            body.size() + 2 <= CfgCommands::CommandMax) {
            out += QByteArrayLiteral("//") + body + end;
            continue;
        }
        // Otherwise one line per command, so exactly the managed ones are commented out.
        QList<QByteArray> lines;
        for (const QByteArray& command : std::as_const(commands)) {
            if (SetsManaged(command, names))
                lines += CommentedOut(command);
            else
                lines.append(command);
        }
        out += lines.join(end.isEmpty() ? fileEnd : end) + end;
    }
    // The engine would take a byte-order mark for part of the first command: a rewrite leaves
    // it out.
    if (any && out.startsWith("\xEF\xBB\xBF"))
        out.remove(0, 3);
    if (changed)
        *changed = any;
    if (!any)
        lastClean = text.isNull() ? QByteArray("") : text;
    return any ? out : text;
}

namespace {

// The files the filter looks at in modDir: listenserver.cfg, and server.cfg for a dedicated
// server.
QStringList ServerCfgFiles(const QString& modDir)
{
    if (modDir.isEmpty())
        return {};
    QStringList files{FileSys::JoinPath(modDir, QStringLiteral("listenserver.cfg"))};
    if (UInit::DedicatedSetting == QLatin1String("O"))
        files.append(FileSys::JoinPath(modDir, QStringLiteral("server.cfg")));
    return files;
}

} // namespace

QList<FileSys::TWriteTarget> ServerCfgTargets(const QString& modDir)
{
    QList<FileSys::TWriteTarget> targets;
    for (const QString& path : ServerCfgFiles(modDir)) {
        if (!FileSys::FileExists(path))
            continue;
        // A file the filter leaves alone is no target: a read-only listenserver.cfg without a
        // managed command does not stop the game. One the filter cannot read stops it later, so
        // it is checked too, for its reading as well.
        QByteArray bytes;
        if (FileSys::ReadBytes(path, bytes)) {
            UInit::BuildManagedCvarList();
            bool changed = false;
            FilterCfgText(bytes, UInit::ManagedCvars, &changed);
            if (!changed)
                continue;
        }
        targets.append({.Path = path, .ReadFirst = true});
    }
    return targets;
}

bool FilterCfgFile(const QString& path, QString* error)
{
    if (!FileSys::FileExists(path))
        return true;
    // The filter works on the bytes, as the engine reads them: lines it leaves alone keep
    // their bytes and their line ends, whatever the encoding.
    QByteArray bytes;
    if (!FileSys::ReadBytes(path, bytes, error))
        return false;

    UInit::BuildManagedCvarList();
    bool changed = false;
    const QByteArray filtered = FilterCfgText(bytes, UInit::ManagedCvars, &changed);
    // A file without a managed line is left exactly as it is.
    if (!changed)
        return true;
    // The writer replaces the file only once the whole text is written, and refuses a
    // read-only file, so a failure leaves the user's file as it was.
    return FileSys::WriteBytes(path, filtered, error);
}

bool FilterServerCfgs(const QString& modDir, QString* error)
{
    for (const QString& path : ServerCfgFiles(modDir)) {
        if (!FilterCfgFile(path, error))
            return false;
    }
    return true;
}

QString StockStartMap(const QString& modKey)
{
    if (const TModRow* row = ModTable::Find(modKey))
        if (!row->StartMap.isEmpty())
            return row->StartMap;
    return QStringLiteral("boot_camp");
}

bool StartMap(QString& map, QString* error)
{
    const TModRow* row = ModTable::Selected();
    const QString gameDir = LaunchGameDir();
    const QStringList gameMaps{FileSys::JoinPath(UInit::HLPath, gameDir + QStringLiteral("/maps")),
                               FileSys::JoinPath(UInit::HLPath, QStringLiteral("valve/maps"))};
    QString stored;
    AccessModSetting(QStringLiteral("First Map"), QString(), QStringLiteral("Read"), stored);
    // Read as the Maps page reads it, so the game starts on the map the page shows first.
    const QString name = FirstMapName(stored);
    // A blank value or a "//" comment stores no map. The stock map goes to the game with the
    // case of its file: the game folder may lie on a case-sensitive file system. Its case is
    // looked up only when it is the map given: a stock map the folder lacks costs a listing of
    // every map there, which a start map that is present does not need.
    const auto stockMap = [&] { return MapNameOnDisk(StockStartMap(UInit::SelectedMod), gameMaps); };
    const QString mapsFolder = !row                  ? QString()
                               : row->Profile.ValveMaps ? UInit::ValveMapsDir
                                                        : FileSys::JoinPath(row->Dir, QStringLiteral("maps"));
    const QString label = row ? row->Label : UInit::SelectedMod;
    const bool onMapsPage = !row || row->Profile.MapsPageKeepsFirstMap;
    const QString pickOne = QStringLiteral(" Pick a start map on the Maps page of ") + label + QStringLiteral(".");
    if (name.isEmpty()) {
        // The mod's own start map is no better than a stored one the installation lacks: the
        // game would start into a console error.
        const QString stock = StockStartMap(UInit::SelectedMod);
        if (IsStartMapPresent(stock, mapsFolder)) {
            map = stockMap();
            return true;
        }
        map = stock;
        if (error)
            *error = QStringLiteral("The start map \"") + stock +
                     QStringLiteral("\" (the mod's own: no First Map in QOR.ini) is not among the maps of ") + label +
                     QStringLiteral(".") +
                     (onMapsPage ? pickOne
                                 : QStringLiteral(" Name one as First Map in the [") + UInit::SelectedMod +
                                       QStringLiteral("] section of QOR.ini."));
        return false;
    }

    // Checked as a map picked on the Maps page is: "nosuch" would start the game into a console
    // error, "de dust" would start it on "de", and "x;quit" would run "quit". A mod whose cycle
    // takes any name still starts only on a map of its own list.
    const bool readable = IsGameReadableMapName(name);
    if (readable && IsStartMapPresent(name, mapsFolder)) {
        map = MapNameOnDisk(name, QStringList{mapsFolder} + gameMaps);
        return true;
    }
    map = stockMap();
    if (error) {
        *error = QStringLiteral("The start map \"") + name + QStringLiteral("\" (First Map in QOR.ini) ") +
                 (readable ? QStringLiteral("is not among the maps of ") + label + QStringLiteral(".")
                           : QStringLiteral("is not a name the game can read: ") + MapNameRule() +
                                 QStringLiteral(".")) +
                 (onMapsPage ? pickOne
                             : QStringLiteral(" Correct it or remove it from the [") + UInit::SelectedMod +
                                   QStringLiteral("] section of QOR.ini."));
    }
    return false;
}

void GetStartMap(QString& map)
{
    StartMap(map);
}

QString EndedWith(const QString& why, const QString& sentence)
{
    if (why.endsWith(sentence))
        return why;
    return why + (why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + QStringLiteral("\r\n") + sentence;
}

namespace {

QString NothingWritten(const QString& why)
{
    return EndedWith(why, QStringLiteral("Nothing was written: the game is not started."));
}

} // namespace

bool PrepareLaunch(QString* error)
{
    TModRow* row = ModTable::Selected();
    if (!row)
        return true;

    // What would stop the game, checked before a file is written: a refused launch leaves every
    // file as it was.
    const bool startMapUsed = UInit::AutoStartSetting == QLatin1String("O") ||
                              (row->Profile.LaunchWritesStartMap && row->Profile.LaunchWritesStartMap());
    QString map;
    if (startMapUsed && !StartMap(map, error))
        return false;
    if (row->Hooks.CheckLaunch) {
        QString message;
        if (!row->Hooks.CheckLaunch(message)) {
            if (error)
                *error = message;
            return false;
        }
    }

    // Every file the launch would write, asked before the first is written: a launch that
    // would stop at its third file must not have rewritten the first two (liblist.gam naming a
    // bot program whose own file could not be written).
    const QList<FileSys::TWriteTarget> targets =
        row->Hooks.LaunchTargets ? row->Hooks.LaunchTargets() : ServerCfgTargets(row->Dir);
    if (const QString why = FileSys::FirstUnwritable(targets); !why.isEmpty()) {
        if (error)
            *error = NothingWritten(why);
        return false;
    }

    // The launch's files are one commit: each is written to its temporary first, and they
    // replace the files only once every one is written, so a write that fails midway (a full
    // disk) leaves every file as it was.
    FileSys::TCommit commit;
    if (row->Hooks.LaunchWriters) {
        QString message;
        bool written = false;
        // A writer that throws must not take the program down with it: its failure is an
        // ordinary stop of the launch.
        try {
            written = row->Hooks.LaunchWriters(message);
        } catch (const std::exception& e) {
            message = QStringLiteral("Can't write the files of ") + row->Label +
                      QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
            message.clear();
        }
        if (!written) {
            if (error)
                *error = NothingWritten(message.isEmpty() ? QStringLiteral("Can't write the files of ") + row->Label
                                                          : message);
            return false;
        }
    }

    // A mod whose folder comes from its bot has its row Dir set by its writers just now.
    if (!FilterServerCfgs(row->Dir, error)) {
        if (error)
            *error = NothingWritten(*error);
        return false;
    }

    if (row->Profile.LaunchMaxPlayers) {
        QString maxPlayers, why;
        if (!row->Profile.LaunchMaxPlayers(maxPlayers, why)) {
            if (error)
                *error = NothingWritten(why);
            return false;
        }
        if (!maxPlayers.isEmpty())
            UInit::MaxPlayers = maxPlayers;
    }
    QString why;
    if (!commit.Commit(&why)) {
        if (error)
            *error = NothingWritten(why);
        return false;
    }
    return true;
}

namespace {

// The game folder named as it lies below the Half-Life folder: the game looks the -game value up
// as it is given, and on a case-sensitive disk "globalwarfare" names no folder "GlobalWarfare".
// A name that is no folder there is given as it is.
QString GameFolderOnDisk(const QString& gameDir)
{
    if (gameDir.isEmpty() || UInit::HLPath.isEmpty())
        return gameDir;
    const QString path = FileSys::Resolve(FileSys::JoinPath(UInit::HLPath, gameDir));
    if (!FileSys::DirectoryExists(path))
        return gameDir;
    const QString below = QDir(FileSys::Resolve(UInit::HLPath)).relativeFilePath(path);
    return below.startsWith(QLatin1String("..")) ? gameDir : below;
}

} // namespace

QString LaunchGameDir()
{
    const TModRow* row = ModTable::Selected();
    QString gameDir;
    if (row && row->Profile.LaunchGameDir)
        gameDir = row->Profile.LaunchGameDir();
    else if (row && !row->GameDir.isEmpty())
        gameDir = row->GameDir;
    else
        gameDir = UInit::SelectedMod.toLower();
    return GameFolderOnDisk(gameDir);
}

namespace {

// The program the launch starts, from the current settings.
QString LaunchExecutable()
{
    // A native Linux installation starts through its own launcher.
    const bool dedicated = UInit::DedicatedSetting == QLatin1String("O");
    const QString program = UInit::GameProgram(dedicated);
    // The key-layout tool starts the game itself; while its window is open it is running. Its
    // window is only looked for with the option on: the search walks every top-level window.
    if (UInit::HLKeyFrSetting == QLatin1String("O") && !WindowLookup::WindowExists(HLKeyFrWindowTitle))
        return QStringLiteral("HLKeyFr.exe");
    return !program.isEmpty() ? program : UInit::WindowsGameProgram(dedicated);
}

TLaunchCommand ComposeLaunchCommand(const QString& gameDir, const QString& executable)
{
    TLaunchCommand command;
    if (UInit::AutoStartSetting == QLatin1String("O")) {
        QString map;
        GetStartMap(map);
        command.Parameters = QStringLiteral(" -console -game ") + gameDir +
                             QStringLiteral(" +sv_lan 1 +maxplayers ") + UInit::MaxPlayers +
                             QStringLiteral(" +connect +map ") + map;
    } else {
        command.Parameters = QStringLiteral(" -nointro -console -game ") + gameDir +
                             QStringLiteral(" +maxplayers ") + UInit::MaxPlayers;
    }

    const TIniFile ini(UInit::AppFile(QStringLiteral("QOR.ini")));
    const QString extra = ini.ReadString(QStringLiteral("QOR"), QStringLiteral("Command"), QString());
    if (!extra.trimmed().isEmpty())
        command.Parameters += QStringLiteral(" ") + extra;

    command.Executable = executable;
    command.WorkDir = UInit::HLPath;
    return command;
}

} // namespace

TLaunchCommand BuildLaunchCommand(const QString& gameDir)
{
    return ComposeLaunchCommand(gameDir, LaunchExecutable());
}

namespace {

// Why the game program cannot start because it is not in the Half-Life folder, naming what was
// looked for there; "" when it is there, or when the key-layout tool starts the game.
QString MissingGameProgram(const QString& executable, bool dedicated)
{
    if (UInit::HLPath.isEmpty() || !UInit::GameProgram(dedicated).isEmpty()
        || executable != UInit::WindowsGameProgram(dedicated))
        return QString();
    const QString folder = Shown(UInit::HLPath);
    // A Linux Half-Life has no hlds.exe to look for: its own server launchers are missing.
    if (dedicated && UInit::NativeGamePrograms().contains(UInit::GameProgram())) {
        return QStringLiteral("Can't start the dedicated server: a Linux Half-Life starts it with ")
               + UInit::NativeGamePrograms(true).join(QStringLiteral(" or "))
               + QStringLiteral(", and neither is in ") + folder + QLatin1Char('.');
    }
    return QStringLiteral("Can't start ") + executable + QStringLiteral(": there is no such file in ")
           + folder + QLatin1Char('.');
}

// Why the game cannot be started as executable (missing, or a Windows program without wine),
// as the start itself would say it; "" when it can.
QString UnstartableGame(const QString& executable)
{
    if (const QString missing = MissingGameProgram(executable, UInit::DedicatedSetting == QLatin1String("O"));
        !missing.isEmpty())
        return missing;
    Shell::TRequest request;
    request.File = executable;
    request.WorkDir = UInit::HLPath;
    QString why;
    if (Shell::CanStart(request, &why))
        return QString();
    return why.isEmpty() ? QStringLiteral("Can't start ") + executable + QStringLiteral(".") : why + QStringLiteral(".");
}

} // namespace

bool WriteLaunchLog(const QString& parameters, QString* error)
{
    const QString path = UInit::AppFile(QStringLiteral("log.txt"));
    QString why;
    if (!FileSys::WriteLines(path, QStringList{parameters}, FileSys::TEncoding::Utf8, &why)) {
        if (error)
            *error = QStringLiteral("Can't write ") + Shown(path) + QStringLiteral(".");
        return false;
    }
    return true;
}

bool LaunchHalfLife(QWidget* mainWindow)
{
    TBusyCursor cursor;
    QWidget* window = mainWindow ? mainWindow->window() : nullptr;

    auto* botBox = mainWindow ? mainWindow->findChild<QComboBox*>(QStringLiteral("CB_SelectBot")) : nullptr;
    auto* botGroup = mainWindow ? mainWindow->findChild<QWidget*>(QStringLiteral("GB_SelectBot")) : nullptr;

    if (UInit::SelectedMod.isEmpty())
        return false;   // the launch button is off until a mod is picked

    if (botBox)
        UInit::SelectedBot = botBox->currentText();
    UInit::MaxPlayers = QStringLiteral("32");

    // The group counts as shown when it is not hidden inside the main window, whether or not
    // the main window itself is on screen.
    const bool groupShown = botGroup && botGroup->isVisibleTo(mainWindow);
    if (groupShown && (!botBox || botBox->currentIndex() < 0)) {
        cursor.Restore();
        Dialogs::ShowError(QStringLiteral("You must select a bot first."), mainWindow);
        return false;
    }

    // The game program is looked at before the first file is written: a launch that cannot
    // start the game leaves every file as it was.
    const QString executable = LaunchExecutable();
    if (const QString unstartable = UnstartableGame(executable); !unstartable.isEmpty()) {
        cursor.Restore();
        Dialogs::ShowError(unstartable, mainWindow);
        return false;
    }

    QString error;
    if (!PrepareLaunch(&error)) {
        cursor.Restore();
        Dialogs::ShowError(error, mainWindow);
        return false;
    }

    const TLaunchCommand command = ComposeLaunchCommand(LaunchGameDir(), executable);

    if (!WriteLaunchLog(command.Parameters, &error)) {
        // The record of the command line is a convenience; the game still starts.
        cursor.Restore();
        Dialogs::ShowWarning(error, mainWindow);
    }

    // The window goes down before the game starts. The window manager is asked first, and the
    // request sent; the widgets learn of it once the game is on its way: Qt's own minimise
    // waits on the X server twice, and hiding the widgets asks it where the pointer is, once
    // per widget.
    const Qt::WindowStates before = window ? window->windowState() : Qt::WindowNoState;
    const bool wasShown = window && window->isVisible();
    const bool asked = wasShown && WindowLookup::RequestMinimise(window->windowHandle());
    if (wasShown && !asked)
        window->showMinimized();

    Shell::TRequest request;
    request.File = command.Executable;
    request.Parameters = command.Parameters;
    request.WorkDir = command.WorkDir;
    QString why;
    const bool started = Shell::Open(request, &why);
    // Asked or not, the widgets now follow: a window that stays up after a failed start comes
    // back from a minimise Qt knows of.
    if (asked)
        window->showMinimized();
    if (!started) {
        if (wasShown) {
            window->setWindowState(before);
            window->show();
            window->raise();
            window->activateWindow();
        }
        cursor.Restore();
        // The shell's reason names the program and says why ("Can't start hl.exe: ...").
        Dialogs::ShowError(why.isEmpty() ? QStringLiteral("Can't start ") + command.Executable + QStringLiteral(".")
                                         : why + QStringLiteral("."),
                           mainWindow);
        return false;
    }

    cursor.Restore();
    if (UInit::CloseQORSetting == QLatin1String("O")) {
        UInit::ClearWorkLists();
        if (window)
            window->close();
    }
    return true;
}

} // namespace UQOR
