/*
 * Builds each named control of a mod window with its object name, geometry and tooltip, and ties
 * its user-change signal to Changed, which tells the view through Modif_Param. Two placement
 * helpers measure caption text with the label's font: one puts a control over a run of spaces in a
 * caption, the other cuts a caption after a head and places a key chooser there. The template pass
 * renames controls and sets their captions from the traits' rows. m_declared and
 * m_templateRowTaken make sure each control and each row is used at most once across calls, and
 * m_unmatched collects captions a control could not show.
 */
#include "mods/common/ControlBuilders.h"


#include "core/UInit.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModView.h"
#include "mods/common/WindowParts.h"
#include "ui/ButtonWithColor.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>

// The control builders of the mod windows and their shared panels: named controls whose user
// changes mark the mod modified, the key choosers placed in their captions, and the template
// controls under the mod's names. (The side radios and the default skill's coupling work on the
// Bots page's controls: BotsPage.cpp.)

using namespace ModWindowParts;

TControlBuilders::TControlBuilders(QWidget& owner, TModView& view, const TModTraits& traits)
    : m_owner(owner), m_view(view), m_traits(traits)
{
}

QString TControlBuilders::Prefixed(const QString& name) const
{
    // With a prefix P, "botname" becomes "P_botname".
    return m_traits.Prefix + QLatin1Char('_') + name;
}

// Every builder's user-change connection ends here, so marking the mod modified goes through the
// view alone.
void TControlBuilders::Changed() { m_view.Modif_Param(); }

QLabel* TControlBuilders::AddLabel(QWidget* parent, const QString& name, const QString& caption, int x,
                                   int y, int w, int h)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    const QSize hint = l->sizeHint();
    // A negative width or height takes the caption's size hint, while 0 is kept as a zero size.
    l->setGeometry(x, y, w < 0 ? hint.width() : w, h < 0 ? hint.height() : h);
    return l;
}

TNumberEdit* TControlBuilders::AddNumber(QWidget* parent, const QString& name, int minimum, int maximum,
                                         int maxDigits, int x, int y, int w, const QString& hint)
{
    auto* n = new TNumberEdit(minimum, maximum, maxDigits, parent);
    n->setObjectName(name);
    n->setGeometry(x, y, w, 22);
    n->setToolTip(hint);
    // m_owner is the connection's context, so the connection ends with the owner. The lambda uses
    // this builder, so the builder must outlive any edits to the controls.
    QObject::connect(n, &TNumberEdit::Edited, &m_owner, [this] { Changed(); });
    return n;
}

QCheckBox* TControlBuilders::AddCheck(QWidget* parent, const QString& name, const QString& caption,
                                      int x, int y, int w, const QString& hint)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 20);
    c->setToolTip(hint);
    // clicked fires only on user action, not on setChecked, so loaders that fill the box do not
    // mark the mod modified.
    QObject::connect(c, &QCheckBox::clicked, &m_owner, [this] { Changed(); });
    return c;
}

QComboBox* TControlBuilders::AddCombo(QWidget* parent, const QString& name, const QStringList& items,
                                      int x, int y, int w, const QString& hint)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(x, y, w, 22);
    c->setToolTip(hint);
    // activated fires only on the user's choice, not on setCurrentIndex from a loader.
    QObject::connect(c, &QComboBox::activated, &m_owner, [this] { Changed(); });
    return c;
}

QRadioButton* TControlBuilders::AddRadio(QWidget* parent, const QString& name, const QString& caption,
                                         int x, int y, int w, const QString& hint)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setGeometry(x, y, w, 20);
    r->setToolTip(hint);
    QObject::connect(r, &QRadioButton::clicked, &m_owner, [this] { Changed(); });
    return r;
}

QSlider* TControlBuilders::AddSlider(QWidget* parent, const QString& name, int minimum, int maximum,
                                     int x, int y, int w, int tickInterval, const QString& hint)
{
    QSlider* s = Slider(parent, name, minimum, maximum, x, y, w, hint);
    s->setTickInterval(tickInterval);
    s->setPageStep(tickInterval);
    QObject::connect(s, &QSlider::valueChanged, &m_owner, [this] {
        // valueChanged also fires on programmatic setValue, so this check keeps the loaders from
        // marking the mod modified.
        if (UInit::LoadingDone == 1)
            Changed();
    });
    return s;
}

QGroupBox* TControlBuilders::AddGroup(QWidget* parent, const QString& name, const QString& caption,
                                      int x, int y, int w, int h)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(x, y, w, h);
    return g;
}

