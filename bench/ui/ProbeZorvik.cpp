// Starts the real program's way, shows the main window and ends after its
// first paint.
#include "FirstPaint.h"
#include "platform/Platform.h"
#include "ui/Program.h"
#include "ui/UforZorvik4.h"

#include <QApplication>

int main()
{
    setUpProgram();
    Application->Initialize();
    FirstPaint firstPaint;
    QCoreApplication::instance()->installEventFilter(&firstPaint);
    Application->CreateForm(forZorvik3);
    firstPaint.window = forZorvik3->window();
    Application->Run();
    return 0;
}
