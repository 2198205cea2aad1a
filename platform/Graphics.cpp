/*
 * Draws on a painter that is lent between beginPaint and endPaint; without one, Rectangle does
 * nothing. Colours are turned into Qt's at each call, so changes to Pen and Brush take effect on
 * the next shape.
 */
#include "platform/Graphics.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

QColor toQColor(TColor color, const QPalette& palette)
{
    // This must come before the byte split, which would turn clBtnFace into the near-black (15, 0,
    // 0). For plain colours red is the lowest byte: 0x008000 gives (0, 128, 0).
    if (color == clBtnFace)
        return palette.color(QPalette::Window);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TCanvas::~TCanvas()
{
    delete Pen;
    delete Brush;
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    if (painter_ == nullptr || Right <= Left || Bottom <= Top)
        return;
    painter_->setPen(QPen(toQColor(Pen->Color, *palette_), 1));
    painter_->setBrush(toQColor(Brush->Color, *palette_));
    // Edges are scaled rather than widths, so rectangles that share a design edge meet without gap
    // or overlap.
    const auto left = static_cast<int>(scale_.Pixels(Left));
    const auto top = static_cast<int>(scale_.Pixels(Top));
    // A one-pixel outline of QRect(x, y, w, h) covers w + 1 pixels.
    painter_->drawRect(left, top, static_cast<int>(scale_.Pixels(Right)) - left - 1,
                       static_cast<int>(scale_.Pixels(Bottom)) - top - 1);
}

void TCanvas::beginPaint(QPainter* painter, const QPalette* palette, const DesignScale& scale)
{
    painter_ = painter;
    palette_ = palette;
    scale_ = scale;
}

void TCanvas::endPaint()
{
    painter_ = nullptr;
    palette_ = nullptr;
}
