// The real Counter-Strike window, driven offscreen through its named controls with scripted
// dialogs: the per-bot layout, the sides and their models, the bot store, the P.O.D.Bot skill
// grid, Restore Default and the waypoint folder.
#include "mods/common/ModFixture.h"

#include "core/UQOR.h"
#include "ui/NumberEdit.h"
#include "mods/cstrike/UCstrike.h"
#include "mods/cstrike/UFCstrike.h"
#include "platform/Shell.h"
#include "ui/ModalRunner.h"
#include "ui/UEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>
#include <cctype>
#include <memory>
#include <vector>

namespace {

using Kind = Dialogs::TKind;

// Splits Latin-1 text on single spaces and drops empty parts, so "GB_misc  CS_botmenu" gives two
// names. The layout cases use it to turn their space-separated Shown and Hidden strings into
// control names for findChild.
QStringList Words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Fixture for the real TFCstrike window. Every test uses it. The mod name "CStrike" is the one
// later looked up in ModTable and shown in the Restore Default question. The folder "cstrike" is
// the one the Env.HL paths use. "P.O.D.Bot" is the bot the window lays itself out for when a test
// leaves UInit::SelectedBot alone. The store file is the one StorePath and Stored read back.
class CstrikeWindow : public TModFixture<TFCstrike> {
protected:
    // Builds the shared world before each test: two maps, a P.O.D.Bot waypoint for de_dust in
    // wptcs10 (the source of the "de_dust *" mark the waypoint tests expect), a JoeBot library,
    // and extra bot programs in the program's own Mods/CStrike.ini.
    CstrikeWindow()
        : TModFixture(QStringLiteral("CStrike"), QStringLiteral("cstrike"), QStringLiteral("P.O.D.Bot"),
                                         QStringLiteral("Bots/CS_Bots.ini"))
    {
        // Both maps appear in MapDispo. The waypoint tests look for entries starting with these
        // names and check for the "*" and "+" marks after them.
        Env.HL.AddMap(QStringLiteral("cstrike"), QStringLiteral("cs_assault"));
        Env.HL.AddMap(QStringLiteral("cstrike"), QStringLiteral("de_dust"));
        Env.HL.AddFile(QStringLiteral("cstrike/PODBot/wptcs10/de_dust.pwf"), "w");
        Env.HL.AddFile(QStringLiteral("cstrike/joebot/joebot.dll"), "MZ");
        // Bot programs beside the shipped ones, for the variants of the first activation.
        QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/CStrike.ini")));
        // The shipped ini may use CRLF or LF line endings, so both spellings of the section header
        // are tried. Once the CRLF form has been replaced, the LF pattern no longer occurs, so the
        // key is never added twice.
        mods.replace("[BoC-bot]\r\n", "[BoC-bot]\r\nbotmenucmd=bocmenu\r\n");
        mods.replace("[BoC-bot]\n", "[BoC-bot]\nbotmenucmd=bocmenu\n");
        // Appends a bot program that has only a dll and an add command. The "Plain Bot" layout
        // case uses it to check a bot whose settings need none of the optional controls.
        Env.Program.AddFile(QStringLiteral("Mods/CStrike.ini"),
                            mods + "\r\n[Plain Bot]\r\ndll=plain.dll\r\naddbot=addbot <name>\r\n");
        // Drops cached INI contents, so the window reads the rewritten CStrike.ini rather than
        // what was cached before the edit.
        TIniFile::FlushCache();
    }

    QString Stored(const QString& section, const QString& key) const
    {
        TIniFile::FlushCache();
        return TIniFile(StorePath()).ReadString(section, key, QStringLiteral("<none>"));
    }
    // What Apply needs to pass its checks: a start map (the map cycle) and one bot.
    void MakeReady() { Env.HL.AddFile(QStringLiteral("cstrike/mapcycle.txt"), "de_dust\r\n"); }

    // Collects the tab titles of PC, in index order, for comparison against a layout case's
    // comma-separated Tabs list. Both order and count must match.
    static QStringList Tabs(const TFCstrike& w)
    {
        QStringList tabs;
        for (int i = 0; i < w.PC->count(); ++i)
            tabs << w.PC->tabText(i);
        return tabs;
    }
};

// ---------------------------------------------------------------- per-bot layout

struct TLayoutCase {
    // Program name set as UInit::SelectedBot before Open. The window title must end with it.
    const char* Bot;
    // Expected tab titles, comma-separated with no spaces, compared in order.
    const char* Tabs;
    const char* Shown;    // controls the bot program's settings need
    const char* Hidden;   // controls it has no use for
    // Expected text of Label86, which names the skill slider either "Max Skill" or "Bots default
    // skill" depending on the bot.
    const char* MaxSkillLabel;
    // Expected maximum of CS_minskill: 100 for bots with the 0-100 skill scale, 5 for the rest.
    int MinSkillMax;
};

// Makes gtest print only the bot name for a failing case instead of dumping the struct's raw
// bytes.
void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Bot; }

class CstrikeLayout : public CstrikeWindow, public ::testing::WithParamInterface<TLayoutCase> {};

// The bot is chosen before Open because the window decides its tabs, visible controls and skill
// scale while opening. A store with numbot=0 exists, so the test sees a plain first activation
// without the missing-store warning.
TEST_P(CstrikeLayout, FirstActivationShowsWhatTheBotUses)
{
    const TLayoutCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();

    // The title is "Counter Strike - " followed by the bot name exactly as selected, e.g. "Counter
    // Strike - P.O.D.Bot".
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Counter Strike - ") + QString::fromLatin1(c.Bot));
    EXPECT_EQ(Tabs(*w), QString::fromLatin1(c.Tabs).split(QLatin1Char(',')));
    for (const QString& name : Words(c.Shown)) {
        QWidget* x = w->findChild<QWidget*>(name);
        // ASSERT, not EXPECT: a control missing by name must stop the case before isHidden is
        // called on a null pointer.
        ASSERT_NE(x, nullptr) << name.toStdString();
        EXPECT_FALSE(x->isHidden()) << name.toStdString();
    }
    for (const QString& name : Words(c.Hidden)) {
        QWidget* x = w->findChild<QWidget*>(name);
        ASSERT_NE(x, nullptr) << name.toStdString();
        EXPECT_TRUE(x->isHidden()) << name.toStdString();
    }
    // The same label changes wording with the bot, so it is fetched by object name rather than
    // through a member.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label86"))->text(), QString::fromLatin1(c.MaxSkillLabel));
    EXPECT_EQ(w->CS_minskill->maximum(), c.MinSkillMax);
    // Laying out the controls and loading the store must not count as an edit, or closing the
    // window would ask to save at once.
    EXPECT_EQ(UCstrike::Logic().State.Modified, 0);
}

