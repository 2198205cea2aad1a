#!/usr/bin/env bash
# Builds optimised and runs every benchmark program (or those named).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh bench
benches=("$@")
[ ${#benches[@]} -eq 0 ] && mapfile -t benches < <(find build-bench/bench -maxdepth 2 -type f -executable -name 'bench_*' | sort)
for b in "${benches[@]}"; do
  [ -x "$b" ] || b=$(find build-bench/bench -type f -executable -name "$b" | head -1)
  echo "== $b"
  QT_QPA_PLATFORM=offscreen "$b"
done
