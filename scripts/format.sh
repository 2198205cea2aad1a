#!/usr/bin/env bash
# Formats every C++ source and header with clang-format (.clang-format at the
# root); with --check, changes nothing and fails when a file would change.
# Debian 12's clang-format (14) and Debian 13's (19) give the same verdict on
# these sources, and CI checks with both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The sources are the checkout's own; a list that came out empty checks nothing.
mapfile -t files < <(git ls-files '*.h' '*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "format: git lists no sources here" >&2; exit 1; }
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files as .clang-format says ($(clang-format --version))"
else
  clang-format -i "${files[@]}"
fi
