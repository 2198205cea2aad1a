#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

// A stream buffer over a descriptor it does not own, for reading or for
// writing: one buffer of TAMANO bytes, filled and emptied with plain read and
// write calls (retried when a signal interrupts them). Never seeks. A call
// the system refuses ends the stream: reading sees the end, writing fails.
class BufferDescriptor final : public std::streambuf {
public:
    static constexpr std::size_t TAMANO = std::size_t{1} << 16;
    enum class Sentido { lectura, escritura };

    BufferDescriptor(int fd, Sentido sentido);
    BufferDescriptor(const BufferDescriptor&) = delete;
    BufferDescriptor& operator=(const BufferDescriptor&) = delete;

    // Whether a read or a write was refused.
    [[nodiscard]] bool fallo() const { return error; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes what the buffer holds; false when the system refuses.
    bool vaciar();

    int fd;
    Sentido sentido;
    std::unique_ptr<char[]> datos;
    bool error = false;
};
