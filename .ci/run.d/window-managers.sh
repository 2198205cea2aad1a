#!/usr/bin/env bash
# Every window of the program under real window managers: weston (Debian's,
# on its X11 backend over Xvfb) with the program started as a GNOME Wayland
# session starts it (XWayland there too) and on Wayland alone, and openbox
# on X11. Each window is opened from the menu by keys and then maximized,
# made full screen and restored by the window manager (on openbox also
# minimized, restored, moved and closed); the program must still run
# afterwards and have printed nothing. Every wait is bounded, and whatever
# was started is stopped however the step ends.
#   .ci/run.d/window-managers.sh [PROGRAM]   (default: build-run/ui/zorvik4, built here)
set -euo pipefail
cd "$(dirname "$0")/../.."
ci_step="window-managers"
source .ci/lib.sh
scripts/install-deps.sh weston xwayland xvfb xdotool wmctrl openbox qt6-wayland
program=${1:-}
if [ -z "$program" ]; then
  scripts/build.sh --target zorvik4 run
  program=build-run/ui/zorvik4
fi
program=$(realpath "$program")

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
cleanup() {
  stop_started
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" -screen 0 1400x900x24
x11=$xvfb_display
DISPLAY=:$x11 openbox >/dev/null 2>&1 &
started+=("$!")
start_xvfb "$work" -screen 0 1400x900x24
screen=$xvfb_display
DISPLAY=:$screen weston --backend=x11-backend.so --use-pixman --socket=wl-zorvik --width=1280 --height=800 \
  --xwayland --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
started+=("$!")
within 100 test -S "$work/wl-zorvik" || fail "weston did not start"
within 100 grep -q 'xserver listening on display' "$work/weston.log" || fail "weston's XWayland did not start"
xwayland=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)

# What xdotool types to open each window from the menu bar; "main" opens
# none. Return opens a menu with its first enabled item chosen. The query
# box asks for a flight to remove, so a flight is added first.
declare -A opens=(
  [main]=""
  [nuevo]="key --delay 150 F10 Return Return"
  [reservas]="key --delay 150 F10 Right Return Return"
  [checkin]="key --delay 150 F10 Right Right Right Return"
  [box]="key --delay 150 F10 Return Down Return"
  [query]="key --delay 150 F10 Return Return sleep 1 key --delay 80 a Tab b Tab 1 Tab 0 Tab 1 Tab 0 Tab 5 Tab c Tab 9
           Tab space sleep 1 key --delay 150 F10 Return Down Return"
  [guardar]="key --delay 150 F10 Right Right Return Return"
)

failures=0
# check MODE WINDOW: starts the program in that mode, opens the window,
# has the window manager act on it and looks whether the program lives.
check() {
  local mode=$1 window=$2 keys env=() err=$work/$1-$2.err
  case $mode in
    gnome) env=(XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=wl-zorvik DISPLAY=:$xwayland) ;;
    wayland) env=(XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wl-zorvik) ;;
    x11) env=(XDG_SESSION_TYPE=x11 DISPLAY=:$x11) ;;
  esac
  local keyboard=:$screen
  [ "$mode" = x11 ] && keyboard=:$x11
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "${env[@]}" "$program" >"$err" 2>&1 &
  local pid=$!
  started+=("$pid")
  sleep 2
  DISPLAY=$keyboard xdotool mousemove 1270 790
  # shellcheck disable=SC2086
  [ -n "${opens[$window]}" ] && DISPLAY=$keyboard xdotool ${opens[$window]}
  sleep 1.5
  # ZORVIK_WM_SHOTS=DIR keeps pictures of the screen with the window open
  # and maximized (with ImageMagick's import).
  [ -n "${ZORVIK_WM_SHOTS:-}" ] && DISPLAY=$keyboard import -window root "$ZORVIK_WM_SHOTS/$mode-$window.png"
  if [ "$mode" = x11 ]; then
    local w
    w=$(DISPLAY=:$x11 xdotool getactivewindow) || w=""
    if [ -z "$w" ]; then
      failures=$((failures + 1))
      echo "window-managers: $mode, $window: no window came up" >&2
      kill "$pid" 2>/dev/null || true
      return
    fi
    for action in "add,maximized_vert,maximized_horz" "remove,maximized_vert,maximized_horz" \
      "add,fullscreen" "remove,fullscreen"; do
      DISPLAY=:$x11 wmctrl -i -r "$w" -b "$action"
      sleep 0.7
    done
    DISPLAY=:$x11 xdotool windowminimize "$w"
    sleep 0.7
    DISPLAY=:$x11 wmctrl -i -a "$w"
    sleep 0.7
    DISPLAY=:$x11 wmctrl -i -r "$w" -e 0,40,60,-1,-1
    sleep 0.7
    [ "$window" != main ] && DISPLAY=:$x11 wmctrl -i -c "$w" && sleep 0.7
  else
    for action in super+shift+m super+shift+m super+shift+f super+shift+f; do
      DISPLAY=$keyboard xdotool key "$action"
      sleep 0.7
      [ -n "${ZORVIK_WM_SHOTS:-}" ] && [ "$action" = super+shift+m ] && [ ! -e "$ZORVIK_WM_SHOTS/$mode-$window-max.png" ] &&
        DISPLAY=$keyboard import -window root "$ZORVIK_WM_SHOTS/$mode-$window-max.png"
    done
  fi
  local verdict=lives
  if ! kill -0 "$pid" 2>/dev/null; then
    local status=0
    wait "$pid" || status=$?
    verdict="ended with status $status"
  else
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  fi
  if [ "$verdict" != lives ] || [ -s "$err" ]; then
    failures=$((failures + 1))
    echo "window-managers: $mode, $window: $verdict" >&2
    sed 's/^/    /' "$err" >&2
  else
    echo "window-managers: $mode, $window: lives, printed nothing"
  fi
}

modes=(${ZORVIK_WM_MODES:-gnome wayland x11})
windows=(${ZORVIK_WM_WINDOWS:-main nuevo reservas checkin box query guardar})
for mode in "${modes[@]}"; do
  for window in "${windows[@]}"; do
    check "$mode" "$window"
  done
done
[ "$failures" -eq 0 ] || { echo "window-managers: $failures of the checks failed" >&2; exit 1; }
