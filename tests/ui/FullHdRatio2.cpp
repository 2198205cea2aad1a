// Runs the suite it is linked into on a single 1920 x 1080 screen with two
// device pixels to every logical one: 960 x 540 logical pixels, less than
// some of the windows were laid out for. Qt reads both settings once, when
// the application starts, so they are set before main.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool screen =
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/screen-fullhd.json"));
const bool scaled = qputenv("QT_SCALE_FACTOR", QByteArray("2"));
} // namespace
