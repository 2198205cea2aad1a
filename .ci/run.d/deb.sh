#!/usr/bin/env bash
# The Debian package: built by scripts/package.sh, twice to show that it
# comes out the same; checked by lintian (no error, no warning), its desktop
# entry and AppStream data validated, installed with apt as a user would,
# started from /usr/bin on a virtual X display and closed again once its
# main window has been shown for a while; then removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-deb}
export DEBIAN_FRONTEND=noninteractive

# The package's checkers, and a virtual X display to show its window on,
# besides what the build needs.
scripts/install-deps.sh lintian appstream desktop-file-utils xvfb x11-utils

# Built twice, the second time from a copy of the sources elsewhere into
# another folder: one commit must give one package, byte for byte, whatever
# the paths. The copy has no git history, so both take their time from here.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
deb=$(scripts/package.sh "$dir" | tail -n 1)
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$copia"
otro=$("$copia/scripts/package.sh" "$copia/build-deb-bis" | tail -n 1)
if ! cmp "$deb" "$otro"; then
  command -v diffoscope >/dev/null && diffoscope "$deb" "$otro" || true
  echo "deb: two builds of one commit gave different packages" >&2
  exit 1
fi
echo "deb: built twice, the same bytes: $(sha256sum "$deb")"
rm -rf "$copia"
trap - EXIT
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
# Qt's Spanish texts come with the package, though no library link names them.
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n

# Informational tags are shown but do not fail the step.
lintian --display-info --fail-on error,warning "$deb"
desktop-file-validate packaging/org.zorvik4.Zorvik4.desktop
appstreamcli validate --no-net packaging/org.zorvik4.Zorvik4.metainfo.xml

apt-get install -y -qq "$deb"
logs=$(mktemp -d)
xvfb=
pid=
# Whatever was started is ended, and the package removed, on every way out.
finish() {
  local status=$?
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill -TERM "$xvfb" 2>/dev/null || true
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
# display: its main window must be shown within $up_within s and still be
# shown $stays_up s later; then the program is asked to close.
up_within=30
stays_up=3
Xvfb -displayfd 3 -nolisten tcp 3>"$logs/display" 2>"$logs/xvfb.log" &
xvfb=$!
for _ in $(seq 1 $((up_within * 2))); do
  [ -s "$logs/display" ] && break
  sleep 0.5
done
[ -s "$logs/display" ] || { echo "deb: Xvfb gave no display" >&2; cat "$logs/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$logs/display")
QT_QPA_PLATFORM=xcb /usr/bin/zorvik4 >"$logs/zorvik4.log" 2>&1 &
pid=$!
# shown: the main window is on the display and viewable.
shown() { xwininfo -name "Zorvik 4" 2>/dev/null | grep -q 'Map State: IsViewable'; }
alive() {
  kill -0 "$pid" 2>/dev/null && return
  wait "$pid" && status=0 || status=$?
  echo "deb: the installed zorvik4 ended on its own (status $status)" >&2
  cat "$logs/zorvik4.log" >&2
  exit 1
}
waited=0
until shown; do
  alive
  [ $waited -lt $((up_within * 2)) ] || { echo "deb: no main window after $up_within s" >&2; exit 1; }
  sleep 0.5
  waited=$((waited + 1))
done
sleep "$stays_up"
alive
shown || { echo "deb: the main window was shown, then gone $stays_up s later" >&2; exit 1; }
kill -TERM "$pid"
wait "$pid" || true
pid=
echo "deb: installed, shown within $((waited / 2)) s, still shown $stays_up s later, closed: $deb ($(stat -c %s "$deb") bytes)"
