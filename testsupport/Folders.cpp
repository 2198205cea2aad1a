#include "testsupport/Folders.h"

#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace testsupport {

std::set<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::set<std::string> filesUnder(const std::filesystem::path& folder)
{
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            paths.insert(entry.path().lexically_relative(folder).generic_string());
    return paths;
}

bool makeOld(const std::filesystem::path& path, std::chrono::seconds ago)
{
    const timespec then{std::time(nullptr) - static_cast<std::time_t>(ago.count()), 0};
    const timespec times[] = {then, then};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

TempFolder::TempFolder(const std::filesystem::path& base)
{
    std::string pattern = (base / "zorvik-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr)
        path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ec);
}

} // namespace testsupport