// One case per bot program. Hidden lists only controls that exist in the window but must be hidden
// for that bot. P.O.D.Bot and JoeBot use the 0-100 scale labelled "Max Skill"; the others use 5
// labelled "Bots default skill".
INSTANTIATE_TEST_SUITE_P(
    Bots, CstrikeLayout,
    ::testing::Values(
        TLayoutCase{"P.O.D.Bot", "Game,Maps,Bots,Chat,Skills,Misc",
                    "GB_misc CS_bot_control Lab_bot_control CS_detailnames CS_botchat CS_knifeonly CS_botmenu "
                    "Lab_Botmenu CS_minskill Label16 Label17 Label19 CS_chatkill Label75",
                    "CS_pistolonly CS_subonly CS_Snipeonly CS_usesmoke CS_allowlaserdot CS_bot_group "
                    "CS_ExecKey CS_Bottype Lab_Type CS_autoskill CS_chatfreq B_BotEditor",
                    "Max Skill", 100},
        TLayoutCase{"JoeBot", "Game,Maps,Bots,Chat",
                    "GB_misc CS_detailnames CS_botchat CS_pistolonly Lab_Type CS_Bottype CS_minskill Label16 "
                    "CS_chatfreq Lab_chat",
                    "CS_knifeonly CS_subonly CS_allowlaserdot CS_bot_control CS_botmenu CS_ExecKey Label1 "
                    "CS_chatkill Label75 CS_autoskill",
                    "Max Skill", 100},
        TLayoutCase{"PlBot", "Game,Maps,Bots,Chat,A.I.",
                    "CS_allowlaserdot CS_botuselaserdot GB_PlBot_AI CS_knifeonly CS_bot_group Lab_bot_group "
                    "CS_bot_control Lab_bot_control CS_botchat CS_chatkill",
                    "CS_pistolonly CS_detailnames CS_minskill Label16 CS_Bottype CS_botmenu CS_chatfreq",
                    "Bots default skill", 5},
        TLayoutCase{"BoC-bot", "Game,Maps,Bots",
                    "GB_misc CS_botmenu Lab_Botmenu",
                    "CS_knifeonly CS_pistolonly CS_detailnames CS_ExecKey CS_minskill", "Bots default skill", 5},
        TLayoutCase{"Swat Bot", "Game,Maps,Bots", "GB_misc CS_knifeonly CS_ExecKey Lab_ExecKey",
                    "CS_pistolonly CS_botmenu CS_minskill", "Bots default skill", 5},
        TLayoutCase{"Plain Bot", "Game,Maps,Bots", "GB_misc",
                    "CS_knifeonly CS_pistolonly CS_subonly CS_Snipeonly CS_usesmoke CS_allowlaserdot "
                    "CS_botuselaserdot CS_detailnames CS_bot_group CS_bot_control CS_botmenu CS_ExecKey "
                    "CS_minskill CS_Bottype",
                    "Bots default skill", 5}),
    [](const auto& info) {
        // gtest case names may hold only letters, digits and underscores, so every other character
        // of the bot name is dropped: "P.O.D.Bot" gives "PODBot", "BoC-bot" gives "BoCbot", "Swat
        // Bot" gives "SwatBot".
        std::string n;
        for (const char* p = info.param.Bot; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                n += *p;
        return n;
    });

// JoeBot relabels the three scales Bad to Good, narrows Botskill to 130 pixels and fills
// CS_Bottype with 15 weapon entries. The stored weapon=10 selects "Rifle - AWP".
TEST_F(CstrikeWindow, JoeBotScalesAndWeaponList)
{
    UInit::SelectedBot = UCstrike::JoeBot;
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Joe\r\nteam=1\r\nmodele=2\r\nweapon=10\r\n");
    auto w = Open();
    for (const char* name : {"Label2", "Label17", "Label64"})
        EXPECT_EQ(w->findChild<QLabel*>(QString::fromLatin1(name))->text(), QStringLiteral("Bad")) << name;
    for (const char* name : {"Label4", "Label19", "Label65"})
        EXPECT_EQ(w->findChild<QLabel*>(QString::fromLatin1(name))->text(), QStringLiteral("Good")) << name;
    EXPECT_EQ(w->Botskill->width(), 130);
    EXPECT_EQ(w->Lab_chat->text(), QStringLiteral("        Chat leet : Never                            Always"));
    ASSERT_EQ(w->CS_Bottype->count(), 15);
    EXPECT_EQ(w->CS_Bottype->currentText(), QStringLiteral("Rifle - AWP"));

    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for user
    // choices. The signal is emitted by hand so the window's handler stores the weapon as a user
    // would.
    w->CS_Bottype->setCurrentIndex(3);
    emit w->CS_Bottype->activated(3);
    // Field 4 of a TBot holds the weapon index, so index 3 is stored as "3". The same change
    // raises Modified to 1.
    EXPECT_EQ(UCstrike::Logic().Bots()[0][4], QStringLiteral("3"));
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
}

// Store values that are not numbers, or are out of range, must still load. Bot 1 has letters
// throughout. Bot 2 has numbers past every list. Bot 3 is valid and shows that good values pass
// unchanged.
TEST_F(CstrikeWindow, UnreadableBotIndexesReadAsDefaultsWithinRange)
{
    UInit::SelectedBot = UCstrike::JoeBot;
    WriteStore("[Default]\r\nnumbot=3\r\n"
               "[Bot 1]\r\nnom=Letters\r\nteam=T\r\nmodele=x7\r\nweapon=awp\r\n"
               "[Bot 2]\r\nnom=Beyond\r\nteam=9\r\nmodele=9\r\nweapon=22\r\n"
               "[Bot 3]\r\nnom=Good\r\nteam=1\r\nmodele=3\r\nweapon=10\r\n");
    auto w = Open();
    // Fields 3, 1 and 4 of a TBot hold side, model and weapon. Field 2 holds skill and field 0 the
    // name, as the created-bot test shows.
    const struct {
        const char* Team;
        const char* Model;
        const char* Weapon;
        const char* Shown;   // the model entry shown for the bot
    } expected[] = {
        {"0", "0", "0", "<Random Model>"},
        // A side or model beyond the list is its last; a weapon the list lacks is none chosen.
        {"2", "4", "0", "French GIGN"},
        {"1", "3", "10", "Artic Avengers"},
    };
    // numbot=3 means all three sections load, including the two with broken values.
    ASSERT_EQ(UCstrike::Logic().Bots().size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TBot& b = UCstrike::Logic().Bots()[i];
        EXPECT_EQ(QStringList({b[3], b[1], b[4]}),
                  QStringList({expected[i].Team, expected[i].Model, expected[i].Weapon}));
        // Selecting a row in code does not go through the user's click path, so ListBotClick is
        // called directly to load the selected bot into the side and model choosers.
        w->ListBot->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        w->ListBotClick();
        // Bot 2's team=9 became side 2 and modele=9 became 4, the last of the five models, so its
        // chooser shows "French GIGN". Bot 1's letters became 0, the random entry.
        EXPECT_EQ(w->botmodel->currentText(), QString::fromLatin1(expected[i].Shown));
    }
}

// The bot name goes into an add command such as "addbot <name>". A semicolon, a space or a quote
// would end or split that command, so the validator must call each of them Invalid.
TEST_F(CstrikeWindow, BotNameRefusesWhatWouldSplitTheAddCommand)
{
    auto w = Open();
    ASSERT_NE(w->botname->validator(), nullptr);
    // One typed text per character class: a command separator, a word break and quotes.
    for (const char* typed : {"x;quit", "Big Bob", "\"Ace\""}) {
        QString text = QString::fromLatin1(typed);
        int pos = 0;
        EXPECT_EQ(w->botname->validator()->validate(text, pos), QValidator::Invalid) << typed;
    }
    // Letters, digits and underscore are Acceptable.
    QString good = QStringLiteral("Ace_2");
    int pos = 0;
    EXPECT_EQ(w->botname->validator()->validate(good, pos), QValidator::Acceptable);
}

// When the bot program's section in CStrike.ini names an outside bot editor, the window hides its
// own bot list and offers a button that starts that editor instead.
TEST_F(CstrikeWindow, OutsideBotEditorReplacesTheBotList)
{
    UInit::SelectedBot = UCstrike::SwatBot;
    {
        // Writes the editor keys into the Swat Bot section of the program's CStrike.ini. The cache
        // is flushed before Open reads the file.
        TIniFile mods(Env.ProgramFile(QStringLiteral("Mods/CStrike.ini")));
        // The editor path begins and ends with a slash. The launch must still resolve it inside
        // the Half-Life folder.
        ASSERT_TRUE(mods.WriteString(UCstrike::SwatBot, QStringLiteral("BotEditor"), QStringLiteral("swatedit.exe")));
        ASSERT_TRUE(mods.WriteString(UCstrike::SwatBot, QStringLiteral("BotEditorPath"), QStringLiteral("/swattools/")));
        TIniFile::FlushCache();
    }
    // The editor program exists where the path points.
    Env.HL.AddFile(QStringLiteral("swattools/swatedit.exe"), "MZ");
    MakeReady();
    auto w = Open();   // no bot store: an outside editor keeps the bots, so nothing is missing
    // No bot store exists, yet no warning appears, because the outside editor keeps the bots.
    EXPECT_TRUE(Env.Dialogs.Shown().isEmpty()) << Env.Dialogs.Texts().join('|').toStdString();
    // GroupBox16 holds the in-window bot list and is hidden for this bot. The editor button takes
    // its place, labelled with the bot's name.
    EXPECT_TRUE(w->GroupBox16->isHidden());
    EXPECT_FALSE(w->B_BotEditor->isHidden());
    EXPECT_TRUE(w->B_BotEditor->isEnabled());
    EXPECT_EQ(w->B_BotEditor->text(), QStringLiteral("Open Swat Bot Editor"));

    Shell::TRequest seen;
    // Replaces the process starter so the click records the request instead of launching anything.
    // Returning true reports a successful start.
    Shell::SetStarter([&seen](const Shell::TRequest& r, QString*) {
        seen = r;
        return true;
    });
    w->B_BotEditor->click();
    // Restores the default starter. The lambda holds a reference to the local `seen`, which ends
    // with this test.
    Shell::SetStarter({});
    EXPECT_EQ(seen.File, QStringLiteral("swatedit.exe"));
    // cleanPath folds the slashes of "/swattools/" joined to the Half-Life folder, so the working
    // folder compares equal to Env.HL.Path("swattools").
    EXPECT_EQ(QDir::cleanPath(seen.WorkDir), Env.HL.Path(QStringLiteral("swattools")));

    // Apply normally needs at least one bot. With an outside editor it must pass with none and
    // close the window.
    w->BApplyConf->click();   // no bot needed
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error).isEmpty()) << Env.Dialogs.Texts().join('|').toStdString();
    EXPECT_TRUE(w->ClosedByButtons());
}

