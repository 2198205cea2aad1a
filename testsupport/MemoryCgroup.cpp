#include "testsupport/MemoryCgroup.h"

#include "testsupport/DataFileBytes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

namespace {

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    out.close();
    return !out.fail();
}

// The hierarchy that has the memory controller, and the process's place in
// it: v2's where it has memory, otherwise v1's memory hierarchy.
struct Hierarchy {
    std::filesystem::path top;
    std::string own;
    bool v2 = false;
};

std::optional<Hierarchy> memoryHierarchy()
{
    std::istringstream mounts(readText("/proc/self/mountinfo"));
    std::optional<Hierarchy> v1;
    std::optional<Hierarchy> v2;
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, numbers, root, point, options, field;
        fields >> id >> parent >> numbers >> root >> point >> options;
        while (fields >> field && field != "-") {}
        std::string type, source, superOptions;
        fields >> type >> source >> superOptions;
        if (root != "/")
            continue;
        if (type == "cgroup2" &&
            readText(std::filesystem::path(point) / "cgroup.subtree_control").find("memory") != std::string::npos)
            v2 = Hierarchy{point, {}, true};
        if (type == "cgroup" && ("," + superOptions + ",").find(",memory,") != std::string::npos)
            v1 = Hierarchy{point, {}, false};
    }
    std::optional<Hierarchy> chosen = v2 ? v2 : v1;
    if (!chosen)
        return std::nullopt;
    std::istringstream cgroups(readText("/proc/self/cgroup"));
    for (std::string line; std::getline(cgroups, line);) {
        const std::size_t a = line.find(':');
        const std::size_t b = line.find(':', a + 1);
        const std::string controllers = "," + line.substr(a + 1, b - a - 1) + ",";
        if ((chosen->v2 && line.starts_with("0::")) ||
            (!chosen->v2 && controllers.find(",memory,") != std::string::npos))
            chosen->own = line.substr(b + 1);
    }
    return chosen;
}

const std::string CGROUP_PREFIX = "zorvik-test-";

// A test that was killed leaves its cgroup behind, empty: the next one takes
// it away.
void removeLeftovers(const std::filesystem::path& above)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(above, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(CGROUP_PREFIX))
            continue;
        const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + CGROUP_PREFIX.size()));
        if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::rmdir(entry.path().c_str());
    }
}

} // namespace

MemoryCgroup::MemoryCgroup(std::uint64_t limit)
{
    if (::geteuid() != 0) {
        why = "a cgroup of its own takes root";
        return;
    }
    const std::optional<Hierarchy> hierarchy = memoryHierarchy();
    if (!hierarchy) {
        why = "no cgroup file system with the memory controller here";
        return;
    }
    previous = hierarchy->top / std::filesystem::path(hierarchy->own).relative_path();
    // Under v1 inside the caller's own cgroup, whose limits still hold; v2
    // keeps processes only in leaves, so there beside the others at the top.
    const std::filesystem::path above = hierarchy->v2 ? hierarchy->top : previous;
    removeLeftovers(above);
    const std::filesystem::path made =
        above / (CGROUP_PREFIX + std::to_string(::getpid()) + "-" + std::to_string(limit));
    std::error_code ec;
    if (!std::filesystem::create_directory(made, ec)) {
        why = "cannot make a cgroup under " + hierarchy->top.string() + " (read-only here?)";
        return;
    }
    folder = made;
    if (!writeText(folder / (hierarchy->v2 ? "memory.max" : "memory.limit_in_bytes"), std::to_string(limit)))
        why = "cannot set the cgroup's memory limit";
}

MemoryCgroup::~MemoryCgroup()
{
    leave();
    if (!folder.empty())
        ::rmdir(folder.c_str());
}

bool MemoryCgroup::enter()
{
    inside = why.empty() && writeText(folder / "cgroup.procs", std::to_string(::getpid()));
    return inside;
}

bool MemoryCgroup::leave()
{
    if (inside)
        inside = !writeText(previous / "cgroup.procs", std::to_string(::getpid()));
    return !inside;
}

bool writeSparse(const std::filesystem::path& path, const std::vector<SparsePiece>& pieces)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    off_t end = 0;
    for (const SparsePiece& piece : pieces) {
        ok =
            ok && ::pwrite(fd, piece.bytes.data(), piece.bytes.size(), end) == static_cast<ssize_t>(piece.bytes.size());
        end += static_cast<off_t>(piece.bytes.size() + piece.hole);
    }
    ok = ok && ::ftruncate(fd, end) == 0;
    return ::close(fd) == 0 && ok;
}

std::vector<SparsePiece> withQueues(const std::vector<std::uint32_t>& waiting)
{
    std::vector<SparsePiece> pieces{{Bytes().i32(static_cast<std::int32_t>(waiting.size())).str()}};
    for (std::size_t k = 0; k < waiting.size(); ++k) {
        std::string bytes = flight(static_cast<std::int32_t>(k + 1)).lowCost().seats(0, 0).bytes().str();
        // The queue's count is the record's last field.
        bytes.resize(bytes.size() - 4);
        pieces.push_back({bytes + Bytes().u32(waiting[k]).str(), std::uint64_t{waiting[k]} * 9});
    }
    return pieces;
}

} // namespace testsupport
