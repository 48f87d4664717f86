/*
 * Describes the Jumbot config as a table of commands, each tied to a window control by its stem,
 * and moves values both ways. ReadFile and ApplyCommand set the controls from a file's commands.
 * FileLines writes one line per command from the controls. SaveFile merges those lines into the
 * file on disk, so the user's own lines survive. Commands holds the full table, and Dialect
 * derives a mod's variant from it. Whenever a check box changes, ApplyDependents brings the
 * controls that follow it in line.
 */
#include "mods/common/Jumbot.h"

#include "core/CfgCommands.h"
#include "core/UInit.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWindow.h"
#include "mods/common/ModWriters.h"
#include "platform/FileSys.h"
#include "ui/NumberEdit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <algorithm>
#include <QDir>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>

namespace Jumbot {

namespace {

// A null def leaves Default a null QString, which ApplyDefaults treats as no default. With read
// false, ApplyValue passes the command over, so it is written but never loaded.
TCommand Cmd(const char* name, const char* stem, TValue value, const char* def, bool read = true)
{
    TCommand c;
    c.Name = QString::fromLatin1(name);
    c.Stem = QString::fromLatin1(stem);
    c.Value = value;
    if (def)
        c.Default = QString::fromLatin1(def);
    c.Read = read;
    return c;
}

// A command that is written only: it has no default and is not read back.
TCommand Shared(const char* name, const char* stem, TValue value)
{
    return Cmd(name, stem, value, nullptr, false);
}

// Written with the same literal every time. Its stem is empty, so Control finds no control for it.
TCommand Fixed(const char* name, const char* literal)
{
    TCommand c = Cmd(name, "", TValue::Fixed, nullptr, false);
    c.Literal = QString::fromLatin1(literal);
    return c;
}

TCommand Flag(const char* name, const char* stem, const char* def, QStringList enables = {})
{
    TCommand c = Cmd(name, stem, TValue::Flag, def);
    c.Enables = std::move(enables);
    return c;
}

// The stem alone without a prefix, else prefix_stem. E.g. prefix "jb" and stem "LabelDist" give
// "jb_LabelDist", the name AddNumberFields gives its "_LabelDist" label.
QWidget* Control(const TModWindow& w, const QString& prefix, const QString& stem)
{
    if (stem.isEmpty())
        return nullptr;
    return w.ControlWidget(prefix.isEmpty() ? stem : prefix + QLatin1Char('_') + stem);
}

// False for a missing control or one that is not a button, so an absent box counts as unticked.
bool Ticked(const TModWindow& w, const QString& prefix, const QString& stem)
{
    const auto* box = qobject_cast<const QAbstractButton*>(Control(w, prefix, stem));
    return box && box->isChecked();
}

const QString kTripMines = QStringLiteral("bot_tripmines");
const QString kTripMineSlider = QStringLiteral("bweap_tripmine");

} // namespace

const TCommandTable& Commands()
{
    // Built once, on the first call. Row order is the order FileLines writes lines in:
    // bot_tripmines comes before bweap_tripmine, so reading the file back sets the box before the
    // slider that depends on it.
    static const TCommandTable table = [] {
        TCommandTable t{
            Cmd("map", "", TValue::FirstMap, nullptr, false),
            Shared("bot_random", "bot_random", TValue::Flag),
            Shared("bot_num", "spawnbot", TValue::Number),
            Cmd("bot_weaprun", "bot_weaprun", TValue::Number, "9"),
            Shared("bot_skill", "defskill", TValue::Number),
            Fixed("botcfgfile", "bots.cfg"),
            Fixed("chatfile", "exchat.cfg"),
            Shared("botchat", "botchat", TValue::Flag),
            Flag("bot_ordering", "bot_ordering", "0"),
            Shared("chatfreq_killed", "chatfreq_kill", TValue::SliderTenth),
            Shared("chatfreq_died", "Chatfreq_died", TValue::SliderTenth),
            Cmd("bot_distance", "bot_distance", TValue::Text, "4096"),
            Flag("bot_checkdistance", "bot_checkdistance", "1",
                 {QStringLiteral("bot_distance"), QStringLiteral("LabelDist")}),
            Flag("bot_tripmines", "bot_tripmines", "0"),
            Flag("bot_longjump", "bot_longjump", "0"),
            Flag("bot_gauss", "bot_gauss", "1"),
            Flag("bot_turret", "bot_turret", "1"),
            Flag("bot_rpgaimlow", "bot_rpgaimlow", "1"),
            Flag("bot_runaway", "bot_runaway", "1"),
            Flag("bot_hunt", "bot_hunt", "1"),
            Flag("bothearing", "bothearing", "1"),
            Flag("botpain", "botpain", "1"),
            Flag("botusefov", "botusefov", "1", {QStringLiteral("Botfov"), QStringLiteral("LabelFov")}),
            Cmd("botfov", "Botfov", TValue::Text, "90"),
            Cmd("botaccuracy", "botaccuracy", TValue::Number, "10"),
            Cmd("bot_run_worse", "bot_run_worse", TValue::Number, "8"),
            Cmd("botspeed", "botspeed", TValue::Number, "0"),
            Flag("bot_crowbar", "bot_crowbar", "0"),
            Cmd("speedup", "speedup", TValue::Number, "0"),
            Shared("spawndelay", "spawndelay", TValue::Number),
            Flag("bot_squads", "squads", "0"),
            Flag("bot_snipers", "snipers", "0"),
            Flag("bot_campers", "campers", "0"),
            Flag("bot_objavoid", "objavoid", "0"),
            Flag("bot_funcsmash", "funcsmash", "0"),
            Flag("bot_leadsys", "leadsys", "0"),
            Flag("bot_ackteam", "ackteam", "0"),
            Flag("bot_realgame", "realgame", "0"),
            Cmd("bot_thinkspeed", "bot_thinkspeed", TValue::Tenths, "1"),
            Flag("bot_angleupdate", "bot_angleupdate", "1"),
            Cmd("bot_viewdelay", "bot_viewdelay", TValue::Tenths, "5"),
            Cmd("bot_yawspeed", "bot_yawspeed", TValue::Number, "25"),
            Flag("waypoints", "waypoints", "1"),
            Flag("nav_autogen", "nav_autogen", "0"),
            Flag("wp_autoplace", "wp_autoplace", "0"),
            Flag("wp_jumpplace", "wp_jumpplace", "0"),
            Flag("bot_wppref", "bot_wppref", "1"),
            Flag("bot_advp", "bot_advp", "1"),
        };
        const std::pair<const char*, const char*> weapons[] = {
            {"crowbar", "0"}, {"glock", "10"},   {"python", "16"},  {"mp5", "18"},
            {"shotgun", "17"}, {"crossbow", "15"}, {"rpg", "20"},   {"gauss", "21"},
            {"egon", "22"},   {"hornet", "12"},  {"grenade", "13"}, {"snark", "14"},
            {"satchel", "5"}};
        // Each bweap_<weapon> is a plain number whose control is the slider AddWeaponSliders names
        // after it.
        for (const auto& [weapon, def] : weapons) {
            const QByteArray name = QByteArray("bweap_") + weapon;
            t << Cmd(name.constData(), name.constData(), TValue::Number, def);
        }
        t << Cmd("bweap_tripmine", "bweap_tripmine", TValue::TripMine, "-10");
        return t;
    }();
    return table;
}

// Keeps Commands' order, dropping each name in dropped and using own's command in place of one
// with the same name. A command in own whose name Commands lacks is not added.
TCommandTable Dialect(const QStringList& dropped, const TCommandTable& own)
{
    TCommandTable table;
    for (const TCommand& c : Commands()) {
        if (dropped.contains(c.Name))
            continue;
        const auto mine = std::find_if(own.cbegin(), own.cend(),
                                       [&c](const TCommand& o) { return o.Name == c.Name; });
        table << (mine != own.cend() ? *mine : c);
    }
    return table;
}

QStringList HeadLines()
{
    return {QStringLiteral("// This file was generated by Qorvane"),
            QStringLiteral("// don't modify anything unless you know what you're doing !"),
            QStringLiteral(" ")};
}

// The default tail; a caller with a tail of its own passes it to the five-argument FileLines.
QStringList TailLines()
{
    return QStringList{QStringLiteral("wp_edit 0"), QStringLiteral("wp_vis 0")} + FixedTailLines();
}

QStringList FixedTailLines()
{
    return {QStringLiteral("botmsec 0"),      QStringLiteral("msecdiv 800"),
            QStringLiteral("msec_min 10"),    QStringLiteral("msec_max 75"),
            QStringLiteral("bot_keepsettings 1"), QStringLiteral("nostartexec 1"),
            QStringLiteral("echo \"The jumbot.cfg file has been executed.\"")};
}

// Keeps only the last path part, whichever slash ends the folder: "bots\x.cfg" and "bots/x.cfg"
// both give "x.cfg". With no slash, both searches give -1 and the whole text stays.
QString BareFileName(const QString& value)
{
    QString name = value.trimmed();
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))) + 1);
    // The name goes between double quotes in the file: one inside would end it early.
    name.remove(QLatin1Char('"'));
    // A bare . or .. names a folder, not a file, so the result is empty.
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    return name;
}

