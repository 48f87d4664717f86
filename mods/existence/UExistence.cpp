// Existence's role routines and launch files.
#include "mods/existence/UExistence.h"

#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModWriters.h"
#include "mods/existence/UFExistence.h"
#include "platform/IniFile.h"

#include <QSlider>

namespace UExistence {

// The bot section name that BotFileLines checks to switch to Akimbot's file layout: inverted
// sides, rate lines and one held-back bot.
const QString Akimbot = QStringLiteral("Akimbot");

namespace {

TModTraits ExistenceTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Existence");
    s.Prefix = QStringLiteral("EX");
    // Unlike the mods that draw from 1, a random bot here may get skill 0.
    s.RandomSkill = {0, TSkillDraw::MaxSkill};   // a random bot may get skill 0
    s.DefaultsKeepSpawnBot = true;
    s.Title = QStringLiteral("Existence");
    s.ShortName = QStringLiteral("Existence");
    s.PageControl = QStringLiteral("PC_Existence");
    s.DefaultModel = QStringLiteral("1");
    s.DefaultSkill = QStringLiteral("1");
    // A class naming none of a side's reads as the first (BotStoreRows): shown so, and launched
    // so.
    s.ModeleDefault = QStringLiteral("1");
    s.DefaultDll = QStringLiteral("Existence.dll");
    s.Models = TModelSource::ClassList;
    s.ClassesPerSide = true;
    s.Profile.PictureFolder = QStringLiteral("Existence\\");
    // With ClassesPerSide set, class names come from ClassNames for the bot's side, and the
    // pictures are chosen per side.
    s.Profile.SidePictures = true;
    // No waypoint marks; with "waypt" set, a map without that waypoint file is not offered.
    s.WaypointKey = QString();
    s.RequiredWaypointKey = QStringLiteral("waypt");
    s.OutsideBotEditor = true;
    s.ExecBind = true;
    s.ExecKeyAsStored = true;
    // Restore Default starts the map cycle afresh.
    s.DefaultsEmptyMapCycle = true;
    // Each pair is a value and the comment text written after it on its liblist line.
    s.Liblist = {.Game = {"Existence", " // Game title"}, .UrlInfo = {"www.existence-mod.com", " // Info URL"},
                 .UrlDl = {"", " // Downloading URL"}, .Version = {"Beta 1.3", " // version of mod"},
                 .Size = {"75000000", " // size of mod"},
                 .SvOnly = {"0", " // server side only mod? (1=yes 0=no)"},
                 .ClDll = {"1", " // client side dll? (1=yes 0=no)"},
                 .HlVersion = {"1017", " // version of halflife"},
                 .Type = {"multiplayer_only", " // type of mod"},
                 .NoModels = {"1", " // game selects player model (1=yes 0=no)"},
                 .MpEntity = "info_player_deathmatch", .GameDllTail = " // file and location of dll"};
    // Renames two template controls so that the editor button and the model label read as this
    // mod's.
    s.TemplateControls = {
        {.Name = "B_BotEditor", .Caption = "Open Teambot Control Centre"},
        {.Name = "LabelModel", .Caption = "Class"},
    };
    return s;
}

// Null when no window is open or the open form is not a TFExistence; callers check for that.
TFExistence* Win()
{
    return qobject_cast<TFExistence*>(Logic().Form());
}

} // namespace

// Sides "1" and "2" each have seven classes, matching the store's class range of 1 to 7. Any other
// side, including "0", gives an empty list.
QStringList ClassNames(const QString& side)
{
    if (side == QLatin1String("1"))
        return {QStringLiteral("Operator"), QStringLiteral("Captain"), QStringLiteral("Hacker"),
                QStringLiteral("Medic"), QStringLiteral("Gunner"), QStringLiteral("Pilot"),
                QStringLiteral("Runner")};
    if (side == QLatin1String("2"))
        return {QStringLiteral("Agent"), QStringLiteral("Enforcer"), QStringLiteral("Sentinel"),
                QStringLiteral("Hunter"), QStringLiteral("Warden"), QStringLiteral("Marksman"),
                QStringLiteral("Commander")};
    return {};
}

TExistence::TExistence() : TModLogic(ExistenceTraits()) {}

TCvarTable TExistence::Cvars() const
{
    using namespace ModCvars;
    return {
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("EX_timelimit"), QStringLiteral("0")),
        // The round and jail timers keep their values on Restore Default.
        Number(QStringLiteral("mp_restarttime"), QStringLiteral("EX_restarttime")),
        Number(QStringLiteral("mp_jailtime"), QStringLiteral("EX_Jailtime")),
        RadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("EX_fallreal"), QStringLiteral("EX_fallnorm")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("EX_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_footsteps"), QStringLiteral("EX_footsteps"), QStringLiteral("1")),
        Check(QStringLiteral("mp_flashlight"), QStringLiteral("EX_flashlight"), QStringLiteral("1")),
        Check(QStringLiteral("mp_autocrosshair"), QStringLiteral("EX_autocrosshair"), QStringLiteral("1")),
    };
}

