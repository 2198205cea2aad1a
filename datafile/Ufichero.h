#pragma once

#include "datafile/Uidentidad.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

// Replaces a whole file so that a failure never costs the file it replaces.
// The result means one thing: false when the target still holds its old
// contents, whole; true when it holds the new ones.
//
// The new bytes go to a file of the target's folder that has no name while
// it is written and synced; only then is it named and renamed over the
// target, so a save cut short at any moment before that leaves nothing on
// disk. Where the file system has no unnamed files (vfat, some network file
// systems) the new file is written under a hidden name,
// .zorvik4-<24 random letters and digits>.tmp, from the start; a save cut
// short there leaves that file, and a later run's first save in the same
// folder removes it once it is provably a leftover (see Urestos.h). No other
// file is ever removed, and never the target itself, whatever its name. A
// folder that is append-only or immutable, where the new file could neither
// replace the target nor go again, is refused before anything is written.
//
// All of this rests on the file system's rename replacing a name in one
// step. Where it does not (FAT through FUSE), the new bytes are still whole
// and synced before the rename, and true still means the target holds them;
// but while the rename runs, another program reading the target may find it
// missing or short, saves by several programs at once often fail, and a save
// that fails or is cut short inside the rename may leave the target missing.
//
// nombre goes to the system unconverted. A target that exists must be a
// regular file the caller may write; devices, folders and read-only files are
// refused, since renaming over them would replace them regardless. It keeps
// its permissions, its extended attributes and access-control list and,
// where the user may set them, its owner and group; when the user may keep
// neither, the group gets the permissions everybody else has, so that no one
// gains access. Attributes that cannot be carried fail the save. A new file
// gets what any newly created file would. A symbolic link at the target is
// followed and stays: the file it leads to is replaced, or created when it
// does not exist yet.
//
// escribir gets a binary stream that writes into the new file and answers
// whether it wrote what it meant to; the stream's own state counts as well.
// It must leave the stream open.
[[nodiscard]] bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir);

// Reads a whole regular file: opens the name once, without waiting on it,
// checks what it opened, and reads that through a large buffer, so that
// whatever the name holds later does not matter. Records the file's size on
// the stream for the byte reader (binario::restantes) and hands the stream,
// at its first byte, to leer. False without calling leer when nombre is not a
// regular file that can be opened (a name with a NUL byte, a folder, a FIFO, a
// device); otherwise what leer answers, and false as well when the stream
// fails on closing.
[[nodiscard]] bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer);

// The same, and leida tells which file was read: the one opened, as it was
// before anything of it was read. Set whenever leer is called.
[[nodiscard]] bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer,
                                      IdentidadFichero& leida);

// What a save that first looks at its target answers.
enum class ResultadoGuardado {
    guardado, // the target holds the new contents
    fallido,  // the target holds its old contents, whole (false above)
    cambiado, // the target is no longer the file expected: nothing was written over it
};

// escribirFicheroSeguro that replaces the target only while it is still the
// file esperada names, or gone: just before the rename, the name is looked at
// in the folder the rename goes through, so that a save that started before
// another writer's rename still sees it. A target that no longer exists is
// written again; with no esperada, nothing is compared. A change in the
// instant between that look and the rename is not seen. On guardado, escrita
// is the new file's identity.
[[nodiscard]] ResultadoGuardado escribirFicheroComprobado(const std::string& nombre,
                                                          const std::optional<IdentidadFichero>& esperada,
                                                          const std::function<bool(std::ostream&)>& escribir,
                                                          IdentidadFichero& escrita);
