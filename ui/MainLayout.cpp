#include "ui/UMain.h"

#include "core/UInit.h"
#include "ui/ButtonWithColor.h"
#include "ui/MainParts.h"
#include "ui/StoredPicture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

// The main window's client area: the scrolled area of mod buttons, the panel with Edit Mod
// Config and Launch Half-Life, the bot selector's group and Quit.

using namespace MainParts;

namespace {

const int kEmptyNoteHeight = 80;

const QString kModButtonStyle = QStringLiteral(
    "QToolButton { background-color: rgb(147,172,210); border: 2px solid;"
    " border-color: rgb(222,231,245) rgb(70,86,116) rgb(70,86,116) rgb(222,231,245); }"
    "QToolButton:checked { background-color: rgb(116,140,181);"
    " border-color: rgb(70,86,116) rgb(222,231,245) rgb(222,231,245) rgb(70,86,116); }"
    // The button the keyboard is on shows a dotted frame, as the style's own buttons do.
    "QToolButton:focus { border: 2px dotted rgb(0,0,0); }");

} // namespace

void TMain::BuildWindow()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(586, 297);
    Paint(client);
    setCentralWidget(client);

    m_scrollBox = new QScrollArea(client);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setGeometry(4, 4, 409, 245);
    m_scrollBox->setFrameShape(QFrame::StyledPanel);
    m_scrollBox->setFrameShadow(QFrame::Sunken);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setWidgetResizable(false);
    Paint(m_scrollBox);

    m_buttonArea = new QWidget;
    m_buttonArea->setObjectName(QStringLiteral("ButtonArea"));
    Paint(m_buttonArea);
    m_buttonArea->resize(405, 241);
    m_scrollBox->setWidget(m_buttonArea);
    Paint(m_scrollBox->viewport());

    auto* selectLabel = new QLabel(QStringLiteral("Select a mod"), m_buttonArea);
    selectLabel->setObjectName(QStringLiteral("Label1"));
    selectLabel->setFont(MainFont(true));
    selectLabel->setGeometry(10, 2, 200, 17);

    // What an empty area says: without it a first start cancelled leaves a blank window.
    m_emptyNote = new QLabel(m_buttonArea);
    m_emptyNote->setObjectName(QStringLiteral("Lab_Empty"));
    m_emptyNote->setFont(MainFont());
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_emptyNote->setGeometry(10, 28, 385, kEmptyNoteHeight);
    m_emptyNote->hide();

    // The mod buttons: a raised edge, sunk while the mod is the selected one, as speed buttons
    // of a group. One sheet for the area rather than one per button: each sheet is parsed on its
    // own, and 31 of them cost the start of the program more than the rest of the window.
    m_buttonArea->setStyleSheet(kModButtonStyle);
    // A button is made when its mod is first shown (or asked for): most of the 31 mods are not
    // installed, and each button cost the start its making and its style.
    m_modGroup = new QButtonGroup(this);
    m_modGroup->setExclusive(true);

    m_panel = new QFrame(client);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setGeometry(416, 4, 164, 245);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Raised);
    m_panel->setLineWidth(1);
    Paint(m_panel);

    m_selMod = new QLabel(QStringLiteral("Selected : none"), m_panel);
    m_selMod->setObjectName(QStringLiteral("Label_SelMod"));
    m_selMod->setFont(MainFont(true));
    m_selMod->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_selMod->setGeometry(2, 4, 160, 17);

    m_editConf = MakeGlyphButton(m_panel, QStringLiteral("SB_EditConf"),
                                 QStringLiteral("Edit Mod Config"),
                                 StoredPicture::Pixmap(QStringLiteral(":/glyphs/edit")));
    m_editConf->setGeometry(53, 24, 65, 65);
    m_editConf->setEnabled(false);
    connect(m_editConf, &QToolButton::clicked, this, &TMain::SB_EditConfClick);

    m_launch = MakeGlyphButton(m_panel, QStringLiteral("SB_HL"), QStringLiteral("Launch Half-Life"),
                               StoredPicture::Pixmap(QStringLiteral(":/glyphs/launch")));
    m_launch->setGeometry(53, 100, 65, 65);
    m_launch->setEnabled(false);
    connect(m_launch, &QToolButton::clicked, this, &TMain::SB_HLClick);

    m_botGroup = new QGroupBox(client);
    m_botGroup->setObjectName(QStringLiteral("GB_SelectBot"));
    m_botGroup->setGeometry(122, 253, 276, 39);
    Paint(m_botGroup);
    m_botGroup->hide();

    m_botLabel = new QLabel(QStringLiteral("Current bot for"), m_botGroup);
    m_botLabel->setObjectName(QStringLiteral("LB_SelectBot"));
    m_botLabel->setFont(MainFont(true));
    m_botLabel->setGeometry(4, 11, 167, 19);

    m_selectBot = new QComboBox(m_botGroup);
    m_selectBot->setObjectName(QStringLiteral("CB_SelectBot"));
    // Typing names no new bot: the list holds the bots of the mod's data file only.
    m_selectBot->setInsertPolicy(QComboBox::NoInsert);
    m_selectBot->setGeometry(172, 9, 100, 22);
    // Only a pick of the user counts; refilling the list must not store anything.
    connect(m_selectBot, &QComboBox::activated, this, [this](int) { CB_SelectBotChange(); });

    auto* close = new TBitBtnWithColor(QStringLiteral("Quit QOR"), client);
    close->setObjectName(QStringLiteral("BClose"));
    close->SetColor(kBackgroundBGR);
    close->setGeometry(481, 261, 87, 30);
    connect(close, &QPushButton::clicked, this, &TMain::BCloseClick);
    m_close = close;
}

void TMain::ShowEmptyNote(bool empty, bool noGame)
{
    const QString where = QStringLiteral(" in Options > Directory Setting.");
    if (!noGame)
        // A Linux Half-Life's mods may hold the bot programs' .so files only: say what counts.
        m_emptyNote->setText(QStringLiteral(
            "No mod with a usable bot was found in the Half-Life folder. A mod is shown when its "
            "folder holds the Windows library (.dll) of a bot program that the mod's file in "
            "Qorvane's Mods folder names; Linux libraries (.so) are not looked for. The folder "
            "is set") + where);
    else if (UInit::HLPath.isEmpty())
        m_emptyNote->setText(QStringLiteral("No Half-Life folder is set yet. Set it") + where);
    else
        // The folder is set and stays so; what is missing there is the game.
        m_emptyNote->setText(QStringLiteral("The game program ") + UInit::GameProgramWanted()
                             + QStringLiteral(" is not in ") + QDir::toNativeSeparators(UInit::HLPath)
                             + QStringLiteral(". Set the folder that holds it") + where);
    // Tall enough for its lines, however long the folder's name: the area scrolls.
    m_emptyNote->resize(m_emptyNote->width(),
                        std::max(kEmptyNoteHeight, m_emptyNote->heightForWidth(m_emptyNote->width())));
    m_emptyNote->setVisible(empty);
    if (empty)
        FitButtonArea(m_emptyNote->geometry().bottom());
}

void TMain::FitButtonArea(int bottom)
{
    const int viewport = m_scrollBox->viewport()->height();
    const int width = m_scrollBox->viewport()->width();
    m_buttonArea->resize(std::max(width, 390), std::max(viewport, bottom + 6));
}
