/*
 * Builds sample files as bytes in memory, each paired with the answer and the identifiers a load
 * should give. Each group starts from good records serialised by dataFile, then cuts them,
 * misstates a count, appends bytes or overwrites one. The expected identifiers come from the
 * records themselves or from a range, not from running the reader, so a check against them is
 * independent of it. Only namesOfNoRegularFile touches the disk.
 */
#include "testsupport/DamagedFiles.h"

#include "model/Utcompany.h"
#include "testsupport/Samples.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#include <sys/stat.h>

namespace testsupport {

namespace {

// first to last, ascending.
std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int id = first; id <= last; ++id)
        v.push_back(id);
    return v;
}

// Sorted because the catalogue holds its flights by ascending identifier, whatever their order in
// the file. Repeats are not removed, so the records passed in need distinct identifiers.
std::vector<int> idsOf(const std::vector<FlightRecord>& records)
{
    std::vector<int> v;
    for (const FlightRecord& r : records)
        v.push_back(r.id);
    std::sort(v.begin(), v.end());
    return v;
}

// Takes more by value and moves its elements out, so the byte strings, some of them long, are not
// copied again.
void append(std::vector<SampleFile>& to, std::vector<SampleFile> more)
{
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

} // namespace

SampleFile cutAt(const std::vector<FlightRecord>& records, std::size_t cut)
{
    std::vector<FlightRecord> whole; // the records that end by the cut
    // The flight count fills the first 4 bytes, so the first record starts at offset 4.
    std::size_t end = 4;
    for (const FlightRecord& r : records) {
        end += r.bytes().size();
        // A record ending exactly at the cut is whole and is kept. With two plain 62-byte records,
        // which end at 66 and 128, a cut at 66 keeps the first and a cut at 65 keeps none.
        if (end > cut)
            break;
        whole.push_back(r);
    }
    return {"cut at byte " + std::to_string(cut), "cut-at-" + std::to_string(cut) + ".bin",
            dataFile(records).str().substr(0, cut), false, idsOf(whole)};
}

std::vector<SampleFile> soundFiles()
{
    std::vector<FlightRecord> repeated = richSample();
    // The copy goes last and the file's count includes it, yet the load succeeds and the expected
    // identifiers are those of richSample alone.
    repeated.push_back(richSample()[0]);
    return {
        {"no flights", "no-flights.bin", dataFile({}).str(), true, {}},
        {"one normal flight", "one-normal-flight.bin", dataFile({FlightRecord{}}).str(), true, {0}},
        {"one low-cost flight", "one-low-cost-flight.bin", dataFile({FlightRecord{}.lowCost()}).str(), true, {0}},
        {"a little of everything", "rich-sample.bin", dataFile(richSample()).str(), true, idsOf(richSample())},
        {"an identifier repeated", "repeated-identifier.bin", dataFile(repeated).str(), true, idsOf(richSample())},
        {"a seat map of 100000 rows", "long-seat-map.bin", dataFile({flight(3).seats(100000, 1)}).str(), true, {3}},
    };
}

std::vector<SampleFile> filesCutShort()
{
    std::vector<SampleFile> files;
    // A cut at 5 leaves the count and the first record's kind byte; one at 17 ends after the third
    // of its four time fields.
    for (const std::size_t cut : {5u, 17u, 40u, 90u})
        files.push_back(cutAt(richSample(), cut));
    return files;
}

