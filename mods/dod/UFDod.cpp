/*
 * Builds Day of Defeat's window on the template. BuildGamePage lays out the game settings, whose
 * object names UDod's cvar rows refer to, and a Misc group of bot-program controls that all start
 * hidden. BuildExtraPages narrows the template's bot fields, adds the side radios and a hidden
 * minimum-skill slider. On each bot section, AfterBotSection loads that slider from the Mods file
 * without emitting signals, then shows each bind chooser whose command the logic read, and
 * Sturmbot's reaction and rank controls.
 */
#include "mods/dod/UFDod.h"

#include "mods/dod/UDod.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

TFDod::TFDod(QWidget* owner) : TModWindow(UDod::Logic(), owner)
{
    // Called in this constructor's body so that virtual build hooks reach this class's overrides.
    BuildWindow();
}

TFDod::~TFDod() = default;

void TFDod::BuildGamePage(QWidget* p)
{
    QGroupBox* g = AddGroup(p, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"), 8, 8, 270, 356);
    AddLabel(g, QStringLiteral("Lab_fraglimit"), QStringLiteral("Frag Limit"), 12, 32, 110);
    DD_fraglimit = AddNumber(g, QStringLiteral("DD_fraglimit"), 0, 999, 3, 140, 28, 56,
                             QStringLiteral("Maximum Frag points before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("Lab_timelimit"), QStringLiteral("Time Limit"), 12, 66, 110);
    DD_timelimit = AddNumber(g, QStringLiteral("DD_timelimit"), 0, 90, 2, 140, 62, 56,
                             QStringLiteral("Maximum time before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("Lab_tkpenalty"), QStringLiteral("Max Team kills"), 12, 100, 110);
    // Kicks after 0 to 15 team kills; 0 means no limit, as the tooltip says.
    DD_tkpenalty = AddNumber(g, QStringLiteral("DD_tkpenalty"), 0, 15, 2, 140, 96, 56,
                             QStringLiteral("Team kills before a player is kicked (0 = no limit)"));

    QGroupBox* fall = AddGroup(g, QStringLiteral("GB_Fall"), QStringLiteral("Fall Damages"), 12, 134, 246, 56);
    // Made directly rather than through a helper, so each is named and connected by hand; sharing
    // the GB_Fall box makes the two exclusive.
    DD_fallnorm = new QRadioButton(QStringLiteral("Normal"), fall);
    DD_fallnorm->setObjectName(QStringLiteral("DD_fallnorm"));
    DD_fallnorm->setGeometry(10, 24, 100, 20);
    DD_fallreal = new QRadioButton(QStringLiteral("Realistic"), fall);
    DD_fallreal->setObjectName(QStringLiteral("DD_fallreal"));
    DD_fallreal->setGeometry(120, 24, 110, 20);
    // clicked fires only on user clicks, not on programmatic setChecked, so loading a setting does
    // not mark the window changed.
    for (QRadioButton* r : {DD_fallnorm, DD_fallreal})
        connect(r, &QRadioButton::clicked, this, &TFDod::OnChange);

    DD_footsteps = AddCheck(g, QStringLiteral("DD_footsteps"), QStringLiteral("Footsteps"), 12, 204, 240,
                            QStringLiteral("Allows footsteps sounds"));
    DD_flashlight = AddCheck(g, QStringLiteral("DD_flashlight"), QStringLiteral("Flashlight"), 12, 232, 240,
                             QStringLiteral("Allows players to use flashlight"));
    DD_autocrosshair = AddCheck(g, QStringLiteral("DD_autocrosshair"), QStringLiteral("AutoCrossHair"), 12, 260, 240,
                                QStringLiteral("Allows auto-aiming crosshair"));
    // Its state is written as mp_teamplay ("11" or "21") by UDod's cvar rule, not as a cvar of its
    // own.
    DD_friendlyfire = AddCheck(g, QStringLiteral("DD_friendlyfire"), QStringLiteral("Friendly Fire"), 12, 288, 240,
                               QStringLiteral("Allows firing to teammates"));

    // Shown by AfterBotSection as soon as any of its controls is.
    GB_misc = AddGroup(p, QStringLiteral("GB_misc"), QStringLiteral("Misc options"), 290, 8, 273, 356);
    // Each key chooser stands in its caption, as wide as the longest key name.
    int y = 30;
    Lab_Botmenu = AddLabel(GB_misc, QStringLiteral("Lab_Botmenu"),
                           QStringLiteral("Bind                             for in-game bot menu"), 10, y);
    DD_botmenu = AddCombo(GB_misc, QStringLiteral("DD_botmenu"), {}, 0, 0, 100,
                          QStringLiteral("Key that opens the bot program's menu in the game"));
    // PlaceKeyChooser's return value advances y, plus a 12-pixel gap before the next row.
    y += PlaceKeyChooser(Lab_Botmenu, DD_botmenu, QStringLiteral("Bind")) + 12;
    Lab_ExecKey = AddLabel(GB_misc, QStringLiteral("Lab_ExecKey"),
                           QStringLiteral("Bind                             to spawn the bots"), 10, y);
    DD_ExecKey = AddCombo(GB_misc, QStringLiteral("DD_ExecKey"), {}, 0, 0, 100,
                          QStringLiteral("Key that adds the bots in the game"));
    y += PlaceKeyChooser(Lab_ExecKey, DD_ExecKey, QStringLiteral("Bind")) + 16;
    // Both choosers are listed together as the window's key choosers.
    KeyChoosers = {DD_botmenu, DD_ExecKey};

    Lab_min_reaction = AddLabel(GB_misc, QStringLiteral("Lab_min_reaction"), QStringLiteral("Min. Reaction Time"),
                                10, y + 4, 150);
    // Hundredths of a second, kept within 0 to 400 as the store row also clamps it.
    DD_min_reaction = AddNumber(GB_misc, QStringLiteral("DD_min_reaction"), 0, 400, 3, 170, y, 60,
                                QStringLiteral("Shortest reaction of a bot, in hundredths of a second"));
    y += 34;
    Lab_max_reaction = AddLabel(GB_misc, QStringLiteral("Lab_max_reaction"), QStringLiteral("Max. Reaction Time"),
                                10, y + 4, 150);
    DD_max_reaction = AddNumber(GB_misc, QStringLiteral("DD_max_reaction"), 0, 400, 3, 170, y, 60,
                                QStringLiteral("Longest reaction of a bot, in hundredths of a second"));
    y += 32;
    DD_Rank = AddCheck(GB_misc, QStringLiteral("DD_Rank"), QStringLiteral("Rank"), 10, y, 200);
    DD_botchat = AddCheck(GB_misc, QStringLiteral("DD_botchat"), QStringLiteral("Bots chat"), 10, y + 28, 200);
    DD_grenade = AddCheck(GB_misc, QStringLiteral("DD_grenade"), QStringLiteral("Bots use grenades"), 10, y + 56, 200);
    // Without a bot store the first save writes Sturmbot's own timings.
    DD_min_reaction->SetText(QStringLiteral("70"));
    DD_max_reaction->SetText(QStringLiteral("120"));
    // The whole group and every control in it start hidden; AfterBotSection shows parts of it.
    for (QWidget* w : std::initializer_list<QWidget*>{GB_misc, Lab_Botmenu, DD_botmenu, Lab_ExecKey, DD_ExecKey,
                                                      Lab_min_reaction, DD_min_reaction, Lab_max_reaction,
                                                      DD_max_reaction, DD_Rank, DD_botchat, DD_grenade})
        w->hide();
}

void TFDod::BuildExtraPages(QTabWidget*)
{
    // The Auto side's classes carry both names ("Assault / Sturmtruppen"): the name field and
    // the class chooser take a little of the picture's width so that they show whole.
    botname->resize(158, botname->height());
    botmodel->resize(158, botmodel->height());
    // Moved only if the template built the picture frame under that name.
    if (auto* frame = GB_BotProp->findChild<QFrame*>(QStringLiteral("PanelBotPic"))) {
        frame->setGeometry(214, 20, 145, 204);
        BotPic->setGeometry(2, 2, 141, 200);
    }

    AddLabel(GB_BotProp, QStringLiteral("LabelTeam"), QStringLiteral("Team"), 10, 124, 45);
    // Each radio carries the side value stored for a bot: "1" Allies, "2" Axis, "0" Auto.
    AddSideRadios(GB_BotProp,
                  {{QStringLiteral("DD_BotAl"), QStringLiteral("Allies"), QStringLiteral("1")},
                   {QStringLiteral("DD_BotAx"), QStringLiteral("Axis"), QStringLiteral("2")},
                   {QStringLiteral("DD_BotA"), QStringLiteral("Auto"), QStringLiteral("0")}},
                  60, 124, 130);
    // SideRadios follows the order of the list above.
    DD_BotAl = SideRadios[0];
    DD_BotAx = SideRadios[1];
    DD_BotA = SideRadios[2];

    // Never shown; it only holds the minimum skill for the store row, its range widened in
    // AfterBotSection.
    DD_Minskill = new QSlider(Qt::Horizontal, TS_Bots);
    DD_Minskill->setObjectName(QStringLiteral("DD_Minskill"));
    DD_Minskill->setRange(1, 5);
    DD_Minskill->hide();
    CoupleMinSkill(DD_Minskill);
}

void TFDod::AfterBotSection(const TIniFile& modsIni, const QString& bot)
{
    const UDod::TDod& logic = UDod::Logic();
    {
        // Blocks the slider's signals while the Mods file is read, so loading is not taken for an
        // edit.
        const QSignalBlocker block(DD_Minskill);
        // The maximum is set before the value: with MaxSkill() 10 and a stored minskill of 8,
        // setting the value first would clamp 8 to the old maximum 5.
        DD_Minskill->setMaximum(logic.MaxSkill());
        // A section without minskill reads 1.
        DD_Minskill->setValue(modsIni.ReadInteger(bot, QStringLiteral("minskill"), 1));
    }
    // Example: a section with no botmenucmd leaves the menu bind hidden.
    if (!logic.BotMenuCmd.isEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{GB_misc, Lab_Botmenu, DD_botmenu})
            w->show();
    if (!logic.ExecCmd.isEmpty())
        for (QWidget* w : std::initializer_list<QWidget*>{GB_misc, Lab_ExecKey, DD_ExecKey})
            w->show();
    // Only Sturmbot shows reaction times and rank; the chat and grenade switches are in neither
    // list and stay hidden.
    if (bot == UDod::Sturmbot)
        for (QWidget* w : std::initializer_list<QWidget*>{GB_misc, Lab_min_reaction, DD_min_reaction,
                                                          Lab_max_reaction, DD_max_reaction, DD_Rank})
            w->show();
}
