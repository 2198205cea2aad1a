#include "ui/Program.h"

#include "platform/Application.h"

void setUpProgram()
{
    Application->SetName("zorvik4");
    Application->Title = "Zorvik4";
    Application->SetDesktopFileName("org.zorvik4.Zorvik4");
    // The program speaks only Spanish, Qt's own dialogs too.
    Application->SetLanguage("es");
}