// The file begins with the template name, the default skill and a blank line. Then each of the
// SpawnBot entries is followed by "Pause 2". With SpawnBot 0 only the header is written, plus
// Akimbot's closing lines.
QStringList TExistence::BotFileLines(const TBotFileContext& c) const
{
    const QString& bot = c.Section;
    const QString& botTemplate = c.Template;
    const TIniFile& store = c.Store;
    const bool akimbot = bot == Akimbot;
    QStringList lines{QStringLiteral("# ") + botTemplate, QStringLiteral("botskill ") + c.DefaultSkill, QString()};
    if (akimbot)
        lines << ModWriters::AkimbotRateLines(store);

    // The team placeholder comes first in the table; the loop below relies on that when it calls
    // table[0].Convert. Its default is "5".
    ModWriters::TPlaceholderTable table{
        {QStringLiteral("<team>"), QStringLiteral("team"), QStringLiteral("5"),
         [akimbot](const QString& stored, int) {
             // Akimbot counts the sides the other way round.
             if (akimbot)
                 return stored.trimmed() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
             return ModWriters::NumberOr(stored, QStringLiteral("5"));
         }}};
    table += ModWriters::TemplatePlaceholders(c.SkillKey, QStringLiteral("1"),
                                              QStringLiteral("NewBot"), QStringLiteral("1"));
    // Replaces the template's model converter, so the class is written as a number, with "1" when
    // the stored value is not usable.
    for (ModWriters::TPlaceholder& p : table)
        if (p.Name == QLatin1String("<model>"))
            p.Convert = [](const QString& model, int) { return ModWriters::NumberOr(model, QStringLiteral("1")); };
    table = BindSlots(table, c.SkillKey);
    ModWriters::TFillOptions options = ReaderOptions(c);
    options.CrBreak = true;

    QString heldBack;
    bool held = false;
    for (int i = 1; i <= c.SpawnBot; ++i) {
        QStringList entry = BotEntry(c, botTemplate, table, options, i);
        // The entry's last line is the bot's add line; it is taken off so it can be written,
        // replaced or held back on its own.
        QString line = entry.takeLast();
        lines << entry;
        // Only the first matching bot is held back; the held flag keeps later matches in their
        // usual place.
        if (akimbot && !held) {
            const TBot shown = StoredBot(store, i, c.SkillKey, MaxSkillOf(c.MaxSkill));
            // The stored side goes through the same inversion as the file: a stored side "1" gives
            // "2" here, and with class "2" the bot is held back.
            const QString side = table[0].Convert(shown[3], i);
            const QString model = shown[1];
            // One Agent of the second class joins last, on the mod's third side.
            if (side == QLatin1String("2") && model == QLatin1String("2")) {
                // mid(8) drops the first eight characters, the length of "addbot 3"; for example,
                // "addbot 2 ..." becomes "addbot 3 ...".
                heldBack = QStringLiteral("addbot 3") + line.mid(8);
                held = true;
                // The cleared line still goes out, as an empty line followed by its pause.
                line.clear();
            }
        }
        lines << line << QStringLiteral("Pause 2");
    }
    if (akimbot)
        lines << QStringLiteral("Pause 10") << heldBack << ModWriters::AkimbotLastLine();
    return lines;
}


// The store reads the side from 1 to 2, falling back to "0", and the class from 1 to 7, falling
// back to "1". These are followed by the template's rows for the skill key.
TStoreTable TExistence::BotStoreRows() const
{
    using namespace ModStore;
    // A side other than Rebels or Agents reads as "0": no side ticked. A class outside the seven
    // reads as the first.
    return TStoreTable{ListSlot(QStringLiteral("team"), 3, QStringLiteral("0"), 1, 2),
                       ListSlot(QStringLiteral("modele"), 1, QStringLiteral("1"), 1, 7)} +
           TemplateBotRows({SkillKey()});
}

// Does nothing when no Existence window is open.
void TExistence::LoadModDefaults()
{
    if (TFExistence* w = Win())
        ModControls::SetSlider(w->defskill, 1);
}

// The base clears the fields first; the bot skill slider is then set to 1 rather than left at the
// base's value.
void TExistence::ClearBotFields()
{
    TModLogic::ClearBotFields();
    if (TModWindow* w = Form())
        ModControls::SetSlider(w->Botskill, 1);
}

// Slots are 0 name, 1 class, 2 skill and 3 side. Without a window, even a random request gets the
// fixed "NewBot" bot with class 1, skill 1 and side 1.
TBot TExistence::NewBot(bool random)
{
    TBot bot;
    TModWindow* w = Form();
    if (!random || !w) {
        bot[0] = QStringLiteral("NewBot");
        bot[1] = QStringLiteral("1");
        bot[2] = QStringLiteral("1");
        bot[3] = QStringLiteral("1");
        return bot;
    }
    bot[0] = w->PickRandomBotName();
    // The class is drawn between 1 and 7 and the side between 1 and 2, the same bounds the store
    // enforces. The skill follows the traits' range, which starts at 0.
    bot[1] = QString::number(UQOR::RandomInRange(1, 7));
    bot[2] = QString::number(RandomSkill());
    bot[3] = QString::number(UQOR::RandomInRange(1, 2));
    return bot;
}

// One shared instance, created on first call and used by the window and the registration.
TExistence& Logic()
{
    static TExistence logic;
    return logic;
}

} // namespace UExistence

void RegisterMod_existence() { RegisterModWindow<TFExistence>(UExistence::Logic()); }
