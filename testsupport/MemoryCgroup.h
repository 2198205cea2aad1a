#pragma once

// A memory cgroup of its own for a test, as desktops and services put a
// program in one: made with a limit, entered and left by the process that
// calls, removed when the test is done. It takes root and a cgroup file
// system with the memory controller, v2 or v1; where either is missing it
// says why, so that the test can skip. And data files as large as a test
// wants, with holes where their records are (sparse files). No Qt.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class MemoryCgroup {
public:
    // A fresh cgroup whose processes may hold limit bytes at most.
    explicit MemoryCgroup(std::uint64_t limit);
    MemoryCgroup(const MemoryCgroup&) = delete;
    MemoryCgroup& operator=(const MemoryCgroup&) = delete;
    // Takes the calling process back out if it is still in, then removes it.
    ~MemoryCgroup();

    // Empty when made; otherwise why not.
    [[nodiscard]] const std::string& failure() const { return why; }

    // Moves the calling process in, charging it from then on; false when refused.
    [[nodiscard]] bool enter();
    // Moves the calling process back to the cgroup it was in before.
    bool leave();

private:
    std::filesystem::path folder;
    std::filesystem::path previous; // the caller's cgroup before enter
    bool inside = false;
    std::string why;
};

// A piece of a sparse file: its bytes, then a hole of that many zero bytes,
// which the file system keeps as nothing on disk and reads as zeros.
struct SparsePiece {
    std::string bytes;
    std::uint64_t hole = 0;
};

// Writes the pieces one after the other: gigabytes announced in a few
// kilobytes of disk. False when the file could not be written.
[[nodiscard]] bool writeSparse(const std::filesystem::path& path, const std::vector<SparsePiece>& pieces);

// A data file of one low-cost flight per count in waiting, identifiers 1, 2,
// ..., each with an empty seat map, no reservation and that many waiting
// bookings, whose records are a hole: they load as bookings of zeros.
[[nodiscard]] std::vector<SparsePiece> withQueues(const std::vector<std::uint32_t>& waiting);

} // namespace testsupport
