#include "testsupport/Mount.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A mount's own folder, named so that a later run can tell its mount point
// among the system's mounts, holds the point, the image, the tools' output
// and who mounted it; nothing else.
const std::string PREFIX = "zorvik-mount-";
const std::string POINT = "point";
const std::string IMAGE = "image";
const std::string LOG = "log";
const std::string OWNER = "owner";

// How long fusefat gets to mount, and to end once unmounted.
constexpr auto FUSE_WAIT = 10s;

std::string errnoText(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

// When process pid started, in clock ticks since boot (the 22nd field of
// /proc/PID/stat, after the name in parentheses); empty when none runs.
std::string startOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t name = line.rfind(')');
    if (name == std::string::npos)
        return {};
    std::istringstream fields(line.substr(name + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field))
            return {};
    return field;
}

// The owner recorded beside a mount point, as "PID START": a process id
// alone would name another process once reused.
bool ownerRuns(const fs::path& owner, bool& known)
{
    std::ifstream in(owner);
    pid_t pid = -1;
    std::string start;
    known = static_cast<bool>(in >> pid >> start) && pid > 0;
    return known && startOf(pid) == start;
}

// A mount point as /proc/self/mountinfo writes it: space, tab, newline and
// backslash as three octal digits after a backslash.
std::string unescaped(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Every mount point of this process's view whose name is a Mount's, newest
// first. In a chroot, only those inside it.
std::vector<fs::path> mountPoints()
{
    std::vector<fs::path> points;
    std::ifstream info("/proc/self/mountinfo");
    for (std::string line; std::getline(info, line);) {
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i < 5 && fields >> field; ++i) {}
        const fs::path point = unescaped(field);
        if (point.filename() == POINT && point.parent_path().filename().string().starts_with(PREFIX))
            points.push_back(point);
    }
    std::reverse(points.begin(), points.end());
    return points;
}

// Whether point is mounted: on another device than the folder it is in.
bool onItsOwnDevice(const fs::path& point)
{
    struct stat above = {};
    struct stat here = {};
    return ::stat(point.parent_path().c_str(), &above) == 0 && ::stat(point.c_str(), &here) == 0 &&
        S_ISDIR(here.st_mode) && above.st_dev != here.st_dev;
}

// Unmounts whatever is mounted on point, a file system over another
// included; where detachBusy, one still busy is detached, so that it is gone
// from every path and freed once its last user closes it. 0 when nothing
// stays; the system's error otherwise.
int unmountAll(const fs::path& point, bool detachBusy)
{
    for (int i = 0; i < 16; ++i) {
        if (::umount2(point.c_str(), 0) == 0)
            continue;
        if (errno == EINVAL || errno == ENOENT)
            return 0; // nothing (more) mounted there
        if (errno != EBUSY || !detachBusy)
            return errno;
        if (::umount2(point.c_str(), MNT_DETACH) != 0)
            return errno;
    }
    return EBUSY;
}

// Removes a mount's own folder, once nothing is mounted in it, and what it
// made there: never anything else.
void removeMade(const fs::path& own)
{
    std::error_code ec;
    for (const std::string& name : {IMAGE, LOG, OWNER, POINT})
        fs::remove(own / name, ec);
    fs::remove(own, ec);
}

