#!/usr/bin/env bash
# The README on a machine that has nothing: a minimal Debian 12 root
# (debootstrap --variant=minbase bookworm, from this machine's own package
# sources) gets two fresh clones of the commit under test; as root,
# scripts/run.sh in one must bring the program up and keep it up, and
# scripts/test.sh in the other must pass. Then the package scripts/package.sh
# builds is installed with apt-get into two more pristine roots, with and
# without Recommends: it must answer --version, start and stay up, and
# apt-get purge must leave none of its files. Prints each step's time; any
# failed step fails the run.
#
# The pristine root is kept as a tarball in ZORVIK_ROOT_CACHE (default
# /var/cache/zorvik4-ci), with the packages the roots downloaded; every use
# starts from a fresh copy of it. Whatever is mounted for a root is unmounted,
# and the root removed, on every way out.
set -euo pipefail
cd "$(dirname "$0")/../.."
checkout=$PWD
cache=${ZORVIK_ROOT_CACHE:-/var/cache/zorvik4-ci}
base=$cache/bookworm-minbase.tar
archives=$cache/archives
# The program must be up this long after the clone (installing the run set
# and building it included; 500 s on a busy machine that had to download every
# package); it is then watched this long more.
up_within=${ZORVIK_ROOT_UP_WITHIN:-1200}
stays_up=3

scripts/install-deps.sh debootstrap
deb=$(scripts/package.sh | tail -n 1)

roots=()
logs=$(mktemp -d /tmp/zorvik4-root-logs.XXXXXX)
# Unmounts, newest first, whatever is mounted under a root we made (a test may
# have mounted something of its own), after ending what still runs in it.
cleanup() {
  local status=$? root pid
  for root in "${roots[@]}"; do
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null || true
    done
  done
  for root in "${roots[@]}"; do
    awk -v r="$root/" 'index($2 "/", r) == 1 { print $2 }' /proc/mounts | tac | while read -r m; do
      umount "$m" || umount -l "$m"
    done
    if awk -v r="$root/" 'index($2 "/", r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
      echo "minimal-root: $root still has mounts; left in place" >&2
      status=1
    else
      rm -rf --one-file-system "$root"
    fi
  done
  rm -rf "$logs"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "minimal-root: $1" >&2
  [ -n "${2:-}" ] && tail -n 40 "$2" >&2
  exit 1
}

# This machine's package sources for bookworm and its updates, as lines of
# "URI SUITE COMPONENTS", from the one-line and the deb822 files alike.
sources() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  for f in "${files[@]}"; do
    case "$f" in
      *.sources)
        awk 'function flush() {
               if (types ~ /(^| )deb( |$)/ && enabled != "no")
                 for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
                   if (suite[j] ~ /^bookworm(-|$)/) print uri[i], suite[j], comps
               types = ""; enabled = ""; comps = ""; nu = 0; ns = 0 }
             /^[ \t]*#/ { next }
             /^[ \t]*$/ { flush(); next }
             { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
               if (key == "types") types = $0
               else if (key == "uris") nu = split($0, uri, " ")
               else if (key == "suites") ns = split($0, suite, " ")
               else if (key == "components") comps = $0
               else if (key == "enabled") enabled = tolower($0) }
             END { flush() }' "$f" ;;
      *)
        awk '$1 == "deb" {
               i = 2
               if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
               if ($(i + 1) !~ /^bookworm(-|$)/) next
               line = $i " " $(i + 1)
               for (k = i + 2; k <= NF && $k !~ /^#/; k++) line = line " " $k
               print line }' "$f" ;;
    esac
  done
}

mapfile -t lists < <(sources)
mirror=$(printf '%s\n' "${lists[@]}" | awk '$2 == "bookworm" { print $1; exit }')
if [ -z "$mirror" ]; then
  echo "minimal-root: no bookworm entry in this machine's package sources" >&2
  exit 1
fi

mkdir -p "$cache" "$archives/partial"
# One run at a time on this machine: the pristine root and the downloads are shared.
exec 9>"$cache/lock"
flock 9
if [ ! -s "$base" ]; then
  echo "minimal-root: making the pristine root from $mirror"
  t0=$SECONDS
  fresh=$(mktemp -d /var/tmp/zorvik4-root.XXXXXX)
  roots+=("$fresh")
  debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
    fail "debootstrap failed" "$logs/debootstrap.log"
  printf 'deb %s\n' "${lists[@]}" >"$fresh/etc/apt/sources.list"
  tar --numeric-owner -C "$fresh" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf --one-file-system "$fresh"
  echo "minimal-root: pristine root made in $((SECONDS - t0)) s"
