#!/usr/bin/env bash
# .ci/run.d/minimal-root.sh [RELEASE...]
# The README on a machine that has nothing, on each Debian release the
# program is made for (bookworm and trixie unless others are named): a
# minimal root of the release (debootstrap --variant=minbase, from this
# machine's own package host) gets two fresh clones of the commit under
# test; as root, scripts/run.sh in one must bring the program up and keep it
# up, and scripts/test.sh in the other must pass, and so must
# scripts/format.sh --check with the release's clang-format. That root has
# the machine's FUSE and loop devices and its cgroups, where it has them:
# every test that mounts FAT or ext4, or loads under a memory cgroup, must
# run there, and nothing stay mounted after the suite. scripts/package.sh then builds the release's own package in each
# clone, and the two must be the same bytes. That package is installed with
# apt-get into two more pristine roots of the release, with and without
# Recommends: it must answer --version, start and stay up, and apt-get purge
# must leave none of its files. Prints each part's time; any failed part
# fails the run.
#
# Each release's pristine root is kept as a tarball in ZORVIK_ROOT_CACHE
# (default /var/cache/zorvik4-ci), with the packages the roots downloaded;
# every use starts from a fresh copy of it. Whatever is mounted for a root is
# unmounted, and the root removed, once its part is done and on every way out.
set -euo pipefail
cd "$(dirname "$0")/../.."
ci_step="minimal-root"
source .ci/lib.sh
checkout=$PWD
cache=${ZORVIK_ROOT_CACHE:-/var/cache/zorvik4-ci}
archives=$cache/archives
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
# The program must be up this long after the clone (installing the run set
# and building it included; 500 s on a busy machine that had to download every
# package); it is then watched this long more.
up_within=${ZORVIK_ROOT_UP_WITHIN:-1200}
stays_up=3

scripts/install-deps.sh debootstrap

roots=()
logs=$(mktemp -d /tmp/zorvik4-root-logs.XXXXXX)
# Ends what still runs in each root made so far, unmounts, newest first,
# whatever is mounted under it (a test may have mounted something of its
# own) and removes it; fails when a mount stays.
drop_roots() {
  local root pid status=0
  for root in "${roots[@]}"; do
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null || true
    done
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
  roots=()
  return "$status"
}
cleanup() {
  local status=$?
  drop_roots || status=1
  rm -rf "$logs"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Failures name the release they happened on.
fail() {
  echo "$ci_step: $release: $1" >&2
  [ -n "${2:-}" ] && tail -n 40 "$2" >&2
  exit 1
}

# sources RELEASE: this machine's package sources for its own release and
# that release's updates, renamed for RELEASE (bookworm-security becomes
# trixie-security), as lines of "URI SUITE COMPONENTS", from the one-line and
# the deb822 files alike.
host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
sources() {
  local files=() f
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  for f in "${files[@]}"; do
    case "$f" in
      *.sources)
        awk -v host="$host" -v rel="$1" 'function flush() {
               if (types ~ /(^| )deb( |$)/ && enabled != "no")
                 for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
                   if (index(suite[j], host) == 1 && substr(suite[j], length(host) + 1) ~ /^(-|$)/)
                     print uri[i], rel substr(suite[j], length(host) + 1), comps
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
        awk -v host="$host" -v rel="$1" '$1 == "deb" {
               i = 2
               if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
               s = $(i + 1)
               if (index(s, host) != 1 || substr(s, length(host) + 1) !~ /^(-|$)/) next
               line = $i " " rel substr(s, length(host) + 1)
               for (k = i + 2; k <= NF && $k !~ /^#/; k++) line = line " " $k
               print line }' "$f" ;;
    esac
  done
}

mkdir -p "$cache" "$archives/partial"
# One run at a time on this machine: the pristine roots and the downloads are shared.
exec 9>"$cache/lock"
flock 9

# pristine_root: makes the release's pristine root unless it is kept; sets $base.
pristine_root() {
  local lists mirror fresh t0
  base=$cache/$release-minbase.tar
  [ -s "$base" ] && return
  mapfile -t lists < <(sources "$release")
  mirror=$(printf '%s\n' "${lists[@]}" | awk -v rel="$release" '$2 == rel { print $1; exit }')
  [ -n "$mirror" ] || fail "no entry for this machine's release (${host:-unknown}) in its package sources"
  echo "minimal-root: making the pristine $release root from $mirror"
  t0=$SECONDS
  fresh=$(mktemp -d /var/tmp/zorvik4-root.XXXXXX)
  roots+=("$fresh")
  debootstrap --variant=minbase "$release" "$fresh" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
    fail "debootstrap failed" "$logs/debootstrap.log"
  printf 'deb %s\n' "${lists[@]}" >"$fresh/etc/apt/sources.list"
  tar --numeric-owner -C "$fresh" -cf "$base.part" . && mv "$base.part" "$base"
  drop_roots
  echo "minimal-root: pristine $release root made in $((SECONDS - t0)) s"
}

