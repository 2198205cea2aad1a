# Sourced, not run: how the sanitized builds report, for every script that
# runs one (scripts/test.sh, scripts/monkey.sh, scripts/soak.sh,
# scripts/fuzz.sh). Stop at the first finding with a stack, check for leaks,
# and pass over the leaks of the system libraries Qt loads (lsan.supp, beside
# this file). A setting the caller already made wins.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")/lsan.supp"):print_suppressions=0}
