#pragma once

#include <string>
#include <vector>

class tCompany;

namespace testsupport {

// The rules a catalogue keeps after any command or load, whatever it was
// fed: at most 100 flights, the count equal to what the list holds, a flight
// at every position below it with a seat map, identifiers strictly ascending
// (so unique), and every flight found at its own position. The rules broken,
// one line each; empty when all hold. Walks the whole catalogue.
[[nodiscard]] std::vector<std::string> brokenRules(tCompany& c);

} // namespace testsupport
