/*
 * Describes Earth's Special Forces to the framework. It supplies traits, the three game-mode
 * names, the cvar table and the liblist lines, and it registers one logic instance with TFESForces
 * as its window. The game mode is stored as a position in GameModeItems. The window fills its
 * ES_gamemode combo from that same list, so the two must keep the same order. The mode row reads
 * stored values through its own rule, which clamps out-of-range positions to the first mode.
 */
#include "mods/esforces/UESForces.h"

#include "mods/common/GameSettings.h"
#include "mods/common/ModWriters.h"
#include "mods/esforces/UFESForces.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace UESForces {

namespace {

TModTraits ESForcesTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("ESForces");
    s.Prefix = QStringLiteral("ES");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.SkillsFromOne = true;   // the window calls SkillFromOne
    s.Title = QStringLiteral("Earth Special Forces");
    s.ActiveTitle = QStringLiteral("Earth's Special Forces");
    s.ShortName = QStringLiteral("ESF");
    s.DefaultModel = QStringLiteral("goku");
    s.DefaultDll = QStringLiteral("hl.dll");
    s.ForbiddenNameChars = QStringLiteral("<>");   // besides the one name rule
    s.Models = TModelSource::OwnFolder;
    s.Profile.PictureFolder = QStringLiteral("ESForces\\");
    return s;
}

} // namespace

// The position in this list is the number stored for mp_gamemode: for example, 1 selects "Team
// mode" and 2 "Capture the Dragonballs".
const QStringList& GameModeItems()
{
    static const QStringList items{QStringLiteral("Free fighting"), QStringLiteral("Team mode"),
                                   QStringLiteral("Capture the Dragonballs")};
    return items;
}

TESForces::TESForces() : TModLogic(ESForcesTraits()) {}

TCvarTable TESForces::Cvars() const
{
    auto row = [](const char* cvar) { return GameSettings::Row(QStringLiteral("ES"), QString::fromLatin1(cvar)); };
    // Restore Default writes "0", the first mode, "Free fighting".
    TCvarRow mode = ModCvars::Index(QStringLiteral("mp_gamemode"), QStringLiteral("ES_gamemode"), {},
                                    QStringLiteral("0"));
    // Marks the row as read by its own ReadRule, set next, instead of by the usual reading of an
    // Index row.
    mode.Read = TCvarRead::Own;
    // A position outside the list (or no number at all) reads as the first mode, so the file
    // never gets "-1" back.
    mode.ReadRule = [](TModView& w, const QString& value) {
        // The combo is found by its object name; without it the stored value is ignored.
        auto* c = w.Control<QComboBox>(QStringLiteral("ES_gamemode"));
        if (!c)
            return;
        bool ok = false;
        // The value is cut of decimals and trimmed before parsing. For example, "2" with three
        // items selects index 2, while "5", "-1" or text that is not a number selects index 0.
        const int v = ModCvars::CutDecimals(value).trimmed().toInt(&ok);
        // Blocks the combo's change signals until the end of the rule, so loading a value does not
        // fire the handlers that a user's choice would.
        const QSignalBlocker block(c);
        c->setCurrentIndex(ok && v >= 0 && v < c->count() ? v : 0);
    };
    // Teamplay, weaponstay and flashlight are always written as "0"; they have no controls on the
    // game page.
    return {
        ModCvars::Fixed(QStringLiteral("mp_teamlist"), QString()),
        mode,
        row("mp_fraglimit"),
        row("mp_timelimit"),
        row("mp_falldamage"),
        ModCvars::Fixed(QStringLiteral("mp_teamplay"), QStringLiteral("0")),
        row("mp_friendlyfire"),
        row("mp_forcerespawn"),
        row("mp_footsteps"),
        row("mp_autocrosshair"),
        ModCvars::Fixed(QStringLiteral("mp_weaponstay"), QStringLiteral("0")),
        ModCvars::Fixed(QStringLiteral("mp_flashlight"), QStringLiteral("0")),
    };
}

QStringList TESForces::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    // Some lines are written as literal strings rather than through LiblistLine, so their layout,
    // including the spaces after url_dl, is kept exactly.
    return {
        QStringLiteral("//  ESForce Game Info file"),
        LiblistLine(QStringLiteral("game"), QStringLiteral("Earth`s Special Forces")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.planethalflife.com/esforces")),
        QStringLiteral("url_dl   \"www.planethalflife.com/esforces/download\""),
        LiblistLine(QStringLiteral("version"), QStringLiteral("12-5-2001")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("2087428")),
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("type"), QStringLiteral("multiplayer_only")),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("1")),
        ModWriters::GameDllLine(dll),
    };
}

// A single instance, created on first call and shared with TFESForces' constructor.
TESForces& Logic()
{
    static TESForces logic;
    return logic;
}

} // namespace UESForces

void RegisterMod_esforces() { RegisterModWindow<TFESForces>(UESForces::Logic()); }
