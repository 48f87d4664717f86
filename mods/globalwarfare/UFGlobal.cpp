/*
 * Builds the controls of Global Warfare's Game page and adds the team radios to the bot editor.
 * The GW_ controls are kept in public fields, and their object names match the control names that
 * UGlobal's Cvars ties to each cvar. The page has a Game Settings group (limits, fall damage
 * radios, checks) and a Misc group laid out from a table. Each fall damage radio calls OnChange
 * when clicked.
 */
#include "mods/globalwarfare/UFGlobal.h"

#include "mods/globalwarfare/UGlobal.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFGlobal::TFGlobal(QWidget* owner) : TModWindow(UGlobal::Logic(), owner)
{
    BuildWindow();
}

TFGlobal::~TFGlobal() = default;

void TFGlobal::BuildGamePage(QWidget* page)
{
    // Holds the limits, the fall damage pair and the six game checks; the Misc group sits below it
    // at y = 166.
    QGroupBox* g = AddGroup(page, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"),
                            8, 8, 555, 150);
    AddLabel(g, QStringLiteral("LabelFragLimit"), QStringLiteral("Frag Limit"), 12, 30, 90);
    GW_fraglimit = AddNumber(g, QStringLiteral("GW_fraglimit"), 0, 999, 3, 110, 26, 56,
                             QStringLiteral("Duration of a round (in minutes, 0 = infinite)."));
    AddLabel(g, QStringLiteral("LabelTimeLimit"), QStringLiteral("Time Limit"), 12, 64, 90);
    GW_timelimit = AddNumber(g, QStringLiteral("GW_timelimit"), 0, 90, 2, 110, 60, 56);

    QGroupBox* fall = AddGroup(g, QStringLiteral("GB_FallDamages"), QStringLiteral("Fall Damages"),
                               12, 90, 180, 52);
    GW_fallnorm = new QRadioButton(QStringLiteral("Normal"), fall);
    GW_fallnorm->setObjectName(QStringLiteral("GW_fallnorm"));
    GW_fallnorm->setGeometry(10, 24, 80, 20);
    // Normal is checked at start; Cvars reads this pair as mp_falldamage, with GW_fallreal as the
    // first control.
    GW_fallnorm->setChecked(true);
    GW_fallreal = new QRadioButton(QStringLiteral("Realistic"), fall);
    GW_fallreal->setObjectName(QStringLiteral("GW_fallreal"));
    GW_fallreal->setGeometry(92, 24, 84, 20);
    for (QRadioButton* r : {GW_fallnorm, GW_fallreal})
        connect(r, &QRadioButton::clicked, this, &TModWindow::OnChange);

    GW_footsteps = AddCheck(g, QStringLiteral("GW_footsteps"), QStringLiteral("Footsteps"), 220, 30, 150);
    GW_flashlight = AddCheck(g, QStringLiteral("GW_flashlight"), QStringLiteral("Flashlight"), 220, 64, 150);
    GW_autocrosshair = AddCheck(g, QStringLiteral("GW_autocrosshair"), QStringLiteral("AutoCrossHair"),
                                220, 98, 150);
    // These three start checked, matching the default "1" that Cvars gives their cvars.
    for (QCheckBox* c : {GW_footsteps, GW_flashlight, GW_autocrosshair})
        c->setChecked(true);
    GW_forcerespawn = AddCheck(g, QStringLiteral("GW_forcerespawn"), QStringLiteral("Force Respawn"),
                               390, 30, 150);
    GW_weaponstay = AddCheck(g, QStringLiteral("GW_weaponstay"), QStringLiteral("Weapons Stay"), 390, 64, 150);
    GW_friendlyfire = AddCheck(g, QStringLiteral("GW_friendlyfire"), QStringLiteral("Friendly Fire"),
                               390, 98, 150);

    QGroupBox* misc = AddGroup(page, QStringLiteral("GB_misc"), QStringLiteral("Misc options"),
                               8, 166, 555, 150);
    // Field points at the member to set, so the one loop below both builds each number edit and
    // stores it in its GW_ field.
    struct TField {
        TNumberEdit** Field;
        const char* Name;
        const char* Caption;
        const char* Hint;
    };
    const TField fields[] = {
        {&GW_intermissionstart, "GW_intermissionstart", "Intermission start", nullptr},
        {&GW_intermissionend, "GW_intermissionend", "Intermission end", nullptr},
        {&GW_transportrespawn, "GW_transportrespawn", "Transport respawns", nullptr},
        {&GW_warmuptime, "GW_warmuptime", "Warm-up time ", nullptr},
        {&GW_weaponrespawntime, "GW_weaponrespawntime", "Weapons respawn", "Time till LAW and STINGER respawn"},
        {&GW_weaponremovetime, "GW_weaponremovetime", "Weapons remain", nullptr},
    };
    // The first three go in a column at x = 12 and the last three at x = 200, with rows 34 apart.
    // For example, i = 4 gives x = 200 and y = 60: the label at (200, 64) and the edit at (322,
    // 60). Each edit takes 0 to 300.
    for (int i = 0; i < 6; ++i) {
        const TField& f = fields[i];
        const int x = i < 3 ? 12 : 200;
        const int y = 26 + (i % 3) * 34;
        const QString name = QString::fromLatin1(f.Name);
        AddLabel(misc, QStringLiteral("Label_") + name, QString::fromLatin1(f.Caption), x, y + 4, 120);
        *f.Field = AddNumber(misc, name, 0, 300, 3, x + 122, y, 52,
                             f.Hint ? QString::fromLatin1(f.Hint) : QString());
    }
    // A third column at x = 400, level with the rows of the number edits.
    GW_campaign = AddCheck(misc, QStringLiteral("GW_campaign"), QStringLiteral("Campaign mode"), 400, 30, 150,
                           QStringLiteral("0 sets mode to maplist, 1 sets mode to campaign gameplay"));
    GW_allowcameras = AddCheck(misc, QStringLiteral("GW_allowcameras"), QStringLiteral("Allow cameras "),
                               400, 64, 150);
    GW_mirrordamage = AddCheck(misc, QStringLiteral("GW_mirrordamage"), QStringLiteral("Mirror damage "),
                               400, 98, 150, QStringLiteral("Only if Friendly Fire is ON"));
}

void TFGlobal::BuildExtraPages(QTabWidget*)
{
    spawnbot->setToolTip(QStringLiteral("Number of bots to spawn in the game."));
    AddLabel(GB_BotProp, QStringLiteral("LabelTeam"), QStringLiteral("Team"), 10, 124, 45);
    // The radios carry the team values "0", "1" and "2", the range that BotStoreRows accepts;
    // AddSideRadios fills SideRadios in this order, so indexes 0 to 2 follow it.
    AddSideRadios(GB_BotProp,
                  {{QStringLiteral("GW_BotA"), QStringLiteral("Auto"), QStringLiteral("0")},
                   {QStringLiteral("GW_BotAr"), QStringLiteral("United Nations"), QStringLiteral("1")},
                   {QStringLiteral("GW_BotRe"), QStringLiteral("Liberation Force"), QStringLiteral("2")}},
                  60, 122, 134);
    GW_BotA = SideRadios[0];
    GW_BotAr = SideRadios[1];
    GW_BotRe = SideRadios[2];
}
