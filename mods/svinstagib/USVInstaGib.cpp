/*
 * Supplies SV Insta Gib's mod logic: its traits, the table that ties each game.cfg cvar to a
 * window control, the liblist lines and the bot file's last line, all held by the one logic object
 * that the registration at the end pairs with TFSVInstaGib. Most cvars use shared rows; the rows
 * built here read and write through their own rules, which block the control's signals while the
 * file is read. The three beam channels each move a slider and repaint the swatch. ReadGameCfg
 * clears the SV_funny check before the shared read, because that row can only ever switch it on.
 */
#include "mods/svinstagib/USVInstaGib.h"

#include "mods/common/GameSettings.h"
#include "mods/common/ModWriters.h"
#include "mods/common/TeamPanel.h"
#include "mods/svinstagib/UFSVInstaGib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace USVInstaGib {

namespace {

// Bots drawn at random get a skill from 1 to 5, skills count from one, there is no chat page, and
// no map is marked by a waypoint key.
TModTraits SVInstaGibTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("SVInstaGib");
    s.Prefix = QStringLiteral("SV");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.SkillsFromOne = true;   // the window calls SkillFromOne
    s.Title = QStringLiteral("SV Insta Gib");
    s.ShortName = QStringLiteral("SVInstaGib");
    s.DefaultModel = QStringLiteral("gordon");
    s.DefaultDll = QStringLiteral("dm.dll");
    s.ForbiddenNameChars = QStringLiteral("<>");   // besides the one name rule
    s.MapComFile = QStringLiteral("mapcom.ini");
    s.Models = TModelSource::PlayerModels;
    s.HasChatPage = false;
    s.ChatKeys = false;
    s.AkimbotSliders = false;
    s.AkimbotLines = false;
    s.ValveMaps = true;
    s.DefaultsEmptyMapCycle = true;
    // "waypt" lists only the maps with a waypoint file and marks none; the map cycle keeps what
    // it holds.
    s.WaypointKey.clear();
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.CycleNeedsWaypoints = false;
    s.LegendKeys = {QStringLiteral("waypt")};
    s.Profile.DeathmatchStockMaps = true;
    s.Profile.PreviewFollows = true;
    return s;
}

// Yields null when the view is not an SV Insta Gib window, so callers must check before calling
// the window's own methods.
TFSVInstaGib* Window(TModView& w)
{
    return dynamic_cast<TFSVInstaGib*>(&w);
}

// A beam channel: a whole number before the first "." moves its slider (and repaints the
// swatch); anything else leaves it as it was.
TCvarRow Channel(const char* cvar, const char* control)
{
    // Read Own makes the read go through ReadRule below, and Number writes the slider's value.
    TCvarRow row;
    row.Cvar = QString::fromLatin1(cvar);
    row.Control = QString::fromLatin1(control);
    row.Read = TCvarRead::Own;
    row.Written = TCvarWrite::Number;
    // The control name is captured by value because the rule is called long after this function
    // has returned.
    const QString name = row.Control;
    row.ReadRule = [name](TModView& w, const QString& value) {
        bool ok = false;
        // A value such as "2x" or an empty one fails toInt, and the rule returns before it touches
        // the slider.
        const int v = ModCvars::CutDecimals(value).trimmed().toInt(&ok);
        auto* slider = w.Control<QSlider>(name);
        if (!ok || !slider)
            return;
        {
            // The signals are blocked so that reading the file does not pass through the slider's
            // change signals; the swatch is repainted directly below instead.
            const QSignalBlocker block(slider);
            slider->setValue(v);
        }
        // Each of the three channel rows repaints, so after a full read the swatch shows all three
        // values.
        if (TFSVInstaGib* sv = Window(w))
            sv->PaintBeam();
    };
    return row;
}

} // namespace

// The index of each item is what the "sa" cvar holds: Off 0, Zooming 1, Charging 2.
const QStringList& SecondAttackItems()
{
    static const QStringList items{QStringLiteral("Off"), QStringLiteral("Zooming"), QStringLiteral("Charging")};
    return items;
}

// The same text is written when the check is on and compared when the file is read.
QString FunnyValue() { return QStringLiteral("8264"); }

TSVInstaGib::TSVInstaGib() : TModLogic(SVInstaGibTraits()) {}