fi

# new_root: a fresh copy of the pristine root, with proc, a tmpfs for
# /dev/shm, the name server and the shared download folder; sets $root.
new_root() {
  root=$(mktemp -d /var/tmp/zorvik4-root.XXXXXX)
  roots+=("$root")
  tar --numeric-owner -C "$root" -xpf "$base"
  # A system's / is open to every user; mktemp made this one root's alone,
  # where tests that save as another user could reach nothing.
  chmod 0755 "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  # A command run "${in_root[@]}" runs as root inside the root with a clean
  # environment, as after a login: nothing of this machine's build set-up.
  # Started in the background it keeps its process id until it execs the program.
  in_root=(chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    TERM=dumb LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen DEBIAN_FRONTEND=noninteractive)
}

# watch_up PID LOG WHAT: waits until PID runs the program (its executable is
# named zorvik4) and checks it is still up $stays_up seconds later, then ends it.
watch_up() {
  local pid=$1 log=$2 what=$3 t0=$SECONDS
  until [ "$(basename "$(readlink "/proc/$pid/exe" 2>/dev/null)")" = zorvik4 ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && status=0 || status=$?
      fail "$what ended (status $status) before the program was up" "$log"
    fi
    [ $((SECONDS - t0)) -lt "$up_within" ] || fail "$what: no program after ${up_within} s" "$log"
    sleep 1
  done
  up=$SECONDS
  sleep "$stays_up"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    fail "$what: the program ended on its own (status $status)" "$log"
  fi
  kill -TERM "$pid"
  wait "$pid" || true
}

declare -A took

echo "== minimal root: scripts/run.sh and scripts/test.sh from fresh clones"
new_root
t0=$SECONDS
git clone -q "$checkout" "$root/root/zorvik4-run"
"${in_root[@]}" /root/zorvik4-run/scripts/run.sh >"$logs/run.log" 2>&1 &
watch_up $! "$logs/run.log" "scripts/run.sh"
took[run]=$((up - t0))
echo "minimal-root: clone to program up with scripts/run.sh: ${took[run]} s"

t0=$SECONDS
git clone -q "$checkout" "$root/root/zorvik4-test"
"${in_root[@]}" /root/zorvik4-test/scripts/test.sh >"$logs/test.log" 2>&1 || fail "scripts/test.sh failed" "$logs/test.log"
took[test]=$((SECONDS - t0))
grep -E '^[0-9]+% tests passed' "$logs/test.log" || true
echo "minimal-root: clone and scripts/test.sh: ${took[test]} s"

for recommends in true false; do
  echo "== minimal root: apt-get install ./$(basename "$deb") (Recommends: $recommends)"
  new_root
  cp "$deb" "$root/tmp/"
  name=/tmp/$(basename "$deb")
  t0=$SECONDS
  {
    "${in_root[@]}" apt-get update -qq &&
      "${in_root[@]}" apt-get install -y -q -o APT::Install-Recommends="$recommends" "$name"
  } >"$logs/install.log" 2>&1 || fail "apt-get install failed" "$logs/install.log"
  took[install-$recommends]=$((SECONDS - t0))
  echo "minimal-root: installed in ${took[install-$recommends]} s," \
    "$("${in_root[@]}" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages in the root"

  version=$("${in_root[@]}" /usr/bin/zorvik4 --version) || fail "zorvik4 --version failed"
  grep -q "$(dpkg-deb -f "$deb" Version | cut -d- -f1)" <<<"$version" || fail "zorvik4 --version said: $version"
  "${in_root[@]}" /usr/bin/zorvik4 >"$logs/start.log" 2>&1 &
  watch_up $! "$logs/start.log" "the installed zorvik4"

  "${in_root[@]}" dpkg-query -L zorvik4 >"$logs/files"
  "${in_root[@]}" apt-get purge -y -q zorvik4 >"$logs/purge.log" 2>&1 || fail "apt-get purge failed" "$logs/purge.log"
  left=()
  while read -r f; do
    [ -e "$root$f" ] && [ ! -d "$root$f" ] && left+=("$f")
  done <"$logs/files"
  [ ${#left[@]} -eq 0 ] || fail "apt-get purge left: ${left[*]}"
  ! "${in_root[@]}" dpkg-query -W zorvik4 >/dev/null 2>&1 || fail "dpkg still knows zorvik4 after the purge"
  echo "minimal-root: --version ($version), started, stayed up, purged without a trace"
done

echo "minimal-root: clone to program up ${took[run]} s; clone and test command ${took[test]} s;" \
  "install with Recommends ${took[install-true]} s, without ${took[install-false]} s"
