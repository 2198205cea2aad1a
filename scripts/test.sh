#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite
# (GUI suites on Qt's offscreen platform: no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Everything: the suites, the benchmarks and the tools, so that none of them stops compiling.
scripts/build.sh build -DZORVIK_TESTS=ON -DZORVIK_BENCH=ON -DZORVIK_TOOLS=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