// E.g. 5 gives "0.5", 12 gives "1", and a negative value gives "0.0".
QString TenthsText(int value)
{
    // Jumbot reads a fraction of a second: 10 tenths is one second, never "0.10".
    return value >= 10 ? QStringLiteral("1") : QStringLiteral("0.") + QString::number(qMax(0, value));
}

// The inverse of TenthsText: "1" gives 10 and "0.5" gives 5. Any other form, such as "2" or ".5",
// gives def.
int TenthsValue(const QString& text, int def)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("1"))
        return 10;
    if (!t.startsWith(QStringLiteral("0.")))
        return def;
    bool ok = false;
    const int v = t.mid(2).toInt(&ok);
    return ok ? v : def;
}

// Each control named in a command's Enables is enabled exactly while that command's own box is
// ticked. E.g. bot_distance and LabelDist follow bot_checkdistance.
void ApplyDependents(TModWindow& w, const QString& prefix, const TCommandTable& table)
{
    for (const TCommand& c : table)
        for (const QString& stem : c.Enables)
            if (QWidget* d = Control(w, prefix, stem))
                d->setEnabled(Ticked(w, prefix, c.Stem));
    // The trip-mine preference means something only while the bots use trip mines. A table
    // without the trip-mine setting (Sci-hunt's shconfig.cfg) has neither box nor slider: its
    // controls are not searched for, as every search for a missing control walks the window.
    const bool tripMineTable = std::any_of(table.cbegin(), table.cend(),
                                           [](const TCommand& c) { return c.Stem == kTripMines; });
    if (!tripMineTable)
        return;
    // While trip mines are off, the slider and its label are hidden as well as disabled.
    const bool mines = Ticked(w, prefix, kTripMines);
    for (const QString& stem : {kTripMineSlider, QStringLiteral("LabelTrip")})
        if (QWidget* d = Control(w, prefix, stem)) {
            d->setVisible(mines);
            d->setEnabled(mines);
        }
}

