#pragma once

#include <cstddef>
#include <cstdint>
#include <ios>
#include <memory>
#include <optional>
#include <streambuf>

// A stream buffer over a descriptor it does not own, for reading or for
// writing: one buffer of TAMANO bytes, filled and emptied with plain read and
// write calls (retried when a signal interrupts them). A call the system
// refuses ends the stream: reading sees the end, writing fails.
//
// Reading seeks, so that a stream over it tells how many bytes it has left
// (binario::restantes): the end is the file's size when the buffer was made,
// and a seek that lands on bytes still in the buffer reads nothing again.
// Writing never seeks.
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
    pos_type seekoff(off_type desplazamiento, std::ios::seekdir desde, std::ios::openmode modo) override;
    pos_type seekpos(pos_type destino, std::ios::openmode modo) override;

private:
    // Writes what the buffer holds; false when the system refuses.
    bool vaciar();
    // The file offset the next byte read comes from.
    [[nodiscard]] std::int64_t posicion() const;

    int fd;
    Sentido sentido;
    std::unique_ptr<char[]> datos;
    bool error = false;
    // Reading: the file's size, the offset of the buffer's first byte, and a
    // place sought outside the buffer, where the next read starts.
    std::int64_t tamano = -1;
    std::int64_t inicio = 0;
    std::optional<std::int64_t> buscada;
};
