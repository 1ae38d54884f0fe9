#!/usr/bin/env bash
# Runs CI as a new Debian 12 machine would, before a release:
#   1. a fresh Debian 12 root with the base system only
#      (debootstrap --variant=minbase bookworm), using this machine's apt
#      sources, so that it gets the same package versions;
#   2. a fresh clone of this checkout's HEAD inside it;
#   3. `CI=true bash .ci/run` there, as root, with no input and a plain
#      environment: .ci/run installs everything itself.
# The Qt-for-Windows cache (~/.cache/ringwerk, or RINGWERK_CACHE) is lent to
# the root read-write, so that Qt need not be built again (35 minutes); with
# --no-cache the root builds its own. Needs root and Debian's mirror; takes
# about 30 minutes with the cache. The root stays in CLEAN_ROOT
# (/var/tmp/ringwerk-clean-root) for a look afterwards and is made anew on the
# next run. The exit status is .ci/run's.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
target=${CLEAN_ROOT:-/var/tmp/ringwerk-clean-root}
cache=${RINGWERK_CACHE:-$HOME/.cache/ringwerk}
lend_cache=yes
case "${1:-}" in
  "") ;;
  --no-cache) lend_cache=no ;;
  *) echo "usage: scripts/clean-root-check.sh [--no-cache]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "clean-root-check: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
command -v debootstrap >/dev/null || {
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
}

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
}
trap unmount_all EXIT
mount_into() {  # mount_into WHERE MOUNT-ARGS...
  mkdir -p "$1"
  mount "${@:2}" "$1"
  mounted+=("$1")
}

# A root left by an earlier run may still have things mounted in it.
if [ -d "$target" ]; then
  grep -o " $target[^ ]*" /proc/mounts | sort -r | while read -r m; do umount -l "$m" || true; done
  rm -rf --one-file-system "$target"
fi
mirror=$(grep -h -m1 -o 'http[^ ]*/debian$' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
         head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
echo "== debootstrap --variant=minbase bookworm $target $mirror"
start=$SECONDS
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$target.debootstrap.log"
echo "   $((SECONDS - start)) s"

# The machine's own sources, so that Qt's version and with it the cache's
# key are the same inside.
rm -f "$target/etc/apt/sources.list"
cp -a /etc/apt/sources.list.d/. "$target/etc/apt/sources.list.d/"
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$target/etc/apt/"
cp /etc/resolv.conf "$target/etc/resolv.conf"

# Its own mount, so that the package guard's trace in there sees only it.
mount_into "$target" --bind "$target"
mount_into "$target/proc" -t proc proc
mount_into "$target/sys" --rbind /sys
# /dev with what is mounted below it, /dev/pts and /dev/shm among them.
mount_into "$target/dev" --rbind /dev
if [ "$lend_cache" = yes ]; then
  mkdir -p "$cache"
  mount_into "$target/root/.cache/ringwerk" --bind "$cache"
fi

git clone -q --no-local "$repo" "$target/root/ringwerk"
git -C "$target/root/ringwerk" log --oneline -1

echo "== CI=true bash .ci/run in the clean root"
start=$SECONDS
status=0
chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI=true \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/ringwerk && bash .ci/run' </dev/null || status=$?
echo "== .ci/run in the clean root ended with status $status after $((SECONDS - start)) s"
exit "$status"