// ---------------------------------------------------------------- sides and models

TEST_F(CstrikeWindow, SideChangeRefillsTheModelsAndKeepsTheIndex)
{
    // Two pictures of different colours tell which side's picture is shown.
    QDir().mkpath(Env.ProgramFile(QStringLiteral("models/cs")));
    // Small solid images, one red and one blue. Pictures are named side_model, so 1_3 is side 1
    // model 3 and 2_3 is side 2 model 3.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(red.save(Env.ProgramFile(QStringLiteral("models/cs/1_3.jpg")), "JPG"));
    ASSERT_TRUE(blue.save(Env.ProgramFile(QStringLiteral("models/cs/2_3.jpg")), "JPG"));

    // team=1 and modele=3 select the red picture and the fourth entry of side 1's five models.
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nteam=1\r\nmodele=3\r\nskill100=9\r\n");
    auto w = Open();
    EXPECT_TRUE(w->CS_BotT->isChecked());
    EXPECT_EQ(w->botmodel->count(), 5);
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Artic Avengers"));
    // Samples the centre pixel of the shown picture. JPEG compression shifts colours slightly, so
    // the checks use a bound above 200 rather than an exact value.
    auto shownColour = [&] { return QColor(w->BotPic->pixmap().toImage().pixel(4, 4)); };
    EXPECT_GT(shownColour().red(), 200);

    // Switching to side 2 refills the chooser with that side's models but keeps index 3. The same
    // index now names "UK SAS" and loads the blue 2_3 picture.
    w->CS_BotCT->click();
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("UK SAS"));
    EXPECT_EQ(w->botmodel->itemText(1), QStringLiteral("US Seal Team 6"));
    EXPECT_GT(shownColour().blue(), 200);
    // The bot's side field becomes "2" while its model field stays "3". One edit gives Modified 1.
    EXPECT_EQ(UCstrike::Logic().Bots()[0][3], QStringLiteral("2"));
    EXPECT_EQ(UCstrike::Logic().Bots()[0][1], QStringLiteral("3"));
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);

    // Side A is stored as "0". Its combined list puts "Artic / UK SAS" at index 3, so the kept
    // index still points to the matching pair.
    w->CS_BotA->click();
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("Artic / UK SAS"));
    EXPECT_EQ(UCstrike::Logic().Bots()[0][3], QStringLiteral("0"));
}

// Each side's models ("Phoenix / US Seal" the longest) show whole in the chooser beside its arrow.
TEST_F(CstrikeWindow, EverySidesModelsFitTheirChooser)
{
    // A store with one bot is needed so the side buttons and model chooser have a bot to act on.
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nteam=1\r\nmodele=1\r\n");
    auto w = Open();
    QStyleOptionComboBox option;
    // initFrom copies the combo box's state, font and palette, so the style measures the same edit
    // field that is painted.
    option.initFrom(w->botmodel);
    // Width left for text beside the arrow, as the current style lays it out. Every model name
    // must fit within it.
    const int room = w->botmodel->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w->botmodel)
                         .width();
    // Each side click refills the chooser, so all three lists are measured.
    for (QRadioButton* side : {w->CS_BotT, w->CS_BotCT, w->CS_BotA}) {
        side->click();
        // At least two entries, so an empty or unfilled list cannot pass the width check by having
        // nothing to measure.
        ASSERT_GT(w->botmodel->count(), 1);
        for (int i = 0; i < w->botmodel->count(); ++i)
            EXPECT_LE(w->botmodel->fontMetrics().horizontalAdvance(w->botmodel->itemText(i)), room)
                << w->botmodel->itemText(i).toStdString();
    }
}

// Bots created from the buttons must hold values the choosers and store can show.
TEST_F(CstrikeWindow, CreatedBotsTakeTheirValuesWithinRange)
{
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    // A plain new bot is named NewBot, with model, skill, side and weapon all "0". It lands on
    // side A, whose index 0 is the random model.
    w->SBCreeBot->click();
    const TBot plain = UCstrike::Logic().Bots().at(0);
    EXPECT_EQ(plain[0], QStringLiteral("NewBot"));
    EXPECT_EQ(QStringList({plain[1], plain[2], plain[3], plain[4]}), QStringList({"0", "0", "0", "0"}));
    EXPECT_TRUE(w->CS_BotA->isChecked());
    EXPECT_EQ(w->botmodel->currentText(), QStringLiteral("<Random Model>"));
    // Twenty random bots: each model index must lie in 0-4, skill in 0-100 and side in 0-2, and
    // the model chooser must follow the new bot's index.
    for (int i = 0; i < 20; ++i) {
        w->SBCreeRandomBot->click();
        const TBot b = UCstrike::Logic().Bots().last();
        EXPECT_TRUE(b[1].toInt() >= 0 && b[1].toInt() <= 4) << b[1].toStdString();
        EXPECT_TRUE(b[2].toInt() >= 0 && b[2].toInt() <= 100) << b[2].toStdString();
        EXPECT_TRUE(b[3].toInt() >= 0 && b[3].toInt() <= 2) << b[3].toStdString();
        EXPECT_EQ(w->botmodel->currentIndex(), b[1].toInt());
    }
    // 21 entries: the plain bot plus the twenty random ones.
    EXPECT_EQ(w->ListBot->count(), 21);
}