// Sets every control whose command has a default and a kind that takes one; SliderTenth, Fixed and
// FirstMap are left alone. Then it lines the dependent controls up with the boxes just set.
void ApplyDefaults(TModWindow& w, const QString& prefix, const TCommandTable& table)
{
    for (const TCommand& c : table) {
        if (c.Default.isNull())
            continue;
        QWidget* control = Control(w, prefix, c.Stem);
        if (c.Value == TValue::Tenths || c.Value == TValue::TripMine || c.Value == TValue::Number ||
            c.Value == TValue::Text || c.Value == TValue::Flag || c.Value == TValue::FileInFolder)
            ModCvars::SetControlValue(control, c.Default);
    }
    ApplyDependents(w, prefix, table);
}

namespace {

// ApplyCommand without its last step: true in dependentsDue when the command set a check box
// that others follow (ApplyDependents is then due).
bool ApplyValue(TModWindow& w, const QString& prefix, const QString& name, const QString& value,
                const TCommandTable& table, bool& dependentsDue)
{
    // Only the first readable command of that name counts. A name that no readable command matches
    // returns false.
    for (const TCommand& c : table) {
        if (!c.Read || c.Name != name)
            continue;
        QWidget* control = Control(w, prefix, c.Stem);
        bool ok = false;
        switch (c.Value) {
        // A value that does not parse falls back to the command's default.
        case TValue::Number: {
            const int v = value.trimmed().toInt(&ok);
            ModCvars::SetControlValue(control, ok ? QString::number(v) : c.Default);
            break;
        }
        case TValue::Flag:
            ModCvars::SetControlValue(control, UInit::TextToBool(value) ? QStringLiteral("1")
                                                                        : QStringLiteral("0"));
            dependentsDue = true;
            break;
        case TValue::Text:
            ModCvars::SetControlValue(control, value);
            break;
        // E.g. "0.5" sets 5; an unreadable text sets the default's number.
        case TValue::Tenths:
            ModCvars::SetControlValue(control, QString::number(TenthsValue(value, c.Default.toInt())));
            break;
        // The file's value is taken only while the trip-mine box, as set so far, is ticked;
        // otherwise the slider is set to 0. A file in the table's order sets that box first.
        case TValue::TripMine: {
            const int v = value.trimmed().toInt(&ok);
            const bool mines = Ticked(w, prefix, kTripMines);
            ModCvars::SetControlValue(control, mines ? QString::number(ok ? v : c.Default.toInt())
                                                     : QStringLiteral("0"));
            dependentsDue = true;
            break;
        }
        case TValue::FileInFolder: {
            // Only the folder the file is written with is dropped: a value without it is the
            // file name itself, not a name with its first characters cut off.
            QString name = value.trimmed();
            if (name.startsWith(c.Folder, Qt::CaseInsensitive))
                name = name.mid(c.Folder.size());
            ModCvars::SetControlValue(control, BareFileName(name));
            break;
        }
        // These kinds set no control, but the name still counts as known and true is returned.
        case TValue::SliderTenth:
        case TValue::Fixed:
        case TValue::FirstMap:
            break;
        }
        return true;
    }
    return false;
}

} // namespace

