#pragma once

#include <string_view>

// Carries a file's extended attributes, its access-control list included, to
// another file through their descriptors. Knows no owner and no permission
// bits: setting an access list sets the group bits to its mask, and the
// caller sets the permissions afterwards.

// Gives the file open as copia exactly the attributes of the file open as
// origen: each one origen has, with its value, and none that origen lacks (an
// access list the folder's default list gave a new file goes). An origen open
// only to be looked at (O_PATH) is read through the process's own view of its
// descriptors. The attribute named omitir is neither carried nor removed.
// Attributes the user cannot see (the trusted ones, for anyone but root) are
// not carried, since the user cannot know them. A file system without
// extended attributes has none to carry.
//
// False when one could not be read, set or removed: copia then holds some of
// them and must not take origen's place.
[[nodiscard]] bool copiarAtributos(int origen, int copia, std::string_view omitir);
