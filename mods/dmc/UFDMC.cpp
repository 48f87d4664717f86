/*
 * Builds Deathmatch Classic's window on the template: the Game page holds the game settings and a
 * "Misc Options" group whose bot-program controls all start hidden. BuildExtraPages moves the
 * template's default-skill controls into that group and creates the bot property tabs over UDMC's
 * slider rows. When a bot section is selected, AfterBotSection relabels the skill scale, then
 * shows and hides controls by object name as the BotLayout table says, and picks which property
 * pages appear. BuildExtraPages finds the group by its object name, so it moves the skill controls
 * only if the Game page was built first.
 */
#include "mods/dmc/UFDMC.h"

#include "core/UInit.h"
#include "mods/common/BotProperties.h"
#include "mods/dmc/UDMC.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>

namespace {

// What each bot program shows beyond the design state, in order.
struct TBotLayoutRow {
    // Bot section names the row applies to, compared with the selected section in AfterBotSection.
    QStringList Bots;
    // Object names to show for those bots; a name with no control is skipped.
    QStringList Show;
    // Object names to hide; they are handled after Show within the same row, so a name in both
    // lists ends hidden.
    QStringList Hide;
};

// The three chat rates (general, on a kill, on death), each with its label; only HPB Bot's row
// takes all six.
const QStringList kChatRates{QStringLiteral("DMC_Chatfreq"), QStringLiteral("Lab_chatfreq"),
                             QStringLiteral("DMC_chatfreq_kill"), QStringLiteral("Lab_chatkill"),
                             QStringLiteral("DMC_Chatfreq_died"), QStringLiteral("Lab_chatdied")};

// The table is built anew on each call. Example: selecting "Parabot" shows its three switches and
// the general chat rate, and hides both skill sliders with their labels.
QVector<TBotLayoutRow> BotLayout()
{
    return {
        {{QStringLiteral("HPB Bot")},
         kChatRates + QStringList{QStringLiteral("DMC_strafe"), QStringLiteral("Lab_strafe"), QStringLiteral("DMC_logo"),
                                  QStringLiteral("Lab_logo"), QStringLiteral("Lab_Reaction_Time"),
                                  QStringLiteral("DMC_Reaction_Time"), QStringLiteral("DMC_random_color")},
         {}},
        {{QStringLiteral("Parabot")},
         {QStringLiteral("DMC_AlwaysRespond"), QStringLiteral("DMC_Chatfreq"), QStringLiteral("Lab_chatfreq"),
          QStringLiteral("DMC_RestrictedWeaponMode"), QStringLiteral("DMC_botchat")},
         {QStringLiteral("DMC_defskill"), QStringLiteral("LabelDefSkill"), QStringLiteral("Label13"),
          QStringLiteral("Label14"), QStringLiteral("Label15"), QStringLiteral("DMC_Botskill"),
          QStringLiteral("LabelSkill"), QStringLiteral("Label16"), QStringLiteral("Label1"), QStringLiteral("Label65"),
          QStringLiteral("Label67")}},
        {{QStringLiteral("RCBot")},
         {QStringLiteral("DMC_allow_spammers"), QStringLiteral("DMC_spammer_percent"), QStringLiteral("DMC_use_astar"),
          QStringLiteral("DMC_matrixmode"), QStringLiteral("DMC_Chatfreq"), QStringLiteral("Lab_chatfreq")},
         {}},
    };
}

} // namespace

// BuildWindow runs in this constructor's body, so any virtual build hooks it calls dispatch to
// this class's overrides.
TFDMC::TFDMC(QWidget* owner) : TModWindow(UDMC::Logic(), owner)
{
    BuildWindow();
}

TFDMC::~TFDMC() = default;

