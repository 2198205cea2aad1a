// Runs the suite it is linked into on a single 1366 x 768 screen, the most
// common laptop's. Qt reads the setting once, when the application starts,
// so it is set before main.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool screen =
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/screen-laptop.json"));
} // namespace