// With no store at all, the first save must write P.O.D.Bot's own timer values. The later launch
// must copy them into podbot.cfg.
TEST_F(CstrikeWindow, FirstSaveWithoutStoreGivesPodBotItsOwnTimings)
{
    MakeReady();
    auto w = Open();
    // A missing store gives exactly one warning on opening.
    ASSERT_EQ(Env.Dialogs.Texts(Kind::Warning).size(), 1);   // no bot store yet
    // A bot is created so Apply's checks pass. MakeReady supplied the start map.
    w->SBCreeBot->click();
    w->BApplyConf->click();
    // On failure, prints every dialog text so the refusing check can be seen.
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Stored(QStringLiteral("PODBot"), QStringLiteral("timer_sound")), QStringLiteral("1.0"));
    EXPECT_EQ(Stored(QStringLiteral("PODBot"), QStringLiteral("timer_pickup")), QStringLiteral("0.3"));
    EXPECT_EQ(Stored(QStringLiteral("PODBot"), QStringLiteral("timer_grenade")), QStringLiteral("0.5"));

    // The launch step is reached through the mod table row found by the mod name "CStrike".
    TModRow* row = ModTable::Find(QStringLiteral("CStrike"));
    // LaunchWriters may be unset, so its presence is checked before it is called.
    ASSERT_TRUE(row && row->Hooks.LaunchWriters);
    QString error;
    // LaunchWriters reports failure by returning false and filling `error`.
    ASSERT_TRUE(row->Hooks.LaunchWriters(error)) << error.toStdString();
    const QByteArray botFile = TModTestEnv::Read(Env.ModFile(QStringLiteral("PODBot/podbot.cfg")));
    // Each expected line is framed by CRLF on both sides, so a value such as "timer_sound 1.05"
    // cannot pass as a substring match.
    for (const char* line : {"\r\ntimer_sound 1.0\r\n", "\r\ntimer_pickup 0.3\r\n", "\r\ntimer_grenade 0.5\r\n"})
        EXPECT_TRUE(botFile.contains(line)) << line << "\n" << botFile.toStdString();
}

// A first save without a bot store, then a launch: the bot programs that take a skill range get
// a minimum no higher than the maximum, the others keep the default level 0; no key chooser
// starts with a key chosen, so no bind line reaches config.cfg until the user picks a key.
struct TFirstSaveCase {
    // Program name set as UInit::SelectedBot.
    const char* Bot;
    const char* BotFile;                    // below the mod folder
    std::vector<const char*> SkillLines;    // each a whole line of the bot file
    const char* ConfigAfter;
};

void PrintTo(const TFirstSaveCase& c, std::ostream* os) { *os << c.Bot; }

class CstrikeFirstSave : public CstrikeWindow, public ::testing::WithParamInterface<TFirstSaveCase> {};

// Runs one bot program through first save and launch. It checks the skill lines written to its bot
// file and that config.cfg is left byte for byte as it was.
TEST_P(CstrikeFirstSave, SkillRangeIsInOrderAndOnlyAnExecuteCommandIsBound)
{
    const TFirstSaveCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    MakeReady();
    // RealBot's library lies below the Half-Life folder, outside cstrike.
    Env.HL.AddFile(QStringLiteral("realbot/dll/realbot.dll"), "MZ");
    // A config.cfg with only a name line. After launch it must be unchanged, so no bind was added.
    Env.HL.AddFile(QStringLiteral("cstrike/config.cfg"), "name \"Me\"\r\n");
    auto w = Open();
    ASSERT_EQ(Env.Dialogs.Texts(Kind::Warning).size(), 1);   // no bot store yet
    w->SBCreeBot->click();
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // Neither key chooser has a selection after the first save. An index of -1 is what lets the
    // launch skip writing bind lines.
    EXPECT_EQ(w->CS_ExecKey->currentIndex(), -1);
    EXPECT_EQ(w->CS_botmenu->currentIndex(), -1);
    ASSERT_EQ(Stored(QStringLiteral("Default"), QStringLiteral("ExecKey")), QString());
    ASSERT_EQ(Stored(QStringLiteral("Default"), QStringLiteral("botmenu")), QString());
    // A first save writes what a store without these keys would read as.
    EXPECT_EQ(Stored(QStringLiteral("Default"), QStringLiteral("bot_control")), QStringLiteral("3"));
    EXPECT_EQ(Stored(QStringLiteral("Default"), QStringLiteral("bot_group")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("Default"), QStringLiteral("plbot_nav")), QStringLiteral("1"));

    TModRow* row = ModTable::Find(QStringLiteral("CStrike"));
    ASSERT_TRUE(row && row->Hooks.LaunchWriters);
    QString error;
    ASSERT_TRUE(row->Hooks.LaunchWriters(error)) << error.toStdString();
    // A CRLF is put in front so the file's first line also matches the CRLF-framed pattern below.
    const QByteArray botFile = "\r\n" + TModTestEnv::Read(Env.ModFile(QString::fromLatin1(c.BotFile)));
    for (const char* line : c.SkillLines)
        EXPECT_TRUE(botFile.contains(QByteArray("\r\n") + line + "\r\n")) << line << "\n" << botFile.toStdString();
    // Exact bytes: config.cfg keeps only the name line it was given.
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("config.cfg"))), QByteArray(c.ConfigAfter));
}