void TFDMC::BuildGamePage(QWidget* page)
{
    // Arguments after the caption are x, y, width and height in pixels within the page.
    QGroupBox* g = AddGroup(page, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"), 8, 6, 555, 112);
    AddLabel(g, QStringLiteral("Lab_fraglimit"), QStringLiteral("Frag Limit"), 12, 30, 76);
    AddNumber(g, QStringLiteral("DMC_fraglimit"), 0, 999, 3, 90, 26, 56,
              QStringLiteral("Maximum Frag points before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("Lab_timelimit"), QStringLiteral("Time Limit"), 12, 62, 76);
    AddNumber(g, QStringLiteral("DMC_timelimit"), 0, 90, 2, 90, 58, 56,
              QStringLiteral("Maximum time before changing map (0 = infinite)"));
    // The three switches stand in a second column at x 220, beside the two numbers.
    AddCheck(g, QStringLiteral("DMC_weaponstay"), QStringLiteral("Weapons Stay"), 220, 24, 150);
    AddCheck(g, QStringLiteral("DMC_forcerespawn"), QStringLiteral("Force Respawn"), 220, 50, 150);
    AddCheck(g, QStringLiteral("DMC_footsteps"), QStringLiteral("Footsteps"), 220, 76, 150);

    // Every bot-program control added to this group is hidden here; only AfterBotSection shows
    // them, for the rows that name them.
    QGroupBox* m = AddGroup(page, QStringLiteral("GB_MiscOptions"), QStringLiteral("Misc Options"), 8, 124, 555, 242);
    // Each starts at the value a store without its key reads, so a first save writes that.
    auto slider = [this, m](const QString& name, int value, int x, int y, int w, const QString& hint) {
        auto* s = new QSlider(Qt::Horizontal, m);
        s->setObjectName(name);
        s->setRange(0, 100);
        s->setPageStep(10);
        s->setTickInterval(10);
        s->setTickPosition(QSlider::TicksBelow);
        s->setGeometry(x, y, w, 24);
        s->setToolTip(hint);
        s->setValue(value);
        // Changes made while the window loads are not edits: only once UInit::LoadingDone is 1
        // does a moved slider call OnChange.
        connect(s, &QSlider::valueChanged, this, [this] {
            if (UInit::LoadingDone == 1)
                OnChange();
        });
        // Hidden until a BotLayout row names it.
        s->hide();
        return s;
    };
    // The spaces in the caption set "Low" and "High" over the two ends of the 250-pixel slider
    // below.
    AddLabel(m, QStringLiteral("Lab_strafe"), QStringLiteral("Strafe :    Low                                 High"), 12, 96, 270)->hide();
    slider(QStringLiteral("DMC_strafe"), 20, 12, 114, 250, QString());
    AddLabel(m, QStringLiteral("Lab_logo"), QStringLiteral("Tag :     Never                                Always "), 12, 146, 270)->hide();
    slider(QStringLiteral("DMC_logo"), 40, 12, 164, 250, QString());
    AddLabel(m, QStringLiteral("Lab_Reaction_Time"), QStringLiteral("Reaction Time"), 290, 26, 96)->hide();
    AddCombo(m, QStringLiteral("DMC_Reaction_Time"),
             {QStringLiteral("Disabled"), QStringLiteral("Short"), QStringLiteral("Moderate"), QStringLiteral("Long")},
             390, 22, 120)->hide();
    AddCheck(m, QStringLiteral("DMC_random_color"), QStringLiteral("Random colors"), 290, 52, 200)->hide();
    // Parabot's switches take the place of the default skill it does not show.
    AddCheck(m, QStringLiteral("DMC_AlwaysRespond"), QStringLiteral("Always Respond"), 12, 26, 200)->hide();
    AddCheck(m, QStringLiteral("DMC_RestrictedWeaponMode"), QStringLiteral("Restricted Weapon Mode"), 12, 52, 240)->hide();
    AddCheck(m, QStringLiteral("DMC_botchat"), QStringLiteral("Bots chat"), 12, 78, 200)->hide();
    AddCheck(m, QStringLiteral("DMC_allow_spammers"), QStringLiteral("Allow spammers :"), 12, 96, 140)->hide();
    // Sits to the right of its "Allow spammers" switch and starts at 10 percent.
    slider(QStringLiteral("DMC_spammer_percent"), 10, 156, 94, 200, QStringLiteral("Percent of spammer bots"));
    QCheckBox* astar = AddCheck(m, QStringLiteral("DMC_use_astar"), QStringLiteral("Use A* pathfinding (may induce lags)"), 12, 130, 320);
    // Starts checked, unlike the other switches in this group.
    astar->setChecked(true);
    astar->hide();
    AddCheck(m, QStringLiteral("DMC_matrixmode"), QStringLiteral("Matrix mode"), 12, 156, 200)->hide();
}

void TFDMC::BuildExtraPages(QTabWidget*)
{
    // The default skill sits with the bot programs' options.
    if (auto* m = findChild<QGroupBox*>(QStringLiteral("GB_MiscOptions"))) {
        // Each entry is a widget and its new x, y and width; its height is kept.
        const std::tuple<QWidget*, int, int, int> moves[] = {
            {LabelDefSkill, 12, 22, 200}, {defskill, 12, 40, 200}, {Label13, 10, 64, 50},
            {Label14, 92, 64, 60},        {Label15, 180, 64, 50}};
        for (const auto& [w, x, y, width] : moves) {
            // Qt hides a widget when its parent changes, so each one is shown again after the
            // move.
            w->setParent(m);
            w->setGeometry(x, y, width, w->height());
            w->show();
        }
    }
    Label65->resize(60, Label65->height());
    // The tabs read UDMC's slider rows; AfterBotSection calls ShowPages on them, so they must
    // exist before a section is selected.
    BotTabs = new TBotPropertyTabs(*this, UDMC::SliderRows());
}

void TFDMC::AfterBotSection(const TIniFile&, const QString& section)
{
    // The default skill reads from good to bad whatever the bot program counts.
    Label13->setText(QStringLiteral("Good"));
    Label15->setText(QStringLiteral("Bad"));
    // With a bot program whose MaxSkill() is above 10, for example 100, both skill sliders lose
    // their tick marks.
    if (UDMC::Logic().MaxSkill() > 10)
        for (QSlider* s : {defskill, Botskill})
            s->setTickPosition(QSlider::NoTicks);
    // Every row naming the section applies, in table order; a section no row names, such as
    // "Rho-DMC", changes nothing here.
    for (const TBotLayoutRow& row : BotLayout()) {
        if (!row.Bots.contains(section))
            continue;
        for (const QString& name : row.Show)
            if (QWidget* w = ControlWidget(name))
                w->show();
        for (const QString& name : row.Hide)
            if (QWidget* w = ControlWidget(name))
                w->hide();
    }
    const bool rho = section == QStringLiteral("Rho-DMC");
    // Parabot and Rho-DMC pass true as the first argument; only Rho-DMC passes true as the second.
    BotTabs->ShowPages(rho || section == QStringLiteral("Parabot"), rho);
    if (rho)
        LabelDefSkill->setText(QStringLiteral("Difficulty level"));
    // The leading spaces and the line break place "Never" and "Always" under the ends of the chat
    // slider.
    if (section == QStringLiteral("RCBot"))
        Lab_chatfreq->setText(QStringLiteral("          Chat frequency\nNever                          Always"));
}
