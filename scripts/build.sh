#!/usr/bin/env bash
# scripts/build.sh [--target NAME] DIR [CMAKE OPTIONS...]
# Configures and builds into DIR (default: build) with the given extra CMake
# options: everything, or only the target NAME and what it needs. Shared by
# the test and run scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = "--target" ]; then
  [ $# -ge 2 ] || { echo "build: --target needs a target name" >&2; exit 2; }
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
