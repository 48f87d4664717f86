#include "mods/common/ModWindow.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/ModLogic.h"
#include "mods/common/WindowParts.h"
#include "ui/ButtonWithColor.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>

// The control builders of the mod windows (named controls whose user changes mark the mod
// modified), the key choosers placed in their captions, the side radios and the skill sliders'
// coupling.

using namespace ModWindowParts;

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

QLabel* TModWindow::AddLabel(QWidget* parent, const QString& name, const QString& caption, int x,
                             int y, int w, int h)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    const QSize hint = l->sizeHint();
    l->setGeometry(x, y, w < 0 ? hint.width() : w, h < 0 ? hint.height() : h);
    return l;
}

TNumberEdit* TModWindow::AddNumber(QWidget* parent, const QString& name, int minimum, int maximum,
                                   int maxDigits, int x, int y, int w, const QString& hint)
{
    auto* n = new TNumberEdit(minimum, maximum, maxDigits, parent);
    n->setObjectName(name);
    n->setGeometry(x, y, w, 22);
    n->setToolTip(hint);
    connect(n, &TNumberEdit::Edited, this, &TModWindow::OnChange);
    return n;
}

QCheckBox* TModWindow::AddCheck(QWidget* parent, const QString& name, const QString& caption,
                                int x, int y, int w, const QString& hint)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 20);
    c->setToolTip(hint);
    connect(c, &QCheckBox::clicked, this, &TModWindow::OnChange);
    return c;
}

QComboBox* TModWindow::AddCombo(QWidget* parent, const QString& name, const QStringList& items,
                                int x, int y, int w, const QString& hint)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(x, y, w, 22);
    c->setToolTip(hint);
    connect(c, &QComboBox::activated, this, &TModWindow::OnChange);
    return c;
}

QRadioButton* TModWindow::AddRadio(QWidget* parent, const QString& name, const QString& caption,
                                   int x, int y, int w, const QString& hint)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setGeometry(x, y, w, 20);
    r->setToolTip(hint);
    connect(r, &QRadioButton::clicked, this, &TModWindow::OnChange);
    return r;
}

QSlider* TModWindow::AddSlider(QWidget* parent, const QString& name, int minimum, int maximum,
                               int x, int y, int w, int tickInterval, const QString& hint)
{
    QSlider* s = Slider(parent, name, minimum, maximum, x, y, w, hint);
    s->setTickInterval(tickInterval);
    s->setPageStep(tickInterval);
    connect(s, &QSlider::valueChanged, this, [this] {
        if (UInit::LoadingDone == 1)
            OnChange();
    });
    return s;
}

QGroupBox* TModWindow::AddGroup(QWidget* parent, const QString& name, const QString& caption,
                                int x, int y, int w, int h)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(x, y, w, h);
    return g;
}

QPushButton* TModWindow::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                   int x, int y, int w, int h)
{
    auto* b = new TBitBtnWithColor(caption, parent);
    b->SetColor(kBackgroundBGR);
    b->setAutoDefault(false);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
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

void TModWindow::PlaceInCaptionGap(QLabel* label, QWidget* control, const QString& after, int height)
{
    const QString caption = label->text();
    const qsizetype start = caption.indexOf(after);
    if (start < 0)
        return;
    const qsizetype gapStart = start + after.size();
    qsizetype gapEnd = gapStart;
    while (gapEnd < caption.size() && caption.at(gapEnd) == QLatin1Char(' '))
        ++gapEnd;
    const QFontMetrics fm(label->font());
    const int x = label->x() + fm.horizontalAdvance(caption.left(gapStart));
    const int w = fm.horizontalAdvance(caption.mid(gapStart, gapEnd - gapStart));
    label->resize(fm.horizontalAdvance(caption) + 4, label->height());
    control->setGeometry(x + 3, label->y() + (label->height() - height) / 2, qMax(20, w - 6), height);
    control->raise();
}

int TModWindow::PlaceKeyChooser(QLabel* label, QComboBox* chooser, const QString& head)
{
    const QString caption = label->text();
    const qsizetype at = caption.indexOf(head);
    const QString tail = at < 0 ? QString() : caption.mid(at + head.size()).trimmed();
    if (at >= 0)
        label->setText(caption.left(at + head.size()));
    const int rowHeight = label->height();
    const int chooserHeight = 22;

    // Measured on the key names themselves: a name such as "Num Keypad ENTER" is not cut.
    UInit::FillKeyCombos({chooser});
    int longest = 0;
    for (int i = 0; i < chooser->count(); ++i)
        longest = qMax(longest, chooser->fontMetrics().horizontalAdvance(chooser->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(chooser);
    auto room = [&](int width) {
        option.rect = QRect(0, 0, width, chooserHeight);
        return chooser->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, chooser)
            .width();
    };
    int width = longest + (100 - room(100));
    while (room(width) < longest)
        ++width;
    // The style draws the text a little inside its field: leave it that margin too.
    width = qMax(width + 6, chooser->sizeHint().width());

    const QFontMetrics fm(label->font());
    const int headWidth = fm.horizontalAdvance(label->text());
    const int x = label->x() + headWidth + 6;
    const int y = label->y() + (rowHeight - chooserHeight) / 2;
    chooser->setGeometry(x, y, width, chooserHeight);
    chooser->raise();

    int height = qMax(rowHeight, y + chooserHeight - label->y());
    int labelWidth = headWidth + 4;
    if (!tail.isEmpty()) {
        auto* rest = new QLabel(tail, label);
        rest->setObjectName(label->objectName() + QStringLiteral("Tail"));
        const int tailWidth = fm.horizontalAdvance(tail) + 4;
        const int parentRoom = label->parentWidget() ? label->parentWidget()->contentsRect().right() - 6 : 1 << 20;
        QPoint at(x - label->x() + width + 6, 0);
        if (label->x() + at.x() + tailWidth > parentRoom)
            at = QPoint(x - label->x(), y + chooserHeight + 2 - label->y());
        rest->setGeometry(at.x(), at.y(), tailWidth, rowHeight);
        labelWidth = qMax(labelWidth, at.x() + tailWidth);
        height = qMax(height, at.y() + rowHeight);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(label->x(), label->y(), labelWidth, height);
    // The head sits level with the chooser's text as it did in its one-line caption.
    label->setContentsMargins(0, (rowHeight - fm.height()) / 2, 0, 0);
    return height;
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
