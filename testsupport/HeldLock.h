#pragma once

// A write lock of its own open file (F_OFD_SETLK) on a data file, as another
// copy of the program holds while it saves there: what makes a save wait,
// and give up when it is kept. No Qt.

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

class HeldLock {
public:
    // Opens path for writing and locks all of it, without waiting.
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_WRONLY | O_CLOEXEC))
    {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { letGo(); }

    // Whether the lock was taken.
    [[nodiscard]] bool held() const { return held_; }
    // Lets the lock go before this goes.
    void letGo()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool held_ = false;
};

} // namespace testsupport
