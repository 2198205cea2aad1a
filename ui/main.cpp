// The program: the main window as the main form, then the event loop until
// it closes. Reads no options and no settings.
#include "platform/Platform.h"
#include "ui/UforZorvik4.h"

int main()
{
    try {
        Application->Initialize();
        Application->CreateForm(forZorvik3);
        Application->Run();
    } catch (...) {
        Application->HandleException();
    }
    return 0;
}
