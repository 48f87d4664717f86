#include "mods/common/ModWindow.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWriters.h"
#include "mods/common/WindowParts.h"
#include "ui/ButtonWithColor.h"
#include "ui/NumberEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QValidator>

// The Bots page of every mod window: the number of bots, the bot list and its buttons, the bot
// properties (name, model chooser and picture, skill), the default skill and the outside editor's
// button; then the builders of the page's variants: the side radios, the skill counted from 1
// and the minimum skill coupled to the default skill.

using namespace ModWindowParts;

namespace {

// The one name rule of every mod, as the name field's validator: typing and pasting both pass it.
class TBotNameValidator : public QValidator {
public:
    TBotNameValidator(const TModLogic& logic, QObject* parent) : QValidator(parent), m_logic(logic) {}
    State validate(QString& input, int&) const override
    {
        const bool engine = m_logic.EngineReadsBotLines();
        for (const QChar c : input)
            if (!ModWriters::IsBotNameChar(c, engine) || m_logic.Traits().ForbiddenNameChars.contains(c))
                return Invalid;
        return input.toUtf8().size() > ModWriters::MaxBotNameBytes ? Invalid : Acceptable;
    }

private:
    const TModLogic& m_logic;
};

}  // namespace

void TModWindow::BuildBotsPage(QWidget* p)
{
    const TModTraits& traits = m_logic.Traits();
    Label86 = AddLabel(p, QStringLiteral("Label86"), QStringLiteral("Number of bots"), 8, 10, 100);
    spawnbot = new TNumberEdit(1, 31, 2, p);
    spawnbot->setObjectName(Prefixed(QStringLiteral("spawnbot")));
    spawnbot->setToolTip(QStringLiteral("Maximum number of bots in your game"));
    spawnbot->SetTypingDisabled(true);
    spawnbot->setGeometry(108, 6, 50, 22);
    connect(spawnbot, &TNumberEdit::Edited, this, &TModWindow::OnChange);

    GB_BotList = new QWidget(p);
    GB_BotList->setObjectName(QStringLiteral("GB_BotList"));
    GB_BotList->setGeometry(0, 34, 571, 276);
    QWidget* g = GB_BotList;

    Label91 = AddLabel(g, QStringLiteral("Label91"), QStringLiteral("Bots List"), 8, 0, 100);
    ListBot = new QListWidget(g);
    ListBot->setObjectName(Prefixed(QStringLiteral("ListBot")));
    ListBot->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBot->setToolTip(QStringLiteral("Select a bot to view / modify its values"));
    ListBot->setGeometry(8, 16, 150, 256);
    ListBot->installEventFilter(this);

    SBCreeBot = SpeedButton(g, Prefixed(QStringLiteral("SBCreeBot")), QStringLiteral("+"),
                            QStringLiteral("Create a new bot"), 164, 16);
    SBCreeRandomBot = SpeedButton(g, Prefixed(QStringLiteral("SBCreeRandomBot")), QStringLiteral("?"),
                                  QStringLiteral("Create a new bot with random values"), 164, 46);
    SBUpBot = SpeedButton(g, Prefixed(QStringLiteral("SBUpBot")), QStringLiteral("\u25B2"),
                          QStringLiteral("Place a bot upper in the list"), 164, 96);
    SBDownBot = SpeedButton(g, Prefixed(QStringLiteral("SBDownBot")), QStringLiteral("\u25BC"),
                            QStringLiteral("Place a bot lower in the list"), 164, 126);
    SBDelBot = SpeedButton(g, Prefixed(QStringLiteral("SBDelBot")), QStringLiteral("X"),
                           QStringLiteral("Delete selected bot"), 164, 176);

    GB_BotProp = AddGroup(g, QStringLiteral("GB_BotProp"), QStringLiteral("Bot Properties"), 200, 0,
                          365, 276);
    QWidget* b = GB_BotProp;
    AddLabel(b, QStringLiteral("LabelName"), QStringLiteral("Name"), 10, 28, 45);
    botname = new QLineEdit(b);
    botname->setObjectName(Prefixed(QStringLiteral("botname")));
    botname->setGeometry(52, 24, 142, 22);
    // The game keeps 31 characters of a player's name, and the bot programs read their add line
    // into an 80-byte buffer: a longer name would be cut in the game and push the skill (or the
    // rest of the line) out of the bot's line.
    botname->setMaxLength(31);
    // Typing and pasting both pass the validator, so a refused character never enters.
    botname->setValidator(new TBotNameValidator(m_logic, botname));
    // Mods whose bots have no model leave out the chooser, its arrows and the picture.
    if (traits.HasModelChooser) {
        LabelModel = AddLabel(b, QStringLiteral("LabelModel"), QStringLiteral("Model"), 10, 62, 45);
        botmodel = new QComboBox(b);
        botmodel->setObjectName(Prefixed(QStringLiteral("botmodel")));
        // Wide enough for the longest model caption ("Phoenix / US Seal") beside the arrow.
        botmodel->setGeometry(52, 58, 142, 22);
        botmodel->installEventFilter(this);
        SpeedButton14 = SpeedButton(b, QStringLiteral("SpeedButton14"), QStringLiteral("<"),
                                    QStringLiteral("Previous model"), 52, 88);
        SpeedButton13 = SpeedButton(b, QStringLiteral("SpeedButton13"), QStringLiteral(">"),
                                    QStringLiteral("Next Model"), 86, 88);

        auto* frame = new QFrame(b);
        frame->setObjectName(QStringLiteral("PanelBotPic"));
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setGeometry(196, 20, 161, 204);
        BotPic = new QLabel(frame);
        BotPic->setObjectName(Prefixed(QStringLiteral("BotPic")));
        BotPic->setGeometry(2, 2, 157, 200);
        BotPic->setScaledContents(true);
        BotPic->hide();
        connect(SpeedButton13, &QToolButton::clicked, this, &TModWindow::SpeedButton13Click);
        connect(SpeedButton14, &QToolButton::clicked, this, &TModWindow::SpeedButton14Click);
        connect(botmodel, &QComboBox::activated, this, [this] { botmodelChange(); });
    }

    AddLabel(b, QStringLiteral("LabelSkill"), QStringLiteral("Skill"), 10, 234, 45);
    Botskill = Slider(b, Prefixed(QStringLiteral("Botskill")), 0, 5, 60, 228, 290,
                      QStringLiteral("If skill is set to default, the bot will have the AI skill level"));
    Label16 = AddLabel(b, QStringLiteral("Label16"), QStringLiteral("Default"), 56, 252, 50);
    Label1 = AddLabel(b, QStringLiteral("Label1"), QStringLiteral("Good"), 120, 252, 50);
    Label65 = AddLabel(b, QStringLiteral("Label65"), QStringLiteral("Medium"), 190, 252, 50);
    // The captions at the slider's right end end with it, whichever word they hold ("Good" when
    // the bot counts its skill from the worst).
    Label67 = AddLabel(b, QStringLiteral("Label67"), QStringLiteral("Bad"), 302, 252, 50);
    Label67->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    LabelDefSkill = AddLabel(p, QStringLiteral("LabelDefSkill"), QStringLiteral("Bots default skill"),
                             8, 326, 110);
    defskill = Slider(p, Prefixed(QStringLiteral("defskill")), 1, 5, 120, 320, 200);
    Label13 = AddLabel(p, QStringLiteral("Label13"), QStringLiteral("Good"), 116, 346, 50);
    Label14 = AddLabel(p, QStringLiteral("Label14"), QStringLiteral("Medium"), 196, 346, 50);
    Label15 = AddLabel(p, QStringLiteral("Label15"), QStringLiteral("Bad"), 280, 346, 50);
    Label15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* editor = new TBitBtnWithColor(QString(), p);
    editor->SetColor(kBackgroundBGR);
    editor->setAutoDefault(false);
    B_BotEditor = editor;
    B_BotEditor->setObjectName(QStringLiteral("B_BotEditor"));
    B_BotEditor->setGeometry(8, 60, 200, 30);
    B_BotEditor->hide();

    connect(ListBot, &QListWidget::itemClicked, this, [this] { ListBotClick(); });
    connect(ListBot, &QListWidget::currentRowChanged, this, [this] {
        // Keyboard moves show the bot too; the program's own list changes show it themselves.
        if (UInit::LoadingDone == 1 && ListBot->hasFocus())
            ListBotClick();
    });
    connect(botname, &QLineEdit::textEdited, this, [this] { botnameChange(); });
    connect(Botskill, &QSlider::valueChanged, this, [this] { BotskillChange(); });
    connect(SBCreeBot, &QToolButton::clicked, this, [this] { SBCreeBotClick(false); });
    connect(SBCreeRandomBot, &QToolButton::clicked, this, [this] { SBCreeBotClick(true); });
    connect(SBUpBot, &QToolButton::clicked, this, &TModWindow::SBUpBotClick);
    connect(SBDownBot, &QToolButton::clicked, this, &TModWindow::SBDownBotClick);
    connect(SBDelBot, &QToolButton::clicked, this, &TModWindow::SBDelBotClick);
    connect(defskill, &QSlider::valueChanged, this, [this] {
        if (UInit::LoadingDone == 1)
            OnChange();
    });
    connect(B_BotEditor, &QPushButton::clicked, this, &TModWindow::B_BotEditorClick);
}

