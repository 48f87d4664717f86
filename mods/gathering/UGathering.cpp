/*
 * Builds The Gathering's traits, model list and bot file format, and the logic that saves its
 * settings into two game files. WriteGameCfg reads the old cfg\multiplayer.cfg, and
 * MultiplayerLines writes the mod's fixed lines with the window's values, then the old lines that
 * set none of those commands. Bots go through AddbotFile to and from cfg\bot.cfg. When that file
 * exists but cannot be read, m_botFileUnreadable takes it out of SaveTargets and turns
 * WriteBotsIni into a no-op. Logic() hands out one static instance, which RegisterMod_gathering
 * ties to TFGathering.
 */
#include "mods/gathering/UGathering.h"

#include "core/CfgCommands.h"
#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/GameSettings.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "mods/common/TeamPanel.h"
#include "mods/gathering/UFGathering.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

namespace UGathering {

namespace {

// Separates a command from its value in the lines built from cvars, as in the literal "\t\t" lines
// beside them.
const QString kTab2 = QStringLiteral("\t\t");

TModTraits GatheringTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Gathering");
    s.Prefix = QStringLiteral("GA");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.SkillsFromOne = true;   // the window's skill slider runs from 1
    s.Title = QStringLiteral("The Gathering");
    s.ShortName = QStringLiteral("Gathering ");
    s.PageControl = QStringLiteral("PC_Gathering");
    s.DefaultModel = QStringLiteral("gordon");
    s.DefaultSkill = QStringLiteral("1");
    s.ForbiddenNameChars = QStringLiteral("<>");
    s.HasChatPage = false;
    s.ChatKeys = false;
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    s.Models = TModelSource::ModFills;
    s.ReadsBotSection = false;
    s.WaypointKey.clear();
    // Map configuration files are found with the folder and extension that ListAvailableMaps puts
    // into State.
    s.MapConfig = true;
    s.MapConfigMarks = true;
    s.MapConfigOpens = true;
    s.DefaultsEmptyMapCycle = true;
    s.EveryBotJoins = true;
    s.Profile.PictureFolder = QStringLiteral("Gathering\\");
    s.Profile.PreviewFollows = true;
    s.TemplateControls = {
        {.Name = "SpeedButton13", .As = "NextModel"},
        {.Name = "SpeedButton14", .As = "PrevModel"},
    };
    return s;
}

// A command's name, lower case, as the engine reads it ("" for a comment or nothing); the game
// page reads the file with the same split (UQOR::CfgSettings), so what this writer replaces is
// exactly what the window read.
QString CommandName(const QString& command)
{
    // Only the first token is asked for, which is the command's name.
    const QList<QString> words = CfgCommands::Tokens(command, 1);
    // Lower case, so "MP_FragLimit 5" in an old file still matches the written "mp_fraglimit".
    return words.isEmpty() ? QString() : words.first().toLower();
}

} // namespace

// Built once on first call; later calls return the same list.
const QStringList& ModelNames()
{
    static const QStringList models{
        QStringLiteral("alien"),     QStringLiteral("barney"),      QStringLiteral("bdroid_a"),
        QStringLiteral("bdroid_b"),  QStringLiteral("bdroid_c"),    QStringLiteral("gina"),
        QStringLiteral("gman"),      QStringLiteral("gordon"),      QStringLiteral("helmet"),
        QStringLiteral("hgrunt"),    QStringLiteral("mandalorian"), QStringLiteral("predator3"),
        QStringLiteral("recon"),     QStringLiteral("robo"),        QStringLiteral("scientist"),
        QStringLiteral("spawn"),     QStringLiteral("uscm"),        QStringLiteral("zombie")};
    return models;
}

// Skills 0 to 5 are accepted from the file, while the window's bot slider (set to 1..5 in
// TFGathering) and a random bot's skill start at 1.
AddbotFile::TFormat BotFormat()
{
    AddbotFile::TFormat f;
    f.BareModel = QStringLiteral("gordon");
    f.BareSkill = QStringLiteral("0");
    f.NoNameSkill = QStringLiteral("1");
    f.NoSkillSkill = QStringLiteral("1");
    f.MinSkill = 0;
    f.MaxSkill = 5;
    f.SkillAlways = true;
    f.EngineTokens = true;
    f.ForbiddenNameChars = QStringLiteral("<>");
    return f;
}

