# shellcheck shell=bash disable=SC2034,SC2154
# What the CI steps in .ci/run.d/ share; each step sources it after setting
# ci_step to its name, which starts every message said here. It is no step of
# its own: .ci/run runs only .ci/run.d/*.sh.
#   fail MESSAGE [LOG]        says why, with the log's end, and ends the step
#   within TENTHS COMMAND...  waits, bounded, until COMMAND succeeds
#   start_xvfb DIR [ARG...]   a virtual X display of its own
#   stop_started              ends what the step started in the background
#   up_and_stays ...          a program up in time and still up a while later
#   built_twice BUILD A B     one commit built twice must give the same bytes
# A step may define fail again after sourcing this (to name the release it
# is at, say): the functions here call whichever is defined.

# Process ids of what the step started in the background; start_xvfb adds
# its own, the step may add others. stop_started ends them all.
started=()

fail() {
  echo "$ci_step: $1" >&2
  [ -n "${2:-}" ] && tail -n 40 "$2" >&2
  exit 1
}

within() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# start_xvfb DIR [ARG...]: Xvfb with those arguments on a free display, its
# log in DIR; sets xvfb_display to the display's number and xvfb_pid.
start_xvfb() {
  local dir=$1 fd
  shift
  fd=$(mktemp "$dir/display.XXXXXX")
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$fd" 2>"$fd.log" &
  xvfb_pid=$!
  started+=("$xvfb_pid")
  within 300 test -s "$fd" || fail "Xvfb gave no display" "$fd.log"
  xvfb_display=$(cat "$fd")
}

# Asked to end first; what is still there 5 s later is killed.
stop_started() {
  local p
  for p in "${started[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  within 50 none_of_started_runs || true
  for p in "${started[@]}"; do
    kill -KILL "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  started=()
}
none_of_started_runs() {
  local p
  for p in "${started[@]}"; do ! kill -0 "$p" 2>/dev/null || return 1; done
}

# up_and_stays PID LOG WHAT UP_WITHIN STAYS_UP IS_UP...: waits until the
# command IS_UP... succeeds while PID runs, at most UP_WITHIN seconds, then
# checks that PID still runs and IS_UP still holds STAYS_UP seconds later,
# and ends PID. Sets up_at to the $SECONDS at which it was first up. WHAT
# names PID in the messages, LOG is what PID printed.
up_and_stays() {
  local pid=$1 log=$2 what=$3 up_within=$4 stays_up=$5 t0=$SECONDS status
  shift 5
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && status=0 || status=$?
      fail "$what ended (status $status) before it was up" "$log"
    fi
    [ $((SECONDS - t0)) -lt "$up_within" ] || fail "$what: not up after $up_within s" "$log"
    sleep 0.5
  done
  up_at=$SECONDS
  sleep "$stays_up"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    fail "$what ended on its own (status $status) once it was up" "$log"
  fi
  "$@" || fail "$what was up, then no longer $stays_up s later" "$log"
  kill -TERM "$pid"
  wait "$pid" || true
}

# built_twice BUILD A B: runs BUILD A, then BUILD B, two builds of one commit
# in two places; each sets $package to the path of what it built. Fails
# unless both are the same bytes; leaves $package at A's. Both take their
# time from the commit, whatever the copies' own git history.
built_twice() {
  local build=$1 first
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  "$build" "$2"
  first=$package
  "$build" "$3"
  if ! cmp "$first" "$package"; then
    if command -v diffoscope >/dev/null; then diffoscope "$first" "$package" || true; fi
    fail "two builds of one commit gave different packages"
  fi
  package=$first
}
