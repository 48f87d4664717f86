/*
 * Builds Dragon Mod Z's window on the shared TModWindow: a game page with the limits, fall damage
 * and game switches, and a cap on how many bots may spawn. The constructor joins the window to the
 * one UDragonmodz logic object, so window and logic share state. Each control's object name (such
 * as "DZ_timelimit") is the key the cvar table in UDragonmodz.cpp uses to find it. Those names
 * must stay in step between the two files.
 */
#include "mods/dragonmodz/UFDragonmodz.h"

#include "mods/dragonmodz/UDragonmodz.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

TFDragonmodz::TFDragonmodz(QWidget* owner) : TModWindow(UDragonmodz::Logic(), owner)
{
    // BuildWindow runs from this constructor, where virtual calls already reach this class's
    // overrides rather than the base's.
    BuildWindow();
}

TFDragonmodz::~TFDragonmodz() = default;

void TFDragonmodz::BuildGamePage(QWidget* page)
{
    QGroupBox* g = AddGroup(page, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"),
                            8, 8, 555, 170);
    AddLabel(g, QStringLiteral("LabelTimeLimit"), QStringLiteral("Time Limit"), 12, 30, 90);
    // A limit of 0 means no limit, per the hint, which matches the "0" default the cvar table
    // gives DZ_timelimit.
    DZ_timelimit = AddNumber(g, QStringLiteral("DZ_timelimit"), 0, 90, 2, 110, 26, 56,
                             QStringLiteral("Maximum time before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("LabelFragLimit"), QStringLiteral("Frag Limit"), 12, 64, 90);
    DZ_fraglimit = AddNumber(g, QStringLiteral("DZ_fraglimit"), 0, 999, 3, 110, 60, 56,
                             QStringLiteral("Maximum Frag points before changing map (0 = infinite)"));

    const QString fallHint = QStringLiteral("Type of damages applied when a player falls");
    // The fall group is a child of the game-settings group, so its coordinates are relative to
    // that group, not to the page.
    QGroupBox* fall = AddGroup(g, QStringLiteral("GB_FallDamages"), QStringLiteral("Fall Damages"),
                               12, 94, 180, 64);
    fall->setToolTip(fallHint);
    DZ_fallnorm = AddRadio(fall, QStringLiteral("DZ_fallnorm"), QStringLiteral("Normal"), 10, 20, 150, fallHint);
    DZ_fallreal = AddRadio(fall, QStringLiteral("DZ_fallreal"), QStringLiteral("Realistic"), 10, 40, 150, fallHint);
    // Sets the starting choice before any stored value is read. The cvar row for fall damage is a
    // KeptRadioPair, so Restore Default does not reset this choice.
    DZ_fallnorm->setChecked(true);

    DZ_friendlyfire = AddCheck(g, QStringLiteral("DZ_friendlyfire"), QStringLiteral("Friendly Fire"),
                               240, 30, 150, QStringLiteral("Allows firing to teammates"));
    DZ_footsteps = AddCheck(g, QStringLiteral("DZ_footsteps"), QStringLiteral("Footsteps"), 240, 64, 150,
                            QStringLiteral("Allows footsteps sounds"));
    DZ_forcerespawn = AddCheck(g, QStringLiteral("DZ_forcerespawn"), QStringLiteral("Force Respawn"),
                               240, 98, 150,
                               QStringLiteral("Forces a player to respawn immediatly when killed"));
    DZ_autocrosshair = AddCheck(g, QStringLiteral("DZ_autocrosshair"), QStringLiteral("AutoCrossHair"),
                                400, 30, 140, QStringLiteral("Allows auto-aiming crosshair"));
    // Has no hint, unlike the other switches; its name keeps the capital F that the cvar row
    // "DZ_Flashlight" looks up.
    DZ_Flashlight = AddCheck(g, QStringLiteral("DZ_Flashlight"), QStringLiteral("Flashlight"), 400, 64, 140);
    // These two start ticked, matching the "1" defaults their Check rows give on Restore Default;
    // the other switches start unticked, matching their "0".
    DZ_footsteps->setChecked(true);
    DZ_autocrosshair->setChecked(true);
}

// Adds no page and ignores the tab widget; the hook is used only to limit the inherited spawnbot
// count to between 1 and 9.
void TFDragonmodz::BuildExtraPages(QTabWidget*)
{
    // The mod plays with at most nine bots.
    spawnbot->SetRange(1, 9);
}
