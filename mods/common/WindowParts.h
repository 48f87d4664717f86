#pragma once
// Small pieces the mod window's own files share (the frame, the pages, the builders): the
// window's background colour and the plain tool buttons and sliders of its pages. Not for the
// mods: they build with TModWindow's builders.
#include "ui/ButtonWithColor.h"

#include <QColor>
#include <QSlider>
#include <QString>
#include <QToolButton>

namespace ModWindowParts {

inline constexpr int kBackgroundBGR = 13806739;

inline QColor Background() { return TBitBtnWithColor::DelphiColorToQColor(kBackgroundBGR); }

inline QToolButton* SpeedButton(QWidget* parent, const QString& name, const QString& glyph,
                                const QString& hint, int x, int y, int w = 28, int h = 25)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(glyph);
    b->setToolTip(hint);
    b->setGeometry(x, y, w, h);
    return b;
}

inline QSlider* Slider(QWidget* parent, const QString& name, int minimum, int maximum, int x, int y,
                       int w, const QString& hint = QString())
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setPageStep(1);
    s->setGeometry(x, y, w, 24);
    s->setToolTip(hint);
    return s;
}

} // namespace ModWindowParts
