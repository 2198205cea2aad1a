#pragma once

// A file system of its own for a test: ext4 from an image through a loop
// device, FAT from an image through FUSE (fusefat, run as this process's
// child and waited for), or a small tmpfs, mounted in a folder of its own
// (zorvik-mount-XXXXXX) that it makes in the test's.
//
// Nothing it mounts outlives its test: it is unmounted when this goes
// (detached, at worst, where it is still busy), and as each mount records
// its owner, the next Mount made anywhere unmounts and removes what a run
// killed mid-test left. Unmounting takes no tool (umount2, as root), so it
// works alike on Debian 12 and 13.
//
// Mounting takes root and the machine's tools; where either is missing, the
// mount fails and says why, so that the test can skip. No GoogleTest: the
// caller fails a test that cannot unmount from unmount()'s answer (the data
// file suites' CheckedMount does).

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

class Mount {
public:
    enum class Kind { ext4, fatThroughFuse, tmpfs };

    // A file system of kib KiB, in a folder it makes in folder and removes.
    // Clears what killed runs left first (leftovers()).
    Mount(const std::filesystem::path& folder, Kind kind, int kib = 32 * 1024);
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    // Unmounts, detaching a busy file system, and removes what it made.
    ~Mount();

    [[nodiscard]] bool mounted() const { return mounted_; }
    // Why the last mount or unmount failed; empty when none did.
    [[nodiscard]] const std::string& failure() const { return failure_; }
    [[nodiscard]] const std::filesystem::path& path() const { return point_; }
    // The mounts that killed runs left and this one could not remove, each
    // with its path and why; looked for when this was made.
    [[nodiscard]] const std::vector<std::string>& leftovers() const { return leftovers_; }

    // Unmounts and mounts again: the system forgets every file of it, as
    // memory pressure would make it forget them one by one (a tmpfs comes
    // back empty). False, saying why, when either step failed.
    [[nodiscard]] bool remount() { return unmount() && mount(); }
    // Unmounts, and for FAT waits for fusefat to have written the image; true
    // when nothing stays mounted. False, saying why, while it stays.
    [[nodiscard]] bool unmount();

private:
    bool mount();
    bool makeImage();
    bool mountFuse();
    bool endFuse(bool killFirst);
    [[nodiscard]] std::string log() const;

    std::filesystem::path own_;
    std::filesystem::path point_;
    Kind kind_;
    int kib_;
    pid_t owner_ = -1;
    pid_t fusefat_ = -1;
    bool mounted_ = false;
    std::string failure_;
    std::vector<std::string> leftovers_;
};

// Unmounts and removes every mount that a Mount of a process no longer
// running left behind; answers those it could not, each with its path and
// why. Mounts of processes still running are theirs and stay.
[[nodiscard]] std::vector<std::string> clearLeftoverMounts();

} // namespace testsupport
