// Runs the suite it is linked into on a single 3840 x 2160 screen, where
// every window fits at twice its size: what the suite checks is how windows
// grow, never how they are fitted to a smaller screen. Qt reads the setting
// once, when the application starts, so it is set before main.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool screen =
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" QT_TESTCASE_SOURCEDIR "/screen-uhd.json"));
} // namespace
