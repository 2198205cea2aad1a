#pragma once

// The frame a desktop draws around a window (borders and caption bar), as
// the forms are laid out with it and as room is left for it on a screen
// before the desktop has said how large its own is.
inline constexpr int FrameWidth = 8;
inline constexpr int FrameHeight = 34;
