#!/usr/bin/env bash
# Installs what Zorvik4 needs from Debian's own packages only, by names that
# Debian 12 and 13 both have (the toolchain's defaults, never a version-pinned
# name one release lacks). Run as root.
# Does nothing when everything is already there.
#   scripts/install-deps.sh         building, testing, benchmarking, fuzzing, packaging
#   scripts/install-deps.sh --run   building the program alone and running it
# Packages named after these (CI's checkers, say) are installed alike.
set -euo pipefail
run=false
if [ "${1:-}" = "--run" ]; then
  run=true
  shift
fi

# Enough to build the program with its icon and show its windows: a Release
# build with tests off (scripts/run.sh, the README's install) needs nothing more.
program=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev            # Qt 6 Widgets
  qt6-translations-l10n             # Qt's own dialogs in Spanish
  qt6-svg-dev                       # draws the icon's pixel sizes at build time
  fonts-dejavu-core                 # text on a machine that has no fonts yet
)

packages=("${program[@]}")
if ! $run; then
  packages+=(
    make
    clang libclang-rt-dev           # fuzzing and the sanitizer runtime for it
    clang-format git                # scripts/format.sh, on the files git lists
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    dpkg-dev file                   # dpkg-shlibdeps and CPack's look at the program, for the package's dependencies
    fontconfig                      # text on the offscreen platform
    qt6-base-private-dev            # tests switch Qt's screen-reader events on
    fusefat dosfstools              # tests save on FAT through FUSE, as on a memory stick
    e2fsprogs mount                 # and on ext4 through a loop device (Debian 13's minimal set lacks mkfs.ext4)
  )
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: these packages are missing, and installing them needs root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# On a machine where others install too, wait for apt's lock rather than fail.
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
