// Feeds arbitrary bytes to the catalogue's loader. After every input the
// catalogue must keep its rules (at most 100 flights, identifiers strictly
// ascending, the count equal to the list, a seat map in every flight); a
// file that loaded must save, load and save again to the same bytes, and
// must have been read to its last byte: one byte more makes it a damaged
// file that keeps the same flights. The bytes go through string streams: the
// reader is the point, not the disk.

#include "model/Utcompany.h"
#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueRules.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void exigir(bool condicion, const char* regla)
{
    if (!condicion) {
        std::fprintf(stderr, "rule broken: %s\n", regla);
        std::abort();
    }
}

void comprobarReglas(tCompany& c)
{
    for (const std::string& regla : testsupport::brokenRules(c)) {
        std::fprintf(stderr, "rule broken: %s\n", regla.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    tCompany c;
    c.insertarVuelo(true, "antes", "de cargar", tHora(1, 2), tHora(3, 4), "fuzz", 123456, 7);
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    const bool cargado = testsupport::loadBytes(c, bytes);
    comprobarReglas(c);

    if (cargado) {
        tCompany larga;
        exigir(!testsupport::loadBytes(larga, bytes + '\0'), "a byte after the last flight is damage");
        exigir(testsupport::ids(larga) == testsupport::ids(c), "a byte after the last flight costs no flight");

        const std::optional<std::string> uno = testsupport::savedBytes(c);
        exigir(uno.has_value(), "a loaded catalogue saves");
        tCompany otra;
        exigir(testsupport::loadBytes(otra, *uno), "a saved catalogue loads");
        comprobarReglas(otra);
        exigir(otra.numVuelos() == c.numVuelos(), "a saved catalogue loads every flight");
        const std::optional<std::string> dos = testsupport::savedBytes(otra);
        exigir(dos.has_value(), "a reloaded catalogue saves");
        exigir(*uno == *dos, "save, load, save gives the same bytes");
    }
    return 0;
}