std::vector<SampleFile> filesAgainstTheirCount()
{
    const std::vector<FlightRecord> flights = richSample();
    const std::string whole = dataFile(flights).str();
    std::vector<FlightRecord> hundredAndOne;
    // Runs to MAX_VUELOS inclusive, giving identifiers 0 to 100, one flight too many; hundred
    // below drops the last, leaving 0 to 99.
    for (int id = 0; id <= MAX_VUELOS; ++id)
        hundredAndOne.push_back(flight(id));
    const std::vector<FlightRecord> hundred(hundredAndOne.begin(), hundredAndOne.end() - 1);
    return {
        {"two flights, counted as one",
         "two-counted-as-one.bin",
         dataFile({flights[0], flights[1]}, 1).str(),
         false,
         {flights[0].id}},
        {"flights, counted as none", "flights-counted-as-none.bin", dataFile(flights, 0).str(), false, {}},
        {"one zero byte after the last flight", "zero-byte-after-the-flights.bin", whole + std::string(1, '\0'), false,
         idsOf(flights)},
        {"a kilobyte after the last flight", "kilobyte-after-the-flights.bin", whole + std::string(1024, 'x'), false,
         idsOf(flights)},
        {"a byte after an empty catalogue", "byte-after-no-flights.bin", dataFile({}).str() + "x", false, {}},
        {"a hundred and one flights, counted as a hundred", "101-counted-as-100.bin",
         dataFile(hundredAndOne, MAX_VUELOS).str(), false, range(0, MAX_VUELOS - 1)},
        {"the flights, exactly", "flights-exactly.bin", whole, true, idsOf(flights)},
        {"an empty catalogue, exactly", "no-flights-exactly.bin", dataFile({}).str(), true, {}},
        {"a hundred flights, exactly", "100-exactly.bin", dataFile(hundred).str(), true, range(0, MAX_VUELOS - 1)},
    };
}

std::vector<SampleFile> filesWithHugeCounts()
{
    // One good record, then the hostile one, cut where a count stands.
    const FlightRecord good = flight(1);
    // The count says 2, so after the good record the reader goes on to the hostile one. Flight 1
    // is the one expected to stay.
    const std::string head = dataFile({good}, 2).str();
    // Low-cost, because only such a record ends with a waiting queue, whose count is one of those
    // replaced below.
    const FlightRecord hostile = flight(2).lowCost();
    const std::string record = hostile.bytes().str();
    const auto upTo = [&record](std::size_t bytes) { return record.substr(0, bytes); };
    // The kind byte, four time fields, the identifier and the price: 1 + 16 + 4 + 4 = 25 bytes,
    // after which the first text's length stands.
    const std::size_t beforeTexts = 25;
    // Counted back from the end: waiting count, reservation count, the single cell, columns and
    // rows. The record is 66 bytes long, so the rows stand at offset 49. These offsets hold only
    // while the hostile flight keeps empty texts, one seat and empty lists.
    const std::size_t beforeMatrix = record.size() - 4 - 4 - 1 - 4 - 4; // before rows and columns
    const std::size_t beforeReservations = record.size() - 8;
    const std::size_t beforeWaiting = record.size() - 4;
    // The two matrix sizes also test the arithmetic: in 32 bits 65536 x 65536 wraps to 0, and 2^32
    // - 1 squared wraps to 1, which is the very capacity this record states. Only a wider product
    // shows that the cells cannot be in the file.
    return {
        {"2^31 - 1 flights announced", "count-2-31-minus-1.bin", dataFile({good}, INT_MAX).str(), false, {1}},
        {"2^31 read as a negative count", "count-negative.bin", Bytes().u32(0x80000000u).str(), false, {}},
        {"a text of 2^31 - 1 bytes",
         "text-2-31-minus-1.bin",
         head + upTo(beforeTexts) + Bytes().i32(INT_MAX).str() + std::string(64, 'x'),
         false,
         {1}},
        {"a 65536 x 65536 seat matrix",
         "seats-65536-by-65536.bin",
         head + upTo(beforeMatrix) + Bytes().u32(65536).u32(65536).str() + std::string(64, '\1'),
         false,
         {1}},
        {"a 2^32 - 1 x 2^32 - 1 seat matrix",
         "seats-2-32-minus-1-squared.bin",
         head + upTo(beforeMatrix) + Bytes().u32(UINT_MAX).u32(UINT_MAX).str(),
         false,
         {1}},
        {"2^32 - 1 reservations",
         "reservations-2-32-minus-1.bin",
         head + upTo(beforeReservations) + Bytes().u32(UINT_MAX).str() + std::string(90, '\0'),
         false,
         {1}},
        {"2^32 - 1 waiting reservations",
         "waiting-2-32-minus-1.bin",
         head + upTo(beforeWaiting) + Bytes().u32(UINT_MAX).str() + std::string(90, '\0'),
         false,
         {1}},
    };
}

