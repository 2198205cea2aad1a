#!/usr/bin/env bash
# Long random walk over the flight catalogue, checked step by step against a
# reference model, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# ZORVIK_SOAK_OPS steps (default 1000000), seed ZORVIK_SOAK_SEED; build folder
# SOAK_BUILD_DIR (default build-soak).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=${SOAK_BUILD_DIR:-build-soak}
scripts/build.sh --target model_random_tests soak "$dir"
source scripts/sanitizers.sh
ZORVIK_SOAK_OPS=${ZORVIK_SOAK_OPS:-1000000} exec "$dir/tests/model/model_random_tests"
