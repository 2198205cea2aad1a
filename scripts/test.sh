#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite
# (GUI suites on Qt's offscreen platform: no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
