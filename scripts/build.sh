#!/usr/bin/env bash
# Configures and builds into the given folder (default: build) with the given
# extra CMake options; with --target NAME, only that target and what it needs.
# Shared by every other script.
#   scripts/build.sh [--target NAME] [DIR] [CMAKE OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = "--target" ]; then
  target=(--target "$2")
  shift 2
fi
dir=${1:-build}
shift || true
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" -DZORVIK_WERROR=ON "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B "$dir" "$@"
fi
cmake --build "$dir" --parallel "$(nproc)" "${target[@]}"
