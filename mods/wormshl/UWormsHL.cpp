/*
 * Configures TModLogic for Worms HL: there is no model chooser, no skill 0, and skills start at 1.
 * The overrides supply the cvars, including a fixed team list, and the liblist.gam lines spelled
 * out one by one. They also give "NewBot" as the default name, write a bot file header only for
 * the Akimbot section, and extend ShowBotRecord. TeamOfPlace is the single rule that ties a list
 * row to a team; ShowBotRecord uses it for both the radios and the picture.
 */
#include "mods/wormshl/UWormsHL.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "mods/wormshl/UFWormsHL.h"
#include "platform/FileSys.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace UWormsHL {

namespace {

TModTraits WormsTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("WormsHL");
    s.Prefix = QStringLiteral("WO");
    s.ReadsSkill0 = false;
    s.DefaultsKeepSpawnBot = true;
    s.SkillsFromOne = true;   // the window calls SkillFromOne
    s.Title = QStringLiteral("Worms HL");
    s.ShortName = QStringLiteral("Worms");
    s.PageControl = QStringLiteral("PC_WormsHL");
    s.DefaultModel = QString();
    s.DefaultSkill = QStringLiteral("1");
    s.ModeleDefault = QString();
    s.DefaultDll = QStringLiteral("hl.dll");
    // Every player is a worm: no model chooser, no models folder.
    s.HasModelChooser = false;
    s.Models = TModelSource::ModFills;
    s.PlainSkillKey = true;
    // Besides the one name rule, characters the mod's own name handling refuses.
    s.ForbiddenNameChars = QStringLiteral(" \"';*./?\\");
    s.Profile.WindowAtMainCorner = true;
    return s;
}

} // namespace

QString TeamOfPlace(int index)
{
    // Even rows are blue and odd rows are red: row 0 is blue, 13 is red, and 12 gives 12 % 10 = 2,
    // which is blue. A row of -1, which QListWidget::currentRow returns when no item is current,
    // gives -1 and so "red".
    return index % 10 % 2 == 0 ? QStringLiteral("blue") : QStringLiteral("red");
}

TWormsHL::TWormsHL() : TModLogic(WormsTraits()) {}

TCvarTable TWormsHL::Cvars() const
{
    using namespace ModCvars;
    return {
        Fixed(QStringLiteral("mp_teamlist"), QStringLiteral("Wormsblue;Wormsred")),
        Number(QStringLiteral("mp_tourlimit"), QStringLiteral("WO_tourlimit"), QStringLiteral("25")),
        Number(QStringLiteral("mp_timelimit"), QStringLiteral("WO_timelimit"), QStringLiteral("0")),
        RadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("WO_fallreal"), QStringLiteral("WO_fallnorm")),
        Check(QStringLiteral("mp_friendlyfire"), QStringLiteral("WO_friendlyfire"), QStringLiteral("0")),
        Check(QStringLiteral("mp_forcerespawn"), QStringLiteral("WO_forcerespawn"), QStringLiteral("0")),
    };
}

// The lines come in this order, with the game dll line from GameDllLine last.
QStringList TWormsHL::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    return {
        LiblistLine(QStringLiteral("game"), QStringLiteral("WormsHL")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.wormshl.com")),
        LiblistLine(QStringLiteral("url_dl"), QStringLiteral("www.wormshl.com")),
        LiblistLine(QStringLiteral("version"), QStringLiteral("Beta 1.3")),
        LiblistLine(QStringLiteral("hlversion"), QStringLiteral("1106")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("41426944")),
        LiblistLine(QStringLiteral("svonly"), QStringLiteral("0")),
        LiblistLine(QStringLiteral("nomodels"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("type"), QStringLiteral("multiplayer_only")),
        LiblistLine(QStringLiteral("mpentity"), QStringLiteral("info_player_deathmatch")),
        ModWriters::GameDllLine(dll),
    };
}

ModWriters::TPlaceholderTable TWormsHL::Placeholders(const QString& skillKey) const
{
    // A missing name is the plain one; model and skill are the bot as the window shows it.
    ModWriters::TPlaceholderTable table = TModLogic::Placeholders(skillKey);
    for (ModWriters::TPlaceholder& p : table)
        if (p.Name == QStringLiteral("<name>"))
            p.Default = QStringLiteral("NewBot");
    return table;
}

QStringList TWormsHL::BotFileHeader(const TBotFileContext& c) const
{
    // No skeleton: the bot lines come first, after Akimbot's rate lines for Akimbot.
    if (c.Section == QStringLiteral("Akimbot"))
        return ModWriters::AkimbotRateLines(c.Store);
    return {};
}

void TWormsHL::ShowBotRecord(const TBot& bot)
{
    // The base display runs first; the team radios and picture are added on top of it.
    TModLogic::ShowBotRecord(bot);
    auto* w = qobject_cast<TFWormsHL*>(Form());
    // qobject_cast gives null when there is no form or it is not a TFWormsHL, and then nothing
    // more is shown.
    if (!w || !w->ListBot)
        return;
    const QString team = TeamOfPlace(w->ListBot->currentRow());
    for (QRadioButton* r : {w->WO_TeamBlue, w->WO_TeamRed}) {
        // The blocker keeps setChecked's toggled signal from reaching listeners while the display
        // is set.
        const QSignalBlocker block(r);
        // An auto-exclusive radio that is checked refuses setChecked(false), so exclusivity is
        // turned off while the state is set.
        r->setAutoExclusive(false);
        // Blue is checked exactly when the team is "blue"; Red is checked otherwise.
        r->setChecked((r == w->WO_TeamBlue) == (team == QStringLiteral("blue")));
        r->setAutoExclusive(true);
    }
    if (w->BotPic) {
        // The team's own picture, not a model's: the bots of this mod have no model.
        const QString pictures = FileSys::JoinPath(UInit::AppPath, QStringLiteral("models"));
        // Example: row 3 gives "red", so the path is models/wormshl\red.jpg under AppPath; if that
        // file is missing, models/nopic.jpg is shown.
        const QString path = FileSys::JoinPath(pictures, QStringLiteral("wormshl\\") + team + QStringLiteral(".jpg"));
        UQOR::ShowPicture(w->BotPic, FileSys::FileExists(path) ? path
                                                               : FileSys::JoinPath(pictures, QStringLiteral("nopic.jpg")));
        w->BotPic->show();
    }
}

TWormsHL& Logic()
{
    // One object, built on the first call and shared by the window and the registration.
    static TWormsHL logic;
    return logic;
}

} // namespace UWormsHL

void RegisterMod_wormshl() { RegisterModWindow<TFWormsHL>(UWormsHL::Logic()); }
