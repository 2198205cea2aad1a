#pragma once

#include <sys/stat.h>

// What a save's new file takes from the file it replaces, so that no one
// gains access by the save: its owner, or at least its group, where the user
// may set them; its extended attributes, its access-control list among them;
// its permissions. When the group cannot be kept, the group gets what
// everybody else gets.

// Gives copia what origen had; false when something could not be carried,
// and copia must then not take origen's place.
//
// previo describes origen. Every attribute origen has is carried with its
// value and none that origen lacks stays (an access list the folder's
// default list gave a new file goes), but for the mark of a leftover
// (Urestos.h), which is neither carried nor removed, and those the user
// cannot see (the trusted ones, for anyone but root). An origen open only to
// be looked at (O_PATH) is read through the process's own view of its
// descriptors. A file system without extended attributes has none to carry,
// and one that keeps no permissions (FAT through FUSE) passes when the copy
// already has them. The order matters: a change of owner clears the set-id
// bits and a file's capabilities, so it comes first; setting an access list
// sets the group bits to its mask, so the permissions come last.
[[nodiscard]] bool heredar(int origen, const struct stat& previo, int copia);
