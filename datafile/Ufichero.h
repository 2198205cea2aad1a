#pragma once

#include <fstream>
#include <functional>
#include <string>

// Replaces a whole file so that a failure never costs the file it replaces.
// The bytes go to a new file in the same folder, which is flushed and synced
// and only then renamed over the target, so the target is at every moment
// either its old bytes or the complete new ones. On any failure the new file
// is removed, the target is left byte for byte as it was and the result is
// false.
//
// nombre goes to the system unconverted. A target that exists must be a
// regular file the caller may write (a symbolic link is followed, so the file
// it names is the one replaced, keeping its permissions); devices, folders
// and read-only files are refused, since renaming over them would replace
// them regardless.
//
// escribir gets an open binary stream and answers whether it wrote what it
// meant to; the stream's own state after closing counts as well.
[[nodiscard]] bool escribirFicheroSeguro(const std::string& nombre,
                                         const std::function<bool(std::ofstream&)>& escribir);