// Takes a single command, so dependent controls are updated at once instead of being deferred as
// ReadFile does.
bool ApplyCommand(TModWindow& w, const QString& prefix, const QString& name, const QString& value,
                  const TCommandTable& table)
{
    bool dependentsDue = false;
    const bool known = ApplyValue(w, prefix, name, value, table, dependentsDue);
    if (dependentsDue)
        ApplyDependents(w, prefix, table);
    return known;
}

// A missing file returns false with error left empty; a file that exists but can't be read returns
// false with a message. SaveFile tells the two apart by error. encoding stays Utf8 unless decoding
// reports another.
bool ReadLines(const QString& path, QStringList& lines, FileSys::TEncoding& encoding, QString& error)
{
    lines.clear();
    error.clear();
    encoding = FileSys::TEncoding::Utf8;
    const QString file = FileSys::Resolve(path);
    if (!FileSys::FileExists(file))
        return false;
    QByteArray bytes;
    QString why;
    if (!FileSys::ReadBytes(file, bytes, &why)) {
        error = why.isEmpty() ? QStringLiteral("Can't read ") + QDir::toNativeSeparators(file) + QStringLiteral(".")
                              : why + QStringLiteral(".");
        return false;
    }
    lines = CfgCommands::Lines(FileSys::Decode(bytes, &encoding));
    return true;
}

