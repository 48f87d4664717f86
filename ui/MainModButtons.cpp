#include "ui/UMain.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "ui/StoredPicture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

// The mod buttons of the main window: one per installed mod, made when first shown, laid out in
// rows; a click selects the mod (and shows its bot selector).

namespace {

// A picture of the resources (ui/StoredPicture.h), taken the first time it is painted. The main
// window makes a button for each of the 31 mods, and only those of installed mods are ever
// shown; their logos are looked at when they first appear, not all of them before the window
// can show, and scaled once for each size. Painted as
// QIcon's own engine paints a picture file: scaled down smoothly to fit, the other modes
// derived by the style.
class TLazyPicture : public QIconEngine {
public:
    // shownPath: the same picture packed at the size it is mostly shown at (or "").
    TLazyPicture(QString path, QString shownPath)
        : m_path(std::move(path)), m_shownPath(std::move(shownPath))
    {
    }

    QIconEngine* clone() const override { return new TLazyPicture(*this); }
    QString key() const override { return QStringLiteral("TLazyPicture"); }
    bool isNull() override { return false; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize own = Size();
        if (own.width() > size.width() || own.height() > size.height())
            own.scale(size, Qt::KeepAspectRatio);
        return own;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize fit = actualSize(size, mode, state);
        const quint64 key = (quint64(fit.width()) << 40) | (quint64(fit.height()) << 8) | quint64(mode);
        auto it = m_made.constFind(key);
        if (it != m_made.constEnd())
            return *it;
        QPixmap made;
        if (!m_shownPath.isEmpty() && StoredPicture::Size(m_shownPath) == fit) {
            // Packed already scaled, as below would scale it.
            made = StoredPicture::Pixmap(m_shownPath);
        } else {
            if (m_picture.isNull())
                m_picture = StoredPicture::Pixmap(m_path);
            made = m_picture.size() == fit || m_picture.isNull()
                       ? m_picture
                       : m_picture.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal && !made.isNull()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            made = QApplication::style()->generatedIconPixmap(mode, made, &option);
        }
        m_made.insert(key, made);
        return made;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The picture's size, read from its header.
    QSize Size()
    {
        if (!m_size.isValid())
            m_size = m_picture.isNull() ? StoredPicture::Size(m_path) : m_picture.size();
        return m_size;
    }

    QString m_path;
    QString m_shownPath;
    QSize m_size;
    QPixmap m_picture;
    QHash<quint64, QPixmap> m_made;
};

} // namespace

QToolButton* TMain::ModButton(const QString& key)
{
    if (QToolButton* made = m_modButtons.value(key))
        return made;
    const TModRow* row = ModTable::Find(key);
    if (!row)
        return nullptr;
    auto* button = new QToolButton(m_buttonArea);
    button->setObjectName(row->Button);
    button->setToolTip(row->Hint);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setFixedSize(65, 65);
    const QString logo = QStringLiteral(":/logos/") + row->Key;
    if (QFile::exists(logo)) {
        // The build packs each logo at this size too (CMakeLists.txt, ":/logos/59/<key>").
        button->setIcon(QIcon(new TLazyPicture(logo, QStringLiteral(":/logos/59/") + row->Key)));
        button->setIconSize(QSize(59, 59));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        button->setText(row->Label);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->hide();
    connect(button, &QToolButton::clicked, this, [this, key = row->Key] { ModButtonClick(key); });
    m_modGroup->addButton(button);
    m_modButtons.insert(row->Key, button);
    // The keyboard goes through the buttons in the table's order, whenever each was made: after
    // the made button of the mod before it, or first.
    QWidget* before = m_emptyNote;
    for (const TModRow* earlier = ModTable::Rows().constData(); earlier != row; ++earlier)
        if (QToolButton* made = m_modButtons.value(earlier->Key))
            before = made;
    QWidget::setTabOrder(before, button);
    return button;
}

void TMain::ModButtonClick(const QString& key)
{
    const TModRow* row = ModTable::Find(key);
    if (!row)
        return;
    if (QToolButton* button = MadeModButton(key))
        button->setChecked(true);
    m_launch->setEnabled(true);
    m_editConf->setEnabled(true);
    UInit::SelectedMod = key;
    m_selMod->setText(QStringLiteral("Selected : ") + row->Label);
    if (row->HasBotSelector()) {
        EnsureBotEdit();
        m_botGroup->show();
        m_botLabel->setText(QStringLiteral("Current Bot for ") + row->Abbreviation);
        UInit::ListModBots(row->ListKey, row->Dir);
    } else {
        m_botGroup->hide();
        UInit::SelectedBot.clear();
        // A hidden selector keeps no bot of another mod that a launch could pick up.
        const QSignalBlocker block(m_selectBot);
        m_selectBot->clear();
        m_selectBot->clearEditText();
    }
}

void TMain::ClearSelection()
{
    UInit::SelectedMod.clear();
    UInit::SelectedBot.clear();
    m_selMod->setText(QStringLiteral("Selected : none"));
    m_editConf->setEnabled(false);
    m_launch->setEnabled(false);
    m_botGroup->hide();
    {
        const QSignalBlocker block(m_selectBot);
        m_selectBot->clear();
        m_selectBot->clearEditText();
    }
    m_modGroup->setExclusive(false);
    for (QToolButton* button : std::as_const(m_modButtons))
        button->setChecked(false);
    m_modGroup->setExclusive(true);
}

void TMain::RefreshSelection()
{
    const TModRow* row = ModTable::Selected();
    if (!row)
        return;
    QToolButton* button = MadeModButton(row->Key);
    if (!button || button->isHidden()) {
        // The mod is not installed any more (another game directory, a removed bot).
        ClearSelection();
        return;
    }
    if (!row->HasBotSelector())
        return;
    const QString current = m_selectBot->currentIndex() >= 0 ? m_selectBot->currentText() : QString();
    UInit::ListModBots(row->ListKey, row->Dir);
    const int again = current.isEmpty() ? -1 : m_selectBot->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (again >= 0) {
        const QSignalBlocker block(m_selectBot);
        m_selectBot->setCurrentIndex(again);
    }
}

namespace UInit {

void PlaceModButton(QWidget* button)
{
    if (!button)
        return;
    button->move(ButtonX, ButtonY);
    button->show();
    if (Main)
        Main->FitButtonArea(ButtonY + button->height());
    ButtonX += 76;
    if (ButtonX == 390) {
        ButtonX = 10;
        ButtonY += 75;
    }
}

void ShowInstalledMods()
{
    if (!Main)
        return;
    for (const TModRow& row : ModTable::Rows())
        if (QToolButton* button = Main->MadeModButton(row.Key))
            button->hide();
    ButtonX = 10;
    ButtonY = 20;
    Main->FitButtonArea(0);

    // Without the game there is nothing to start, whatever folders an earlier path left.
    const bool haveGame = !GameProgram().isEmpty();
    int shown = 0;
    if (haveGame) {
        const QList<TInstallCheck> checks = InstallChecks();
        const QList<bool> readAhead = Main->TakeInstalledModsReadAhead(checks);
        const QVector<TModRow>& rows = ModTable::Rows();
        for (qsizetype i = 0; i < checks.size(); ++i) {
            if (readAhead.isEmpty() ? !Installed(checks[i]) : !readAhead[i])
                continue;
            PlaceModButton(Main->ModButton(rows[i].Key));
            ++shown;
        }
    }
    Main->ShowEmptyNote(shown == 0, !haveGame);
    Main->RefreshSelection();
    Main->update();
}

} // namespace UInit
