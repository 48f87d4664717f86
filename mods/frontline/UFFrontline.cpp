/*
 * Builds Front Line Force's configuration window on top of the template window. The constructor
 * hands the mod's logic to the template and calls BuildWindow, and the overrides here add the game
 * page, the side radios on the bot page and, once a bot section is known, the parts meant for that
 * bot program. The "Misc Options" group and the chat sliders stay hidden unless HPB Bot or OddBot
 * is selected. The object names given to the controls are the control names used by the cvar and
 * store tables in UFrontline.cpp, so the two must stay equal.
 */
#include "mods/frontline/UFFrontline.h"

#include "mods/common/OddBot.h"
#include "mods/frontline/UFrontline.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

TFFrontline::TFFrontline(QWidget* owner) : TModWindow(UFrontline::Logic(), owner)
{
    // Called from this constructor rather than the base's, so any virtual call BuildWindow makes
    // reaches the overrides below.
    BuildWindow();
}

TFFrontline::~TFFrontline() = default;

void TFFrontline::BuildGamePage(QWidget* p)
{
    QGroupBox* g = AddGroup(p, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"), 8, 8, 270, 356);
    AddLabel(g, QStringLiteral("Lab_timelimit"), QStringLiteral("Time Limit"), 12, 32, 100);
    // Takes 0 to 90 in two digits; 0 is the "infinite" case named in the hint and is also the
    // cvar's default.
    FL_timelimit = AddNumber(g, QStringLiteral("FL_timelimit"), 0, 90, 2, 130, 28, 56,
                             QStringLiteral("Maximum time before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("Lab_roundlimit"), QStringLiteral("Score Limit"), 12, 66, 100);
    FL_roundlimit = AddNumber(g, QStringLiteral("FL_roundlimit"), 0, 999, 3, 130, 62, 56,
                              QStringLiteral("Score a team must reach before changing map (0 = infinite)"));
    FL_friendlyfire = AddCheck(g, QStringLiteral("FL_friendlyfire"), QStringLiteral("Friendly Fire"), 12, 104, 240,
                               QStringLiteral("Allows firing to teammates"));
    FL_footsteps = AddCheck(g, QStringLiteral("FL_footsteps"), QStringLiteral("Footsteps"), 12, 132, 240,
                            QStringLiteral("Allows footsteps sounds"));
    FL_flashlight = AddCheck(g, QStringLiteral("FL_flashlight"), QStringLiteral("Flashlight"), 12, 160, 240,
                             QStringLiteral("Allows players to use flashlight"));
    FL_autoteambalance = AddCheck(g, QStringLiteral("FL_autoteambalance"), QStringLiteral("Auto Team Balance"),
                                  12, 188, 240, QStringLiteral("Moves players to keep the teams even"));
    FL_forcebalance = AddCheck(g, QStringLiteral("FL_forcebalance"), QStringLiteral("Force Balance"), 12, 216, 240,
                               QStringLiteral("Players cannot join the bigger team"));

    // Kept as a member because AfterBotSection shows it for HPB Bot; it is hidden at the end of
    // this method.
    GB_misc = AddGroup(p, QStringLiteral("GB_misc"), QStringLiteral("Misc Options"), 290, 8, 273, 356);
    AddLabel(GB_misc, QStringLiteral("Lab_strafe"), QStringLiteral("Strafe"), 12, 32, 130);
    FL_strafe = AddNumber(GB_misc, QStringLiteral("FL_strafe"), 0, 100, 3, 150, 28, 56,
                          QStringLiteral("How often the bots strafe (percent)"));
    AddLabel(GB_misc, QStringLiteral("Lab_grenade"), QStringLiteral("Grenade"), 12, 66, 130);
    FL_grenade = AddNumber(GB_misc, QStringLiteral("FL_grenade"), 0, 60, 2, 150, 62, 56,
                           QStringLiteral("Seconds between two grenades of a bot"));
    AddLabel(GB_misc, QStringLiteral("Lab_logo"), QStringLiteral("Tag"), 12, 100, 130);
    FL_logo = AddNumber(GB_misc, QStringLiteral("FL_logo"), 0, 100, 3, 150, 96, 56,
                        QStringLiteral("How often the bots spray their logo (percent)"));
    AddLabel(GB_misc, QStringLiteral("Lab_Reaction_Time"), QStringLiteral("Reaction Time"), 12, 134, 130);
    // Item order is the stored index: 0 Disabled, 1 Short, 2 Moderate, 3 Long. Index 0 is selected
    // below.
    FL_Reaction_Time = AddCombo(GB_misc, QStringLiteral("FL_Reaction_Time"),
                                {QStringLiteral("Disabled"), QStringLiteral("Short"),
                                 QStringLiteral("Moderate"), QStringLiteral("Long")},
                                150, 130, 110);
    // Checked means the bots hold fire; the store keeps it under "botdontshoot", and
    // LoadModDefaults clears it.
    FL_Botshoot = AddCheck(GB_misc, QStringLiteral("FL_Botshoot"), QStringLiteral("Bots don't shoot"), 12, 170, 240);
    FL_dodge_bullets = AddCheck(GB_misc, QStringLiteral("FL_dodge_bullets"), QStringLiteral("Bots dodge bullets"),
                                12, 198, 240);
    // Never shown, but the store still reads and writes it as "dodge_bullets", and LoadModDefaults
    // clears it.
    FL_dodge_bullets->hide();
    // Shown again only by AfterBotSection when the bot section is HPB Bot.
    GB_misc->hide();
    // Without a bot store the first save writes the bot program's own defaults.
    FL_strafe->SetText(QStringLiteral("20"));
    FL_grenade->SetText(QStringLiteral("15"));
    FL_logo->SetText(QStringLiteral("40"));
    FL_Reaction_Time->setCurrentIndex(0);
}

void TFFrontline::BuildExtraPages(QTabWidget*)
{
    // Allows 1 to 32 bots for this mod.
    spawnbot->SetRange(1, 32);
    // Aliases the template's ChatNote label, which the traits also name Label75, so
    // AfterBotSection can write the note into it.
    Label75 = ChatNote;

    AddLabel(GB_BotProp, QStringLiteral("LabelTeam"), QStringLiteral("Team"), 10, 124, 45);
    // Each radio's value is the number kept in the bot's team slot: "0" Auto, "1" Rebels, "2"
    // Commandos. NewBot draws from the same 0..2.
    AddSideRadios(GB_BotProp,
                  {{QStringLiteral("FL_TeamAuto"), QStringLiteral("Auto"), QStringLiteral("0")},
                   {QStringLiteral("FL_TeamRebel"), QStringLiteral("Rebels"), QStringLiteral("1")},
                   {QStringLiteral("FL_TeamCommando"), QStringLiteral("Commandos"), QStringLiteral("2")}},
                  60, 124, 130);
    // SideRadios follows the order of the list above, so indexes 0 to 2 match Auto, Rebels and
    // Commandos.
    FL_TeamAuto = SideRadios[0];
    FL_TeamRebel = SideRadios[1];
    FL_TeamCommando = SideRadios[2];
}

void TFFrontline::AfterBotSection(const TIniFile&, const QString& bot)
{
    const TModLogic::TState& st = Logic().State;
    // Only the exact text "worst" in the shared state's Skill0 removes the ticks, and it removes
    // them from both skill sliders.
    if (st.Skill0 == QStringLiteral("worst")) {
        // The scale reads the other way round: no marks that suggest an order.
        defskill->setTickPosition(QSlider::NoTicks);
        Botskill->setTickPosition(QSlider::NoTicks);
    }
    // The same note serves both bot programs. "%s" is left in the text for the bot program to
    // replace.
    const QString nameNote = QStringLiteral("%s  can be used to insert the player's name.");
    // Any other bot section leaves the misc group, the chat sliders and the note as the build left
    // them.
    if (bot == UFrontline::HpbBot) {
        GB_misc->show();
        // HPB Bot gets all three chat frequency sliders (chat, kill, died) with their labels.
        for (QWidget* w : std::initializer_list<QWidget*>{Chatfreq, chatfreq_kill, Chatfreq_died, Lab_chatfreq,
                                                          Lab_chatkill, Lab_chatdied})
            w->show();
        Label75->setText(nameNote);
    } else if (bot == UFrontline::OddBot) {
        // OddBot gets its chat-file chooser and only the general chat frequency slider.
        ShowChatFiles(OddBot::ChatFiles());
        Chatfreq->show();
        Lab_chatfreq->show();
        Label75->setText(nameNote);
    }
}