// RealBot's file path starts with "..", so it lies beside cstrike, and its random-range line has
// two spaces after the command. Swat Bot takes no skill range and keeps level 0.
INSTANTIATE_TEST_SUITE_P(
    Bots, CstrikeFirstSave,
    ::testing::Values(
        TFirstSaveCase{"P.O.D.Bot", "PODBot/podbot.cfg", {"minbotskill 1", "maxbotskill 1"}, "name \"Me\"\r\n"},
        TFirstSaveCase{"RealBot:AI", "../realbot/bot.cfg", {"rb_skill 1", "rb_setrandom  1 1"},
                       "name \"Me\"\r\n"},
        TFirstSaveCase{"JoeBot", "joebot/bot.cfg", {"botskill_min 1", "botskill_max 1"}, "name \"Me\"\r\n"},
        TFirstSaveCase{"BottBot", "bot.cfg", {"bt_minskill 1", "bt_maxskill 1"}, "name \"Me\"\r\n"},
        TFirstSaveCase{"Swat Bot", "bot.cfg", {"botskill 0"}, "name \"Me\"\r\n"}),
    [](const auto& info) {
        // Drops every non-alphanumeric character, so "RealBot:AI" gives "RealBotAI" and
        // "P.O.D.Bot" gives "PODBot".
        std::string name;
        for (const char ch : std::string(info.param.Bot))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

// Timer fields in the store may be empty or hold only a point. Both read as the bot's default,
// while a readable value passes through.
TEST_F(CstrikeWindow, EmptyOrUnreadablePodBotTimersStandForTheBotsOwnTimings)
{
    // An empty value as an earlier save left it, a point alone, and a good one.
    WriteStore("[Default]\r\nnumbot=1\r\n[PODBot]\r\ntimer_sound=\r\ntimer_pickup=.\r\ntimer_grenade=2.5\r\n"
               "[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();
    // The empty timer_sound shows the default 1.0. The lone point in timer_pickup shows 0.3.
    // timer_grenade keeps 2.5.
    EXPECT_EQ(w->CS_timer_sound->text(), QStringLiteral("1.0"));
    EXPECT_EQ(w->CS_timer_pickup->text(), QStringLiteral("0.3"));
    EXPECT_EQ(w->CS_timer_grenade->text(), QStringLiteral("2.5"));
    // Clearing a field by hand must also save as its default, 0.5, not as an empty key.
    w->CS_timer_grenade->clear();   // cleared by the user
    w->BApplyConf->click();
    ASSERT_TRUE(w->ClosedByButtons()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The defaults shown at load are saved even though the user never touched those fields.
    EXPECT_EQ(Stored(QStringLiteral("PODBot"), QStringLiteral("timer_sound")), QStringLiteral("1.0"));
    EXPECT_EQ(Stored(QStringLiteral("PODBot"), QStringLiteral("timer_pickup")), QStringLiteral("0.3"));
    EXPECT_EQ(Stored(QStringLiteral("PODBot"), QStringLiteral("timer_grenade")), QStringLiteral("0.5"));
}

// ---------------------------------------------------------------- bot store round trip

struct TStoreCase {
    const char* Bot;
    const char* SkillKey;
    const char* ChatFreqWritten;    // JoeBot reads Chatleet over Chatfreq
    bool Weapon;
    const char* FolderKey;          // nwpdir / wptfolder, or ""
};

void PrintTo(const TStoreCase& c, std::ostream* os) { *os << c.Bot; }

class CstrikeStore : public CstrikeWindow, public ::testing::WithParamInterface<TStoreCase> {};

TEST_P(CstrikeStore, EverySectionReadsBackAsSaved)
{
    const TStoreCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    // Both custom waypoint folders exist, so the stored nwpdir and WptFolder values are kept
    // rather than replaced.
    Env.HL.AddFile(QStringLiteral("nnbot/mywps/de_dust.nwp"), "n");
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/mywpt/de_dust.pwf"), "p");
    MakeReady();
    // The skill key is kept as bytes so it can be spliced into the store text and into both bot
    // sections.
    const QByteArray skill(c.SkillKey);
    // Every key the window keeps, set away from its default. numbot=2 while a third bot section
    // exists: the save must drop "[Bot 3]" because only two bots are loaded.
    WriteStore("[Default]\r\nnumbot=2\r\n" + skill + "=3\r\nminskill=2\r\nautoskill=1\r\nbotchat=0\r\n"
               "knifeonly=1\r\npistolonly=1\r\nSnipeonly=1\r\nsubonly=1\r\nusesmoke=0\r\nbotmenu=F7\r\n"
               "ExecKey=Num Keypad 5\r\nbot_control=7\r\nspawnbot=4\r\nChatfreq=30\r\ndetailnames=1\r\n"
               "Chatleet=40\r\nallowlaserdot=1\r\nbotuselaserdot=1\r\nbot_group=5\r\nplbot_nav=0\r\n"
               "nwpdir=mywps\r\nWptFolder=mywpt\r\n"
               "[PlBot]\r\nmaxway=150\r\nbheight=120\r\nminway=30\r\nspre=20\r\nunstuck=80\r\nbangle=10\r\n"
               "bsenss=30\r\nbsensf=40\r\nblevel=5\r\n"
               "[PODBot]\r\ninhumanturns=1\r\ncollectexperience=1\r\nshootthruwalls=0\r\nusespeech=1\r\n"
               "botvotekick=0\r\nbotspray=1\r\nimonmars=1\r\nimhaunted=0\r\nitstoodark=1\r\nitsnewyear=0\r\n"
               "tronisback=1\r\nimstoned=0\r\nimsober=1\r\nmaxweaponpickup=7\r\ntimer_sound=2.0\r\n"
               "timer_pickup=0.7\r\ntimer_grenade=1.5\r\n"
               "[Bot 1]\r\nnom=Alpha\r\nteam=1\r\nmodele=3\r\n" + skill + "=2\r\nweapon=7\r\n"
               "[Bot 2]\r\nnom=Bravo\r\nteam=2\r\nmodele=0\r\n" + skill + "=0\r\nweapon=0\r\n"
               "[Bot 3]\r\nnom=Stale\r\n");
    // A snapshot taken before the save, so the later comparison proves the store was actually
    // rewritten.
    const QByteArray before = TModTestEnv::Read(StorePath());
    auto w = Open();
    // Only numbot bots are listed, so the stale third section never reaches the list.
    ASSERT_EQ(w->ListBot->count(), 2);
    w->BApplyConf->click();
    ASSERT_TRUE(Env.Dialogs.Texts(Kind::Error).isEmpty()) << Env.Dialogs.Texts().join('|').toStdString();
    ASSERT_NE(TModTestEnv::Read(StorePath()), before);   // it was written

    const QString D = QStringLiteral("Default");
    const struct {
        QString Section;
        const char* Key;
        QString Value;
    } expected[] = {
        {D, "numbot", "2"}, {D, c.SkillKey, "3"}, {D, "minskill", "2"}, {D, "autoskill", "1"},
        {D, "botchat", "0"}, {D, "knifeonly", "1"}, {D, "pistolonly", "1"}, {D, "Snipeonly", "1"},
        {D, "subonly", "1"}, {D, "usesmoke", "0"}, {D, "botmenu", "F7"}, {D, "ExecKey", "Num Keypad 5"},
        {D, "bot_control", "7"}, {D, "spawnbot", "4"}, {D, "chatfreq", c.ChatFreqWritten},
        {D, "detailnames", "1"}, {D, "allowlaserdot", "1"}, {D, "botuselaserdot", "1"},
        {D, "bot_group", "5"}, {D, "plbot_nav", "0"},
        {"PlBot", "maxway", "150"}, {"PlBot", "bheight", "120"}, {"PlBot", "minway", "30"},
        {"PlBot", "spre", "20"}, {"PlBot", "unstuck", "80"}, {"PlBot", "bangle", "10"},
        {"PlBot", "bsenss", "30"}, {"PlBot", "bsensf", "40"}, {"PlBot", "blevel", "5"},
        {"PODBot", "inhumanturns", "1"}, {"PODBot", "collectexperience", "1"}, {"PODBot", "shootthruwalls", "0"},
        {"PODBot", "usespeech", "1"}, {"PODBot", "botvotekick", "0"}, {"PODBot", "botspray", "1"},
        {"PODBot", "imonmars", "1"}, {"PODBot", "imhaunted", "0"}, {"PODBot", "itstoodark", "1"},
        {"PODBot", "itsnewyear", "0"}, {"PODBot", "tronisback", "1"}, {"PODBot", "imstoned", "0"},
        {"PODBot", "imsober", "1"}, {"PODBot", "maxweaponpickup", "7"}, {"PODBot", "timer_sound", "2.0"},
        {"PODBot", "timer_pickup", "0.7"}, {"PODBot", "timer_grenade", "1.5"},
        {"Bot 1", "nom", "Alpha"}, {"Bot 1", "team", "1"}, {"Bot 1", "modele", "3"}, {"Bot 1", c.SkillKey, "2"},
        {"Bot 2", "nom", "Bravo"}, {"Bot 2", "team", "2"}, {"Bot 2", "modele", "0"}, {"Bot 2", c.SkillKey, "0"},
        {"Bot 3", "nom", "<none>"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Stored(e.Section, QString::fromLatin1(e.Key)), e.Value) << e.Section.toStdString() << " " << e.Key;
    // Only JoeBot keeps a weapon per bot, so only its case checks the weapon key.
    if (c.Weapon) {
        EXPECT_EQ(Stored(QStringLiteral("Bot 1"), QStringLiteral("weapon")), QStringLiteral("7"));
    }
    // An empty FolderKey skips the check. For wptfolder the stored name is "mywpt"; for nwpdir it
    // is "mywps".
    if (*c.FolderKey) {
        EXPECT_EQ(Stored(D, QString::fromLatin1(c.FolderKey)),
                  QString::fromLatin1(c.FolderKey) == QStringLiteral("nwpdir") ? QStringLiteral("mywps")
                                                                             : QStringLiteral("mywpt"));
    }
}

// Case names come from the bot name's first letter: J gives JoeBot, P gives PODBot, anything else
// gives NNBot.
INSTANTIATE_TEST_SUITE_P(Bots, CstrikeStore,
                         ::testing::Values(TStoreCase{"JoeBot", "skill100", "40", true, ""},
                                           TStoreCase{"P.O.D.Bot", "skill100", "30", false, "wptfolder"},
                                           TStoreCase{"NN Bot", "skill5", "30", false, "nwpdir"}),
                         [](const auto& info) { return std::string(info.param.Bot[0] == 'J' ? "JoeBot"
                                                                   : info.param.Bot[0] == 'P' ? "PODBot"
                                                                                              : "NNBot"); });

// PlBot shows the laser dot boxes and key choosers. Each change must raise Modified so closing
// asks to save.
TEST_F(CstrikeWindow, LaserDotBoxesAndKeyChoosersMarkModified)
{
    UInit::SelectedBot = UCstrike::PlBot;
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    for (QCheckBox* box : {w->CS_allowlaserdot, w->CS_botuselaserdot}) {
        // Modified is reset before each box, so the second box cannot pass on the first box's
        // mark.
        UCstrike::Logic().State.Modified = 0;
        box->click();
        EXPECT_EQ(UCstrike::Logic().State.Modified, 1) << box->objectName().toStdString();
    }
    UCstrike::Logic().State.Modified = 0;
    // Emitted by hand because activated is sent only on a user's choice, and the window listens
    // for that signal.
    emit w->CS_botmenu->activated(2);
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
}

// Minimum and default skill stay in order by pulling each other along. Raising the minimum to 50
// lifts the default from 30 to 50. Lowering the default to 20 drops the minimum to 20.
TEST_F(CstrikeWindow, MinimumAndDefaultSkillFollowEachOther)
{
    WriteStore("[Default]\r\nnumbot=0\r\nskill100=30\r\nminskill=10\r\n");
    auto w = Open();
    ASSERT_EQ(w->defskill->value(), 30);
    w->CS_minskill->setValue(50);
    EXPECT_EQ(w->defskill->value(), 50);
    w->defskill->setValue(20);
    EXPECT_EQ(w->CS_minskill->value(), 20);
    // Both moves together count as one change of state: Modified is 1, not a count of edits.
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
}

// A store hand-edited with minskill 60 above skill100 30 loads with both at 60. Asking for a
// default of 0 stops at 1, and the minimum follows it down to 1.
TEST_F(CstrikeWindow, HandEditedSkillRangeReadsInOrderAndTheMaximumStopsAtTheMinimumsFloor)
{
    WriteStore("[Default]\r\nnumbot=0\r\nskill100=30\r\nminskill=60\r\n");
    auto w = Open();
    EXPECT_EQ(w->CS_minskill->value(), 60);
    EXPECT_EQ(w->defskill->value(), 60);
    w->defskill->setValue(0);
    EXPECT_EQ(w->defskill->value(), 1);
    EXPECT_EQ(w->CS_minskill->value(), 1);
}

// ---------------------------------------------------------------- P.O.D.Bot skill grid

TEST_F(CstrikeWindow, SkillsGridReadsAndWritesBotskillCfg)
{
    // Each cell gets a distinct number, key times ten plus band, so a misplaced cell shows. Key 2
    // band 1 holds "21".
    UCstrike::TSkillTable table;
    for (int k = 0; k < UCstrike::SkillKeyCount; ++k)
        for (int b = 0; b < UCstrike::SkillBandCount; ++b)
            table[k][b] = QString::number(k * 10 + b);
    QByteArray file;
    // The table is written through the same formatter the window uses, so the file matches the
    // format the window reads.
    for (const QString& line : UCstrike::FormatBotSkill(table))
        file += line.toLatin1() + "\r\n";
    // The bot's own file name is spelled in lower case here: it is found and replaced in place.
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/botskill.cfg"), file);
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();

    // Row 0 and column 0 hold headings, so key k and band b sit at row k+1, column b+1. Key 2,
    // band 1 is cell (3,2), "21".
    EXPECT_EQ(w->CS_Skills->rowCount(), 11);
    EXPECT_EQ(w->CS_Skills->columnCount(), 7);
    // Band headings are padded with leading spaces. Column 6 reads "    100".
    EXPECT_EQ(w->CS_Skills->item(0, 6)->text(), QStringLiteral("    100"));
    EXPECT_EQ(w->CS_Skills->item(8, 0)->text(), QStringLiteral(" Headshot %"));
    EXPECT_EQ(w->CS_Skills->item(3, 2)->text(), QStringLiteral("21"));   // MIN_TURNSPEED, band 20-39
    // Heading cells are not editable. Only the value cells can be changed.
    EXPECT_FALSE(w->CS_Skills->item(0, 1)->flags() & Qt::ItemIsEditable);
    ASSERT_EQ(UCstrike::Logic().State.Modified, 0);

    // Editing a cell's text is enough to mark the window modified.
    w->CS_Skills->item(3, 2)->setText(QStringLiteral("0.75"));
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
    w->BApplyConf->click();
    ASSERT_TRUE(Env.Dialogs.Texts(Kind::Error).isEmpty()) << Env.Dialogs.Texts().join('|').toStdString();

    // Only the edited line changes; every other line of the file is rewritten as it was.
    QByteArray expected = file;
    expected.replace("\r\nMIN_TURNSPEED 21\r\n", "\r\nMIN_TURNSPEED 0.75\r\n");
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("PODBot/botskill.cfg"))), expected);
    // The existing lower-case file was updated, and no second, capitalised file was created beside
    // it.
    EXPECT_FALSE(QDir(Env.ModFile(QStringLiteral("PODBot"))).entryList(QDir::Files).contains(QStringLiteral("Botskill.cfg")));
}

// A skill table with a single value and no file before it is refused. The error names the first
// empty cell, and nothing is written.
TEST_F(CstrikeWindow, HalfFilledSkillsTableIsNotWrittenAndSaysWhichCellIsEmpty)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();
    w->CS_Skills->item(1, 1)->setText(QStringLiteral("0.3"));   // the only value, no file before
    w->BApplyConf->click();
    // Exactly one error. Row 2 is Max Delay, and its first band (skills 0 - 19) is the first empty
    // cell after the filled Min Delay cell.
    const QStringList errors = Env.Dialogs.Texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("\"Max Delay\" for skills 0 - 19"))) << errors[0].toStdString();
    // The window stays open and still modified, so the user can fill the table and try again.
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
    // Neither spelling of the file exists after the refused save.
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("PODBot/Botskill.cfg"))));
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("PODBot/botskill.cfg"))));

    // Filled completely, it is written.
    for (int r = 1; r <= UCstrike::SkillKeyCount; ++r)
        for (int c = 1; c <= UCstrike::SkillBandCount; ++c)
            w->CS_Skills->item(r, c)->setText(QStringLiteral("1"));
    // Clears the dialogs of the refused save, so the check below sees only this second Apply.
    Env.Dialogs.Clear();
    w->BApplyConf->click();
    EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error).isEmpty()) << Env.Dialogs.Texts().join('|').toStdString();
    // With no file before, the new file is created as Botskill.cfg.
    EXPECT_TRUE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("PODBot/Botskill.cfg"))));
}

