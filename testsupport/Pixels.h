#pragma once

// Pixel probes: points of a drawing and the colours they must show, checked
// each on its own so that a failure names the point.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

struct PixelProbe {
    int x, y;
    QColor colour;
};

inline void expectPixels(const QImage& image, const std::vector<PixelProbe>& probes)
{
    for (const PixelProbe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour);
    }
}
