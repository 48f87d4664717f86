/*
 * Implements the mod's logic on top of TModLogic. The traits and cvar table describe the settings
 * to the template. The overrides put the mod's bot.cfg in place of the template's bot store and
 * handle the bot key. ReadAddbotCfg, called from the ReadBotsIni override, fills Bots() from
 * bot.cfg, and LoadConf puts the stored key into the combo. SaveConf writes game.cfg, bot.cfg, the
 * map cycle, the key setting and the config.cfg bind, in that order, and stops at the first
 * failure. The window comes from Form() and may be absent, so most routines check it first.
 */
#include "mods/goldeneye/UGoldeneye.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "core/UQOR_Settings.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "mods/goldeneye/UFGoldeneye.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

namespace UGoldeneye {

namespace {

const QString kBotFile = QStringLiteral("bot.cfg");
const QString kKeySetting = QStringLiteral("GE_botmenu");
const QString kExec = QStringLiteral("exec bot.cfg");

TModTraits GoldeneyeTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Goldeneye");
    s.Prefix = QStringLiteral("GE");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.Title = QStringLiteral("Goldeneye");
    s.ShortName = QStringLiteral("Goldeneye");
    s.PageControl = QStringLiteral("PC_Goldeneye");
    s.DefaultModel = QStringLiteral("007");
    s.DefaultSkill = QStringLiteral("0");
    // This is the same set as Format().ForbiddenNameChars. If one is changed without the other,
    // the window and the bot file would disagree about which names are valid.
    s.ForbiddenNameChars = QStringLiteral("<>");
    s.HasChatPage = false;
    s.ChatKeys = false;
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    s.ReadsBotSection = false;
    s.WaypointKey.clear();
    s.Models = TModelSource::OwnFolder;
    s.EveryBotJoins = true;
    // Restore Default starts the map cycle afresh.
    s.DefaultsEmptyMapCycle = true;
    s.Profile.PreviewFollows = true;
    // The "ge2..." and "ge3..." maps are not playable in a multiplayer game.
    s.Profile.HidesMap = [](const QString& map) {
        return map.startsWith(QLatin1String("ge2"), Qt::CaseInsensitive) ||
               map.startsWith(QLatin1String("ge3"), Qt::CaseInsensitive);
    };
    return s;
}

QString NativePath(const QString& path) { return ModControls::NativePath(path); }

} // namespace

TGoldeneye::TGoldeneye() : TModLogic(GoldeneyeTraits()) {}

// One format serves both ReadFile and AddbotLines, so a file written here reads back the same way.
AddbotFile::TFormat TGoldeneye::Format()
{
    AddbotFile::TFormat f;
    f.BareModel = QStringLiteral("007");
    f.ForbiddenNameChars = QStringLiteral("<>");
    f.EngineTokens = true;
    return f;
}

