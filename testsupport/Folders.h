#pragma once

// A folder as the file tests see it: everything it holds, by name, so that a
// leftover beside a file shows in a failed check; and entries made to look
// as old as what a save cut short long ago left behind. No Qt: the data file
// suites use it as well as the windows'.

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace testsupport {

// The name of every entry directly in folder, hidden ones included. Throws
// std::filesystem::filesystem_error when the folder cannot be read.
[[nodiscard]] std::set<std::string> entriesOf(const std::filesystem::path& folder);

// Every entry below folder, at any depth, that is not a folder (nor a link
// to one), by its path relative to folder. Throws as entriesOf does.
[[nodiscard]] std::set<std::string> filesUnder(const std::filesystem::path& folder);

// Sets the entry's access and modification times that long ago, on a link
// itself rather than on what it names. False when the system refused.
[[nodiscard]] bool makeOld(const std::filesystem::path& path, std::chrono::seconds ago = std::chrono::minutes(2));

// A fresh folder under base, removed with all it holds when this goes;
// path() is empty when it could not be made.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
