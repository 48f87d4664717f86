/*
 * Configures the shared TModLogic for Wizard Wars through a traits record, and overrides the
 * server cvars, the placeholder table for bot lines, the stored bot fields, the new-bot team and
 * the field reset. Logic() returns one function-static TWizwars that the window constructor and
 * the registration both use. A bot's team travels as "0" (Auto), "1" (Blue) or "2" (Red) from the
 * radios into slot 3 of the bot record, and leaves through the <team> placeholder, where Auto
 * becomes 5.
 */
#include "mods/wizwars/UWizwars.h"

#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "mods/wizwars/UFWizwars.h"

#include <QSlider>

namespace UWizwars {

namespace {

// These are the only team values BotStoreRows keeps as read; anything else becomes "0".
const QStringList kTeams{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};

TModTraits WizwarsTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Wizwars");
    s.Prefix = QStringLiteral("WZ");
    s.RandomSkill = {1, 5};   // a random bot's skill, whatever maxskill is
    s.BotEditorKeepsBotFile = true;   // the window has no editor button, the launch heeds the key
    s.Title = QStringLiteral("Wizard Wars");
    s.ShortName = QStringLiteral("Wizwars");
    s.PageControl = QStringLiteral("PC_Wizwars");
    s.DefaultModel = QStringLiteral("1");
    s.DefaultSkill = QStringLiteral("0");
    s.ModeleDefault = QStringLiteral("1");
    s.DefaultDll = QStringLiteral("mp.dll");
    s.ForbiddenNameChars = QStringLiteral(" \"'<>;");
    s.PauseLine = QStringLiteral("pause 2");
    s.DefaultsEmptyMapCycle = true;
    s.Models = TModelSource::ClassList;
    // The traits hold a copy of the nine names from Classes(), which the ClassList model source
    // draws on.
    s.ClassNames = Classes();
    s.Profile.PictureFolder = QStringLiteral("Wizwars\\");
    s.Profile.WindowAtMainCorner = true;
    s.Choices = {BotReaders::AutoSide("0")};
    // Each paired field holds a value and the comment text that follows it on the line.
    s.Liblist = {.Header = {"// Wizard Wars liblist.gam", "// Wizard Wars (c) 2001 the Wizard Wars team",
                            "// Wizard Wars is a mod by the Wizard Wars team", ""},
                 .Game = "Wizard Wars", .UrlInfo = "www.wizardwars.net", .UrlDl = {"", " // Downloading URL"},
                 .Version = {"1.05", " // version of mod"}, .Size = {"23000000", " // size of mod"},
                 .SvOnly = {"0", " // server side only mod? (1=yes 0=no)"},
                 .ClDll = {"1", " // client side dll? (1=yes 0=no)"},
                 .HlVersion = {"1101", " // version of halflife"}, .Type = "multiplayer_only",
                 .NoModels = {"1", " // game selects player model (1=yes 0=no)"},
                 .MpEntity = {"info_player_start", " // name of multiplayer spawn entity"},
                 .GameDllTail = " // file and location of dll"};
    s.TemplateControls = {
        {.Name = "LabelModel", .Caption = "Class"},
    };
    return s;
}

} // namespace

// The list is built once on the first call. Its size, 9, bounds the class numbers that the <model>
// converter accepts.
const QStringList& Classes()
{
    static const QStringList names{
        QStringLiteral("Healer"),      QStringLiteral("Pyromancer"),  QStringLiteral("Aquamancer"),
        QStringLiteral("Nature"),      QStringLiteral("Voltamancer"), QStringLiteral("Necromancer"),
        QStringLiteral("Geomancer"),   QStringLiteral("Aeromancer"),  QStringLiteral("Dracomancer")};
    return names;
}

TWizwars::TWizwars() : TModLogic(WizwarsTraits()) {}

