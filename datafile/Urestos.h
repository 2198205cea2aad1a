#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

// The names a save gives its temporary files, the mark that proves a handed-
// over one ours, and the removal of those that saves cut short left behind.
// Removes nothing that is not provably ours, nor ever the file being saved.
//
// What proves a leftover ours: a name of the temporary shape (no operator
// chooses one), a regular file with that one name, not locked (a save in
// progress holds a lock on its file), not written for a minute, and made by
// this program. A file of the user who saves counts as made by this program,
// since only that user could have made it. A save by root of another user's
// file hands its temporary file to that user before it has a name, so
// ownership proves nothing there; root marks such a file first with an
// attribute in the trusted namespace, which only a process holding the
// system's administration privilege can write or even read, holding the name
// the file is given. A file of another user counts as ours only with that
// mark, and only under the name the mark holds. Where the mark cannot be
// written (a file system without such attributes, a confined root), the
// leftover is never provably ours and stays.

// A fresh name no operator would choose: hidden, with the program's name and
// 24 random letters and digits.
std::string nombreTemporalNuevo();

// Whether nombre has exactly the shape nombreTemporalNuevo gives.
bool esNombreTemporal(std::string_view nombre);

// The attribute that marks a file root hands to another user as ours. Saves
// never carry it from one file to another.
inline constexpr const char* MARCA_RESTO = "trusted.zorvik4.resto";

// Marks the file open as fd as ours under nombre; false where the system
// refuses.
bool marcarResto(int fd, const std::string& nombre);
// Takes the mark off the file open as fd, once it is no leftover.
void quitarMarca(int fd);

// Removes from the folder open as carpeta what is provably a leftover, never
// destino; one pass over the folder's names, at most once a minute.
//
// destino describes the target this save opened (null when it has none),
// known however the folder spells its name: by its inode or, where inode
// numbers do not tell files apart, by its size and time (Uidentidad.h), so
// that there a leftover just like it stays. The folder is looked at once per
// run, and again on a later save only once a candidate found too recent or
// locked may have become a leftover: a minute on, or once its time is a
// minute past.
void quitarRestos(int carpeta, const struct stat* destino);