// ---- The page's variants: side radios, skill from 1, minimum skill. ----

void TModWindow::SkillFromOne()
{
    for (QSlider* s : {defskill, Botskill})
        if (s)
            s->setMinimum(1);
    if (Label16)
        Label16->hide();
    // The first caption moves to the slider's left end, the middle one to its middle.
    if (Label1)
        Label1->move(56, Label1->y());
    if (Label65)
        Label65->move(181, Label65->y());
}

void TModWindow::AddSideRadios(QWidget* parent, const QVector<TSideRadio>& radios, int x, int y,
                               int w, int step)
{
    for (const TSideRadio& r : radios) {
        auto* radio = new QRadioButton(r.Caption, parent);
        radio->setObjectName(r.Name);
        radio->setGeometry(x, y, w, 20);
        y += step;
        SideRadios << radio;
        SideValues << r.Value;
        connect(radio, &QRadioButton::clicked, this, &TModWindow::TeamClick);
    }
}

void TModWindow::CoupleMinSkill(QSlider* minSkill)
{
    MinSkill = minSkill;
    if (!MinSkill || !defskill)
        return;
    connect(MinSkill, &QSlider::valueChanged, this, &TModWindow::MinskillChange);
    connect(defskill, &QSlider::valueChanged, this, &TModWindow::DefskillChange);
}

