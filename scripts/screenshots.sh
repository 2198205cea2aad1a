#!/usr/bin/env bash
# Makes the operator's guide's pictures (docs/images/*.png) from the
# program's own windows on Qt's offscreen platform: builds the screenshots
# tool into build-screenshots/ and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=${1:-build-screenshots}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" -DZORVIK_WERROR=ON -DZORVIK_TESTS=OFF -DZORVIK_BENCH=OFF
fi
cmake --build "$dir" --parallel "$(nproc)" --target screenshots
mkdir -p docs/images
QT_QPA_PLATFORM=offscreen "$dir/tools/screenshots" docs/images
ls -l docs/images
