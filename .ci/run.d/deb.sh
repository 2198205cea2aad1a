#!/usr/bin/env bash
# The Debian package: built by scripts/package.sh, twice to show that it
# comes out the same; checked by lintian (no error, no warning), its desktop
# entry and AppStream data validated, installed with apt as a user would,
# started from /usr/bin on a virtual X display and closed again once its
# main window has been shown for a while; then removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
ci_step="deb"
source .ci/lib.sh
dir=${1:-build-deb}
export DEBIAN_FRONTEND=noninteractive

# The package's checkers, and a virtual X display to show its window on,
# besides what the build needs.
scripts/install-deps.sh lintian appstream desktop-file-utils xvfb x11-utils

# Built twice, the second time from a copy of the sources elsewhere into
# another folder: one commit must give one package, byte for byte, whatever
# the paths.
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT
package_in() {
  case $1 in
    here) package=$(scripts/package.sh "$dir" | tail -n 1) ;;
    copy)
      git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$copia"
      package=$("$copia/scripts/package.sh" "$copia/build-deb-bis" | tail -n 1)
      ;;
  esac
}
built_twice package_in here copy
deb=$package
echo "deb: built twice, the same bytes: $(sha256sum "$deb")"
rm -rf "$copia"
trap - EXIT
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
# Qt's Spanish texts come with the package, though no library link names them.
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n
# Qt's Wayland plugin, for a Wayland session without XWayland.
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland

# Informational tags are shown but do not fail the step.
lintian --display-info --fail-on error,warning "$deb"
desktop-file-validate packaging/org.zorvik4.Zorvik4.desktop
appstreamcli validate --no-net packaging/org.zorvik4.Zorvik4.metainfo.xml

apt-get install -y -qq "$deb"
logs=$(mktemp -d)
# Whatever was started is ended, and the package removed, on every way out.
finish() {
  local status=$?
  stop_started
  apt-get remove -y -qq zorvik4 >/dev/null
  rm -rf "$logs"
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

test -x /usr/bin/zorvik4
test -f /usr/share/applications/org.zorvik4.Zorvik4.desktop
test -f /usr/share/metainfo/org.zorvik4.Zorvik4.metainfo.xml
test -f /usr/share/man/man1/zorvik4.1.gz
test -f /usr/share/doc/zorvik4/copyright
# The options answer without a display or a window.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=ninguna /usr/bin/zorvik4 --version
for size in 16 32 48 64 128 256; do
  test -f "/usr/share/icons/hicolor/${size}x${size}/apps/zorvik4.png"
done
test -f /usr/share/icons/hicolor/scalable/apps/zorvik4.svg

# Started with no arguments, as the desktop entry starts it, on a virtual X
# display: its main window must be shown (on the display and viewable)
# within $up_within s and still be shown $stays_up s later; then the program
# is asked to close.
up_within=30
stays_up=3
start_xvfb "$logs"
export DISPLAY=:$xvfb_display
t0=$SECONDS
QT_QPA_PLATFORM=xcb /usr/bin/zorvik4 >"$logs/zorvik4.log" 2>&1 &
started+=("$!")
shown() { xwininfo -name "Zorvik 4" 2>/dev/null | grep -q 'Map State: IsViewable'; }
up_and_stays $! "$logs/zorvik4.log" "the installed zorvik4" "$up_within" "$stays_up" shown
echo "deb: installed, shown within $((up_at - t0)) s, still shown $stays_up s later, closed: $deb ($(stat -c %s "$deb") bytes)"