// Runs argv[0] (looked up on PATH) with its output to log; its exit code,
// -1 when it could not start or did not exit. Waits unless pid is asked
// for, where the process is left running and its id stored.
int run(const std::vector<std::string>& argv, const fs::path& log, pid_t* running = nullptr)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int started = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        std::ofstream(log) << argv[0] << ": " << std::strerror(started) << "\n";
        return -1;
    }
    if (running != nullptr) {
        *running = pid;
        return 0;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::vector<std::string> clearLeftoverMounts()
{
    std::vector<std::string> left;
    for (const fs::path& point : mountPoints()) {
        bool known = false;
        if (ownerRuns(point.parent_path() / OWNER, known) || !known)
            continue; // a running test's, or no Mount's at all
        if (const int error = unmountAll(point, true); error != 0) {
            left.push_back(
                errnoText("left mounted by an earlier run, and cannot be unmounted: " + point.string(), error));
            continue;
        }
        // A fusefat that served it ends once it is unmounted.
        removeMade(point.parent_path());
    }
    return left;
}

Mount::Mount(const fs::path& folder, Kind kind, int kib) : kind_(kind), kib_(kib), leftovers_(clearLeftoverMounts())
{
    if (::geteuid() != 0) {
        failure_ = "mounting a file system takes root";
        return;
    }
    std::string own = (folder / (PREFIX + "XXXXXX")).string();
    if (::mkdtemp(own.data()) == nullptr) {
        failure_ = errnoText("cannot make a folder in " + folder.string(), errno);
        return;
    }
    own_ = own;
    point_ = own_ / POINT;
    std::error_code ec;
    fs::create_directory(point_, ec);
    // Recorded before anything is mounted, so that no mount of this
    // process's is ever without its owner.
    owner_ = ::getpid();
    std::ofstream(own_ / OWNER) << owner_ << " " << startOf(owner_) << "\n";
    if (makeImage())
        mount();
}

Mount::~Mount()
{
    if (owner_ != ::getpid())
        return; // a child's copy, or nothing made: nothing of it is this process's to undo
    if (!unmount()) {
        unmountAll(point_, true);
        if (fusefat_ > 0)
            endFuse(true);
    }
    removeMade(own_);
}

bool Mount::makeImage()
{
    if (kind_ == Kind::tmpfs)
        return true;
    const fs::path image = own_ / IMAGE;
    std::error_code ec;
    std::ofstream{image};
    fs::resize_file(image, static_cast<std::uintmax_t>(kib_) * 1024, ec);
    const std::vector<std::string> make = kind_ == Kind::ext4 ? std::vector<std::string>{"mkfs.ext4", "-q", "-F", image}
                                                              : std::vector<std::string>{"mkfs.vfat", image};
    if (ec || run(make, own_ / LOG) != 0) {
        failure_ = "cannot make the image with " + make[0] + ": " + log();
        return false;
    }
    return true;
}

bool Mount::mount()
{
    failure_.clear();
    const fs::path image = own_ / IMAGE;
    switch (kind_) {
    case Kind::tmpfs: {
        const std::string size = "size=" + std::to_string(kib_) + "k";
        if (::mount("zorvik", point_.c_str(), "tmpfs", 0, size.c_str()) != 0)
            failure_ = errnoText("cannot mount a tmpfs here", errno);
        break;
    }
    case Kind::ext4:
        if (run({"mount", "-o", "loop", image, point_}, own_ / LOG) != 0)
            failure_ = "cannot mount through a loop device here: " + log();
        break;
    case Kind::fatThroughFuse: return mountFuse();
    }
    mounted_ = failure_.empty() && onItsOwnDevice(point_);
    if (failure_.empty() && !mounted_)
        failure_ = "the mount answered success, but " + point_.string() + " is no file system of its own";
    return mounted_;
}

// fusefat in the foreground, as this process's child, so that the unmount
// can wait for it to finish writing the image. Debian 12's answers success
// even without FUSE: the mount counts only once the folder is on a device
// of its own.
bool Mount::mountFuse()
{
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        failure_ = errnoText("cannot mount through FUSE here: /dev/fuse", errno);
        return false;
    }
    if (run({"fusefat", "-f", "-o", "rw+", own_ / IMAGE, point_}, own_ / LOG, &fusefat_) != 0) {
        failure_ = "cannot mount through FUSE here: " + log();
        return false;
    }
    for (auto until = std::chrono::steady_clock::now() + FUSE_WAIT; std::chrono::steady_clock::now() < until;) {
        if (onItsOwnDevice(point_))
            return mounted_ = true;
        int status = 0;
        if (::waitpid(fusefat_, &status, WNOHANG) == fusefat_) {
            fusefat_ = -1;
            failure_ = "cannot mount through FUSE here (fusefat ended): " + log();
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    endFuse(true);
    unmountAll(point_, true);
    failure_ = "cannot mount through FUSE here (fusefat did not mount in 10 s): " + log();
    return false;
}

// Waits for fusefat to end, killing it first if asked or if it takes too
// long; false when it had to be killed or ended with an error.
bool Mount::endFuse(bool killFirst)
{
    if (killFirst)
        ::kill(fusefat_, SIGKILL);
    int status = 0;
    bool killed = killFirst;
    for (auto until = std::chrono::steady_clock::now() + FUSE_WAIT;;) {
        const pid_t ended = ::waitpid(fusefat_, &status, WNOHANG);
        if (ended == fusefat_ || (ended < 0 && errno != EINTR))
            break;
        if (!killed && std::chrono::steady_clock::now() > until) {
            ::kill(fusefat_, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(10ms);
    }
    fusefat_ = -1;
    return !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Mount::unmount()
{
    if (!mounted_)
        return true;
    // A file closed a moment ago, or a child process ending, may still hold it.
    int error = 0;
    for (int i = 0; i < 20 && (error = unmountAll(point_, false)) == EBUSY; ++i)
        std::this_thread::sleep_for(100ms);
    if (error != 0) {
        failure_ = errnoText("cannot unmount " + point_.string(), error);
        return false;
    }
    mounted_ = false;
    if (fusefat_ > 0 && !endFuse(false)) {
        failure_ = "fusefat did not end well once " + point_.string() + " was unmounted: " + log();
        return false;
    }
    return true;
}

std::string Mount::log() const
{
    std::ifstream in(own_ / LOG);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text.empty() ? "(it said nothing)" : text;
}

} // namespace testsupport
