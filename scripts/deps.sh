#!/usr/bin/env bash
# Installs the Debian 12 packages Ringwerk needs, from the lists in
# scripts/packages/: `scripts/deps.sh` those to build, test and run it on
# Linux (linux.txt), `scripts/deps.sh windows` those of the Windows build
# (windows.txt); several names take several lists. Quick when everything is
# there: it only asks dpkg. Uses apt-get as root, sudo otherwise, and leaves
# out what packages only recommend.
set -euo pipefail
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(linux)

packages=()
for list in "${lists[@]}"; do
  file="$(dirname "$0")/packages/$list.txt"
  [ -f "$file" ] || { echo "deps.sh: no package list '$list' (scripts/packages/)" >&2; exit 2; }
  read -r -a words <<<"$(sed 's/#.*//' "$file" | tr '\n' ' ')"
  packages+=("${words[@]}")
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
