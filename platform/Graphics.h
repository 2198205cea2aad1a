#pragma once

#include "platform/DesignScale.h"

#include <cstdint>

class QColor;
class QPainter;
class QPalette;

// Colours as the forms name them: 0x00BBGGRR for plain colours, and the
// system's own face colour (drawn with the style's window colour).
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0xFF00000F;

[[nodiscard]] QColor toQColor(TColor color, const QPalette& palette);

class TPen {
public:
    TColor Color = clBlack;
};

class TBrush {
public:
    TColor Color = clWhite;
};

// A form's drawing surface. It draws only while the form is painting (inside
// OnPaint); outside of it drawing does nothing, since the next paint would
// wipe it anyway. Owns its pen and brush.
class TCanvas {
public:
    TCanvas() = default;
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* const Pen = new TPen;
    TBrush* const Brush = new TBrush;

    // Fills with the brush and outlines with the pen the pixels from
    // (Left, Top) up to but not including (Right, Bottom), in design pixels
    // (the outline stays one screen pixel wide).
    void Rectangle(int Left, int Top, int Right, int Bottom);

    // Used by the form around its OnPaint.
    void beginPaint(QPainter* painter, const QPalette* palette, const DesignScale& scale);
    void endPaint();

private:
    QPainter* painter_ = nullptr;
    const QPalette* palette_ = nullptr;
    DesignScale scale_;
};
