#pragma once
// Small pieces the main window's own files share (ui/UMain.cpp, MainLayout.cpp, MainMenus.cpp):
// its background, font and glyph buttons, and the letters its options are stored as.
#include "ui/ButtonWithColor.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace MainParts {

inline constexpr int kBackgroundBGR = 13806739;   // 0xD2AC93 as Windows writes it: RGB 147, 172, 210
inline const QString kYes = QStringLiteral("O");
inline const QString kNo = QStringLiteral("N");

inline QColor Background()
{
    return TBitBtnWithColor::DelphiColorToQColor(kBackgroundBGR);
}

inline QFont MainFont(bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

inline void Paint(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Background());
    palette.setColor(QPalette::Button, Background());
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline QToolButton* MakeGlyphButton(QWidget* parent, const QString& name, const QString& hint,
                                    const QPixmap& glyph)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(QIcon(glyph));
    button->setIconSize(QSize(56, 56));
    button->setAutoRaise(false);
    return button;
}

} // namespace MainParts
