#!/usr/bin/env bash
# The GUI monkey: random operator input on the real windows, on Qt's
# offscreen platform, for SECONDS (default 60) from SEED (default: a random
# one, printed), built with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (MONKEY_BUILD_DIR). Its last line is "N steps, M findings";
# it fails when M > 0 or when the program itself dies.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}
semilla=${2:-}
scripts/install-deps.sh
dir=${MONKEY_BUILD_DIR:-build-asan}
# CI's sanitized suites build in the same folder with the same configuration.
scripts/build.sh --target monkey asan "$dir"
export QT_QPA_PLATFORM=offscreen
source scripts/sanitizers.sh
exec "$dir/tools/monkey" "$segundos" $semilla
