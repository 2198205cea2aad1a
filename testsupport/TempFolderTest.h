#pragma once

// A GoogleTest fixture with a fresh folder of its own (a TempFolder), removed
// with all it holds when the test ends, whatever its checks found. For the
// suites, which link GoogleTest; the library itself does not.

#include "testsupport/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

class TempFolderTest : public ::testing::Test {
protected:
    // Fails the test at once when no folder could be made. A fixture that
    // overrides SetUp calls this one first.
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()) << "no temporary folder could be made"; }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_.path(); }
    // The path of name inside the folder, as the data file's calls take it.
    [[nodiscard]] std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

private:
    const TempFolder folder_;
};

} // namespace testsupport
