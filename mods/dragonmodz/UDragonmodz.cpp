/*
 * Describes Dragon Mod Z to the shared mod framework through four pieces: a traits record with its
 * keys, prefix, defaults and class-list models; a fixed list of ten character names; the cvar
 * table that ties server cvars to the window's DZ_ controls; and the liblist lines. TDragonmodz
 * hands the traits to TModLogic when it is built. Logic() keeps one instance, made on first use.
 * RegisterMod_dragonmodz passes that instance to the window registration with TFDragonmodz as the
 * window type. The control names in the cvar table must match the object names the window gives
 * its controls.
 */
#include "mods/dragonmodz/UDragonmodz.h"

#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "mods/dragonmodz/UFDragonmodz.h"

namespace UDragonmodz {

namespace {

// Builds a new record on each call; the constructor below is its only shown caller.
TModTraits DragonmodzTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("DragonmodZ");
    s.Prefix = QStringLiteral("DZ");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.Title = QStringLiteral("Dragonmod Z");
    s.ShortName = QStringLiteral("DMZ");
    s.PageControl = QStringLiteral("PC_DMZ");
    s.DefaultModel = QStringLiteral("1");
    s.DefaultSkill = QStringLiteral("1");
    // A stored "0" (or a number naming no character) reads as the first character: shown so,
    // and launched so.
    s.ModeleDefault = QStringLiteral("1");
    // The game library used when none other is chosen; LiblistLines receives the chosen one as its
    // dll argument.
    s.DefaultDll = QStringLiteral("hl.dll");
    s.ForbiddenNameChars = QStringLiteral(" \"'<>;");
    s.WaypointKey = QStringLiteral("optwaypt");
    s.Models = TModelSource::ClassList;
    // The traits hold the character list as it stands when the record is built; Characters()
    // always returns the same list, so it cannot drift afterwards.
    s.ClassNames = Characters();
    s.Profile.PictureFolder = QStringLiteral("DragonmodZ\\");
    return s;
}

} // namespace

// The list is a function-local static, built on the first call and shared by reference afterwards,
// so callers never copy it.
const QStringList& Characters()
{
    static const QStringList names{
        QStringLiteral("Goku"),    QStringLiteral("Vegeta"), QStringLiteral("Gohan"),
        QStringLiteral("Piccolo"), QStringLiteral("Trunks"), QStringLiteral("Krillin"),
        QStringLiteral("Frieza"),  QStringLiteral("Cell"),   QStringLiteral("Buu"),
        QStringLiteral("Android 18")};
    return names;
}

TDragonmodz::TDragonmodz() : TModLogic(DragonmodzTraits()) {}

// Number and Check rows carry the value Restore Default writes, and Fixed rows always write their
// given value. Here the team list is written empty and teamplay and weaponstay are forced off. The
// limits default to "0", which the window's hints describe as infinite. "DZ_Flashlight", with a
// capital F, must match the window's object name exactly.
TCvarTable TDragonmodz::Cvars() const
{
    using namespace ModCvars;
    return {
        Fixed(QStringLiteral("mp_teamlist"), QString()),
        Number(QStringLiteral("mp_fraglimit"), QStringLiteral("DZ_fraglimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("DZ_timelimit"), QStringLiteral("0")),
        // The defaults leave the fall damage as it is.
        KeptRadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("DZ_fallreal"),
                      QStringLiteral("DZ_fallnorm")),
        Fixed(QStringLiteral("mp_teamplay"), QStringLiteral("0")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("DZ_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_forcerespawn"), QStringLiteral("DZ_forcerespawn"), QStringLiteral("0")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("DZ_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("DZ_autocrosshair"), QStringLiteral("1")),
        Fixed(QStringLiteral("mp_weaponstay"), QStringLiteral("0")),
        // The defaults leave the flashlight (and the fall damage) as they are.
        Check(QStringLiteral("mp_flashlight"), QStringLiteral("DZ_Flashlight")),
    };
}

// The dll argument reaches only the last line, through GameDllLine; every other line is fixed, and
// url_dl is written with an empty value.
QStringList TDragonmodz::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    return {
        LiblistLine(QStringLiteral("game"), QStringLiteral("Dragon Mod Z")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.dragonmodz.com")),
        LiblistLine(QStringLiteral("url_dl"), QString()),
        LiblistLine(QStringLiteral("version"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("0")),
        // The mod's own file carries its client library line commented out, blank and all.
        LiblistLine(QStringLiteral("//cldll"), QStringLiteral("1")) + QLatin1Char(' '),
        LiblistLine(QStringLiteral("hlversion"), QStringLiteral("1100")),
        LiblistLine(QStringLiteral("type"), QStringLiteral("multiplayer_only")),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("1")),
        ModWriters::GameDllLine(dll),
    };
}

// Starts from the template's placeholders for the given skill key and returns them after they pass
// through WholeNumberModel.
ModWriters::TPlaceholderTable TDragonmodz::Placeholders(const QString& skillKey) const
{
    return ModWriters::WholeNumberModel(ModWriters::TemplatePlaceholders(skillKey));
}

// A C++ function-local static, so the one instance is made on first call and the registration and
// the window share it.
TDragonmodz& Logic()
{
    static TDragonmodz logic;
    return logic;
}

} // namespace UDragonmodz

void RegisterMod_dragonmodz() { RegisterModWindow<TFDragonmodz>(UDragonmodz::Logic()); }