TCvarTable TGoldeneye::Cvars() const
{
    using namespace ModCvars;
    return {
        Index(QStringLiteral("mp_rules"), QStringLiteral("GE_rules"), {}, QStringLiteral("0")),
        Number(QStringLiteral("mp_fraglimit"), QStringLiteral("GE_fraglimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("GE_timelimit"), QStringLiteral("0")),
        RadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("GE_fallreal"), QStringLiteral("GE_fallnorm")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("GE_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_forcerespawn"), QStringLiteral("GE_forcerespawn"), QStringLiteral("0")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("GE_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_flashlight"), QStringLiteral("GE_flashlight"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("GE_autocrosshair"), QStringLiteral("1")),
        Check(QStringLiteral("mp_allowradar"), QStringLiteral("GE_allowradar"), QStringLiteral("1")),
        Check(QStringLiteral("mp_allowarmor"), QStringLiteral("GE_allowarmor"), QStringLiteral("1")),
        Number(QStringLiteral("mp_spychange"), QStringLiteral("GE_spychange"), QStringLiteral("3")),
    };
}

// The key is not a cvar, so after the base load it is read from the application's settings
// separately. The signal blocker keeps the combo quiet while it is set, and Modified is cleared at
// the end so loading never leaves the settings marked as changed.
void TGoldeneye::LoadConf()
{
    TModLogic::LoadConf();
    auto* w = qobject_cast<TFGoldeneye*>(Form());
    if (!w)
        return;
    QString key;
    UQOR::AccessModSetting(kKeySetting, QString(), QStringLiteral("Read"), key);
    const QSignalBlocker block(w->GE_botmenu);
    // An exact, case-sensitive match selects that item. Otherwise the index becomes -1 and the
    // text goes into the edit; for example, a stored "F5" that is absent from the list shows as
    // typed text.
    const int at = w->GE_botmenu->findText(key, Qt::MatchExactly | Qt::MatchCaseSensitive);
    w->GE_botmenu->setCurrentIndex(at);
    if (at < 0)
        w->GE_botmenu->setEditText(key);
    State.Modified = 0;
}

// Restores the mod's defaults: default skill 1 and no bot key. Signals are blocked while the key
// is cleared so the clearing does not reach the combo's change handlers.
void TGoldeneye::LoadModDefaults()
{
    TModWindow* w = Form();
    ModControls::SetSlider(w->defskill, 1);
    if (auto* g = qobject_cast<TFGoldeneye*>(w)) {
        const QSignalBlocker block(g->GE_botmenu);
        g->GE_botmenu->clearEditText();
    }
}

// After the base clears the fields, the skill goes back to 1 and is re-enabled. This undoes the
// disable that ShowBotRecord leaves for a bot with a placeholder name.
void TGoldeneye::ClearBotFields()
{
    TModLogic::ClearBotFields();
    if (TModWindow* w = Form()) {
        ModControls::SetSlider(w->Botskill, 1);
        if (w->Botskill)
            w->Botskill->setEnabled(true);
    }
}

// A placeholder name disables the skill, because in bot.cfg a skill can only follow a name on the
// same line.
void TGoldeneye::ShowBotRecord(const TBot& bot)
{
    TModLogic::ShowBotRecord(bot);
    if (TModWindow* w = Form(); w && w->Botskill)
        w->Botskill->setEnabled(!AddbotFile::IsPlaceholderName(bot[0]));
}

// Returns false when there is no window, no list, or no valid current row; for example, currentRow
// is -1 when nothing is selected.
bool TGoldeneye::ShownBotUnnamed() const
{
    const TModWindow* w = Form();
    if (!w || !w->ListBot)
        return false;
    const int i = w->ListBot->currentRow();
    const QVector<TBot> bots = Records();
    return i >= 0 && i < bots.size() && AddbotFile::IsPlaceholderName(bots[i][0]);
}

void TGoldeneye::ReadAddbotCfg()
{
    TModWindow* w = Form();
    if (!w || !w->ListBot)
        return;
    const UInit::TLoadingGuard loading;
    // The list is emptied before the read, and bots is then replaced with whatever the read
    // returned, so a failed read leaves the list as read holds it.
    ClearBotList(*w);
    QVector<TBot>& bots = Bots();

    AddbotFile::TContents read;
    QString error;
    const QString path = FileSys::JoinPath(ModDir(), kBotFile);
    // A false result with empty error text is reported as an empty file; with text, the text is
    // shown as an error. In either case loading continues.
    if (!AddbotFile::ReadFile(path, Format(), read, error)) {
        if (error.isEmpty())
            Dialogs::ShowWarning(QStringLiteral("Bots definition file empty. No bot loaded.\r\n"
                                                "You must create your own bots."),
                                 w);
        else
            Dialogs::ShowError(error, w);
    }
    ShowRenamedBots(path, read.Renamed);
    // botskill is applied only when the file has such a line. For example, "botskill 7" is clamped
    // to 5, "botskill x" gives 1, and with no line the slider keeps its current value.
    if (!read.BotSkill.isEmpty()) {
        // A "botskill" line that holds no number reads as the default skill.
        bool ok = false;
        const int skill = read.BotSkill.toInt(&ok);
        ModControls::SetSlider(w->defskill, ok ? qBound(1, skill, 5) : 1);
    }
    bots = read.Bots;
    MatchModelCase(bots);
    ListReadBots(*w);
    ShowFirstBot(*w);
}

QStringList TGoldeneye::AddbotCfgLines() const
{
    const TModWindow* w = Form();
    // The header comments and the pause come first, then the default skill taken from the slider
    // (1 without a window), then one addbot line per bot.
    QStringList lines{QStringLiteral("# This is the bot.cfg file"),
                      QStringLiteral("#"),
                      QStringLiteral("# This file was generated by Qorvane"),
                      QStringLiteral("# don't modify anything unless you know what you're doing !"),
                      QStringLiteral("#"),
                      QStringLiteral("pause 3"),
                      QStringLiteral("botskill ") +
                          QString::number(w && w->defskill ? w->defskill->value() : 1)};
    QVector<TBot> bots = Records();
    // Only the first State.BotCount records are written. For example, 12 records with a BotCount
    // of 8 write 8, and a BotCount above the record count writes them all.
    bots.resize(qMin<int>(State.BotCount, bots.size()));
    return lines + AddbotFile::AddbotLines(bots, Format());
}

bool TGoldeneye::WriteAddbotCfg(QString& error)
{
    const UInit::TLoadingGuard loading;
    return ModWriters::WriteFile(FileSys::JoinPath(ModDir(), kBotFile), AddbotCfgLines(), error);
}

bool TGoldeneye::RewriteConfigCfg(QString& error)
{
    const auto* w = qobject_cast<const TFGoldeneye*>(Form());
    QString key;
    // The typed key is converted to the engine's key name. An empty result means no bind, and the
    // rewrite then only removes the old one.
    if (w)
        UInit::KeyToHLKey(w->GE_botmenu->currentText(), key);
    const QStringList bind =
        key.isEmpty() ? QStringList() : QStringList{ModWriters::BindLine(key, kExec)};
    const QString path = FileSys::JoinPath(ModDir(), QStringLiteral("config.cfg"));
    // The game reads the mod's config.cfg in place of the player's own settings: one made to hold
    // the bind alone would leave the player without every other key. The game writes it at its
    // first start; the bind joins it at the next save (the key is kept meanwhile).
    if (!FileSys::FileExists(FileSys::Resolve(path))) {
        if (!bind.isEmpty())
            Dialogs::ShowInfo(ModWriters::BindWaitsNote(path), Form());
        return true;
    }
    // An old bind is recognised by the quoted command alone, so any line holding "exec bot.cfg" in
    // quotes is dropped, whichever key it used.
    const QString quoted = QLatin1Char('"') + kExec + QLatin1Char('"');
    return ModWriters::RewriteConfigLines(
        path, [&quoted](const QString& line) { return line.contains(quoted); }, bind, error);
}

QStringList TGoldeneye::SaveTargets() const
{
    return {FileSys::JoinPath(ModDir(), GameCfgName()), FileSys::JoinPath(ModDir(), kBotFile),
            FileSys::JoinPath(ModDir(), QStringLiteral("mapcycle.txt"))};
}

// Each step reports its failure and stops the save. Modified is cleared only when all five steps
// succeed, so a partial save stays marked as changed.
bool TGoldeneye::SaveConf()
{
    TModWindow* w = Form();
    auto* g = qobject_cast<TFGoldeneye*>(w);
    if (!g)
        return false;
    QString error;
    if (!WriteGameCfg(error) || !WriteAddbotCfg(error)) {
        ReportSaveError(error);
        return false;
    }
    if (!UQOR::WriteMapCycle(QStringLiteral("O"), ModDir(), w->MapCycle, &error)) {
        // WriteMapCycle can fail without giving any text; in that case a message naming
        // mapcycle.txt is built.
        ReportSaveError(error.isEmpty() ? QStringLiteral("Can't write ") +
                                              NativePath(FileSys::JoinPath(ModDir(), QStringLiteral("mapcycle.txt")))
                                        : error);
        return false;
    }
    QString why;
    // The key is saved as it was typed, whereas config.cfg receives the converted engine key name.
    if (!UQOR::AccessModSetting(kKeySetting, g->GE_botmenu->currentText(), QStringLiteral("Write"), why)) {
        ReportSaveError(QStringLiteral("Can't write ") + NativePath(UInit::AppFile(QStringLiteral("QOR.ini"))) +
                        (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why));
        return false;
    }
    if (!RewriteConfigCfg(error)) {
        ReportSaveError(error);
        return false;
    }
    State.Modified = 0;
    return true;
}

// A function-local static built on the first call, so every caller and the registration below
// share one object.
TGoldeneye& Logic()
{
    static TGoldeneye logic;
    return logic;
}

} // namespace UGoldeneye

void RegisterMod_goldeneye() { RegisterModWindow<TFGoldeneye>(UGoldeneye::Logic()); }