bool ReadFile(TModWindow& w, const QString& prefix, const QString& path, const TCommandTable& table,
              QString* firstMap)
{
    QStringList lines;
    FileSys::TEncoding encoding;
    QString error;
    if (!ReadLines(path, lines, encoding, error))
        return false;
    // The controls that follow a check box are set once, after the file: they depend only on
    // the boxes' final state, and setting them after every box's line went through the whole
    // table each time.
    bool dependentsDue = false;
    // A line can hold several commands; each is split into its name and value.
    for (const QString& line : std::as_const(lines)) {
        for (const QString& command : CfgCommands::Split(line)) {
            QString name;
            QString value;
            CfgCommands::NameAndValue(command, name, value);
            // With firstMap given, a map command only fills it, and the last one wins. Otherwise
            // map goes to ApplyValue, which skips it because Commands marks it unread.
            if (firstMap && name == QStringLiteral("map"))
                *firstMap = value.trimmed();
            else if (!name.isEmpty())
                ApplyValue(w, prefix, name, value, table, dependentsDue);
        }
    }
    if (dependentsDue)
        ApplyDependents(w, prefix, table);
    return true;
}

QStringList FileLines(const TModWindow& w, const QString& prefix, const QString& firstMap,
                      const TCommandTable& table)
{
    return FileLines(w, prefix, firstMap, table, TailLines());
}

// Writes the head, then one "name value" line per command in table order, then the tail.
QStringList FileLines(const TModWindow& w, const QString& prefix, const QString& firstMap,
                      const TCommandTable& table, const QStringList& tail)
{
    QStringList lines = HeadLines();
    for (const TCommand& c : table) {
        const QWidget* control = Control(w, prefix, c.Stem);
        const QString shown = ModCvars::ControlValue(control);
        QString value;
        switch (c.Value) {
        case TValue::Number:
        case TValue::Flag:
            value = shown;
            break;
        case TValue::Text:
            // The reader drops one quote at either end of a value; a text with one there goes
            // inside a pair of its own, so that it reads back as it stands.
            value = shown.startsWith(QLatin1Char('"')) || shown.endsWith(QLatin1Char('"'))
                        ? QLatin1Char('"') + shown + QLatin1Char('"')
                        : shown;
            break;
        case TValue::Tenths:
            value = TenthsText(shown.toInt());
            break;
        // Rounds the slider's tenths to whole units, with halves rounded away from zero: 15 gives
        // 2, 14 gives 1, -15 gives -2.
        case TValue::SliderTenth: {
            const int v = shown.toInt();
            value = QString::number(v >= 0 ? (v + 5) / 10 : -((-v + 5) / 10));
            break;
        }
        // With trip mines off, -10 is written whatever the hidden slider shows.
        case TValue::TripMine:
            value = Ticked(w, prefix, kTripMines) ? shown : QStringLiteral("-10");
            break;
        case TValue::Fixed:
            value = c.Literal;
            break;
        case TValue::FirstMap:
            value = firstMap;
            break;
        // Written quoted, with the folder ahead of the name; ApplyValue strips that folder again
        // on reading.
        case TValue::FileInFolder:
            value = QLatin1Char('"') + c.Folder + shown + QLatin1Char('"');
            break;
        }
        lines << c.Name + QLatin1Char(' ') + value;
    }
    lines << tail;
    return lines;
}

namespace {

// A line of the writer's ("name value") as the command it sets: its name and its value as written.
bool SetCommand(const QString& line, QString& name, QString& value)
{
    // Only the first word is split off. "bot_skill 3" gives name "bot_skill" and value "3": the
    // value starts one character after the name.
    const QList<CfgCommands::TWordSpan> words = CfgCommands::WordSpans(line, 1);
    if (words.isEmpty())
        return false;
    name = line.mid(words.first().Start, words.first().End - words.first().Start);
    value = line.mid(words.first().End + 1);
    return true;
}

// Each command of renewed given its value in every line; found collects the names some line holds.
QStringList Renewed(QStringList lines, const QVector<std::pair<QString, QString>>& renewed, QSet<QString>* found)
{
    // Each pair is tried on every line; holds reports whether that line carries the command.
    for (QString& line : lines) {
        for (const auto& [name, value] : renewed) {
            bool holds = false;
            line = CfgCommands::WithValue(line, name, value, &holds);
            if (holds && found)
                found->insert(name);
        }
    }
    return lines;
}

} // namespace

