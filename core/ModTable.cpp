/*
 * Keeps one row per mod, built from a constant identity table the first time Rows() runs and kept
 * in the order of the main window's button grid; RegisterMods() is then called so the mod modules
 * can fill the rows' hooks. RegisterModule ties each registration routine to the mod whose
 * CreateWindow hook that routine fills. Modules() lists those pairs after making sure the table is
 * built. Find looks a row up by its key, and Selected does the same for UInit::SelectedMod; both
 * return pointers into the one static table.
 */
#include "core/ModTable.h"

#include "core/UInit.h"

namespace {

// BuildRows copies each field as Latin-1 into the TModRow field of the same name, so an empty C
// string becomes an empty QString.
struct TIdentity {
    const char* Key;
    const char* Button;
    const char* Hint;
    const char* Label;
    const char* Abbreviation;   // "" : no bot selector
    const char* ListKey;        // "" : no bot selector
    const char* ModsFile;
    const char* Folder;         // "" for Deathmatch: its folder comes from the chosen bot
    const char* StartMap;
    const char* GameDir;        // "" for Deathmatch: the chosen bot's "game" decides
};

// The order is the order of the buttons in the main window's grid.
const TIdentity kIdentities[] = {
    {"Action", "SB_Action", "Action HL beta 5", "Action HL", "AHL", "Action", "Action", "action",
     "ahl_storage", "action"},
    {"Botm", "SB_Botm", "Battle of the Millenium 3.0 b", "BotM", "BotM", "Botm", "Botm", "botm",
     "BOTM_Asteroid", "botm"},
    {"CStrike", "SB_CStrike", "Counter Strike 1.3", "CStrike", "CS", "CStrike", "CStrike",
     "cstrike", "cs_assault", "cstrike"},
    {"Darkmatch", "SB_Darkmatch", "Darkmatch  alpha 1", "Darkmatch", "Darkmatch", "Darkmatch",
     "Darkmatch", "Darkmatch", "dm_complex", "darkmatch"},
    {"Dod", "SB_Dod", "Day of Defeat 2.0", "Day of Defeat", "DoD", "DoD", "DoD", "DoD", "dod_caen",
     "dod"},
    {"DMC", "SB_DMC", "Deathmatch Classic 1.0", "DMC", "DMC", "DMC", "DMC", "Dmc", "dmc_dm2",
     "dmc"},
    {"DragonmodZ", "SB_DragonmodZ", "Dragonmod Z 1.0 beta", "DragonmodZ", "DMZ", "DragonmodZ",
     "DragonmodZ", "DragonmodZ", "DMZ_astroid", "dragonmodz"},
    {"ESForces", "SB_ESForces", "Earth's Special Forces 2.0", "ESF", "ESF", "ESForces", "ESForces",
     "ESForces", "esf_CellArena", "esforces"},
    {"Existence", "SB_Existence", "Existence 1.3 beta", "Existence", "Existence", "Existence",
     "Existence", "EXistence", "ex_hardline_day", "existence"},
    {"EFMatch", "SB_Extreme", "Extreme FragMatch 1.0", "EFM", "EFM", "EFMatch", "EFMatch",
     "EFMatch", "dm_Bridge", "efmatch"},
    {"Firearms", "SB_Firearms", "FireArms 2.5", "Firearms", "FA", "Firearms", "Firearms",
     "firearms", "ps_bridge", "firearms"},
    {"Frontline", "SB_Frontline", "Front Line Force 1.3", "FrontLine", "FLF", "Frontline",
     "Frontline", "frontline", "flf_lombardi", "frontline"},
    {"Gangstawars", "SB_Gangsta", "Gangsta Wars 2.7", "GangstaWars", "GW", "Gangstawars",
     "Gangstawars", "gangstawars", "cts_datcha", "gangstawars"},
    {"Gathering", "SB_Gathering", "The Gathering 2.3", "The Gathering", "", "", "", "gathering",
     "tg_ramp", "gathering"},
    {"GlobalWarfare", "SB_Global", "Global Warfare 1.2", "GlobalWarfare", "GW", "GlobalWarfare",
     "GlobalWarfare", "GlobalWarfare", "d_dome", "globalwarfare"},
    {"Goldeneye", "SB_Goldeneye", "Goldeneye 1.9c", "Goldeneye", "", "", "", "goldeneye",
     "ge_archives", "goldeneye"},
    {"Deathmatch", "SB_Deathmatch", "HL Deathmatch 1.1.0.8", "Deathmatch", "HL-DM", "Deathmatch",
     "HL-DM", "", "boot_camp", ""},
    {"Holywars", "SB_HolyWars", "Holy Wars beta 1", "Holy Wars", "HW", "Holywars", "Holywars",
     "holywars", "hw_envy", "holywars"},
    {"Judgedm", "SB_Judgement", "Judgement 1.2", "Judgement", "Judge", "Judgedm", "Judgedm",
     "judgedm", "jm_museum", "judgedm"},
    {"Opera", "SB_Opera", "The Opera 1.0", "Opera", "Opera", "Opera", "Opera", "opera",
     "op_db_chrest", "opera"},
    {"Op4", "SB_Op4", "Opposing Force 1.1.0.6", "Opp. Force", "OP4", "OP4", "OP4", "gearbox",
     "op4_bootcamp", "gearbox"},
    {"Palisade", "SB_Palisade", "Palisade Beta 1", "Palisade", "Palisade", "Palisade", "Palisade",
     "palisade", "wall1", "palisade"},
    {"Rocket", "SB_Rocket", "Rocket Crowbar 19", "Rocket", "RC", "Rocket", "Rocket", "rockcrowbar",
     "boot_camp", "rockcrowbar"},
    {"Scihunt", "SB_Scihunt", "Sci-hunt 1.2", "Scihunt", "", "", "", "scihunt", "boot_camp",
     "scihunt"},
    {"Snark_wars", "SB_Snarkwars", "Snark Wars beta 2", "Snark Wars", "Snark", "Snark_wars",
     "Snark_wars", "snark_wars", "boot_camp", "snark_wars"},
    {"SVInstaGib", "SB_SVInstaGib", "SV Insta Gib 1.1", "SVInstaGib", "SVIG", "SVInstaGib",
     "SVInstaGib", "svinstagib", "boot_camp", "svinstagib"},
    {"TFC", "SB_TFC", "TFC 1.5", "TFC", "TFC", "TFC", "TFC", "tfc", "2fort", "tfc"},
    {"VS", "SB_Vampire", "Vampire Slayer 3", "VS", "VS", "VS", "VS", "vs", "vs_asylum", "vs"},
    {"Wantedhl", "SB_Wanted", "Wanted ! 1.5", "Wanted !", "", "", "", "wantedhl", "canyon",
     "wantedhl"},
    {"Wizwars", "SB_Wizwars", "Wizard Wars 1.05", "Wizard Wars", "WW", "Wizwars", "Wizwars",
     "wizwars", "ww_2fort", "wizwars"},
    {"WormsHL", "SB_wormshl", "Worms HL beta 1.3", "Worms HL", "WHL", "WormsHL", "WormsHL",
     "wormshl", "wm_747", "wormshl"},
};

// Gives one row per identity, in the table's order, and sets no hooks; RegisterMods fills those
// afterwards, from Rows().
QVector<TModRow> BuildRows()
{
    QVector<TModRow> rows;
    rows.reserve(static_cast<int>(std::size(kIdentities)));
    for (const TIdentity& id : kIdentities) {
        TModRow row;
        row.Key = QString::fromLatin1(id.Key);
        row.Button = QString::fromLatin1(id.Button);
        row.Hint = QString::fromLatin1(id.Hint);
        row.Label = QString::fromLatin1(id.Label);
        row.Abbreviation = QString::fromLatin1(id.Abbreviation);
        row.ListKey = QString::fromLatin1(id.ListKey);
        row.ModsFile = QString::fromLatin1(id.ModsFile);
        row.Folder = QString::fromLatin1(id.Folder);
        row.StartMap = QString::fromLatin1(id.StartMap);
        row.GameDir = QString::fromLatin1(id.GameDir);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

namespace ModTable {

QVector<TModRow>& Rows()
{
    // Built once and then handed out by reference, so Find and Selected can return pointers into
    // it.
    static QVector<TModRow> rows;
    static bool built = false;
    if (!built) {
        // built is set before the table is filled, so a call to Rows() made from within
        // RegisterMods returns this same table instead of building it again and calling
        // RegisterMods a second time.
        built = true;
        rows = BuildRows();
        // The mod modules fill their hooks now that their rows exist.
        RegisterMods();
    }
    return rows;
}

namespace {
// The local static is constructed on the first call, so the list exists whenever the first
// RegisterModule runs.
QVector<TModModule>& ModuleList()
{
    static QVector<TModModule> modules;
    return modules;
}
} // namespace

void RegisterModule(const char* folder, void (*registration)())
{
    QVector<TModRow>& rows = Rows();
    // This records which rows already had a CreateWindow hook before registration runs, so the
    // rows this registration newly filled can be told apart from the others afterwards.
    QVector<bool> filled;
    for (const TModRow& row : rows)
        filled << bool(row.Hooks.CreateWindow);
    registration();
    TModModule module{QString::fromLatin1(folder), QString()};
    // The module takes the key of the row that registration gave a CreateWindow hook. If it filled
    // none, Key stays empty. If it filled two rows, say Action's and Botm's, the later one in
    // table order (Botm) wins.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!filled[i] && rows[i].Hooks.CreateWindow)
            module.Key = rows[i].Key;
    ModuleList() << module;
}

const QVector<TModModule>& Modules()
{
    // Rows() is called only for its side effect: building the table runs the registrations, so the
    // list is complete before it is returned.
    Rows();
    return ModuleList();
}

// A linear, case-sensitive search over every row. An unknown key gives nullptr.
TModRow* Find(const QString& key)
{
    for (TModRow& row : Rows())
        if (row.Key == key)
            return &row;
    return nullptr;
}

TModRow* Selected()
{
    // An empty SelectedMod means no mod is chosen, so the result is nullptr without a search.
    return UInit::SelectedMod.isEmpty() ? nullptr : Find(UInit::SelectedMod);
}

} // namespace ModTable
