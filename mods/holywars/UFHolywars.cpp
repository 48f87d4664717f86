/*
 * Builds the mod's window. The Game page comes from the shared game-settings helper plus extra
 * bot-program options; the bot properties get one slider per trait; the chat page gets two
 * switches. Everything specific to a bot program starts hidden. AfterBotSection shows it according
 * to the section name, and for UHolywars::Parabot it also hides the skill controls. TraitChange
 * writes slider moves straight into the current record in Logic().Bots(), at the slots from
 * UHolywars::TraitRows(), and THolywars::ShowBotRecord reads those same slots back into the
 * sliders.
 */
#include "mods/holywars/UFHolywars.h"

#include "core/UInit.h"
#include "mods/common/GameSettings.h"
#include "mods/holywars/UHolywars.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>

TFHolywars::TFHolywars(QWidget* owner) : TModWindow(UHolywars::Logic(), owner)
{
    BuildWindow();
}

TFHolywars::~TFHolywars() = default;

void TFHolywars::BuildGamePage(QWidget* p)
{
    // The returned group is reused so that HW_Bottarget can be added below the shared rows.
    QGroupBox* g = GameSettings::Build(*this, p,
                                       {QStringLiteral("friendlyfire"), QStringLiteral("weaponstay"),
                                        QStringLiteral("forcerespawn"), QStringLiteral("footsteps"),
                                        QStringLiteral("flashlight"), QStringLiteral("autocrosshair")},
                                       8, 8, 270, 356);
    // Stored as the botdontshoot flag, which StoreRows places first in the store.
    HW_Bottarget = AddCheck(g, QStringLiteral("HW_Bottarget"), QStringLiteral("Bots don't target"), 12, 322, 240,
                            QStringLiteral("The bots do not shoot at the players"));

    GB_misc = AddGroup(p, QStringLiteral("GB_misc"), QStringLiteral("Misc Options"), 290, 8, 273, 356);
    QLabel* l = AddLabel(GB_misc, QStringLiteral("Lab_strafe"), QStringLiteral("Strafe"), 12, 32, 130);
    HW_strafe = AddNumber(GB_misc, QStringLiteral("HW_strafe"), 0, 100, 3, 150, 28, 56,
                          QStringLiteral("How often the bots strafe (percent)"));
    QLabel* l2 = AddLabel(GB_misc, QStringLiteral("Lab_logo"), QStringLiteral("Tag"), 12, 66, 130);
    HW_logo = AddNumber(GB_misc, QStringLiteral("HW_logo"), 0, 100, 3, 150, 62, 56,
                        QStringLiteral("How often the bots spray their logo (percent)"));
    QLabel* l3 = AddLabel(GB_misc, QStringLiteral("Lab_Reaction_Time"), QStringLiteral("Reaction Time"), 12, 100, 130);
    HW_Reaction_Time = AddCombo(GB_misc, QStringLiteral("HW_Reaction_Time"),
                                {QStringLiteral("Disabled"), QStringLiteral("Short"), QStringLiteral("Moderate"),
                                 QStringLiteral("Long")},
                                150, 96, 110);
    HW_RestrictedWeaponMode = AddCheck(GB_misc, QStringLiteral("HW_RestrictedWeaponMode"),
                                       QStringLiteral("Restricted Weapon Mode"), 12, 134, 240);
    // These are hidden here. AfterBotSection shows the labels and fields again for
    // UHolywars::HpbBot, finding them by object name, so those names must stay as they are.
    // HW_RestrictedWeaponMode is shown only for UHolywars::Parabot.
    for (QWidget* w : std::initializer_list<QWidget*>{l, HW_strafe, l2, HW_logo, l3, HW_Reaction_Time,
                                                      HW_RestrictedWeaponMode})
        w->hide();
    // Without a bot store the first save writes the bot program's own defaults.
    HW_strafe->SetText(QStringLiteral("20"));
    HW_logo->SetText(QStringLiteral("40"));
    // Index 0 is Disabled, which is the reaction_time default in StoreRows; its 0..3 range gives
    // one value per item.
    HW_Reaction_Time->setCurrentIndex(0);
}

