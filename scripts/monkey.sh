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
scripts/build.sh --target monkey "$dir" -DZORVIK_SANITIZE=ON -DZORVIK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/.ci/lsan.supp:print_suppressions=0}
exec "$dir/tools/monkey" "$segundos" $semilla
