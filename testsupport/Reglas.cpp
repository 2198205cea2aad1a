/*
 * Checks a catalogue through its own calls and collects a line for each rule found broken, going
 * on past a failure where later checks still make sense.
 */
#include "testsupport/Reglas.h"

#include "model/Utcompany.h"
#include "model/Utvuelo.h"

namespace prueba {

std::vector<std::string> reglasRotas(tCompany& c)
{
    std::vector<std::string> rotas;
    const auto exigir = [&rotas](bool cumple, const std::string& regla) {
        if (!cumple)
            rotas.push_back(regla);
        return cumple;
    };
    const int n = c.numVuelos();
    // The loop below relies on this count, so one out of range ends the check.
    if (!exigir(n >= 0 && n <= MAX_VUELOS, "0 <= numVuelos <= 100: " + std::to_string(n)))
        return rotas;
    if (n < MAX_VUELOS)
        exigir(c.vueloEn(static_cast<unsigned>(n)) == nullptr, "numVuelos equals the list's length");
    for (int i = 0; i < n; ++i) {
        const std::string donde = " (position " + std::to_string(i) + ")";
        tVuelo* v = c.vueloEn(static_cast<unsigned>(i));
        if (!exigir(v != nullptr, "a flight at every position below numVuelos" + donde))
            continue;
        exigir(v->getAvion() != nullptr, "every flight has a seat map" + donde);
        if (i > 0) {
            const tVuelo* anterior = c.vueloEn(static_cast<unsigned>(i - 1));
            // A null predecessor was already reported on its own turn and is not reported again as
            // an order fault.
            exigir(anterior == nullptr || anterior->getId() < v->getId(), "identifiers strictly ascending" + donde);
        }
        int pos = -1;
        // pos starts at -1, so a search that succeeds without setting it still fails here.
        exigir(c.buscarVuelo(v->getId(), pos) && pos == i, "every flight is found at its position" + donde);
    }
    return rotas;
}

} // namespace prueba
