#!/usr/bin/env bash
# Makes the operator's guide's pictures (docs/images/*.png) from the
# program's own windows on Qt's offscreen platform: builds the screenshots
# tool into build-screenshots/ and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=${1:-build-screenshots}
scripts/build.sh --target screenshots screenshots "$dir"
mkdir -p docs/images
QT_QPA_PLATFORM=offscreen "$dir/tools/screenshots" docs/images
ls -l docs/images
