// Build-time tool: draws the icon's SVG at each pixel size asked for.
//   svgpng <icon.svg> <out-folder> <size>...  writes <out-folder>/<size>.png
// Needs no display: it paints into images only.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: svgpng <icon.svg> <out-folder> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svgpng: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 4096) {
            std::fprintf(stderr, "svgpng: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
        const QString out = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/') + QString::number(size) + ".png";
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "svgpng: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
