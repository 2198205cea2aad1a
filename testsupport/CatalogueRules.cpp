/*
 * Checks a catalogue by position and by identifier, adding one line per broken rule; a count out
 * of range ends the check, since the walk relies on it.
 */
#include "testsupport/CatalogueRules.h"

#include "model/Utcompany.h"
#include "model/Utvuelo.h"

namespace testsupport {

std::vector<std::string> brokenRules(tCompany& c)
{
    std::vector<std::string> broken;
    const auto require = [&broken](bool holds, const std::string& rule) {
        if (!holds)
            broken.push_back(rule);
        return holds;
    };
    const int n = c.numVuelos();
    if (!require(n >= 0 && n <= MAX_VUELOS, "0 <= numVuelos <= 100: " + std::to_string(n)))
        return broken;
    // A full catalogue has no position past its last flight to ask for, so this is checked only
    // below 100.
    if (n < MAX_VUELOS)
        require(c.vueloEn(static_cast<unsigned>(n)) == nullptr, "numVuelos equals the list's length");
    for (int i = 0; i < n; ++i) {
        const std::string where = " (position " + std::to_string(i) + ")";
        tVuelo* v = c.vueloEn(static_cast<unsigned>(i));
        if (!require(v != nullptr, "a flight at every position below numVuelos" + where))
            continue;
        require(v->getAvion() != nullptr, "every flight has a seat map" + where);
        if (i > 0) {
            const tVuelo* previous = c.vueloEn(static_cast<unsigned>(i - 1));
            require(previous == nullptr || previous->getId() < v->getId(), "identifiers strictly ascending" + where);
        }
        // Starting at -1, which no i equals, a search that leaves pos alone cannot pass; && reads
        // pos only after the call.
        int pos = -1;
        require(c.buscarVuelo(v->getId(), pos) && pos == i, "every flight is found at its position" + where);
    }
    return broken;
}

} // namespace testsupport