QPushButton* TControlBuilders::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                         int x, int y, int w, int h)
{
    auto* b = new TBitBtnWithColor(caption, parent);
    b->SetColor(kBackgroundBGR);
    b->setAutoDefault(false);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

void TControlBuilders::PlaceInCaptionGap(QLabel* label, QWidget* control, const QString& after, int height)
{
    const QString caption = label->text();
    // Only the first occurrence of after counts. When it is missing, nothing moves.
    const qsizetype start = caption.indexOf(after);
    if (start < 0)
        return;
    const qsizetype gapStart = start + after.size();
    qsizetype gapEnd = gapStart;
    // The gap is the run of spaces right after the text. In "Key:     x" with after "Key:",
    // gapStart is 4 and gapEnd is 9.
    while (gapEnd < caption.size() && caption.at(gapEnd) == QLatin1Char(' '))
        ++gapEnd;
    const QFontMetrics fm(label->font());
    const int x = label->x() + fm.horizontalAdvance(caption.left(gapStart));
    const int w = fm.horizontalAdvance(caption.mid(gapStart, gapEnd - gapStart));
    label->resize(fm.horizontalAdvance(caption) + 4, label->height());
    // The control is inset 3 pixels on each side of the gap, is never narrower than 20, and is
    // centred on the label's row.
    control->setGeometry(x + 3, label->y() + (label->height() - height) / 2, qMax(20, w - 6), height);
    control->raise();
}

int TControlBuilders::PlaceKeyChooser(QLabel* label, QComboBox* chooser, const QString& head)
{
    const QString caption = label->text();
    const qsizetype at = caption.indexOf(head);
    // Text after the head becomes a separate tail label. Without the head, the caption stays whole
    // and its full width counts as the head.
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
    // room(100) is the edit field inside a combo 100 wide, so 100 minus it is the frame and arrow
    // overhead. For example, with a field of 70 and a longest name of 120, the width starts at
    // 150. The loop then grows it until the field holds the name.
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

    // The height grows when the chooser reaches below the label's row, and it is returned so the
    // caller can place the next row.
    int height = qMax(rowHeight, y + chooserHeight - label->y());
    int labelWidth = headWidth + 4;
    if (!tail.isEmpty()) {
        auto* rest = new QLabel(tail, label);
        rest->setObjectName(label->objectName() + QStringLiteral("Tail"));
        const int tailWidth = fm.horizontalAdvance(tail) + 4;
        // The tail must end 6 pixels inside the parent's contents. Without a parent, the limit is
        // effectively unbounded.
        const int parentRoom = label->parentWidget() ? label->parentWidget()->contentsRect().right() - 6 : 1 << 20;
        QPoint at(x - label->x() + width + 6, 0);
        if (label->x() + at.x() + tailWidth > parentRoom)
            at = QPoint(x - label->x(), y + chooserHeight + 2 - label->y());
        rest->setGeometry(at.x(), at.y(), tailWidth, rowHeight);
        labelWidth = qMax(labelWidth, at.x() + tailWidth);
        height = qMax(height, at.y() + rowHeight);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The tail is a child of the label, so the label is widened and heightened to cover it or the
    // tail would be clipped.
    label->setGeometry(label->x(), label->y(), labelWidth, height);
    // The head sits level with the chooser's text as it did in its one-line caption.
    label->setContentsMargins(0, (rowHeight - fm.height()) / 2, 0, 0);
    return height;
}

void TControlBuilders::DeclareTemplateControl(QWidget* control)
{
    const QVector<TTemplateControl>& rows = m_traits.TemplateControls;
    // A control is entered into m_declared before its name is checked, so even an unnamed one is
    // never looked at again.
    if (!control || rows.isEmpty() || m_declared.contains(control))
        return;
    m_declared.insert(control);
    const QString name = control->objectName();
    if (name.isEmpty())
        return;
    // The taken flags grow with the rows, and new ones start false.
    m_templateRowTaken.resize(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const TTemplateControl& row = rows[i];
        // The first row with this name that is not yet taken wins. Two controls with one name take
        // successive rows.
        if (m_templateRowTaken[i] || name != QLatin1String(row.Name))
            continue;
        m_templateRowTaken[i] = true;
        if (row.As)
            control->setObjectName(QString::fromUtf8(row.As));
        if (row.Caption && !ModControls::SetCaption(control, QString::fromUtf8(row.Caption)))
            m_unmatched << name + QStringLiteral(": no caption to show");
        return;
    }
}

void TControlBuilders::DeclareTemplateControls(QWidget* root)
{
    if (m_traits.TemplateControls.isEmpty())
        return;
    // Each control is declared once, so a name one row gives (Counter-Strike's default-skill
    // caption becomes "Label86") never takes the row meant for the control that had it.
    const QList<QWidget*> below = root->findChildren<QWidget*>();
    DeclareTemplateControl(root);
    for (QWidget* w : below)
        DeclareTemplateControl(w);
}