QStringList MultiplayerLines(const TModWindow& w, const TCvarTable& rows, const QStringList& old)
{
    // Finds the row for cvar and returns the window's value for it; a cvar that is not in rows
    // gives "", so mp_teamlist would then be written as "".
    auto value = [&](const char* cvar) {
        for (const TCvarRow& row : rows)
            if (row.Cvar == QLatin1String(cvar))
                return ModCvars::WrittenValue(w, row);
        return QString();
    };
    // Without a team panel the game counts as deathmatch. The two switches are always written as
    // opposites: teamplay gives deathmatch 0 and mp_teamplay 1.
    const bool teamplay = w.TeamPanel && w.TeamPanel->IsTeamplay();
    QStringList lines{
        QStringLiteral("echo \"#1 - Multiplayer.cfg Loaded\""),
        QStringLiteral("// Multiplayer Config File"),
        QString(),
        QStringLiteral("hostname \"The Gathering v2.3\""),
        QString(),
        QStringLiteral("log off"),
        QString(),
        QStringLiteral("deathmatch") + kTab2 + (teamplay ? QStringLiteral("0") : QStringLiteral("1")),
        QStringLiteral("mp_teamplay") + kTab2 + (teamplay ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("mp_teamoverride\t\t1"),
        QStringLiteral("mp_teamlist") + kTab2 + QLatin1Char('"') + value("mp_teamlist") + QLatin1Char('"'),
        QStringLiteral("mp_allowmonsters\t\t0"),
        QString(),
    };
    // Each of these eight takes its value from the matching row, so Cvars must list every one of
    // them.
    for (const char* cvar : {"mp_fraglimit", "mp_timelimit", "mp_friendlyfire", "mp_weaponstay",
                             "mp_forcerespawn", "mp_footsteps", "mp_flashlight", "mp_autocrosshair"})
        lines << ModCvars::CvarLine(QString::fromLatin1(cvar), value(cvar));
    lines << ModCvars::SendVelocityLine()
          << QString()
          << QStringLiteral("// Disable the bots from joining")
          << QStringLiteral("sv_disable_bots\t\t0")
          << QString()
          << QStringLiteral("sv_password\t\t\"\"")
          << QStringLiteral("sv_maxrate\t\t\"7500\"")
          << QStringLiteral("sv_minrate\t\t\"0\"")
          << QStringLiteral("sv_allowupload\t\t1")
          << QStringLiteral("sv_allowdownload\t\t1")
          << QString()
          << QStringLiteral("sv_cheats\t\t0")
          << QString()
          << QStringLiteral("motd_display_time\t\t10 ")
          << QString()
          << QStringLiteral("decalfrequency\t\t20")
          << QString()
          << QStringLiteral("mapcyclefile\t\t\"mapcycle.txt\"")
          << QStringLiteral("servercfgfile\t\t\"server.cfg\"")
          << QStringLiteral("lservercfgfile\t\t\"listenserver.cfg\"")
          << QString()
          << QStringLiteral("sv_gravity 800")
          << QString()
          << QStringLiteral("maxplayers 32")
          << QString()
          << QStringLiteral("// disable autoaim")
          << QStringLiteral("sv_aim 0")
          << QString()
          << QStringLiteral("// player bounding boxes (collisions, not clipping)")
          << QStringLiteral("sv_clienttrace 3.5")
          << QString()
          << QStringLiteral("// disable clients' ability to pause the server")
          << QStringLiteral("pausable 0")
          << QString()
          << QStringLiteral("// Set your Remote Console password")
          << QStringLiteral("rcon_password\t\t\"\"");

    // The settings written above; "echo" only shows a text, and the user's own texts stay.
    QSet<QString> written;
    // own holds each written line, trimmed, so an old copy of one of them is not added a second
    // time. written holds each command name the new lines set.
    QSet<QString> own;
    for (const QString& line : std::as_const(lines)) {
        own.insert(line.trimmed());
        const QString name = CommandName(line);
        if (!name.isEmpty() && name != QLatin1String("echo"))
            written.insert(name);
    }
    // A line from the old file is kept whole when none of its commands is written above. Otherwise
    // only its other commands are kept, joined by ';'. For example, "sv_gravity 600;say hi" keeps
    // only its "say hi" part, because sv_gravity is written above. A line whose commands are all
    // written above is dropped.
    for (const QString& line : old) {
        if (line.trimmed().isEmpty() || own.contains(line.trimmed()))
            continue;
        const QList<QString> commands = CfgCommands::Split(line);
        QStringList kept;
        for (const QString& c : commands)
            if (!written.contains(CommandName(c)))
                kept << c;
        // Nothing was removed, so the line is kept exactly as the user wrote it, with its spacing
        // and separators.
        if (kept.size() == commands.size())
            lines << line;
        else if (!kept.join(QString()).trimmed().isEmpty())
            lines << kept.join(QLatin1Char(';'));
    }
    return lines;
}

TGathering::TGathering() : TModLogic(GatheringTraits()) {}

TCvarTable TGathering::Cvars() const
{
    auto row = [](const char* cvar) { return GameSettings::Row(QStringLiteral("GA"), QString::fromLatin1(cvar)); };
    return {
        ModCvars::TeamListRow(),
        ModCvars::TeamplayRow(),
        row("mp_fraglimit"),
        row("mp_timelimit"),
        row("mp_friendlyfire"),
        row("mp_weaponstay"),
        row("mp_forcerespawn"),
        row("mp_footsteps"),
        row("mp_flashlight"),
        row("mp_autocrosshair"),
    };
}

// Returns false without an error text when there is no window. A file that does not exist yet
// reads as no old lines.
bool TGathering::WriteGameCfg(QString& error)
{
    TModWindow* w = Form();
    if (!w)
        return false;
    const QString path = FileSys::Resolve(FileSys::JoinPath(ModDir(), GameCfgName()));
    // Its lines as the engine and the game page read them (only LF ends one).
    QByteArray bytes;
    // The file is not written when it exists but cannot be read, so the user's own lines in it are
    // not lost.
    if (FileSys::FileExists(path) && !FileSys::ReadBytes(path, bytes)) {
        error = QStringLiteral("Can't read ") + ModControls::NativePath(path) + QStringLiteral(".");
        return false;
    }
    const QStringList old = CfgCommands::Lines(FileSys::Decode(bytes));
    // The cfg folder may not exist yet; WriteFile needs it.
    FileSys::MakeDirs(FileSys::JoinPath(ModDir(), QStringLiteral("cfg")));
    return ModWriters::WriteFile(path, MultiplayerLines(*w, Cvars(), old), error);
}

// The fields of State are set before the base listing runs, because that listing reads them. With
// the waypoint extensions cleared, a map needs no waypoint file to be offered.
void TGathering::ListAvailableMaps()
{
    // A map's own configuration file lies beside it: <map>.cfg in the maps folder.
    State.WaypointFolder = QStringLiteral("maps");
    State.WaypointExt.clear();
    State.RequiredWaypointExt.clear();
    State.Config = QStringLiteral(".cfg");
    TModLogic::ListAvailableMaps();
}

void TGathering::FillModelChooser()
{
    TModWindow* w = Form();
    if (!w)
        return;
    UInit::ReplaceChooserItems(w->botmodel, ModelNames());
    // The team choosers are filled only while the first one is still empty, so a second call keeps
    // the teams the user chose.
    if (w->TeamPanel && !w->TeamPanel->Teams.isEmpty() && w->TeamPanel->Teams.first()->count() == 0)
        w->TeamPanel->FillTeams(ModelNames());
}

// Relative to the mod folder; every caller passes it through FileSys::Resolve.
QString TGathering::BotCfgPath() const
{
    return FileSys::JoinPath(ModDir(), QStringLiteral("cfg\\bot.cfg"));
}

void TGathering::ReadBotsIni()
{
    TModWindow* w = Form();
    if (!w || !w->ListBot)
        return;
    const UInit::TLoadingGuard loading;
    // The list is cleared and the flag reset before reading, so a failed read leaves an empty list
    // rather than the previous bots.
    ClearBotList(*w);
    QVector<TBot>& bots = Bots();
    m_botFileUnreadable = false;

    AddbotFile::TContents contents;
    QString error;
    if (!AddbotFile::ReadFile(FileSys::Resolve(BotCfgPath()), BotFormat(), contents, error)) {
        // ReadFile failed with no error text: the file is taken as empty, and saving may still
        // write it.
        if (error.isEmpty()) {
            Dialogs::ShowWarning(QStringLiteral("Bots definition file empty. No bot loaded.\r\n"
                                                "You must create your own bots."),
                                 w);
        } else {
            m_botFileUnreadable = true;
            Dialogs::ShowError(error + QStringLiteral("\r\nThe bot file is left as it is."), w);
        }
    }
    ShowRenamedBots(FileSys::Resolve(BotCfgPath()), contents.Renamed);
    // Taken even after a failed read, which then gives an empty list.
    bots = contents.Bots;
    MatchModelCase(bots);
    ListReadBots(*w);
    ShowFirstBot(*w);
}

QStringList TGathering::SaveTargets() const
{
    QStringList targets = TModLogic::SaveTargets();
    // The bots have no store file here; the addbot file is saved instead, but only when it was
    // readable.
    targets.removeAll(BotsIniPath());
    if (!m_botFileUnreadable)
        targets << BotCfgPath();
    return targets;
}

bool TGathering::WriteBotsIni(QString& error)
{
    // Reports success so that the rest of the save goes on while the unreadable file stays as it
    // is.
    if (m_botFileUnreadable)
        return true;
    QVector<TBot> bots = Records();
    // Only the first State.BotCount bots are written, because the file adds each bot it lists;
    // with 8 bots and a count of 5, five lines are written. qMin covers a count above the number
    // of bots.
    bots.resize(qMin<int>(State.BotCount, bots.size()));
    FileSys::MakeDirs(FileSys::JoinPath(ModDir(), QStringLiteral("cfg")));
    return ModWriters::WriteFile(FileSys::Resolve(BotCfgPath()), AddbotFile::AddbotLines(bots, BotFormat()), error);
}

TGathering& Logic()
{
    // Created on first call and shared by the window and every caller.
    static TGathering logic;
    return logic;
}

} // namespace UGathering

void RegisterMod_gathering() { RegisterModWindow<TFGathering>(UGathering::Logic()); }