TCvarTable TSVInstaGib::Cvars() const
{
    // Builds a shared game-settings row for a standard cvar, under the "SV" prefix.
    auto row = [](const char* cvar) { return GameSettings::Row(QStringLiteral("SV"), QString::fromLatin1(cvar)); };

    TCvarRow sa;
    sa.Cvar = QStringLiteral("sa");
    sa.Control = QStringLiteral("SV_sa");
    sa.Read = TCvarRead::Own;
    sa.Written = TCvarWrite::Own;
    // The whole value is the item's index; one that is no index of the list selects none.
    sa.ReadRule = [](TModView& w, const QString& value) {
        auto* c = w.Control<QComboBox>(QStringLiteral("SV_sa"));
        if (!c)
            return;
        bool ok = false;
        const int v = value.trimmed().toInt(&ok);
        const QSignalBlocker block(c);
        // For example "2" selects Charging, while "3", "-1" or "x" clear the choice to -1;
        // blocking the signals keeps the read from counting as a user edit.
        c->setCurrentIndex(ok && v >= 0 && v < c->count() ? v : -1);
    };
    // The chooser takes typing: the text shown names the item, and a text that names none is
    // written as "-1", as no choice is.
    sa.WriteRule = [](const TModView& w) {
        const auto* c = w.Control<QComboBox>(QStringLiteral("SV_sa"));
        const QString text = c ? c->currentText().trimmed() : QString();
        // The text is escaped and anchored, so only a whole item matches, with case ignored:
        // "zooming" gives 1, "Zoom" gives -1, and an empty text matches no item and gives -1.
        return QString::number(SecondAttackItems().indexOf(QRegularExpression(
            QStringLiteral("^") + QRegularExpression::escape(text) + QStringLiteral("$"),
            QRegularExpression::CaseInsensitiveOption)));
    };

    TCvarRow nextshot;
    nextshot.Cvar = QStringLiteral("nextshot");
    nextshot.Control = QStringLiteral("SV_nextshot");
    nextshot.Read = TCvarRead::Own;
    nextshot.Written = TCvarWrite::Own;
    // Free text, kept as read; a quote would end the value early in game.cfg, so none is kept.
    nextshot.ReadRule = [](TModView& w, const QString& value) {
        if (auto* e = w.Control<QLineEdit>(QStringLiteral("SV_nextshot"))) {
            const QSignalBlocker block(e);
            // A read value such as ab"c becomes abc in the edit.
            e->setText(QString(value).remove(QLatin1Char('"')));
        }
    };
    nextshot.WriteRule = [](const TModView& w) {
        const auto* e = w.Control<QLineEdit>(QStringLiteral("SV_nextshot"));
        // With no edit control the cvar is written as an empty text.
        return e ? e->text().remove(QLatin1Char('"')) : QString();
    };

    TCvarRow funny;
    funny.Cvar = QStringLiteral("funny");
    funny.Control = QStringLiteral("SV_funny");
    funny.Read = TCvarRead::Own;
    // Fixed writes Literal as the value, and When below allows the line only while the box is
    // checked.
    funny.Written = TCvarWrite::Fixed;
    funny.Literal = FunnyValue();
    funny.ReadRule = [](TModView& w, const QString& value) {
        // Any other value leaves the check as it stands, and ReadGameCfg has already cleared it.
        if (value == FunnyValue())
            ModControls::SetCheck(w.Control<QCheckBox>(QStringLiteral("SV_funny")), true);
    };
    funny.When = [](const TModView& w) {
        const auto* c = w.Control<QCheckBox>(QStringLiteral("SV_funny"));
        return c && c->isChecked();
    };

    return {
        ModCvars::TeamListRow(),
        row("mp_fraglimit"),
        row("mp_timelimit"),
        row("mp_falldamage"),
        ModCvars::TeamplayRow(),
        row("mp_friendlyfire"),
        row("mp_forcerespawn"),
        row("mp_footsteps"),
        row("mp_flashlight"),
        row("mp_autocrosshair"),
        ModCvars::Check(QStringLiteral("hook"), QStringLiteral("SV_hook"), QStringLiteral("0")),
        ModCvars::Check(QStringLiteral("headshotpoints"), QStringLiteral("SV_headshotpoints")),
        ModCvars::Check(QStringLiteral("shootthroughwalls"), QStringLiteral("SV_shootthroughwalls")),
        sa,
        nextshot,
        Channel("gaussr", "SV_gaussr"),
        Channel("gaussg", "SV_gaussg"),
        Channel("gaussb", "SV_gaussb"),
        funny,
    };
}

void TSVInstaGib::ReadGameCfg()
{
    // Without this step, a check set by an earlier read would stay on when the file no longer
    // holds the fixed value.
    if (TModWindow* w = Form())
        ModControls::SetCheck(w->Control<QCheckBox>(QStringLiteral("SV_funny")), false);
    TModLogic::ReadGameCfg();
}

QStringList TSVInstaGib::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    const QString site = QStringLiteral("www.planethalflife.com/svinstagib");
    return {
        LiblistLine(QStringLiteral("gamedir"), QStringLiteral("svinstagib")),
        LiblistLine(QStringLiteral("game"), QStringLiteral("SV Insta Gib")),
        LiblistLine(QStringLiteral("url_info"), site),
        LiblistLine(QStringLiteral("//url_dl"), site),
        LiblistLine(QStringLiteral("version"), QStringLiteral("1.1")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("4612000")),
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("hlversion"), QStringLiteral("1108")),
        LiblistLine(QStringLiteral("type"), QStringLiteral("SP+MP")),
        LiblistLine(QStringLiteral("mpentity"), QStringLiteral("info_player_deathmatch")),
        ModWriters::GameDllLine(dll),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("//rating"), QStringLiteral("9.9")),
    };
}

QStringList TSVInstaGib::BotFileTrailer(const TBotFileContext& c) const
{
    // Sections other than "SV Bot" get the shared trailer.
    if (c.Section != QLatin1String("SV Bot"))
        return TModLogic::BotFileTrailer(c);
    // The first bot's name as its entry wrote it: the bot as the window shows it, as the bot
    // program takes it.
    QString name;
    // The name is added only when at least one bot is spawned and the template holds a name
    // placeholder; it is the first bot's entry, its parts joined with nothing between them.
    if (c.SpawnBot >= 1 && c.Template.contains(QLatin1String("<name>")))
        name = BotEntry(c, QStringLiteral("<name>"), BoundPlaceholders(c.SkillKey), ReaderOptions(c), 1).join(QString());
    return {QStringLiteral("kick (1)") + name};
}

TSVInstaGib& Logic()
{
    // A function-local static, built on first use and shared by the window and the registration.
    static TSVInstaGib logic;
    return logic;
}

} // namespace USVInstaGib

// Pairs the TFSVInstaGib window class with the single logic object.
void RegisterMod_svinstagib() { RegisterModWindow<TFSVInstaGib>(USVInstaGib::Logic()); }