void TFHolywars::BuildExtraPages(QTabWidget*)
{
    // Up to 32 bots; the launch keeps the host's slot on a listen server.
    spawnbot->SetRange(1, 32);
    // Both skills count from 1 to the bot program's maximum.
    SkillFromOne();
    // Shown only for UHolywars::HpbBot; it holds the random_color flag from the store.
    HW_random_color = AddCheck(TS_Bots, QStringLiteral("HW_random_color"), QStringLiteral("Random colors"), 200, 8,
                               160);
    HW_random_color->hide();

    const QVector<UHolywars::TTrait>& rows = UHolywars::TraitRows();
    for (int i = 0; i < rows.size(); ++i) {
        // Rows are 38 pixels apart, starting at y 118. For example, the third trait (i = 2) sits
        // at y 194, with its Low/High labels 20 pixels lower.
        const int y = 118 + 38 * i;
        QLabel* caption = AddLabel(GB_BotProp, QStringLiteral("Lab_") + QString::fromLatin1(rows[i].Stem),
                                   QString::fromLatin1(rows[i].Caption), 4, y + 2, 66);
        auto* s = new QSlider(Qt::Horizontal, GB_BotProp);
        s->setObjectName(QStringLiteral("HW_") + QString::fromLatin1(rows[i].Stem));
        // 1..10 is the trait range that BotStoreRows and NewBot also use; a page step of 1 moves
        // one point per click.
        s->setRange(1, 10);
        s->setPageStep(1);
        s->setGeometry(72, y, 118, 20);
        QLabel* low = AddLabel(GB_BotProp, QStringLiteral("Lab_low") + QString::number(i), QStringLiteral("Low"),
                               72, y + 20, 30);
        QLabel* high = AddLabel(GB_BotProp, QStringLiteral("Lab_high") + QString::number(i),
                                QStringLiteral("High"), 162, y + 20, 30);
        // The lambda captures the row index, so TraitChange finds both the slider and the record
        // slot by position. TraitSliders must therefore be filled in TraitRows() order.
        connect(s, &QSlider::valueChanged, this, [this, i] { TraitChange(i); });
        TraitSliders << s;
        // TraitLabels receives four widgets per row (caption, slider, Low, High), so
        // AfterBotSection can show each row's whole set at once.
        TraitLabels << caption << s << low << high;
    }
    for (QWidget* w : TraitLabels)
        w->hide();

    HW_AlwaysRespond = AddCheck(TS_Chat, QStringLiteral("HW_AlwaysRespond"), QStringLiteral("Always Respond"), 200,
                                306, 160);
    HW_Botchat = AddCheck(TS_Chat, QStringLiteral("HW_Botchat"), QStringLiteral("Bots Chat"), 200, 332, 160);
    HW_AlwaysRespond->hide();
    HW_Botchat->hide();
}

void TFHolywars::TraitChange(int row)
{
    // Slider moves made while UInit::LoadingDone is not 1 never reach the records.
    if (UInit::LoadingDone != 1)
        return;
    QVector<TBot>& bots = Logic().Bots();
    // With no list or no selected row (-1), nothing is stored.
    const int at = ListBot ? ListBot->currentRow() : -1;
    if (at < 0 || at >= bots.size())
        return;
    // For example, moving the second slider to 7 stores "7" in slot 7 of the current bot, which is
    // the aggression slot.
    bots[at][UHolywars::TraitRows()[row].Slot] = QString::number(TraitSliders[row]->value());
    Modif_Param();
}

// Shows the widgets of the bot program named by the section. Any other name changes nothing, so
// the hidden state set by the builders remains.
void TFHolywars::AfterBotSection(const TIniFile&, const QString& bot)
{
    if (bot == UHolywars::HpbBot) {
        // Found by object name rather than by member, because the labels have no member pointers.
        for (const char* name : {"Lab_strafe", "HW_strafe", "Lab_logo", "HW_logo", "Lab_Reaction_Time",
                                 "HW_Reaction_Time"})
            if (QWidget* w = GB_misc->findChild<QWidget*>(QString::fromLatin1(name)))
                w->show();
        HW_random_color->show();
        for (QWidget* w : std::initializer_list<QWidget*>{Chatfreq, chatfreq_kill, Chatfreq_died, Lab_chatfreq,
                                                          Lab_chatkill, Lab_chatdied})
            w->show();
    } else if (bot == UHolywars::Parabot) {
        for (QWidget* w : TraitLabels)
            w->show();
        for (QWidget* w : std::initializer_list<QWidget*>{HW_AlwaysRespond, HW_Botchat, HW_RestrictedWeaponMode,
                                                          Chatfreq, Lab_chatfreq})
            w->show();
        // Parabot takes no skill from the bot file: its traits stand for it.
        for (QWidget* w : std::initializer_list<QWidget*>{LabelDefSkill, defskill, Label13, Label14, Label15,
                                                          Botskill, Label16, Label1, Label65, Label67})
            if (w)
                w->hide();
        // LabelSkill has no member here, so it is looked up by name inside the bot properties
        // group.
        if (QWidget* skill = GB_BotProp->findChild<QWidget*>(QStringLiteral("LabelSkill")))
            skill->hide();
    }
}