// If the PODBot folder disappears between opening and saving, the skill table cannot be written.
// The save reports it and the window stays open.
TEST_F(CstrikeWindow, SkillsSaveWithoutPodBotFolderIsReportedAndKeepsTheWindowOpen)
{
    {
        TIniFile mods(Env.ProgramFile(QStringLiteral("Mods/CStrike.ini")));
        ASSERT_TRUE(mods.WriteString(QStringLiteral("P.O.D.Bot"), QStringLiteral("chatfile"),
                                     QStringLiteral("podchat.txt")));
        TIniFile::FlushCache();
    }
    // A one-line file gives the Min Delay cell for skills 0 - 19 the value 0.1 at load.
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/botskill.cfg"), "MIN_DELAY 0.1\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();
    ASSERT_EQ(w->CS_Skills->item(1, 1)->text(), QStringLiteral("0.1"));
    w->CS_Skills->item(1, 1)->setText(QStringLiteral("0.2"));
    // Removed after Open, so loading succeeded and only the save meets the missing folder.
    QDir(Env.ModFile(QStringLiteral("PODBot"))).removeRecursively();
    w->BApplyConf->click();
    const QStringList errors = Env.Dialogs.Texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("PODBot")) && errors[0].contains(QStringLiteral("skill table")))
        << errors[0].toStdString();
    // The refused save keeps the window open and the edit pending.
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
    // The save is one commit: the files before it are not written either.
    EXPECT_FALSE(TModTestEnv::Exists(Env.ModFile(QStringLiteral("game.cfg"))));
}

