#!/usr/bin/env bash
# About a minute of fuzzing the data file reader; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/fuzz.sh 60
