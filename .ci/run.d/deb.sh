#!/usr/bin/env bash
# The Debian package: built by scripts/package.sh, twice to show that it
# comes out the same; checked by lintian (no error, no warning), its desktop
# entry and AppStream data validated, installed with apt as a user would,
# started from /usr/bin on the offscreen platform and closed again once its
# main window has stayed up; then removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-deb}
export DEBIAN_FRONTEND=noninteractive

# The package's checkers besides what the build needs.
scripts/install-deps.sh lintian appstream desktop-file-utils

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
# Qt's Wayland plugin, for a Wayland session without XWayland.
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland

# Informational tags are shown but do not fail the step.
lintian --display-info --fail-on error,warning "$deb"
desktop-file-validate packaging/org.zorvik4.Zorvik4.desktop
appstreamcli validate --no-net packaging/org.zorvik4.Zorvik4.metainfo.xml

apt-get install -y -qq "$deb"
trap 'apt-get remove -y -qq zorvik4 >/dev/null' EXIT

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

# Started with no arguments, as the desktop entry starts it. It must still be
# running after two seconds; then it is asked to close.
QT_QPA_PLATFORM=offscreen /usr/bin/zorvik4 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" && status=0 || status=$?
  echo "deb: the installed zorvik4 ended on its own (status $status)" >&2
  exit 1
fi
kill -TERM "$pid"
wait "$pid" || true
echo "deb: installed, started, shown and closed: $deb ($(stat -c %s "$deb") bytes)"
