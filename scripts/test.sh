#!/usr/bin/env bash
# scripts/test.sh [CONFIGURATION]
# Installs what is missing, builds everything and runs every test suite
# (GUI suites on Qt's offscreen platform: no display needed). The
# configuration is one of CMakePresets.json's with tests: test (the
# default, in build/), release (optimised as the package is) or asan
# (AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-test}
scripts/install-deps.sh
scripts/build.sh "$config"
source scripts/sanitizers.sh
ctest --preset "$config" --parallel "$(nproc)"
