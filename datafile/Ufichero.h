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
//   and nothing was written over it.
// - A save cut short leaves nothing behind: the new file has no name until
//   its bytes are on disk, then is renamed over the target. Where the file
//   system has no unnamed files it has a hidden temporary name from the
//   start, and a later run removes it once it is provably ours (Urestos.h).
// - No other file is ever removed, nor the target, whatever its name.
// - Only a regular file the user may write is replaced; an append-only or
//   immutable folder is refused before anything is written.
// - The new file keeps what the old one had, so that no one gains access
//   (Uherencia.h); a new target gets what any new file would.
// - A symbolic link at the target is followed and stays: the file it leads
//   to is replaced, or created.
// - All of this rests on rename replacing a name in one step. Where it does
//   not (FAT through FUSE), guardado still means the new bytes are whole, but
//   during the rename another program may find the target missing or short,
//   saves by several programs at once often fail, and a save that fails or
//   is cut short there may leave the target missing.

// What a save answers.
enum class ResultadoGuardado {
    guardado, // the target holds the new contents
    fallido,  // the target holds its old contents, whole
    cambiado, // the target is no longer the file expected: nothing was written over it
};

// Replaces nombre's file with escribir's bytes while it still is esperada, or
// gone (whatever it is, without esperada); escrita tells the new file.
//
// The name is looked at just before the rename, in the folder the rename
// goes through, so a save that started before another writer's rename still
// sees it; a change in the instant between that look and the rename is not.
// escribir gets a binary stream into the new file and answers whether it
// wrote what it meant to; the stream's state counts too. opciones are the
// tests' (UficheroOpciones.h).
[[nodiscard]] ResultadoGuardado escribirFicheroComprobado(const std::string& nombre,
                                                          const std::optional<IdentidadFichero>& esperada,
                                                          const std::function<bool(std::ostream&)>& escribir,
                                                          IdentidadFichero& escrita,
                                                          const OpcionesGuardado& opciones = {});

// Reads nombre's regular file whole through leer; leida tells which file it was.
//
// What leer answers, or false without calling it when the name is no regular
// file that opens (a name with a NUL byte, a folder, a FIFO, a device), and
// false as well when a read fails. The name is opened once, without waiting
// on it, and what was opened is checked and read, so whatever the name holds
// later does not matter; leida is that file before anything of it was read.
// The stream starts at its first byte and knows its size (binario::restantes).
[[nodiscard]] bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer,
                                      IdentidadFichero& leida);
