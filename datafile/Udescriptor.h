#pragma once

#include <utility>

#include <unistd.h>

// A descriptor its holder owns: closed when the holder goes, never copied,
// handed on by moving. -1 holds nothing.
class Descriptor {
public:
    explicit Descriptor(int abierto = -1) : fd(abierto) {}
    Descriptor(Descriptor&& otro) noexcept : fd(std::exchange(otro.fd, -1)) {}
    Descriptor& operator=(Descriptor&& otro) noexcept
    {
        Descriptor(std::move(otro)).intercambiar(*this);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }

    [[nodiscard]] int get() const { return fd; }

private:
    void intercambiar(Descriptor& otro) noexcept { std::swap(fd, otro.fd); }

    int fd = -1;
};
