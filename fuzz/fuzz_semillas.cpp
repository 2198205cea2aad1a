// Writes the seed corpus of fuzz_cargar into the folder given as argument:
// the sound and damaged files the robustness tests load
// (testsupport/DamagedFiles.h), and catalogues that the model itself built
// and saved.

#include "testsupport/DamagedFiles.h"
#include "testsupport/DataFileBytes.h"

#include "model/Utcompany.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace testsupport;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string carpeta = argv[1];
    int escritos = 0;
    auto escribir = [&](const std::string& nombre, const std::string& bytes) {
        writeFile(carpeta + "/" + nombre, bytes);
        ++escritos;
    };
    for (const SampleFile& muestra : sampleFiles())
        escribir(muestra.file, muestra.bytes);

    // What the model writes after bookings, cancellations, a queue and check-ins.
    tCompany c;
    for (int id = 1; id <= 6; ++id) {
        c.insertarVuelo(id % 2 == 0, "Origen " + std::to_string(id), "Destino", tHora(id, 30), tHora(2, 0), "Compañía",
                        id * 11, 100 + id);
        tLocalizador loc;
        for (int k = 0; k < id * 3; ++k)
            c.reservar(id * 11, loc);
        c.eliminarReserva(tLocalizador(id * 11, 1));
        tLocalizador primero(id * 11, 0);
        c.facturar(primero, 0, 0);
        if (!c.guardar(carpeta + "/modelo-" + std::to_string(id) + ".bin"))
            return 1;
        ++escritos;
    }
    std::printf("%d seed files in %s\n", escritos, carpeta.c_str());
    return 0;
}