std::vector<SampleFile> filesOverAHundredFlights()
{
    std::vector<FlightRecord> ascending;
    std::vector<FlightRecord> descending;
    for (int i = 1; i <= 102; ++i) {
        ascending.push_back(flight(i));
        // Runs from 102 down to 1, so the first hundred read are 102 to 3, which the catalogue
        // holds as 3 to 102.
        descending.push_back(flight(103 - i));
    }
    std::vector<FlightRecord> repeated = ascending;
    // The file now has 103 records. The repeated one takes no place among the hundred, so flight
    // 100, the 101st record, is still kept.
    repeated.insert(repeated.begin() + 1, flight(1)); // record 2 repeats record 1
    std::vector<FlightRecord> oneRoute;
    for (int id = 1; id <= MAX_VUELOS + 1; ++id)
        oneRoute.push_back(flight(id).route("Madrid", "Roma"));
    return {
        {"ascending", "102-ascending.bin", dataFile(ascending).str(), false, range(1, 100)},
        {"descending", "102-descending.bin", dataFile(descending).str(), false, range(3, 102)},
        {"a repeated identifier is skipped", "102-one-repeated.bin", dataFile(repeated).str(), false, range(1, 100)},
        {"a hundred and one on one route", "101-one-route.bin", dataFile(oneRoute).str(), false, range(1, 100)},
    };
}

std::vector<SampleFile> foreignFiles()
{
    // Byte 30 is in the first record's first text length: 7 becomes 65287.
    std::string damaged = dataFile(richSample()).str();
    // The count takes 4 bytes and the fields before the texts 25, so the length starts at byte 29
    // and byte 30 is its second lowest: 0x0007 becomes 0xFF07.
    damaged[30] = static_cast<char>(0xFF);
    // The picture's header is given its length, 16, because it contains zero bytes: built from the
    // literal alone, the string would end at the first of them.
    return {
        {"nothing at all", "empty.bin", "", false, {}},
        {"two bytes", "two-bytes.bin", "\x01\x02", false, {}},
        {"a picture's header", "picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false, {}},
        {"a line of text", "text.txt", "Vuelos de Madrid a Roma\n", false, {}},
        {"a text length past the end of the file", "damaged-text-length.bin", damaged, false, {}},
    };
}

std::vector<SampleFile> sampleFiles()
{
    // File names differ across all the groups, so the whole set can be written into one folder
    // without one sample replacing another.
    std::vector<SampleFile> files = soundFiles();
    append(files, filesCutShort());
    append(files, filesAgainstTheirCount());
    append(files, filesWithHugeCounts());
    append(files, filesOverAHundredFlights());
    append(files, foreignFiles());
    return files;
}

std::vector<NamedPath> namesOfNoRegularFile(const std::filesystem::path& folder)
{
    const std::filesystem::path fifo = folder / "fifo.bin";
    std::filesystem::create_directory(folder / "folder.bin");
    // Fails if the name exists, so a second call on the same folder throws here.
    if (::mkfifo(fifo.c_str(), 0600) != 0)
        throw std::system_error(errno, std::generic_category(), "mkfifo " + fifo.string());
    // The link stores the FIFO's path as given, and the system resolves a relative target from the
    // link's own folder; an absolute folder makes it name the FIFO.
    std::filesystem::create_symlink(fifo, folder / "link-to-fifo.bin");
    // missing.bin is deliberately never created, and /dev/zero is the system's own device, so that
    // entry does not depend on folder.
    return {
        {"a folder", (folder / "folder.bin").string()},
        {"a FIFO with no writer", fifo.string()},
        {"a link to that FIFO", (folder / "link-to-fifo.bin").string()},
        {"a name nothing holds", (folder / "missing.bin").string()},
        {"an endless device", "/dev/zero"},
    };
}

} // namespace testsupport
