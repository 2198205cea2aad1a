#!/usr/bin/env bash
# Installs what the program needs (not what its tests need), makes an
# optimised build of the program alone in build-run/ and starts it. The
# arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run
scripts/build.sh --target zorvik4 run
exec build-run/ui/zorvik4 "$@"
