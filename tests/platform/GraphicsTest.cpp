// The form's drawing (platform/Graphics): its canvas paints filled,
// outlined rectangles on the client area in the colours the forms name.
#include "platform/Platform.h"
#include "testsupport/FormOperator.h"
#include "testsupport/Pixels.h"
#include "testsupport/ProbeForm.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class GraphicsTest : public testsupport::ProbeFormFixture {};

TEST_F(GraphicsTest, PaintingDrawsFilledOutlinedRectanglesOnTheClientArea)
{
    form->paintSquare = true;
    form->Show();
    const QImage image = drawn(*form);
    const QColor face = faceColour(*form);
    expectPixels(image,
                 {
                     {10, 10, Qt::black},
                     {39, 39, Qt::black},
                     {25, 25, Qt::red},
                     {55, 25, QColor(0, 128, 0)},
                     {69, 39, Qt::black},
                     {70, 40, face},
                     {9, 9, face},
                 });
}

} // namespace
