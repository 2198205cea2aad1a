#!/usr/bin/env bash
# Installs what is missing, builds and starts Zorvik4.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ ! -x build/ui/zorvik4 ]; then
  echo "run: the program zorvik4 is not built yet" >&2
  exit 1
fi
exec build/ui/zorvik4 "$@"
