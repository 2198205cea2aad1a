#pragma once

// The data files a load must come through, sound and damaged, each with
// what loading it answers and keeps: the robustness tests check every one,
// the GUI monkey loads them through the windows, and the fuzz target starts
// from them. Sound files of every shape; files cut short; counts against the
// flights that follow; counts and lengths no file could meet; more than a
// hundred flights; bytes that are no data file at all. Besides, names that
// hold no regular file. No Qt.

#include "testsupport/DataFileBytes.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct SampleFile {
    std::string what; // what it holds, for a failed check's trace
    std::string file; // a file name for it
    std::string bytes;
    bool loads = false;    // what a load of it answers
    std::vector<int> kept; // the identifiers the catalogue holds after the load, in order
};

// The data file of records cut at byte `cut` (below its size): the flights
// whose records end by then are kept, and the load fails. For records of
// distinct identifiers, a hundred at most.
[[nodiscard]] SampleFile cutAt(const std::vector<FlightRecord>& records, std::size_t cut);

// Files that load: no flight, one of each kind, richSample's little of
// everything, an identifier repeated (the first record stays), a long seat
// map.
[[nodiscard]] std::vector<SampleFile> soundFiles();
// richSample cut short at a few places, inside its first record and later.
[[nodiscard]] std::vector<SampleFile> filesCutShort();
// A saved file ends with its last flight: a count damaged downward, or
// anything after the flights, is damage, and the flights read whole stay.
// What the file announces, exactly, loads.
[[nodiscard]] std::vector<SampleFile> filesAgainstTheirCount();
// Counts and lengths that the rest of the file cannot meet: refused before
// anything is allocated for them, keeping the flights read before.
[[nodiscard]] std::vector<SampleFile> filesWithHugeCounts();
// More than a hundred flights: the first hundred read are kept.
[[nodiscard]] std::vector<SampleFile> filesOverAHundredFlights();
// Bytes that are no data file: nothing at all, two bytes, a picture's
// header, a line of text, a good file with one text length damaged.
[[nodiscard]] std::vector<SampleFile> foreignFiles();
// Every one of the above, in that order.
[[nodiscard]] std::vector<SampleFile> sampleFiles();

struct NamedPath {
    std::string what;
    std::string path;
};

// Names a load must refuse at once, without blocking: a folder, a FIFO with
// no writer, a link to that FIFO and a name nothing holds, made in folder
// (which must exist), and an endless device.
[[nodiscard]] std::vector<NamedPath> namesOfNoRegularFile(const std::filesystem::path& folder);

} // namespace testsupport
