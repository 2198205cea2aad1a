#!/usr/bin/env bash
# Builds the data file fuzzer with clang and runs it for the given number of
# seconds (default 60), from a fresh seed corpus and what earlier runs kept in
# fuzz/corpus-work/. Fails when the fuzzer finds a crash, a hang, a broken
# catalogue rule or an allocation out of proportion; the input that did it is
# left in build-fuzz/hallazgos/.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}
scripts/install-deps.sh
scripts/build.sh fuzz
source scripts/sanitizers.sh

semillas=$(mktemp -d)
trap 'rm -rf "$semillas"' EXIT
build-fuzz/fuzz/fuzz_semillas "$semillas"
mkdir -p fuzz/corpus-work build-fuzz/hallazgos
build-fuzz/fuzz/fuzz_cargar -max_total_time="$segundos" -rss_limit_mb=512 -malloc_limit_mb=64 -timeout=10 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/hallazgos/ fuzz/corpus-work "$semillas"