# new_root [devices]: a fresh copy of the release's pristine root, with
# proc, a tmpfs for /dev/shm, the name server and the shared download
# folder, and with "devices" the machine's FUSE and loop devices too; sets
# $root, and $own_mounts to what was mounted for it.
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
  if [ "${1:-}" = devices ]; then give_devices; fi
  mapfile -t own_mounts < <(mounts_under "$root")
  # A command run "${in_root[@]}" runs as root inside the root with a clean
  # environment, as after a login: nothing of this machine's build set-up.
  # Started in the background it keeps its process id until it execs the program.
  in_root=(chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    TERM=dumb LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen DEBIAN_FRONTEND=noninteractive)
}

# mounts_under DIR: every mount point at or below DIR, as /proc/mounts
# writes it, oldest first.
mounts_under() {
  awk -v r="$1/" 'index($2 "/", r) == 1 { print $2 }' /proc/mounts
}

# memory_cgroups: whether this machine lets root make a memory cgroup (v1's
# memory hierarchy, or v2 with the memory controller).
memory_cgroups() {
  [ -w /sys/fs/cgroup/memory ] || grep -qw memory /sys/fs/cgroup/cgroup.controllers 2>/dev/null
}

# give_devices: the machine's /dev/fuse and loop devices in $root, where it
# has them, so that the tests that mount FAT through FUSE and ext4 through a
# loop device run there, and its cgroups, so that the tests that load under
# a memory cgroup do. The kernel makes a loop device when all are taken, in
# its own /dev alone: the root gets a node for each the machine has and for
# 8 numbers more. The cgroups are bound as a slave, so that unmounting them
# in the root never unmounts the machine's.
give_devices() {
  local dev n last=-1 step=1
  if memory_cgroups; then
    mkdir -p "$root/sys/fs/cgroup"
    mount --rbind /sys/fs/cgroup "$root/sys/fs/cgroup"
    mount --make-rslave "$root/sys/fs/cgroup"
  fi
  for dev in fuse loop-control; do
    [ -c "/dev/$dev" ] || continue
    touch "$root/dev/$dev"
    mount --bind "/dev/$dev" "$root/dev/$dev"
  done
  [ -c /dev/loop-control ] || return 0
  for dev in /dev/loop[0-9]*; do
    n=${dev#/dev/loop}
    if [ -b "$dev" ] && [[ $n =~ ^[0-9]+$ ]] && [ "$n" -gt "$last" ]; then last=$n; fi
  done
  [ -b /dev/loop0 ] && [ -b /dev/loop1 ] && step=$((0x$(stat -c %T /dev/loop1) - 0x$(stat -c %T /dev/loop0)))
  for ((n = 0; n <= last + 8; n++)); do
    mknod -m 0660 "$root/dev/loop$n" b 7 $((n * step))
  done
}

# suite_checked LOG WHAT: fails when the suite whose output is LOG skipped a
# test that this root can run (every test, but those on FAT where the
# machine has no FUSE and those on ext4 where it has no loop devices), or
# left anything mounted in the root; says how many of the tests that mount
# ran and passed.
suite_checked() {
  local log=$1 what=$2 may_skip='^$' skipped left
  [ -c /dev/fuse ] || may_skip+='|^Fat\.'
  [ -c /dev/loop-control ] || may_skip+='|OnExt4$'
  memory_cgroups || may_skip+='|^CargaQueNoCabe\.|^LoadBeyondMemoryTest\.'
  skipped=$(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$log" | grep -vE "$may_skip" || true)
  [ -z "$skipped" ] || fail "$what skipped tests that should run here: ${skipped//$'\n'/ }" "$log"
  left=$(mounts_under "$root" | grep -vxF -f <(printf '%s\n' "${own_mounts[@]}") || true)
  [ -z "$left" ] || fail "$what left mounted: ${left//$'\n'/ }"
  echo "minimal-root: $release: $what: tests that mount passed:" \
    "$(grep -cE 'Test +#[0-9]+: Fat\..* Passed' "$log") on FAT through FUSE," \
    "$(grep -cE 'Test +#[0-9]+: .*OnExt4 .* Passed' "$log") on ext4 through a loop device;" \
    "$(grep -cE 'Test +#[0-9]+: (CargaQueNoCabe|LoadBeyondMemoryTest)\..* Passed' "$log") loads under a memory cgroup passed;" \
    "nothing left mounted"
}

# watch_up PID LOG WHAT: waits until PID runs the program (its executable is
# named zorvik4) and checks it is still up $stays_up seconds later, then ends it.
runs_program() { [ "$(basename "$(readlink "/proc/$1/exe" 2>/dev/null)")" = zorvik4 ]; }
watch_up() {
  up_and_stays "$1" "$2" "$3" "$up_within" "$stays_up" runs_program "$1"
  up=$up_at
}

declare -A took

# package_in CLONE: the release's package built by scripts/package.sh in
# that clone in the root; sets $package to its path here.
package_in() {
  "${in_root[@]}" SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" "/root/$1/scripts/package.sh" \
    >"$logs/package.out" 2>"$logs/package.log" || fail "scripts/package.sh failed in $1" "$logs/package.log"
  package=$root$(tail -n 1 "$logs/package.out")
}

# The README's two commands from fresh clones, then the release's package
# built in each; leaves the package in $deb.
from_clones() {
  local t0
  echo "== minimal $release root: scripts/run.sh and scripts/test.sh from fresh clones"
  new_root devices
  t0=$SECONDS
  git clone -q "$checkout" "$root/root/zorvik4-run"
  "${in_root[@]}" /root/zorvik4-run/scripts/run.sh >"$logs/run.log" 2>&1 &
  watch_up $! "$logs/run.log" "scripts/run.sh"
  took[$release-run]=$((up - t0))
  echo "minimal-root: $release: clone to program up with scripts/run.sh: ${took[$release-run]} s"

  t0=$SECONDS
  git clone -q "$checkout" "$root/root/zorvik4-test"
  "${in_root[@]}" /root/zorvik4-test/scripts/test.sh >"$logs/test.log" 2>&1 || fail "scripts/test.sh failed" "$logs/test.log"
  took[$release-test]=$((SECONDS - t0))
  grep -E '^[0-9]+% tests passed' "$logs/test.log" || true
  echo "minimal-root: $release: clone and scripts/test.sh: ${took[$release-test]} s"
  suite_checked "$logs/test.log" scripts/test.sh
  # The release's own clang-format must agree with the other's.
  "${in_root[@]}" /root/zorvik4-test/scripts/format.sh --check >"$logs/format.log" 2>&1 ||
    fail "scripts/format.sh --check failed" "$logs/format.log"
  echo "minimal-root: $release: $(tail -n 1 "$logs/format.log")"

  t0=$SECONDS
  # The packages are built in the roots from the commit's time, as
  # scripts/package.sh does here: the clones' git is not in a minimal root.
  built_twice package_in zorvik4-run zorvik4-test
  deb=$logs/$(basename "$package")
  cp "$package" "$deb"
  took[$release-package]=$((SECONDS - t0))
  echo "minimal-root: $release: $(basename "$deb") built twice, the same bytes, in ${took[$release-package]} s"
  drop_roots
}

# installed RECOMMENDS: the package installed into a pristine root with or
# without Recommends, started, and purged without a trace.
installed() {
  local recommends=$1 t0 name version left f
  echo "== minimal $release root: apt-get install ./$(basename "$deb") (Recommends: $recommends)"
  new_root
  cp "$deb" "$root/tmp/"
  name=/tmp/$(basename "$deb")
  t0=$SECONDS
  {
    "${in_root[@]}" apt-get update -qq &&
      "${in_root[@]}" apt-get install -y -q -o APT::Install-Recommends="$recommends" "$name"
  } >"$logs/install.log" 2>&1 || fail "apt-get install failed" "$logs/install.log"
  took[$release-install-$recommends]=$((SECONDS - t0))
  echo "minimal-root: $release: installed in ${took[$release-install-$recommends]} s," \
    "$("${in_root[@]}" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages in the root"

  version=$("${in_root[@]}" /usr/bin/zorvik4 --version) || fail "zorvik4 --version failed"
  # The package's version is the program's, then the release it was built for.
  grep -qF "zorvik4 $(dpkg-deb -f "$deb" Version | cut -d+ -f1)" <<<"$version" || fail "zorvik4 --version said: $version"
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
  echo "minimal-root: $release: --version ($(head -n 1 <<<"$version")), started, stayed up, purged without a trace"
  drop_roots
}

for release in "${releases[@]}"; do
  t_release=$SECONDS
  pristine_root
  from_clones
  installed true
  installed false
  took[$release]=$((SECONDS - t_release))
done

for release in "${releases[@]}"; do
  echo "minimal-root: $release: clone to program up ${took[$release-run]} s;" \
    "clone and test command ${took[$release-test]} s; package built twice ${took[$release-package]} s;" \
    "install with Recommends ${took[$release-install-true]} s, without ${took[$release-install-false]} s;" \
    "all ${took[$release]} s"
done
