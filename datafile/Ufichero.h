#pragma once

#include "datafile/UficheroOpciones.h"
#include "datafile/Uidentidad.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

// Reading a whole data file, and replacing one so that a failure never costs
// the file it replaces. Names go to the system unconverted.
//
// A save promises:
// - guardado: the target holds the new bytes, whole and on disk; fallido: it
//   holds its old ones, whole; cambiado: it is no longer the file expected,
//   and nothing was written over it; ocupado: another program kept the
//   target locked, and nothing was written over it.
// - The answer is what happened: after a step that the system says failed,
//   the save looks whether the target is its new file now (a network file
//   system may perform a rename and lose its reply) and answers by that.
// - A save cut short leaves nothing behind, but in the microseconds between
//   naming the new file and renaming it over the target: the new file has
//   no name until its bytes are on disk and the target has been looked at,
//   and a new target takes its name straight away. Where the file system
//   has no unnamed files it has a hidden temporary name from the start, and
//   a later run removes it once it is provably ours (Urestos.h).
// - No other file is ever removed, nor the target, however its name is
//   spelt: the clean-up knows the target by what it is, not by its name.
// - Only a regular file the user may write is replaced; an immutable folder
//   is refused, and an append-only one takes only a new name, before
//   anything is written.
// - The new file keeps what the old one had, so that no one gains access
//   (Uherencia.h); a new target gets what any new file would.
// - A symbolic link at the target is followed, and stays, only where the
//   system would follow it (Uenlaces.h): the file it leads to is replaced, or
//   created. Otherwise the save fails and the target stays as it was.
// - All of this rests on rename replacing a name in one step. Where it does
//   not (FAT through FUSE), guardado still means the new bytes are whole, but
//   during the rename another program may find the target missing or short,
//   and a save that fails or is cut short there may leave the target missing.
// - Where the target's lock is not shared (copies on two mounts of one
//   share, a network file system that keeps locks to each client) or not
//   taken (while someone holds a read lock on the file), every promise above
//   still holds for each save, and each still sees what any other save did
//   before its look; but of two copies whose looks and renames cross within
//   the same microseconds both answer guardado, and the bytes of the one
//   that renamed first are lost unseen.

// What a save answers.
enum class ResultadoGuardado {
    guardado, // the target holds the new contents
    fallido,  // the target holds its old contents, whole
    cambiado, // the target is no longer the file expected: nothing was written over it
    ocupado,  // another program kept the target locked for seconds: nothing was written over it
};

// Replaces nombre's file with escribir's bytes, whole or not at all, while it
// still is esperada or gone; the answer is what the target holds now, and
// escrita the new file on guardado.
//
// Without esperada, whatever the name holds is replaced. The name is looked at
// just before the rename, in the folder the rename goes through, and the look
// and the rename are one step among copies of the program: they hold a write
// lock on the target in between (Ucerrojo.h), which only someone who may write
// the file can take, so a copy's save never replaces another copy's unseen and
// no mere reader holds a save back. A new target is taken only while its name
// is still free. A writer that is not this program takes no such lock: what it
// did before the look is seen, what it does in the microseconds between the
// look and the rename is not. A save that waits for the lock, which another
// copy holds for microseconds, tells whoever waits with it (AvisoEspera), and
// after 5 seconds gives up: ocupado. Anything but a regular file in the
// target's place is no longer esperada.
//
// escribir gets a binary stream into the new file and answers whether it
// wrote what it meant to; the stream's state counts too. opciones are the
// tests' (UficheroOpciones.h).
[[nodiscard]] ResultadoGuardado escribirFicheroComprobado(const std::string& nombre,
                                                          const std::optional<IdentidadFichero>& esperada,
                                                          const std::function<bool(std::ostream&)>& escribir,
                                                          IdentidadFichero& escrita,
                                                          const OpcionesGuardado& opciones = {});

// Reads nombre's regular file whole through leer: what leer answers, false on
// a failed read; leida tells which file it was.
//
// False without calling leer when the name is no regular file that opens (a
// name with a NUL byte, a folder, a FIFO, a device). The name is opened once, without waiting
// on it, and what was opened is checked and read, so whatever the name holds
// later does not matter; leida is that file before anything of it was read.
// The stream starts at its first byte and seeks, so that it tells the bytes it
// has left (binario::restantes).
[[nodiscard]] bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer,
                                      IdentidadFichero& leida);
