// Feeds arbitrary bytes to the catalogue's loader. After every input the
// catalogue must keep its rules (at most 100 flights, identifiers strictly
// ascending, the count equal to the list, a seat map in every flight), and a
// file that loaded must save, load and save again to the same bytes.

#include "model/Utcompany.h"
#include "testsupport/Reglas.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// Files in memory where there is such a folder: the loader reads a real file.
std::string ruta(const char* nombre)
{
    static const std::string carpeta = [] {
        if (::access("/dev/shm", W_OK) == 0)
            return std::string("/dev/shm");
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp != nullptr ? tmp : "/tmp");
    }();
    return carpeta + "/zorvik-fuzz-" + std::to_string(::getpid()) + "-" + nombre;
}

// The fuzzer ends through exit: the files it used go with it.
void borrarFicheros()
{
    for (const char* nombre : {"entrada.bin", "uno.bin", "dos.bin"})
        std::remove(ruta(nombre).c_str());
}

void exigir(bool condicion, const char* regla)
{
    if (!condicion) {
        std::fprintf(stderr, "rule broken: %s\n", regla);
        std::abort();
    }
}

std::string leer(const std::string& nombre)
{
    std::ifstream in(nombre, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void comprobarReglas(tCompany& c)
{
    for (const std::string& regla : prueba::reglasRotas(c)) {
        std::fprintf(stderr, "rule broken: %s\n", regla.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    static const bool limpieza = std::atexit(borrarFicheros) == 0;
    (void)limpieza;
    const std::string entrada = ruta("entrada.bin");
    {
        std::ofstream out(entrada, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
        exigir(out.good(), "the input file can be written");
    }
    tCompany c;
    c.insertarVuelo(true, "antes", "de cargar", tHora(1, 2), tHora(3, 4), "fuzz", 123456, 7);
    const bool cargado = c.cargar(entrada);
    comprobarReglas(c);

    if (cargado) {
        const std::string uno = ruta("uno.bin");
        const std::string dos = ruta("dos.bin");
        exigir(c.guardar(uno), "a loaded catalogue saves");
        tCompany otra;
        exigir(otra.cargar(uno), "a saved catalogue loads");
        comprobarReglas(otra);
        exigir(otra.numVuelos() == c.numVuelos(), "a saved catalogue loads every flight");
        exigir(otra.guardar(dos), "a reloaded catalogue saves");
        exigir(leer(uno) == leer(dos), "save, load, save gives the same bytes");
    }
    return 0;
}
