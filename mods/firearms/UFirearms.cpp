// Firearms' role routines and launch writers.
#include "mods/firearms/UFirearms.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModWriters.h"
#include "mods/firearms/UFFirearms.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

namespace UFirearms {

// Bot program name compared with the selected bot in IsFireBot and with the bot file's section in
// BotFileHeader.
const QString FireBot = QStringLiteral("FireBot");

namespace {

// Store section that holds the three FireBot switches, read both by StoreRows and by
// BotFileHeader.
const QString kDefault = QStringLiteral("Default");

// Built once, when the TFirearms constructor hands it to TModLogic.
TModTraits FirearmsTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Firearms");
    s.Prefix = QStringLiteral("FA");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.Title = QStringLiteral("FireArms");
    s.ShortName = QStringLiteral("FireArms");
    s.PageControl = QStringLiteral("PC_Firearms");
    s.DefaultModel = QString();
    s.DefaultSkill = QStringLiteral("0");
    s.ModeleDefault = QString();
    s.DefaultDll = QStringLiteral("firearms.dll");
    s.PauseLine = QStringLiteral("pause 2");
    s.ChatKeys = false;
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    s.Models = TModelSource::ModFills;
    s.HasModelChooser = false;
    s.ModeleKey = false;
    // A map is offered only when its waypoint file exists; nothing is marked.
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.OutsideBotEditor = true;
    // Map configuration is on, and MapConfigFolder gives the folder its files are taken from.
    s.MapConfig = true;
    s.MapConfigMarks = true;
    s.MapConfigOpens = true;
    // "< Random Weapon >", the first weapon, and the side "Auto".
    s.Choices = {BotReaders::RandomEntry("<weapon>", "0"), BotReaders::AutoSide("0")};
    // The botskill cvar row in Cvars names "FA_Defskill", the name given here as As for
    // FA_defskill.
    s.TemplateControls = {
        {.Name = "FA_defskill", .As = "FA_Defskill"},
        {.Name = "FA_Botskill", .As = "FA_botskill"},
        {.Name = "LabelDefSkill", .Caption = "Default Skill"},
    };
    return s;
}

TFFirearms* Win()
{
    // Returns null when the logic has no window or the window is of another class. Every caller
    // checks for this.
    return qobject_cast<TFFirearms*>(Logic().Form());
}

// A stored whole number within 0..highest as it is; anything else reads as "0" (Auto team,
// random weapon), so a hand-edited store never shows a bot without a team or hands the bot
// program a number it has no meaning for.
QString InRangeOrZero(const QString& stored, int highest)
{
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    // Examples with highest 2: " 2 " gives "2", "3" gives "0", "-1" gives "0", and "abc" or an
    // empty value gives "0".
    return ok && v >= 0 && v <= highest ? QString::number(v) : QStringLiteral("0");
}

// The list has 25 entries, so this returns 24. Index 0 is the random entry.
int HighestWeapon() { return int(WeaponItems().size()) - 1; }

QString BoolText(const QString& stored)
{
    // Text that TextToBool reads as true becomes "1" and anything else becomes "0", which gives
    // the cvar lines a strict 1 or 0.
    return UInit::TextToBool(stored) ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

const QStringList& WeaponItems()
{
    // The order carries meaning. A bot's stored weapon is its index in this list, and the combo,
    // the placeholder and NewBot all use the same order.
    static const QStringList items{
        QStringLiteral("< Random Weapon >"),
        QStringLiteral("Pistol - 45 ACP-SA"),
        QStringLiteral("Pistol - 44 RV SA-SCP"),
        QStringLiteral("Pistols- 9mm SA-3RB"),
        QStringLiteral("Pistols- SA-SIL"),
        QStringLiteral("Pistol - AE-SA"),
        QStringLiteral("Shotgun - TAC 12 gauge"),
        QStringLiteral("Shotgun - Automatic"),
        QStringLiteral("Sub-Machinegun - 9mm SMG SIL"),
        QStringLiteral("Sub-Machinegun - 9mm TAC SMG"),
        QStringLiteral("Sub-Machinegun - 7.62 BF-SMG"),
        QStringLiteral("Sub-Machinegun - Akimbo 45 SMG"),
        QStringLiteral("Sub-Machinegun - 9mm HCM-SMG"),
        QStringLiteral("Rifle - 7.62mm AR-BT"),
        QStringLiteral("Rifle - 5.56 AR-TAC"),
        QStringLiteral("Rifle - 7.62 TAC AR-LCM"),
        QStringLiteral("Rifle - 5.56 NATO AR-SCP"),
        QStringLiteral("Rifle - 5.56 AR-GL"),
        QStringLiteral("Rifle - Carbine 5.56 AR"),
        QStringLiteral("Rifle - 5.56 BP AR-SCP"),
        QStringLiteral("Sniper Rifle - 7.62 SR-SCP"),
        QStringLiteral("Sniper Rifle - 50 A-T SR SCP"),
        QStringLiteral("Machinegun - 7.62 HCM-MG"),
        QStringLiteral("Grenade Launcher - 40mm GL"),
        QStringLiteral("Other - Knife"),
    };
    return items;
}

// ---------------------------------------------------------------- botskill.cfg

const QStringList& SkillKeys()
{
    // Gives the row order of the skill table. These are also the keys ParseBotSkill looks for and
    // FormatBotSkill writes.
    static const QStringList keys{QStringLiteral("REACT_MIN"), QStringLiteral("REACT_MAX"),
                                  QStringLiteral("AIM_X"),     QStringLiteral("AIM_Y"),
                                  QStringLiteral("AIM_Z"),     QStringLiteral("AIM_HEAD")};
    return keys;
}

const QStringList& SkillRowLabels()
{
    static const QStringList labels{QStringLiteral(" Min Delay"),    QStringLiteral(" Max Delay"),
                                    QStringLiteral(" Aim Offset X"), QStringLiteral(" Aim Offset Y"),
                                    QStringLiteral(" Aim Offset Z"), QStringLiteral(" Headshot %")};
    return labels;
}

const QVector<SkillGrid::TRange>& SkillRanges()
{
    using namespace SkillGrid;
    // One range for each row in SkillKeys: two delay rows in seconds, three offset rows and one
    // percentage row.
    static const QVector<TRange> ranges{Seconds, Seconds, Offset, Offset, Offset, Percent};
    return ranges;
}

const QStringList& SkillHeadings()
{
    static const QStringList headings{QStringLiteral("   Skill 1"), QStringLiteral("   Skill 2"),
                                      QStringLiteral("   Skill 3"), QStringLiteral("   Skill 4"),
                                      QStringLiteral("   Skill 5")};
    return headings;
}

void ParseBotSkill(const QStringList& lines, SkillGrid::TCells& cells)
{
    for (const QString& line : lines) {
        // Lines starting with '#' and blank lines are skipped. Comments later in a line are not
        // removed.
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        for (int row = 0; row < SkillKeys().size(); ++row) {
            const QString& key = SkillKeys().at(row);
            // The key may appear anywhere in the line, and only its first occurrence is used. No
            // key is a prefix of another, so one line matches at most one row of its own key.
            const int at = line.indexOf(key);
            if (at < 0)
                continue;
            // The written layout: the key, a blank, the skill digit, a blank, the value. A skill
            // outside 1..5 names no column of the table and is passed over.
            const QString number = line.mid(at + key.size(), 2).trimmed();
            bool ok = false;
            // Example: for "REACT_MIN 3 0.25" the key ends at 9. mid(9, 2) is " 3", which gives
            // skill 3, and mid(11) trimmed is "0.25", which lands in cells[0][2].
            const int skill = number.toInt(&ok);
            // Also skipped when the caller's cells have fewer rows or columns than the line names.
            // The grid's shape bounds what gets filled.
            if (!ok || skill < 1 || skill > SkillLevels || row >= cells.size() ||
                skill > cells[row].size())
                continue;
            // A later line with the same key and skill overwrites this one. Cells the file never
            // names keep what the caller passed in.
            cells[row][skill - 1] = line.mid(at + key.size() + 2).trimmed();
        }
    }
}

QStringList FormatBotSkill(const SkillGrid::TCells& cells)
{
    // FireBot's own order of the blocks.
    static const int order[] = {2, 3, 4, 5, 0, 1};
    QStringList lines;
    bool first = true;
    for (const int row : order) {
        // An empty line separates the blocks, with none before the first. The result is 6 × 5 key
        // lines plus 5 separators, 35 lines in all.
        if (!first)
            lines << QString();
        first = false;
        // Example: row 0, skill 1 and cell " 0.2" give "REACT_MIN 1 0.2".
        for (int skill = 1; skill <= SkillLevels; ++skill)
            lines << SkillKeys().at(row) + QLatin1Char(' ') + QString::number(skill) +
                         QLatin1Char(' ') + cells.value(row).value(skill - 1).trimmed();
    }
    return lines;
}

// ---------------------------------------------------------------- the logic object

TFirearms::TFirearms() : TModLogic(FirearmsTraits()) {}

bool TFirearms::IsFireBot() const
{
    // Compares the program chosen in UInit, not the section being read or written.
    return UInit::SelectedBot == FireBot;
}

void TFirearms::ReadOwnBotKeys(const TIniFile& mods, const QString& section)
{
    // The waypoint extension only decides which maps are offered; no map is marked with it.
    State.WaypointExt.clear();
    // Read fresh from each section, so a section without CfgPath clears any previous value.
    CfgPath = mods.ReadString(section, QStringLiteral("CfgPath"), QString());
}

QString TFirearms::MapConfigFolder() const
{
    return FileSys::JoinPath(ModDir(), CfgPath);
}

TCvarTable TFirearms::Cvars() const
{
    using namespace ModCvars;
    // One cvar fed by two radios: FA_fallreal is its first control and FA_fallnorm its second.
    TCvarRow fall;
    fall.Cvar = QStringLiteral("mp_falldamage");
    fall.Control = QStringLiteral("FA_fallreal");
    fall.Control2 = QStringLiteral("FA_fallnorm");
    fall.Read = TCvarRead::Radio;
    fall.Written = TCvarWrite::Bool01;
    // The default is normal fall damage: FA_fallnorm checked and FA_fallreal unchecked.
    fall.DefaultRule = [](TModView& w) {
        SetControlValue(w.ControlWidget(QStringLiteral("FA_fallnorm")), QStringLiteral("1"));
        SetControlValue(w.ControlWidget(QStringLiteral("FA_fallreal")), QStringLiteral("0"));
    };
    // Read from older files but never written: the bot store keeps these.
    const auto readOnly = [](TCvarRow row) {
        // Returns a changed copy, so the row built by Check or Number is left as it was.
        row.When = [](const TModView&) { return false; };
        return row;
    };
    return {
        Fixed(QStringLiteral("mp_teamlist"), QStringLiteral("blue;red")),
        Fixed(QStringLiteral("mp_teamplay"), QStringLiteral("1")),
        Number(QStringLiteral("mp_fraglimit"), QStringLiteral("FA_fraglimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("FA_timelimit"), QStringLiteral("0")),
        fall,
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("FA_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_weaponstay"), QStringLiteral("FA_weaponstay"), QStringLiteral("0")),
        Check(QStringLiteral("mp_forcerespawn"), QStringLiteral("FA_forcerespawn"), QStringLiteral("0")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("FA_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_flashlight"), QStringLiteral("FA_flashlight"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("FA_autocrosshair"), QStringLiteral("1")),
        Check(QStringLiteral("mp_blood"), QStringLiteral("FA_blood"), QStringLiteral("1")),
        Check(QStringLiteral("mp_shells"), QStringLiteral("FA_shells"), QStringLiteral("1")),
        Check(QStringLiteral("mp_bulletholes"), QStringLiteral("FA_bulletholes"), QStringLiteral("1")),
        Index(QStringLiteral("sv_useskills"), QStringLiteral("FA_useskills"), {}, QStringLiteral("1")),
        Check(QStringLiteral("autoexeccfg"), QStringLiteral("FA_autoexeccfg"), QStringLiteral("0")),
        readOnly(Check(QStringLiteral("botdontshoot"), QStringLiteral("FA_botdontshoot"))),
        readOnly(Check(QStringLiteral("observer"), QStringLiteral("FA_observer"))),
        readOnly(Check(QStringLiteral("botstamina"), QStringLiteral("FA_botstamina"))),
        readOnly(Number(QStringLiteral("botskill"), QStringLiteral("FA_Defskill"))),
    };
}

TStoreTable TFirearms::StoreRows() const
{
    using namespace ModStore;
    // The three FireBot switches are kept in the store's Default section, followed by the
    // template's spawnbot row.
    return TStoreTable{
        Flag(kDefault, QStringLiteral("botdontshoot"), QStringLiteral("FA_botdontshoot")),
        Flag(kDefault, QStringLiteral("botstamina"), QStringLiteral("FA_botstamina")),
        Flag(kDefault, QStringLiteral("observer"), QStringLiteral("FA_observer")),
    } + TemplateRows({QStringLiteral("spawnbot")});
}

TStoreTable TFirearms::BotStoreRows() const
{
    using namespace ModStore;
    // Team is kept in slot 3 and weapon in slot 4, each falling back to "0". ReadAs holds team to
    // 0..2 and weapon to 0..24.
    TStoreRow team = SlotText(QStringLiteral("team"), 3, QStringLiteral("0"));
    team.ReadAs = [](const QString& v) { return InRangeOrZero(v, 2); };
    TStoreRow weapon = SlotText(QStringLiteral("weapon"), 4, QStringLiteral("0"));
    weapon.ReadAs = [](const QString& v) { return InRangeOrZero(v, HighestWeapon()); };
    // Store column order: team, the template's skill rows, then weapon.
    return TStoreTable{team} + TemplateBotRows({SkillKey()}) + TStoreTable{weapon};
}

void TFirearms::LoadModDefaults()
{
    // Without a window there are no controls to reset.
    TFFirearms* w = Win();
    if (!w)
        return;
    for (QCheckBox* c : {w->FA_botstamina, w->FA_botdontshoot, w->FA_observer, w->FA_autoexeccfg})
        ModControls::SetCheck(c, false);
    // The default skill slider is set to 1, and all four FireBot options are turned off.
    ModControls::SetSlider(w->defskill, 1);
}

void TFirearms::ClearBotFields()
{
    // The base clears its fields first. Then the side goes back to Auto ("0") and the weapon box
    // to blank.
    TModLogic::ClearBotFields();
    TFFirearms* w = Win();
    if (!w)
        return;
    w->ShowSide(QStringLiteral("0"));
    if (w->FA_botweapon) {
        // The combo's signals stay blocked while its index is set and come back when the blocker
        // leaves scope.
        const QSignalBlocker block(w->FA_botweapon);
        w->FA_botweapon->setCurrentIndex(-1);
    }
}

void TFirearms::ShowBotRecord(const TBot& bot)
{
    TModLogic::ShowBotRecord(bot);
    TFFirearms* w = Win();
    if (!w || !w->FA_botweapon)
        return;
    const QSignalBlocker block(w->FA_botweapon);
    // A stored weapon that is not a number, or is outside 0..24, shows as "< Random Weapon >" at
    // index 0.
    w->FA_botweapon->setCurrentIndex(InRangeOrZero(bot[4], HighestWeapon()).toInt());
}

TBot TFirearms::NewBot(bool random)
{
    TBot bot;
    TModWindow* w = Form();
    // When random is off, or there is no window to pick a name from, the bot is a fixed "NewBot"
    // with skill, team and weapon "0".
    if (!random || !w) {
        bot[0] = QStringLiteral("NewBot");
        bot[2] = QStringLiteral("0");
        bot[3] = QStringLiteral("0");
        bot[4] = QStringLiteral("0");
        return bot;
    }
    bot[0] = w->PickRandomBotName();
    bot[2] = QString::number(RandomSkill());
    // The team is drawn from 0..2, which includes Auto, and the weapon from 0..HighestWeapon(),
    // which includes the random entry.
    bot[3] = QString::number(UQOR::RandomInRange(0, 2));
    bot[4] = QString::number(UQOR::RandomInRange(0, HighestWeapon()));
    return bot;
}

void TFirearms::LoadConf()
{
    // Nothing is loaded without a window, not even the base configuration.
    if (!Form())
        return;
    TModLogic::LoadConf();
    // The skill table is read only for FireBot, and only after the base load has filled the rest.
    if (IsFireBot())
        ReadBotSkillCfg();
    // Reset after both reads, so the freshly loaded settings count as unchanged.
    State.Modified = 0;
}

bool TFirearms::SaveConf()
{
    // The skill file is written only after the base save has succeeded. A base failure returns
    // before it is touched.
    if (!TModLogic::SaveConf())
        return false;
    if (IsFireBot()) {
        QString error;
        if (!WriteBotSkillCfg(error)) {
            ReportSaveError(error);
            // Flagged as changed again because the skill table was not written, even though the
            // base settings were.
            State.Modified = 1;
            return false;
        }
    }
    return true;
}

void TFirearms::RestoreDefaults()
{
    // The skill table is FireBot's file, not a default of ours: Restore Default leaves it.
    TModLogic::RestoreDefaults();
}

QString TFirearms::BotSkillCfgPath()
{
    // The path is built below HLPath and then passed through Resolve.
    return FileSys::Resolve(FileSys::JoinPath(UInit::HLPath, QStringLiteral("Firebot\\firearms\\botskill.cfg")));
}

void TFirearms::ReadBotSkillCfg()
{
    TFFirearms* w = Win();
    if (!w || !w->FA_Skills)
        return;
    // Keeps loading marked until the read returns.
    const UInit::TLoadingGuard loading;
    // The labels are written first, so a missing or unreadable file still leaves a labelled grid.
    SkillGrid::Label(w->FA_Skills, SkillHeadings(), SkillRowLabels(), SkillRanges());
    const QString path = BotSkillCfgPath();
    QStringList lines;
    if (FileSys::FileExists(path) && FileSys::ReadLines(path, lines)) {
        // The grid's own cells are read first, so keys absent from the file keep what the grid
        // already held.
        SkillGrid::TCells cells = SkillGrid::Read(w->FA_Skills);
        ParseBotSkill(lines, cells);
        SkillGrid::Write(cells, w->FA_Skills);
    }
}

bool TFirearms::WriteBotSkillCfg(QString& error)
{
    TFFirearms* w = Win();
    // With no grid there is nothing to write, and that is not an error.
    if (!w || !w->FA_Skills)
        return true;
    const SkillGrid::TCells cells = SkillGrid::Read(w->FA_Skills);
    // Nothing loaded and nothing typed: FireBot keeps its own table.
    if (SkillGrid::IsEmpty(cells))
        return true;
    const QString folder = FileSys::JoinPath(UInit::HLPath, QStringLiteral("Firebot\\firearms"));
    // The folder is never created. If it is missing the save fails and the message names the
    // folder.
    if (!FileSys::DirectoryExists(folder)) {
        error = QStringLiteral("Can't find ") + ModControls::NativePath(folder) +
                QStringLiteral(": the FireBot skill table was not saved.");
        return false;
    }
    return ModWriters::WriteFile(BotSkillCfgPath(), FormatBotSkill(cells), error);
}

// ---------------------------------------------------------------- launch writers

QStringList TFirearms::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    // Every line is fixed except the game DLL line, which ModWriters::GameDllLine builds from the
    // dll argument.
    return {
        QStringLiteral("// Firearms .dll Listing File\""),
        LiblistLine(QStringLiteral("game"), QStringLiteral("Firearms")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.firearmsmod.com")),
        LiblistLine(QStringLiteral("url_dl"), QStringLiteral("www.firearmsmod.com")),
        LiblistLine(QStringLiteral("version"), QStringLiteral("RC2.5")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("167800000")),
        LiblistLine(QStringLiteral("hlversion"), QStringLiteral("1106")),
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("type"), QStringLiteral("multiplayer_only")),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("mpentity"), QStringLiteral("info_firearms_detect")) +
            QStringLiteral("   // Only these maps will appear in the listing"),
        ModWriters::GameDllLine(dll),
        LiblistLine(QStringLiteral("gamedll_linux"), QStringLiteral("dlls/fa_i386.so")),
        QStringLiteral("//startmap \"TBD\""),
        QStringLiteral("//trainingmap \"TBD\""),
    };
}

ModWriters::TPlaceholderTable TFirearms::Placeholders(const QString& skillKey) const
{
    // "<team>" reads the bot's "team" value, default "0", held to 0..2 like the store's ReadAs.
    ModWriters::TPlaceholderTable table{
        {QStringLiteral("<team>"), QStringLiteral("team"), QStringLiteral("0"),
         [](const QString& v, int) { return InRangeOrZero(v, 2); }}};
    // The template's placeholders go between team and weapon, with "NewBot" and "0" as their name
    // and skill defaults.
    table << ModWriters::TemplatePlaceholders(skillKey, QString(), QStringLiteral("NewBot"),
                                              QStringLiteral("0"));
    table << ModWriters::TPlaceholder{QStringLiteral("<weapon>"), QStringLiteral("weapon"),
                                      QStringLiteral("0"),
                                      [](const QString& v, int) { return InRangeOrZero(v, HighestWeapon()); }};
    return table;
}

QStringList TFirearms::BotFileHeader(const TBotFileContext& c) const
{
    // The template header comes first, built from the template, the pause line and the default
    // skill.
    QStringList lines = ModWriters::BotFileHeader(c.Template, Traits().PauseLine, c.DefaultSkill);
    // The extra cvar lines are written only when this bot file's section is FireBot.
    if (c.Section == FireBot) {
        // Each switch is read from the Default store section with "0" as its default, then written
        // as a strict 1 or 0 through BoolText.
        for (const char* key : {"botdontshoot", "observer", "botstamina"})
            lines << ModCvars::CvarLine(QString::fromLatin1(key),
                                        BoolText(c.Store.ReadString(kDefault, QString::fromLatin1(key),
                                                                    QStringLiteral("0"))));
        // For FireBot, autojoin is always written as 1. No control sets it.
        lines << ModCvars::CvarLine(QStringLiteral("autojoin"), QStringLiteral("1"));
    }
    return lines;
}

// ---------------------------------------------------------------- unit routines

TFirearms& Logic()
{
    // A function-local static, made on first call and then shared by the window, the writers and
    // the registration.
    static TFirearms logic;
    return logic;
}

} // namespace UFirearms

// Registers the Firearms window class with the single logic object returned by Logic().
void RegisterMod_firearms() { RegisterModWindow<TFFirearms>(UFirearms::Logic()); }
