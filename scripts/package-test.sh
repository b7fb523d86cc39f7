#!/usr/bin/env bash
# Checks the package scripts/package.sh built (scripts/package-test.sh [DIR], default build-package):
# lintian, the metainfo and the menu entry validate; then it is installed into this machine with
# dpkg, the installed game tells its version and wins level 1 headless from a fresh writable folder,
# and once the package is purged nothing of it is left. It installs as root (with sudo otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
deb=$(ls "$dir"/quelvaro_*.deb)
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
fail() {
  echo "package-test: $*" >&2
  exit 1
}
if dpkg-query -W -f='${Status}' quelvaro 2>/dev/null | grep -q 'installed'; then
  fail "a quelvaro package is installed on this machine already; remove it first (dpkg --purge quelvaro)"
fi

lintian --fail-on error "$deb"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/quelvaro.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/"*.metainfo.xml

# What the package holds, and which of its folders the machine had already (those stay).
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' >"$scratch/files"
: >"$scratch/had"
while read -r path; do
  if [ -d "$path" ]; then echo "$path" >>"$scratch/had"; fi
done <"$scratch/files"

"${sudo_cmd[@]}" dpkg -i "$deb" >/dev/null
version=$(/usr/games/quelvaro --version)
echo "$version" | grep -qx "quelvaro [0-9.]*" || fail "--version said: $version"
echo "$version" | grep -qx "assets: /usr/share/games/quelvaro" || fail "the installed game reads its assets elsewhere: $version"
[ -f /usr/share/man/man6/quelvaro.6.gz ] || fail "no manual page in /usr/share/man/man6"

# Level 1 is won by GO alone: the walk through its door opens level 2 in the fresh progress file.
mkdir "$scratch/data"
printf '60 key Space\n700 tree %s/level2.json\n701 quit\n' "$scratch" >"$scratch/play.txt"
(cd / && /usr/games/quelvaro --headless --level 1 --writable "$scratch/data" --script "$scratch/play.txt") ||
  fail "the installed game did not play level 1"
grep -q '"HelpLevel_2"' "$scratch/level2.json" || fail "level 2 is not running after level 1's door"
[ "$(grep -c 'open="1"' "$scratch/data/Quelvaro/Levels/LevelsOptions.xml")" -eq 2 ] ||
  fail "the win was not saved in the fresh writable folder"

"${sudo_cmd[@]}" dpkg --purge quelvaro >/dev/null
if dpkg-query -W quelvaro >/dev/null 2>&1; then fail "dpkg still knows the package"; fi
left=0
while read -r path; do
  if grep -qxF "$path" "$scratch/had"; then continue; fi
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "package-test: left behind: $path" >&2
    left=1
  fi
done <"$scratch/files"
[ "$left" -eq 0 ] || fail "the purge left files behind"
echo "package-test: $(basename "$deb") validates, installs, plays level 1 and goes without a trace"
