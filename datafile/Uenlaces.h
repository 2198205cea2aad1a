#pragma once

#include <filesystem>
#include <optional>

// The file a save of ruta really replaces, through any chain of links; nothing
// where the system would not follow a link.
//
// That is ruta itself or the file the last link names, which need not exist
// yet. Each link is followed only where the system would follow it for this
// process (fs.protected_symlinks): a link in a sticky folder that everybody
// may write is followed only when it belongs to the one saving or to the
// folder's owner, unless that protection is switched off. Nothing, too, for a
// loop of links or a path that cannot be looked at.
std::optional<std::filesystem::path> destinoReal(std::filesystem::path ruta);
