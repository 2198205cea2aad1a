#!/usr/bin/env bash
# scripts/build.sh [--target NAME] CONFIGURATION [DIR]
# scripts/build.sh [--target NAME] DIR
# Configures DIR (default: the configuration's own folder) as one of the
# configurations in CMakePresets.json says and builds it; or builds a folder
# configured before, as it was configured. Builds everything, or only the
# target NAME and what it needs. Every script builds through this one.
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = "--target" ]; then
  [ $# -ge 2 ] || { echo "build: --target needs a target name" >&2; exit 2; }
  target=(--target "$2")
  shift 2
fi
[ $# -ge 1 ] || { echo "build: name a configuration or a configured folder" >&2; exit 2; }
if [ $# -eq 1 ] && [ -f "$1/CMakeCache.txt" ]; then
  cmake --build "$1" --parallel "$(nproc)" "${target[@]}"
  exit
fi
config=$1
if [ $# -ge 2 ]; then
  dir=$2
  cmake --preset "$config" -B "$dir"
  cmake --build "$dir" --parallel "$(nproc)" "${target[@]}"
else
  cmake --preset "$config"
  cmake --build --preset "$config" --parallel "$(nproc)" "${target[@]}"
fi
