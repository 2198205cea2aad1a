// The descriptor's stream buffer on its own: a stream over it reads the file's
// bytes in order however often it is asked what it has left, across the
// buffer's edges too, and that answer is the file's size less what was read.
#include "containers/Ubytes.h"
#include "datafile/UbufferDescriptor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <istream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A file of n bytes that say where they stand, in memory, closed when this goes.
class FicheroEnMemoria {
public:
    explicit FicheroEnMemoria(std::size_t n) : fd(::memfd_create("zorvik-buffer", MFD_CLOEXEC))
    {
        for (std::size_t i = 0; i < n; ++i)
            bytes.push_back(static_cast<char>(i * 7 % 251));
        if (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            ::close(fd);
            fd = -1;
        }
    }
    FicheroEnMemoria(const FicheroEnMemoria&) = delete;
    FicheroEnMemoria& operator=(const FicheroEnMemoria&) = delete;
    ~FicheroEnMemoria()
    {
        if (fd >= 0)
            ::close(fd);
    }

    int fd;
    std::string bytes;
};

TEST(BufferDescriptor, AskingWhatIsLeftNeverMovesTheReadAcrossTheBuffersEdges)
{
    const std::size_t tamano = 2 * BufferDescriptor::TAMANO + 1000;
    FicheroEnMemoria fichero(tamano);
    ASSERT_GE(fichero.fd, 0);
    BufferDescriptor buffer(fichero.fd, BufferDescriptor::Sentido::lectura);
    std::istream in(&buffer);

    // Steps that end just before, on and just after each edge of the buffer.
    const std::size_t pasos[] = {0, 10, BufferDescriptor::TAMANO - 11, 1, 1, BufferDescriptor::TAMANO - 3, 2, 999};
    std::size_t leidos = 0;
    for (const std::size_t paso : pasos) {
        SCOPED_TRACE(testing::Message() << "after " << leidos << " + " << paso << " bytes");
        std::string parte(paso, '\0');
        ASSERT_TRUE(binario::leerBytes(in, parte.data(), paso));
        EXPECT_EQ(parte, fichero.bytes.substr(leidos, paso));
        leidos += paso;
        EXPECT_EQ(binario::restantes(in), tamano - leidos);
        EXPECT_EQ(binario::restantes(in), tamano - leidos) << "asked twice";
    }
    ASSERT_EQ(leidos, tamano - 1);
    char ultimo = 0;
    ASSERT_TRUE(binario::leerBytes(in, &ultimo, 1));
    EXPECT_EQ(ultimo, fichero.bytes.back());
    EXPECT_EQ(binario::restantes(in), 0u);
    EXPECT_FALSE(binario::leerBytes(in, &ultimo, 1)) << "past the end";
    EXPECT_FALSE(buffer.fallo()) << "the end is not a refused read";
}

TEST(BufferDescriptor, AWritingBufferDoesNotSeek)
{
    FicheroEnMemoria fichero(0);
    ASSERT_GE(fichero.fd, 0);
    BufferDescriptor buffer(fichero.fd, BufferDescriptor::Sentido::escritura);
    std::istream in(&buffer);
    EXPECT_EQ(binario::restantes(in), 0u);
}

} // namespace
