// A bare Qt window of the main window's size, ending after its first paint.
// Given the argument "text", the window also shows one line of text, so that
// it pays for Qt's font database as the main window's menu bar does.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int programArgc, char* programArgv[])
{
    int argc = 1;
    char name[] = "bare";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QWidget window;
    // The main window's size on this platform: its client area widened for
    // the menu bar, plus the bar.
    window.resize(237, 107);
    if (programArgc > 1 && std::strcmp(programArgv[1], "text") == 0)
        (new QLabel(QStringLiteral("Vuelos Reservas Archivos Check-In"), &window))->move(8, 4);
    firstPaint.window = &window;
    window.show();
    return QApplication::exec();
}
