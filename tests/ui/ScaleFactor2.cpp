// Runs the suite it is linked into on a screen with two device pixels to
// every logical one. Qt reads the factor once, when the application starts,
// so it is set before main.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool scaled = qputenv("QT_SCALE_FACTOR", QByteArray("2"));
}
