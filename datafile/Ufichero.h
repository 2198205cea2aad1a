#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// Replaces a whole file so that a failure never costs the file it replaces.
// The bytes go to a new file in the same folder, which is flushed and synced
// and only then renamed over the target, so the target is at every moment
// either its old bytes or the complete new ones. On any failure the new file
// is removed, the target is left byte for byte as it was and the result is
// false.
//
// A save cut short (the program killed) can still leave its new file behind;
// the next save of the same target removes such files: regular files of the
// same user, named exactly as a save of that target names them, that no save
// is writing any more.
//
// nombre goes to the system unconverted. A target that exists must be a
// regular file the caller may write (a symbolic link is followed, so the file
// it names is the one replaced, keeping its permissions); devices, folders
// and read-only files are refused, since renaming over them would replace
// them regardless.
//
// escribir gets an open binary stream and answers whether it wrote what it
// meant to; the stream's own state after closing counts as well.
[[nodiscard]] bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir);

// Reads a whole regular file: opens it in binary with a large buffer, records
// its size on the stream for the byte reader (binario::restantes), and hands
// the stream, at its first byte, to leer. False without calling leer when
// nombre is not a regular file that can be opened (a name with a NUL byte, a
// folder, a device); otherwise what leer answers, and false as well when the
// stream fails on closing.
[[nodiscard]] bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer);
