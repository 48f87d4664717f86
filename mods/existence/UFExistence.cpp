/*
 * Builds Existence's configuration window on top of the template window. The constructor passes
 * the shared logic object to the base and then calls BuildWindow. The two page builders here
 * override the template's hooks. The game page holds three timers, the fall damage radios and four
 * switches. The extra pages add a caption to the maps page, limit the bot count and give each bot
 * a side: Rebels ("1") or Agents ("2").
 */
#include "mods/existence/UFExistence.h"

#include "mods/existence/UExistence.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TFExistence::TFExistence(QWidget* owner) : TModWindow(UExistence::Logic(), owner)
{
    // BuildWindow is called from this constructor rather than the base's, so virtual calls made
    // during the build reach this class's overrides of BuildGamePage and BuildExtraPages.
    BuildWindow();
}

TFExistence::~TFExistence() = default;

void TFExistence::BuildGamePage(QWidget* p)
{
    QGroupBox* g = AddGroup(p, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"), 8, 8, 555, 250);
    AddLabel(g, QStringLiteral("Lab_timelimit"), QStringLiteral("Time Limit"), 12, 32, 100);
    // Accepts 0 to 90. As the hint tells the user, 0 means the map never changes on time.
    EX_timelimit = AddNumber(g, QStringLiteral("EX_timelimit"), 0, 90, 2, 120, 28, 56,
                             QStringLiteral("Maximum time before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("Lab_restarttime"), QStringLiteral("Restart Time"), 12, 66, 100);
    EX_restarttime = AddNumber(g, QStringLiteral("EX_restarttime"), 0, 90, 2, 120, 62, 56,
                               QStringLiteral("Time in seconds until the next round starts"));
    AddLabel(g, QStringLiteral("Lab_Jailtime"), QStringLiteral("Jail Time"), 12, 100, 100);
    // Jail time runs from 1 to 10 minutes. Unlike the other two timers it has no 0 setting.
    EX_Jailtime = AddNumber(g, QStringLiteral("EX_Jailtime"), 1, 10, 2, 120, 96, 56,
                            QStringLiteral("Minutes the Agents must hold a prisoner to win the round"));
    // Starting values shown before any configuration is read: 10 seconds between rounds and 3
    // minutes of jail. The time limit keeps whatever AddNumber starts with.
    EX_restarttime->SetText(QStringLiteral("10"));
    EX_Jailtime->SetText(QStringLiteral("3"));

    QGroupBox* fall = AddGroup(g, QStringLiteral("GB_Fall"), QStringLiteral("Fall Damages"), 12, 134, 246, 56);
    EX_fallnorm = new QRadioButton(QStringLiteral("Normal"), fall);
    EX_fallnorm->setObjectName(QStringLiteral("EX_fallnorm"));
    EX_fallnorm->setGeometry(10, 24, 100, 20);
    EX_fallreal = new QRadioButton(QStringLiteral("Realistic"), fall);
    EX_fallreal->setObjectName(QStringLiteral("EX_fallreal"));
    EX_fallreal->setGeometry(120, 24, 110, 20);
    // Both radios send their clicks to the same change handler the other controls use, so
    // switching fall damage counts as an edit.
    for (QRadioButton* r : {EX_fallnorm, EX_fallreal})
        connect(r, &QRadioButton::clicked, this, &TFExistence::OnChange);

    EX_friendlyfire = AddCheck(g, QStringLiteral("EX_friendlyfire"), QStringLiteral("Friendly Fire"), 300, 32, 220,
                               QStringLiteral("Allows firing to teammates"));
    EX_footsteps = AddCheck(g, QStringLiteral("EX_footsteps"), QStringLiteral("Footsteps"), 300, 66, 220,
                            QStringLiteral("Allows footsteps sounds"));
    EX_flashlight = AddCheck(g, QStringLiteral("EX_flashlight"), QStringLiteral("Flashlight"), 300, 100, 220,
                             QStringLiteral("Allows players to use flashlight"));
    EX_autocrosshair = AddCheck(g, QStringLiteral("EX_autocrosshair"), QStringLiteral("AutoCrossHair"), 300, 134, 220,
                                QStringLiteral("Allows auto-aiming crosshair"));
}

void TFExistence::BuildExtraPages(QTabWidget*)
{
    // A static caption only: the waypoint folder comes from the bot's "waypath", not from a chooser.
    AddLabel(TS_Maps, QStringLiteral("Lab_WayDir"), QStringLiteral("Waypoints directory"), 266, 326, 200);
    // A bot count from 1 to 13 can be asked for.
    spawnbot->SetRange(1, 13);
    spawnbot->setToolTip(QStringLiteral("Number of bots to spawn in the game."));
    AddLabel(GB_BotProp, QStringLiteral("LabelTeam"), QStringLiteral("Team"), 10, 124, 45);
    // Each entry gives an object name, a caption and the side value the bot stores. Those values
    // match the side keys ClassNames knows, "1" for Rebels and "2" for Agents.
    AddSideRadios(GB_BotProp,
                  {{QStringLiteral("EX_BotAl"), QStringLiteral("Rebels"), QStringLiteral("1")},
                   {QStringLiteral("EX_BotAx"), QStringLiteral("Agents"), QStringLiteral("2")}},
                  60, 124, 130);
    // The radios are taken by their position in the list above: 0 is Rebels and 1 is Agents.
    EX_BotAl = SideRadios[0];
    EX_BotAx = SideRadios[1];
}