void TModWindow::MinskillChange()
{
    if (UInit::LoadingDone != 1 || !MinSkill || !defskill)
        return;
    if (MinSkill->value() > defskill->value()) {
        const QSignalBlocker block(defskill);
        defskill->setValue(MinSkill->value());
    }
    Modif_Param();
}

void TModWindow::DefskillChange()
{
    if (UInit::LoadingDone != 1 || !MinSkill || !defskill)
        return;
    if (defskill->value() < MinSkill->value()) {
        const QSignalBlocker block(MinSkill);
        MinSkill->setValue(defskill->value());
    }
    Modif_Param();
}

void TModWindow::ShowSide(const QString& value)
{
    for (int i = 0; i < SideRadios.size(); ++i) {
        QRadioButton* r = SideRadios[i];
        const QSignalBlocker block(r);
        r->setAutoExclusive(false);
        r->setChecked(SideValues[i] == value);
        r->setAutoExclusive(true);
    }
}

QString TModWindow::CheckedSide() const
{
    for (int i = 0; i < SideRadios.size(); ++i)
        if (SideRadios[i]->isChecked())
            return SideValues[i];
    return QString();
}

void TModWindow::TeamClick()
{
    if (UInit::LoadingDone != 1 || !ListBot)
        return;
    QVector<TBot>& bots = m_logic.Bots();
    const int i = ListBot->currentRow();
    const QString side = CheckedSide();
    if (i < 0 || i >= bots.size() || side.isEmpty())
        return;
    UQOR::SetBotParam1(ListBot, bots, side);
    m_logic.SideChanged(bots[i]);
    Modif_Param();
}
