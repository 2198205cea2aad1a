#pragma once

// A file system of its own for a test: an image file mounted on a folder,
// ext4 through a loop device or FAT through FUSE (fusefat), unmounted and
// removed when the test is done. Mounting takes root and the machine's
// tools; where either is missing, the mount fails and says why, so that the
// test can skip.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

class Montaje {
public:
    enum class Tipo { ext4, fatPorFuse };

    // An image of megas MiB in carpeta, mounted on carpeta/montaje.
    Montaje(const std::filesystem::path& carpeta, Tipo tipo, int megas = 32)
        : imagen(carpeta / "imagen"), punto(carpeta / "montaje"), clase(tipo)
    {
        if (::geteuid() != 0) {
            porque = "mounting an image takes root";
            return;
        }
        std::filesystem::create_directory(punto);
        const std::string hacer = tipo == Tipo::ext4 ? "mkfs.ext4 -q -F " : "mkfs.vfat ";
        if (!ejecutar("truncate -s " + std::to_string(megas) + "M " + imagen.string()) ||
            !ejecutar(hacer + imagen.string())) {
            porque = "cannot make the image (" + hacer + "missing?)";
            return;
        }
        if (!montar())
            porque = tipo == Tipo::ext4 ? "cannot mount through a loop device here" : "cannot mount through FUSE here";
    }
    Montaje(const Montaje&) = delete;
    Montaje& operator=(const Montaje&) = delete;
    ~Montaje()
    {
        desmontar();
        std::error_code ec;
        std::filesystem::remove(imagen, ec);
    }

    // Empty when mounted; otherwise why not.
    [[nodiscard]] const std::string& fallo() const { return porque; }
    [[nodiscard]] const std::filesystem::path& path() const { return punto; }

    // Unmounts and mounts again: the system forgets every file of it, as
    // memory pressure would make it forget them one by one.
    [[nodiscard]] bool volverAMontar() { return desmontar() && montar(); }

private:
    static bool ejecutar(const std::string& orden) { return std::system((orden + " >/dev/null 2>&1").c_str()) == 0; }

    bool montar()
    {
        const bool hecho = ejecutar(clase == Tipo::ext4 ? "mount -o loop " + imagen.string() + " " + punto.string()
                                                        : "fusefat -o rw+ " + imagen.string() + " " + punto.string());
        // Debian 12's fusefat answers success even when FUSE is not there:
        // only a folder on another device than its parent's is mounted.
        montado = hecho && otroDispositivo();
        return montado;
    }
    bool otroDispositivo() const
    {
        struct stat arriba = {};
        struct stat aqui = {};
        return ::stat(punto.parent_path().c_str(), &arriba) == 0 && ::stat(punto.c_str(), &aqui) == 0 &&
            arriba.st_dev != aqui.st_dev;
    }
    bool desmontar()
    {
        if (montado)
            montado = !ejecutar(clase == Tipo::ext4 ? "umount " + punto.string() : "fusermount -u " + punto.string());
        return !montado;
    }

    std::filesystem::path imagen;
    std::filesystem::path punto;
    Tipo clase;
    bool montado = false;
    std::string porque;
};

} // namespace testsupport
