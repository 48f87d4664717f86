/*
 * Builds Firearms' window on the template window and reacts to its bot controls. The game page
 * lays out the timers, the fall damage radios and two columns of switches. The extra pages add a
 * map note, team radios, a weapon chooser and a Skills table placed before the Chat tab. Once the
 * bot section has been read, AfterBotSection hides whatever does not apply to the chosen bot
 * program. The weapon and skill handlers write edits back through the shared logic object and
 * Modif_Param.
 */
#include "mods/firearms/UFFirearms.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/firearms/UFirearms.h"
#include "mods/common/SkillGrid.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

TFFirearms::TFFirearms(QWidget* owner) : TModWindow(UFirearms::Logic(), owner)
{
    // The build is started here so that the template's calls reach this class's overrides.
    BuildWindow();
}

TFFirearms::~TFFirearms() = default;

void TFFirearms::BuildGamePage(QWidget* page)
{
    QGroupBox* g = AddGroup(page, QStringLiteral("GB_GameSettings"), QStringLiteral("Game Settings"),
                            8, 8, 270, 350);
    // The labels sit at x 12 and the number fields at x 110, with about 34 pixels between rows.
    AddLabel(g, QStringLiteral("LabelTimeLimit"), QStringLiteral("Time Limit"), 12, 30, 90);
    FA_timelimit = AddNumber(g, QStringLiteral("FA_timelimit"), 0, 90, 2, 110, 26, 56,
                             QStringLiteral("Maximum time before changing map (0 = infinite)"));
    AddLabel(g, QStringLiteral("LabelFragLimit"), QStringLiteral("Frag Limit"), 12, 64, 90);
    FA_fraglimit = AddNumber(g, QStringLiteral("FA_fraglimit"), 0, 999, 3, 110, 60, 56,
                             QStringLiteral("Maximum Frag points before changing map (0 = infinite)"));

    QGroupBox* fall = AddGroup(g, QStringLiteral("GB_FallDamage"), QStringLiteral("Fall Damage"),
                               12, 94, 246, 50);
    FA_fallnorm = new QRadioButton(QStringLiteral("Normal"), fall);
    FA_fallnorm->setObjectName(QStringLiteral("FA_fallnorm"));
    FA_fallnorm->setGeometry(10, 20, 100, 22);
    FA_fallreal = new QRadioButton(QStringLiteral("Realistic"), fall);
    FA_fallreal->setObjectName(QStringLiteral("FA_fallreal"));
    FA_fallreal->setGeometry(120, 20, 110, 22);
    for (QRadioButton* r : {FA_fallnorm, FA_fallreal})
        connect(r, &QRadioButton::clicked, this, &TModWindow::OnChange);

    // The checks stack down from y 154 in steps of 26, so the six boxes sit at 154 through 284
    // inside the 350-high group.
    int y = 154;
    // Captures y by reference, so each call moves the next box down and the counter can be reset
    // for the second column.
    const auto check = [&](QCheckBox*& box, const char* name, const char* caption) {
        box = AddCheck(g, QString::fromLatin1(name), QString::fromLatin1(caption), 12, y, 240);
        y += 26;
    };
    check(FA_friendlyfire, "FA_friendlyfire", "Friendly Fire");
    check(FA_weaponstay, "FA_weaponstay", "Weapons Stay");
    check(FA_forcerespawn, "FA_forcerespawn", "Force Respawn");
    check(FA_footsteps, "FA_footsteps", "Footsteps");
    check(FA_flashlight, "FA_flashlight", "Flashlight");
    check(FA_autocrosshair, "FA_autocrosshair", "Auto Crosshair");

    QGroupBox* m = AddGroup(page, QStringLiteral("GB_MiscOptions"), QStringLiteral("Misc Options"),
                            290, 8, 273, 350);
    AddLabel(m, QStringLiteral("LabelUseSkills"), QStringLiteral("Skills usage"), 12, 26, 200);
    FA_useskills = AddCombo(m, QStringLiteral("FA_useskills"),
                            {QStringLiteral("No skill system"), QStringLiteral("Use rank advance mode"),
                             QStringLiteral("Give only 4 skills when game starts"),
                             QStringLiteral("Give all skills")},
                            12, 44, 249);
    // Reset for the right-hand column, which starts below the skills combo.
    y = 84;
    const auto misc = [&](QCheckBox*& box, const char* name, const char* caption) {
        box = AddCheck(m, QString::fromLatin1(name), QString::fromLatin1(caption), 12, y, 255);
        y += 26;
    };
    misc(FA_blood, "FA_blood", "Display Blood");
    misc(FA_shells, "FA_shells", "Display Shells");
    misc(FA_bulletholes, "FA_bulletholes", "Display Bulletholes");
    // A 10-pixel gap separates the three display switches from the three bot switches.
    y += 10;
    misc(FA_botstamina, "FA_botstamina", "Bots are affected by stamina");
    misc(FA_botdontshoot, "FA_botdontshoot", "Bots don't shoot");
    misc(FA_observer, "FA_observer", "Bots ignore human players");
    // The bot switches start hidden. AfterBotSection shows them only when the bot program is
    // FireBot.
    for (QCheckBox* c : {FA_botstamina, FA_botdontshoot, FA_observer})
        c->hide();
}

