#!/usr/bin/env bash
# Installs the Debian packages the project needs (packages.txt): all of them, or with the argument
# "build" only those the plug-in's build needs (not the ones marked "test"). Idempotent: when all
# are present it only checks and returns.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
case "${1:-all}" in
  all) wanted_filter='{print $1}' ;;
  build) wanted_filter='$2 != "test" {print $1}' ;;
  *) echo "usage: setup.sh [all|build]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | awk "$wanted_filter")

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#wanted[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
