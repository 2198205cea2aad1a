#pragma once

#include <string>
#include <string_view>

// The names a save gives its temporary files, and the removal of those that
// saves cut short left behind.

// A fresh name no operator would choose: hidden, with the program's name and
// 24 random letters and digits.
std::string nombreTemporalNuevo();

// Whether nombre has exactly the shape nombreTemporalNuevo gives.
bool esNombreTemporal(std::string_view nombre);

// Removes from the folder open as carpeta only what is provably a leftover:
// a file with a temporary name that is a regular file of this user with one
// link, not locked (a save in progress holds a lock on its file), not written
// for at least a minute, and still the same file when it goes. Links,
// folders and every other name are left alone.
void quitarRestos(int carpeta);
