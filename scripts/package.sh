#!/usr/bin/env bash
# scripts/package.sh [DIR]
# Builds the Debian package as CI does: a Release build in DIR (default
# build-deb), then CPack. Prints the package's path as its last line.
# One commit gives one package, byte for byte: every time the package holds
# is SOURCE_DATE_EPOCH, which is the last commit's time (or, outside git, the
# changelog's) unless the caller set one.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-deb}
scripts/install-deps.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l packaging/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
# The build's messages go to stderr so that stdout carries only the path.
scripts/build.sh deb "$dir" >&2
rm -f "$dir"/zorvik4_*.deb
(cd "$dir" && cpack -G DEB) >&2
realpath "$dir"/zorvik4_*.deb
