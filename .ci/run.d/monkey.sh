#!/usr/bin/env bash
# A minute of the GUI monkey under ASan and UBSan; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/monkey.sh 60
