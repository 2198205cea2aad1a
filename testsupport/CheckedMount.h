#pragma once

// A Mount whose clean-up the test checks, for the GoogleTest suites: a file
// system that a killed run left and that could not be removed, or one that
// this test cannot unmount, fails the test with its path. Made before the
// test's folder goes, it is undone however the test ends (a failed check or
// an exception included).

#include "testsupport/Mount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class CheckedMount : public Mount {
public:
    CheckedMount(const std::filesystem::path& folder, Kind kind, int kib = 32 * 1024) : Mount(folder, kind, kib)
    {
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    CheckedMount(const CheckedMount&) = delete;
    CheckedMount& operator=(const CheckedMount&) = delete;
    ~CheckedMount() { EXPECT_TRUE(unmount()) << failure(); }
};

} // namespace testsupport