void TFFirearms::BuildExtraPages(QTabWidget* pages)
{
    // Maps page: the note and FireBot's map-configuration option below the map cycle.
    Lab_MapsNote = AddLabel(TS_Maps, QStringLiteral("Lab_MapsNote"),
                            QStringLiteral("(warning : some QOR settings can be\noverriden from one map to another)"),
                            266, 310, 300, 32);
    FA_autoexeccfg = AddCheck(TS_Maps, QStringLiteral("FA_autoexeccfg"),
                              QStringLiteral("Execute maps config files"), 266, 344, 220);
    // Hidden like the bot switches until AfterBotSection knows whether FireBot is in use.
    FA_autoexeccfg->hide();

    // Bots page: Firearms' ranges.
    spawnbot->SetRange(1, 32);
    // Only the x position changes. y() keeps the template's vertical place.
    spawnbot->move(120, spawnbot->y());
    spawnbot->setToolTip(QStringLiteral("Number of bots to spawn in the game."));

    QWidget* b = GB_BotProp;
    AddLabel(b, QStringLiteral("LabelTeam"), QStringLiteral("Team"), 10, 62, 45);
    AddSideRadios(b, {{QStringLiteral("FA_TeamAuto"), QStringLiteral("Auto"), QStringLiteral("0")},
                      {QStringLiteral("FA_TeamRed"), QStringLiteral("Red"), QStringLiteral("1")},
                      {QStringLiteral("FA_TeamBlue"), QStringLiteral("Blue"), QStringLiteral("2")}},
                  60, 58, 120);
    AddLabel(b, QStringLiteral("LabelWeapon"), QStringLiteral("Weapon"), 10, 150, 56);
    FA_botweapon = AddCombo(b, QStringLiteral("FA_botweapon"), UFirearms::WeaponItems(), 70, 146, 284);
    // Index -1 leaves the box blank until a bot record is shown.
    FA_botweapon->setCurrentIndex(-1);
    // The eventFilter below swallows key presses on this box.
    FA_botweapon->installEventFilter(this);
    // activated is emitted only when the user picks an item, so setCurrentIndex calls made while
    // showing a record do not write back to the bot.
    connect(FA_botweapon, &QComboBox::activated, this, &TFFirearms::FA_botweaponChange);

    // Skills page (FireBot only), before the Chat page.
    TS_FA_Skill = new QWidget;
    TS_FA_Skill->setObjectName(QStringLiteral("TS_FA_Skill"));
    TS_FA_Skill->setAutoFillBackground(true);
    // Uses the window's palette so the filled background matches the other pages.
    TS_FA_Skill->setPalette(palette());
    // If there is no Chat tab, or it is not in the tab widget, the Skills page is added at the
    // end.
    const int chatAt = TS_Chat ? pages->indexOf(TS_Chat) : -1;
    pages->insertTab(chatAt >= 0 ? chatAt : pages->count(), TS_FA_Skill, QStringLiteral("Skills"));

    // One row and one column more than the data, to hold the headings and the row labels that
    // SkillGrid::Label writes.
    FA_Skills = new QTableWidget(UFirearms::SkillRows + 1, UFirearms::SkillLevels + 1, TS_FA_Skill);
    FA_Skills->setObjectName(QStringLiteral("FA_Skills"));
    FA_Skills->horizontalHeader()->hide();
    FA_Skills->verticalHeader()->hide();
    FA_Skills->verticalHeader()->setDefaultSectionSize(24);
    // A 120-wide label column followed by one 80-wide column per skill level.
    FA_Skills->setColumnWidth(0, 120);
    for (int c = 1; c <= UFirearms::SkillLevels; ++c)
        FA_Skills->setColumnWidth(c, 80);
    FA_Skills->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FA_Skills->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 120 + 5 × 80 + 4 gives a width of 524, and 7 × 24 + 4 gives a height of 172. The grid fits
    // without the scroll bars turned off above.
    FA_Skills->setGeometry(8, 8, 120 + 5 * 80 + 4, 7 * 24 + 4);
    SkillGrid::Label(FA_Skills, UFirearms::SkillHeadings(), UFirearms::SkillRowLabels(),
                     UFirearms::SkillRanges());
    // Every cell change, including one made while loading, goes to the edit handler.
    connect(FA_Skills, &QTableWidget::itemChanged, this, &TFFirearms::FA_SkillsSetEditText);
    auto* note = AddLabel(TS_FA_Skill, QStringLiteral("Lab_SkillsNote"),
                          QStringLiteral("MIN / MAX DELAY specifies the Reaction Time in Seconds.\n"
                                         "AIM OFFSET X/Y/Z are the offsets for aiming (where Z is the Up Direction).\n"
                                         "HEADSHOT specifies (in percent) the probability of aiming at the Head."),
                          8, 190, 555, 60);
    // Keeps the three lines of the note at the top left of its 60-high box.
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TFFirearms::AfterBotSection(const TIniFile&, const QString& bot)
{
    const TModLogic::TState& st = Logic().State;
    // A non-empty BotEditor means the bots are kept by another program. The bot count, the default
    // skill slider and their labels are hidden, and they are never shown again here.
    if (!st.BotEditor.isEmpty()) {
        // The outside editor keeps the bots: the count and default skill go with the list.
        for (QWidget* w : std::initializer_list<QWidget*>{TModWindow::Label86, spawnbot, LabelDefSkill,
                                                          defskill, Label13, Label14, Label15})
            w->hide();
    }
    // With "worst" as the lowest skill name, both skill sliders lose their tick marks.
    if (st.Skill0 == QStringLiteral("worst"))
        for (QSlider* s : {defskill, Botskill})
            s->setTickPosition(QSlider::NoTicks);
    const bool fireBot = bot == UFirearms::FireBot;
    // The three bot switches and the map configuration option are shown only for FireBot and
    // hidden for any other bot program.
    for (QCheckBox* c : {FA_botstamina, FA_botdontshoot, FA_observer, FA_autoexeccfg})
        c->setVisible(fireBot);
    if (!fireBot) {
        // indexOf returns -1 once the tab has been removed, so a second call for a non-FireBot
        // program does nothing.
        const int at = PC->indexOf(TS_FA_Skill);
        if (at >= 0)
            PC->removeTab(at);
    }
}

void TFFirearms::FA_botweaponChange()
{
    // Does nothing until loading is done (LoadingDone equals 1) or while there is no bot list.
    if (UInit::LoadingDone != 1 || !ListBot)
        return;
    QVector<TBot>& bots = Logic().Bots();
    const int i = ListBot->currentRow();
    // Needs a selected row inside the bot vector and a chosen weapon. Index -1 means the box is
    // blank.
    if (i < 0 || i >= bots.size() || FA_botweapon->currentIndex() < 0)
        return;
    // The combo index itself is stored, so "0" stands for "< Random Weapon >" and 24 for the
    // knife.
    UQOR::SetBotParam2(ListBot, bots, QString::number(FA_botweapon->currentIndex()));
    // Runs only after the value has been stored.
    Modif_Param();
}

void TFFirearms::FA_SkillsSetEditText()
{
    // Only marks the settings as changed. WriteBotSkillCfg reads the whole grid back when saving.
    Modif_Param();
}

bool TFFirearms::eventFilter(QObject* watched, QEvent* e)
{
    // The weapon is chosen from the list only.
    if (watched == FA_botweapon && e->type() == QEvent::KeyPress)
        return true;
    // Every other object and event goes on to the template's filter.
    return TModWindow::eventFilter(watched, e);
}
