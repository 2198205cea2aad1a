#pragma once

// A folder as the file tests see it: everything it holds, by name, so that a
// leftover beside a file shows in a failed check; and entries made to look
// as old as what a save cut short long ago left behind. No Qt: the data file
// suites use it as well as the windows'.

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace prueba {

// The name of every entry directly in carpeta, hidden ones included. Throws
// std::filesystem::filesystem_error when the folder cannot be read.
[[nodiscard]] std::set<std::string> contenido(const std::filesystem::path& carpeta);

// Every entry below carpeta, at any depth, that is not a folder (nor a link
// to one), by its path relative to carpeta. Throws as contenido does.
[[nodiscard]] std::set<std::string> ficherosBajo(const std::filesystem::path& carpeta);

// Sets the entry's access and modification times that long ago, on a link
// itself rather than on what it names. False when the system refused.
[[nodiscard]] bool envejecer(const std::filesystem::path& ruta, std::chrono::seconds hace = std::chrono::minutes(2));

} // namespace prueba
