/*
 * Builds the mod's configuration window on top of the template window, handing it the mod's logic
 * object. BuildGamePage lays out the Game page's limits, fall-damage pair and switches, whose
 * object names match the control names in UJudgement's cvar table. BuildExtraPages adds handlers
 * that rename the selected bot after its model, and AfterBotSection hides the skill controls and
 * locks the name field when the mod's own bot program is selected. The two work together: with the
 * name field locked, NameAfterModel is the only step that changes a bot's name.
 */
#include "mods/judgement/UFJudgement.h"

#include "core/UInit.h"
#include "mods/common/BotFiles.h"
#include "mods/judgement/UJudgement.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

TFJudgement::TFJudgement(QWidget* owner) : TModWindow(UJudgement::Logic(), owner)
{
    BuildWindow();
}

TFJudgement::~TFJudgement() = default;

void TFJudgement::BuildGamePage(QWidget* page)
{
    QGroupBox* g = AddGroup(page, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"),
                            8, 8, 555, 170);
    AddLabel(g, QStringLiteral("LabelTimeLimit"), QStringLiteral("Time Limit"), 12, 30, 90);
    // Zero is accepted here and, per the hint, stands for no time limit; the frag limit below
    // follows the same rule.
    JM_timelimit = AddNumber(g, QStringLiteral("JM_timelimit"), 0, 90, 2, 110, 26, 56,
                             QStringLiteral("Maximum time before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("LabelFragLimit"), QStringLiteral("Frag Limit"), 12, 64, 90);
    JM_fraglimit = AddNumber(g, QStringLiteral("JM_fraglimit"), 0, 999, 3, 110, 60, 56,
                             QStringLiteral("Maximum Frag points before changing map (0 = infinite)"));

    const QString fallHint = QStringLiteral("Type of damages applied when a player falls");
    // The radios get their own group box, so Qt's auto-exclusivity makes them one either-or choice
    // apart from the rest of the page.
    QGroupBox* fall = AddGroup(g, QStringLiteral("GB_FallDamages"), QStringLiteral("Fall Damages"),
                               12, 94, 180, 64);
    fall->setToolTip(fallHint);
    JM_fallnorm = AddRadio(fall, QStringLiteral("JM_fallnorm"), QStringLiteral("Normal"), 10, 20, 150, fallHint);
    JM_fallreal = AddRadio(fall, QStringLiteral("JM_fallreal"), QStringLiteral("Realistic"), 10, 40, 150, fallHint);
    // Normal starts checked, so a window with no stored setting still shows one of the two chosen.
    JM_fallnorm->setChecked(true);

    JM_footsteps = AddCheck(g, QStringLiteral("JM_footsteps"), QStringLiteral("Footsteps"), 240, 30, 150,
                            QStringLiteral("Allows footsteps sounds"));
    JM_autocrosshair = AddCheck(g, QStringLiteral("JM_autocrosshair"), QStringLiteral("AutoCrossHair"),
                                240, 64, 150, QStringLiteral("Allows auto-aiming crosshair"));
    JM_forcerespawn = AddCheck(g, QStringLiteral("JM_forcerespawn"), QStringLiteral("Force Respawn"),
                               240, 98, 150,
                               QStringLiteral("Forces a player to respawn immediatly when killed"));
    JM_WeaponStay = AddCheck(g, QStringLiteral("JM_WeaponStay"), QStringLiteral("Weapons Stay"), 400, 30, 140);
    JM_mostwanted = AddCheck(g, QStringLiteral("JM_mostwanted"), QStringLiteral("Most Wanted"), 400, 64, 140);
    // These two start on to match the "1" defaults that UJudgement's cvar table gives mp_footsteps
    // and mp_autocrosshair.
    JM_footsteps->setChecked(true);
    JM_autocrosshair->setChecked(true);
}

void TFJudgement::BuildExtraPages(QTabWidget*)
{
    // Connected after the template's own model handlers, so the model is stored first.
    connect(SpeedButton13, &QToolButton::clicked, this, &TFJudgement::NameAfterModel);
    connect(SpeedButton14, &QToolButton::clicked, this, &TFJudgement::NameAfterModel);
    connect(botmodel, &QComboBox::activated, this, &TFJudgement::NameAfterModel);
}

void TFJudgement::NameAfterModel()
{
    // Nothing is done for other bot programs, before UInit::LoadingDone reaches 1, or when the
    // chooser shows no model.
    if (!UJudgement::OwnBot() || UInit::LoadingDone != 1 || botmodel->currentText().isEmpty())
        return;
    // currentRow() is -1 with no row selected; the bound check also covers a list longer than the
    // logic's bot store.
    const int i = ListBot->currentRow();
    if (i < 0 || i >= Logic().Bots().size())
        return;
    // A second bot of one model takes the model's name with a number, as a new bot would: the
    // launch writes every name, and two of one name are refused.
    QStringList others = Logic().ListedBotNames();
    // The bot's own current name is dropped so that choosing its model again does not count the
    // bot as a clash with itself; the size guard keeps removeAt in range.
    if (i < others.size())
        others.removeAt(i);
    botname->setText(BotFiles::FreeName(botmodel->currentText(), others));
    // Called directly so the new name goes through the template's name step as a typed name would.
    botnameChange();
}

void TFJudgement::AfterBotSection(const TIniFile&, const QString&)
{
    // Other bot programs keep the full template controls.
    if (!UJudgement::OwnBot())
        return;
    // The mod's own bot takes no skill, and its name is its model's.
    const QStringList skillParts{QStringLiteral("LabelDefSkill"), QStringLiteral("Label13"),
                                 QStringLiteral("Label14"),       QStringLiteral("Label15"),
                                 QStringLiteral("LabelSkill"),    QStringLiteral("Label16"),
                                 QStringLiteral("Label1"),        QStringLiteral("Label65"),
                                 QStringLiteral("Label67")};
    // findChild searches all descendants by object name; a name with no widget is skipped.
    for (const QString& name : skillParts)
        if (QWidget* w = findChild<QWidget*>(name))
            w->hide();
    defskill->hide();
    Botskill->hide();
    botname->setEnabled(false);
}