// ---------------------------------------------------------------- Restore Default

TEST_F(CstrikeWindow, RestoreDefaultRereadsBotsAndChatThenExitAsks)
{
    // game.cfg holds a time limit, a start money and footsteps 0, all different from the defaults
    // that Restore Default brings back.
    Env.HL.AddFile(QStringLiteral("cstrike/game.cfg"),
                   "\"mp_timelimit\"\t\t\"45.00000\"\r\n\"mp_startmoney\"\t\t\"4000.00000\"\r\n"
                   "\"mp_footsteps\"\t\t\"0\"\r\n");
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/BotChat.txt"), "gg %s\r\n");
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/botskill.cfg"), "MIN_DELAY 0.1\r\n");
    WriteStore("[Default]\r\nnumbot=1\r\nbotmenu=F3\r\nknifeonly=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();
    // The control is read through this pointer taken before Restore Default, so the later check is
    // on the same control.
    TNumberEdit* timelimit = w->CS_timelimit;
    ASSERT_EQ(timelimit->Text(), QStringLiteral("45"));
    ASSERT_EQ(w->CS_startmoney->Text(), QStringLiteral("4000"));
    ASSERT_EQ(w->chatkill->toPlainText(), QStringLiteral("gg %s"));
    // A new bot and edited chat text. Restore Default must discard both by rereading the store and
    // the chat file.
    w->SBCreeBot->click();
    w->chatkill->setPlainText(QStringLiteral("edited"));

    // The next confirmation is answered yes.
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    // Exact question text, including its trailing space.
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Confirmation),
              QStringList{"Do you really want to reload your default CStrike settings ? "});
    // Time limit, round time and footsteps return to their defaults. Start money has no default
    // and keeps 4000.
    EXPECT_EQ(timelimit->Text(), QStringLiteral("0"));
    EXPECT_EQ(w->CS_RoundTime->Text(), QStringLiteral("5"));
    EXPECT_TRUE(w->CS_footsteps->isChecked());
    EXPECT_EQ(w->CS_startmoney->Text(), QStringLiteral("4000"));   // not a default
    EXPECT_EQ(w->ListBot->count(), 1);
    EXPECT_EQ(w->ListBot->item(0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(w->chatkill->toPlainText(), QStringLiteral("gg %s"));
    EXPECT_TRUE(w->CS_knifeonly->isChecked());               // the bot settings come from the store
    // 24 entries, as at opening, so the key list was refilled rather than appended to a second
    // time.
    EXPECT_EQ(w->CS_botmenu->count(), 24);                   // refilled, not appended to
    EXPECT_EQ(w->CS_botmenu->currentText(), QStringLiteral("F3"));
    // The skill grid is reread from botskill.cfg, and its heading column is kept.
    EXPECT_EQ(w->CS_Skills->item(1, 1)->text(), QStringLiteral("0.1"));
    EXPECT_EQ(w->CS_Skills->item(1, 0)->text(), QStringLiteral(" Min Delay"));

    Env.Dialogs.Clear();
    // Closing asks once whether to save. The answer no closes the window, so the chat file keeps
    // its original text.
    Env.Dialogs.ExpectConfirm(false);
    w->BClose->click();
    EXPECT_EQ(Env.Dialogs.Texts(Kind::Confirmation), QStringList{"Do you want to save your settings ?"});
    EXPECT_TRUE(w->ClosedByButtons());
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("PODBot/BotChat.txt"))), QByteArray("gg %s\r\n"));
}

// game.cfg lists every variable in the window's fixed order, one per line. Each line is a quoted
// name, two tabs and a quoted value.
TEST_F(CstrikeWindow, GameCfgIsWrittenInTableOrder)
{
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();
    // Changes start money and friendly fire, so the file shows values other than the defaults.
    w->CS_startmoney->stepBy(3);
    w->CS_friendlyfire->click();
    w->BApplyConf->click();
    ASSERT_TRUE(Env.Dialogs.Texts(Kind::Error).isEmpty());
    // Numeric variables carry five decimals and switches a bare 0 or 1, e.g. mp_c4timer "35.00000"
    // and mp_autokick "1".
    const char* lines[] = {
        "mp_timelimit\"\t\t\"0.00000", "mp_roundtime\"\t\t\"5.00000", "mp_freezetime\"\t\t\"1.00000",
        "mp_maxrounds\"\t\t\"0.00000", "mp_winlimit\"\t\t\"0.00000", "mp_hostagepenalty\"\t\t\"0.00000",
        "mp_c4timer\"\t\t\"35.00000", "mp_limitteams\"\t\t\"2.00000", "mp_startmoney\"\t\t\"950.00000",
        "mp_autokick\"\t\t\"1", "mp_friendlyfire\"\t\t\"1", "mp_chasecam\"\t\t\"0", "mp_footsteps\"\t\t\"1",
        "mp_flashlight\"\t\t\"1", "mp_friendly_grenade_damage\"\t\t\"0", "mp_autoteambalance\"\t\t\"1",
        "sv_sendvelocity\"\t\t\"0"};
    QByteArray expected;
    // Each entry is wrapped as "\"name\"\t\t\"value\"\r\n", so the expected file is the whole text
    // in order.
    for (const char* l : lines)
        expected += QByteArray("\"") + l + "\"\r\n";
    EXPECT_EQ(TModTestEnv::Read(Env.ModFile(QStringLiteral("game.cfg"))), expected);
}

// ---------------------------------------------------------------- waypoint folder

struct TWayDirCase {
    // Test case name, used as the gtest case name.
    const char* Name;
    // Program name set as UInit::SelectedBot.
    const char* Bot;
    const char* Chosen;      // relative to the Half-Life folder
    // Whether the folder dialog's answer is taken.
    bool Accepted;
    const char* Folder;      // WaypointFolder afterwards
};

void PrintTo(const TWayDirCase& c, std::ostream* os) { *os << c.Name; }

class CstrikeWayDir : public CstrikeWindow, public ::testing::WithParamInterface<TWayDirCase> {};

