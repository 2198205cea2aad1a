// The program's icon, built into it, is every window's icon.
#include "testsupport/MainWindowFixture.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

namespace {

class IconTest : public testsupport::MainWindowFixture {};

TEST_F(IconTest, EveryWindowShowsTheProgramsIconInEverySize)
{
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // The sizes desktops draw a window's own icon at; larger ones they take
    // from the theme icon the package installs beside the desktop entry.
    for (const int n : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(sizes.contains(QSize(n, n)));
        // Drawn, not blank: the middle of the tile is the sky's blue.
        const QImage image = icon.pixmap(QSize(n, n)).toImage();
        EXPECT_GT(image.pixelColor(n / 8, n / 2).blue(), 120);
    }
    EXPECT_EQ(main->window()->windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.zorvik4.Zorvik4"));
}

} // namespace