// The old file stays the base. Each command of fresh or renewOnly that an old line holds gets its
// new value in place. Fresh commands that no old line holds are appended, once each. renewOnly
// commands are never appended. With no old lines (e.g. a first save), fresh is returned as it
// stands.
QStringList MergeLines(const QStringList& old, const QStringList& fresh, const QStringList& renewOnly)
{
    if (old.isEmpty())
        return fresh;
    // "echo" only shows a text: the user's own echo lines are theirs, and the writer's is added
    // only when no line holds it.
    const QString echo = QStringLiteral("echo");
    QVector<std::pair<QString, QString>> renewed;
    for (const QString& line : fresh + renewOnly) {
        QString name, value;
        if (SetCommand(line, name, value) && name != echo)
            renewed.append({name, value});
    }
    QSet<QString> found;
    QStringList lines = Renewed(old, renewed, &found);
    QSet<QString> held;
    for (const QString& line : old)
        held.insert(line.trimmed());
    for (const QString& line : fresh) {
        QString name, value;
        if (!SetCommand(line, name, value))
            continue;
        // Echo lines are compared by their whole trimmed text, the others by command name. Adding
        // to found keeps a command that fresh lists twice from being appended twice.
        if (name == echo ? !held.contains(line.trimmed()) : !found.contains(name)) {
            lines << line;
            found.insert(name);
        }
    }
    return lines;
}

// A missing file is not an error: old stays empty and fresh is written whole. An unreadable file
// stops the save with ReadLines' message. The old file's encoding is kept.
bool SaveFile(const QString& path, const QStringList& fresh, QString& error, const QStringList& renewOnly)
{
    QStringList old;
    FileSys::TEncoding encoding;
    if (!ReadLines(path, old, encoding, error) && !error.isEmpty())
        return false;
    return ModWriters::WriteFile(path, MergeLines(old, fresh, renewOnly), error, encoding);
}

// Gives these five commands their new values in the lines that hold them; a command no line holds
// is not added.
QStringList PatchLines(const QStringList& lines, const TPatch& patch)
{
    return Renewed(lines,
                   {{QStringLiteral("map"), patch.Map},
                    {QStringLiteral("bot_random"), patch.BotRandom},
                    {QStringLiteral("bot_num"), patch.BotNum},
                    {QStringLiteral("spawndelay"), patch.SpawnDelay},
                    {QStringLiteral("bot_skill"), patch.BotSkill}},
                   nullptr);
}