TCvarTable TWizwars::Cvars() const
{
    using namespace ModCvars;
    return {
        Number(QStringLiteral("mp_fraglimit"), QStringLiteral("WZ_fraglimit"), QStringLiteral("0")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("WZ_timelimit"), QStringLiteral("0")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("WZ_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("WZ_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("WZ_autocrosshair"), QStringLiteral("1")),
        Check(QStringLiteral("mp_allowdmthorns"), QStringLiteral("WZ_allowdmthorns"), QStringLiteral("1")),
        Check(QStringLiteral("mp_coop"), QStringLiteral("WZ_coop"), QStringLiteral("0")),
        Check(QStringLiteral("mp_combochaos"), QStringLiteral("WZ_combochaos"), QStringLiteral("1")),
    };
}

ModWriters::TPlaceholderTable TWizwars::Placeholders(const QString& skillKey) const
{
    ModWriters::TPlaceholderTable table =
        ModWriters::TemplatePlaceholders(skillKey, QString(), QStringLiteral("NewBot"), QString());
    // The class count is read once and captured by value in the converter below.
    const int classes = Classes().size();
    // Only the <model> entry gets a new converter; every other template entry is kept as it is.
    for (ModWriters::TPlaceholder& p : table) {
        if (p.Name != QStringLiteral("<model>"))
            continue;
        // A missing class, or one that names none, is the first, as the window reads it (an
        // empty argument would shift the name into the class); the last is numbered 10 by the
        // bot program.
        p.Convert = [classes](const QString& v, int) {
            const QString number = ModClasses::ReadClassNumber(v, classes, QStringLiteral("1"));
            // Example: "3" stays "3", while "9", the ninth class, is written as "10".
            return number == QStringLiteral("9") ? QStringLiteral("10") : number;
        };
    }
    // The team comes first; Auto (and anything but Blue or Red) is the bot program's 5.
    table.prepend({QStringLiteral("<team>"), QStringLiteral("team"), QStringLiteral("0"),
                   [](const QString& v, int) {
                       const QString t = v.trimmed();
                       return t == QStringLiteral("1") || t == QStringLiteral("2") ? t
                                                                                     : QStringLiteral("5");
                   }});
    return table;
}

TStoreTable TWizwars::BotStoreRows() const
{
    // Slot 3 is the same field that NewBot fills as bot[3].
    TStoreRow team = ModStore::Slot(QStringLiteral("team"), 3, QStringLiteral("0"), 0, 2);
    // A team that is no radio's reads as Auto, not as the nearer end.
    team.ReadAs = [](const QString& v) {
        // Example: "5" reads as "0" and not as "2"; " 1" reads as "1".
        return kTeams.contains(v.trimmed()) ? v.trimmed() : QStringLiteral("0");
    };
    // The stored order is the team, then the template's rows for "modele" and the skill key, then
    // the text slot "type" at 4.
    return TStoreTable{team} + TemplateBotRows({QStringLiteral("modele"), SkillKey()}) +
           TStoreTable{ModStore::SlotText(QStringLiteral("type"), 4)};
}

TBot TWizwars::NewBot(bool random)
{
    TBot bot = TModLogic::NewBot(random);
    // A random bot draws its team from RandomInRange(0, 2); any other bot starts at Auto.
    bot[3] = random ? QString::number(UQOR::RandomInRange(0, 2)) : QStringLiteral("0");
    return bot;
}

void TWizwars::ClearBotFields()
{
    // The base reset runs first. The skill slider is set to 1 only when a window exists, because
    // Form() can be null.
    TModLogic::ClearBotFields();
    if (TModWindow* w = Form())
        ModControls::SetSlider(w->Botskill, 1);
}

TWizwars& Logic()
{
    // Constructed on the first call and kept for the rest of the program.
    static TWizwars logic;
    return logic;
}

} // namespace UWizwars

// Pairs the window class with the same logic object that its constructor uses.
void RegisterMod_wizwars() { RegisterModWindow<TFWizwars>(UWizwars::Logic()); }