// Each bot has a root that its waypoint folder must lie strictly below. NN Bot's root is nnbot in
// the Half-Life folder, P.O.D.Bot's is its PODBot folder, and JoeBot's is the mod folder. Accepted
// folders are stored with backslashes, relative to the Half-Life folder for NN Bot and to the mod
// folder for the others.
TEST_P(CstrikeWayDir, AcceptsOnlyAFolderBelowItsRoot)
{
    const TWayDirCase& c = GetParam();
    UInit::SelectedBot = QString::fromLatin1(c.Bot);
    // Every candidate folder is created, so each choice exists and is judged only by where it
    // lies.
    for (const char* dir : {"nnbot/nwps", "nnbot/other", "cstrike/PODBot/wptcs10", "cstrike/PODBot/mine",
                            "cstrike/joebot/wpjs", "cstrike/maps/sub", "valve/maps"})
        QDir().mkpath(Env.HL.Path(QString::fromLatin1(dir)));
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/mine/de_dust.pwf"), "p");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    // Snapshots of the state and the shown text, so a refused choice can be shown to leave both
    // unchanged.
    const QString before = UCstrike::Logic().State.WaypointFolder;
    const QString beforeShown = w->WayDir->text();

    // The folder dialog is scripted to answer with the case's chosen folder.
    Env.Dialogs.ExpectFolder(Env.HL.Path(QString::fromLatin1(c.Chosen)));
    w->WayDirBrowse->click();

    if (c.Accepted) {
        EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error).isEmpty());
        EXPECT_EQ(UCstrike::Logic().State.WaypointFolder, QString::fromLatin1(c.Folder));
        EXPECT_EQ(UCstrike::Logic().State.Modified, 1);
        // The shown path may use native separators and another letter case, so both sides are
        // normalised before comparing.
        EXPECT_EQ(QDir::fromNativeSeparators(w->WayDir->text()).toLower(),
                  Env.HL.Path(QString::fromLatin1(c.Chosen)).toLower());
    } else {
        // A refused folder gives one error saying the folder must lie below the root, and leaves
        // state, text and Modified unchanged.
        ASSERT_EQ(Env.Dialogs.Texts(Kind::Error).size(), 1);
        EXPECT_TRUE(Env.Dialogs.Texts(Kind::Error)[0].contains(QStringLiteral("below")));
        EXPECT_EQ(UCstrike::Logic().State.WaypointFolder, before);
        EXPECT_EQ(w->WayDir->text(), beforeShown);
        EXPECT_EQ(UCstrike::Logic().State.Modified, 0);
    }
}

// P.O.D.Bot's accepted folder is stored as "PodBot\\mine". The root itself, another mod's folder
// and a mod folder outside PODBot are all refused.
INSTANTIATE_TEST_SUITE_P(
    Folders, CstrikeWayDir,
    ::testing::Values(TWayDirCase{"NNBotBelowNnbot", "NN Bot", "nnbot/other", true, "nnbot\\other"},
                      TWayDirCase{"NNBotOutside", "NN Bot", "cstrike/maps/sub", false, ""},
                      TWayDirCase{"NNBotTheRootItself", "NN Bot", "nnbot", false, ""},
                      TWayDirCase{"PodBotBelowPodBot", "P.O.D.Bot", "cstrike/PODBot/mine", true, "PodBot\\mine"},
                      TWayDirCase{"PodBotInTheModFolder", "P.O.D.Bot", "cstrike/maps/sub", false, ""},
                      TWayDirCase{"JoeBotBelowTheMod", "JoeBot", "cstrike/maps/sub", true, "maps\\sub"},
                      TWayDirCase{"JoeBotOtherMod", "JoeBot", "valve/maps", false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Choosing another P.O.D.Bot waypoint folder moves the "*" marks to the maps that have waypoints
// there. The store keeps only the folder's name below PODBot.
TEST_F(CstrikeWindow, PodBotWaypointChoiceMarksMapsAndIsSaved)
{
    Env.HL.AddFile(QStringLiteral("cstrike/PODBot/mine/cs_assault.pwf"), "p");
    WriteStore("[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Alpha\r\n");
    MakeReady();
    auto w = Open();
    // Finds a map entry by prefix and trims it, so the marks after the name can be compared whole.
    auto entry = [&](const char* map) {
        for (int i = 0; i < w->MapDispo->count(); ++i)
            if (w->MapDispo->item(i)->text().startsWith(QString::fromLatin1(map)))
                return w->MapDispo->item(i)->text().trimmed();
        return QString();
    };
    // At opening, the waypoint folder is wptcs10, which has de_dust only.
    EXPECT_EQ(entry("de_dust"), QStringLiteral("de_dust *"));
    EXPECT_EQ(entry("cs_assault"), QStringLiteral("cs_assault"));
    // Called directly with the path, bypassing the folder dialog. The folder holds only
    // cs_assault's waypoint.
    w->WayDirChange(Env.HL.Path(QStringLiteral("cstrike/PODBot/mine")));
    EXPECT_EQ(entry("cs_assault"), QStringLiteral("cs_assault *"));
    EXPECT_EQ(entry("de_dust"), QStringLiteral("de_dust"));
    w->BApplyConf->click();
    // Stored as "mine", the folder's name below PODBot.
    EXPECT_EQ(Stored(QStringLiteral("Default"), QStringLiteral("wptfolder")), QStringLiteral("mine"));
}

// NN Bot keeps its waypoints, and the maps' own configuration files beside them, below the
// Half-Life folder: the "+" marks and "Edit config" look there, not below cstrike.
TEST_F(CstrikeWindow, NNBotMapConfigLiesBesideItsWaypointsBelowHalfLife)
{
    // NN Bot keeps its waypoints outside cstrike, so its map marks are looked up below the
    // Half-Life folder.
    UInit::SelectedBot = QStringLiteral("NN Bot");
    {
        TIniFile mods(Env.ProgramFile(QStringLiteral("Mods/CStrike.ini")));
        // NN Bot's map configuration files end in .cfg.
        ASSERT_TRUE(mods.WriteString(QStringLiteral("NN Bot"), QStringLiteral("config"), QStringLiteral(".cfg")));
    }
    Env.HL.AddFile(QStringLiteral("nnbot/nwps/de_dust.nwp"), "w");
    Env.HL.AddFile(QStringLiteral("nnbot/nwps/de_dust.cfg"), "mp_timelimit 5\r\n");
    // A configuration file below cstrike is in the wrong place and must not earn cs_assault a "+".
    Env.HL.AddFile(QStringLiteral("cstrike/nnbot/nwps/cs_assault.cfg"), "wrong place\r\n");
    WriteStore("[Default]\r\nnumbot=0\r\n");
    auto w = Open();
    // Asserted so the click below reaches a visible button.
    ASSERT_FALSE(w->BEditCfg->isHidden());
    QStringList entries;
    for (int i = 0; i < w->MapDispo->count(); ++i)
        entries << w->MapDispo->item(i)->text().trimmed();
    // de_dust has both a waypoint ("*") and a configuration file ("+") below nnbot/nwps.
    // cs_assault has neither there.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("cs_assault"), QStringLiteral("de_dust *+")}));

    QString opened;
    // Intercepts the modal editor: it records the file the editor opened and returns 0 instead of
    // showing the dialog.
    ModalRunner::Set([&opened](QDialog& d) {
        if (auto* editor = qobject_cast<TEditor*>(&d))
            opened = editor->FilePath();
        return 0;
    });
    // Row 1 is de_dust, the entry with a configuration file.
    w->MapDispo->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    w->BEditCfg->click();
    // Restores normal modal running. The lambda refers to the local `opened`, which ends with this
    // test.
    ModalRunner::Set({});
    // Separators, dot segments and letter case are normalised, so only the file's location is
    // compared.
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(opened)).toLower(),
              Env.HL.Path(QStringLiteral("nnbot/nwps/de_dust.cfg")).toLower());
}

} // namespace