// Lays out two columns of labelled number fields: five on the left at x 8 and four on the right at
// x 168, in rows 25 apart from y 234. Returns the sight-distance field, the first on the left.
TNumberEdit* AddNumberFields(TModWindow& w, QWidget* box, const QString& prefix, const QString& fovStem)
{
    struct TNumber {
        const char* Label;   // with a leading '_' the label's name is the prefix's
        const char* Caption;
        const char* Stem;    // null: the field of vision's
        int Min;
        int Max;
        int Digits;
        const char* Hint;
        int Step = 1;   // what one arrow step adds
    };
    // A label beginning with '_' becomes prefix + label, e.g. "<prefix>_LabelDist". That is the
    // name Control builds from the Enables stem "LabelDist", so ApplyDependents can find it.
    const TNumber left[] = {
        {"_LabelDist", "Sight distance", "bot_distance", 128, 8192, 4,
         "Set the maximum distance a bot can see an enemy at", 128},
        {"_LabelFov", "Field of vision", nullptr, 1, 360, 3, "Set the bot's field of vision (in degrees)"},
        {"Lab_weaprun", "Weapon run", "bot_weaprun", -10, 23, 3, "Bots will run if weapon's value is less than this"},
        {"Lab_run_worse", "Run worse", "bot_run_worse", -10, 23, 3, ""},
        {"Lab_yawspeed", "Yaw speed", "bot_yawspeed", 1, 99, 2, "Speed at which the bots turn"}};
    const TNumber right[] = {
        {"Lab_botspeed", "Speed", "botspeed", -10, 10, 3, "Increase / Decrease speed at which the bots run"},
        {"Lab_speedup", "Speedup", "speedup", 0, 2, 1, "Slower computers should have this set to 1 or 2"},
        {"Lab_thinkspeed", "Think speed", "bot_thinkspeed", 1, 10, 2,
         "If set to 10, bots will have slower reaction, but lift off the processor"},
        {"Lab_viewdelay", "View delay", "bot_viewdelay", 0, 10, 2, "Bot's won't react instantly if upper than zero"}};
    auto place = [&](const TNumber& n, int x, int y) {
        const QString label = QString::fromLatin1(n.Label);
        w.AddLabel(box, label.startsWith(QLatin1Char('_')) ? prefix + label : label, QString::fromLatin1(n.Caption),
                   x, y + 4, 96);
        const QString stem = n.Stem ? QString::fromLatin1(n.Stem) : fovStem;
        TNumberEdit* field = w.AddNumber(box, prefix + QLatin1Char('_') + stem, n.Min, n.Max, n.Digits, x + 98, y, 56,
                                         QString::fromLatin1(n.Hint));
        // Sight distance moves 128 per arrow step, the other fields 1.
        field->SetStep(n.Step);
        return field;
    };
    TNumberEdit* distance = nullptr;
    for (int i = 0; i < 5; ++i) {
        TNumberEdit* n = place(left[i], 8, 234 + i * 25);
        if (i == 0)
            distance = n;
    }
    for (int i = 0; i < 4; ++i)
        place(right[i], 168, 234 + i * 25);
    return distance;
}

void AddWeaponSliders(TModWindow& w, QWidget* page, const QString& prefix, int pageStep)
{
    QGroupBox* box = w.AddGroup(page, QStringLiteral("GB_WeapPref"), QStringLiteral("Weapons Preferences"), 4, 4, 226,
                              362);
    const char* names[] = {"crowbar", "glock", "python", "mp5",     "shotgun", "crossbow", "rpg",
                           "gauss",   "egon",  "hornet", "grenade", "snark",   "satchel",  "tripmine"};
    const char* captions[] = {"Crowbar", "Glock", "Python", "MP5",     "Shotgun", "Crossbow", "RPG",
                              "Gauss",   "Egon",  "Hornet", "Grenade", "Snark",   "Satchel",  "Trip mine"};
    const QString hint =
        QStringLiteral("Select bots preferences for this weapon (left = never use, rigth = always)");
    // Rows are 24 apart, so the last label (the trip mine's) sits at y 336 inside the 362-high
    // group. The trip mine's label and slider take the prefixed names ApplyDependents shows and
    // hides.
    for (int i = 0; i < 14; ++i) {
        const QString stem = QString::fromLatin1(names[i]);
        w.AddLabel(box, stem == QStringLiteral("tripmine") ? prefix + QStringLiteral("_LabelTrip")
                                                           : QStringLiteral("Lab_bweap_") + stem,
                   QString::fromLatin1(captions[i]), 8, 24 + i * 24, 64);
        // Each slider spans -10 to 23. Its name, prefix_bweap_<weapon>, matches the stem of the
        // bweap_ command that reads and writes it.
        QSlider* s = w.AddSlider(box, prefix + QStringLiteral("_bweap_") + stem, -10, 23, 74, 20 + i * 24, 144,
                                 pageStep, hint);
        s->setTickPosition(QSlider::NoTicks);
    }
}

} // namespace Jumbot
