// The program: the main window as the main form, then the event loop until
// it closes. Keeps no settings. Its only options, --help and --version,
// answer on standard output and end before any window or Qt is set up;
// every other argument is ignored.
#include "platform/Platform.h"
#include "ui/Program.h"
#include "ui/UforZorvik4.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kHelp = "Uso: zorvik4 [--help | --version]\n"
                              "\n"
                              "Catálogo de vuelos de una compañía aérea: vuelos normales y de bajo coste,\n"
                              "reservas, check-in sobre el mapa de asientos y ficheros de datos (.bin).\n"
                              "Todo se hace desde los menús de la ventana principal.\n"
                              "\n"
                              "  --help     muestra esta ayuda y termina\n"
                              "  --version  muestra la versión y termina\n"
                              "\n"
                              "Más información: man zorvik4\n";

constexpr const char* kVersion = "zorvik4 " ZORVIK_VERSION "\n"
                                 "Licencia MIT.\n";

} // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "--version") {
            std::fputs(arg == "--help" ? kHelp : kVersion, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    try {
        setUpProgram();
        Application->Initialize();
        Application->CreateForm(forZorvik3);
        Application->Run();
    } catch (...) {
        Application->HandleException();
    }
    return 0;
}
