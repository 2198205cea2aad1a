#!/usr/bin/env bash
# Installs what the program needs (not what its tests need), makes an
# optimised build of the program alone in build-run/ and starts it. The
# arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run
# Warnings do not stop someone who only wants to run it; the tests' builds
# treat them as errors. Otherwise compiled as every build folder is.
scripts/build.sh --target zorvik4 build-run -DCMAKE_BUILD_TYPE=Release -DZORVIK_WERROR=OFF \
  -DZORVIK_TESTS=OFF -DZORVIK_BENCH=OFF -DZORVIK_FUZZ=OFF -DZORVIK_TOOLS=OFF -DZORVIK_SANITIZE=OFF
exec build-run/ui/zorvik4 "$@"
