#!/usr/bin/env bash
# CPU of the game in a real 960 x 640 window at 60 frames a second, on an X server of its own (Xvfb):
# the main menu, the level map (every level open) and a level while the player plans, each measured
# as the CPU time the game's process (its threads and the OpenGL driver's) used over a stretch of
# wall time after it settled, in per cent of one core. With FrameBench built beside it, the floor too:
# raw SDL drawing the same picture every frame.
#
#   bench/window-cpu.sh [BUILD_DIR] [SECONDS]      (defaults: build, 10)
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
game="$build/platform/desktop/quelvaro"
floor="$build/bench/FrameBench"
if [ ! -x "$game" ]; then
  echo "window-cpu: no game at $game (build it first)" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "window-cpu: Xvfb is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

# Per cent of one core that process $1 uses from $2 seconds after it started, for $seconds seconds.
cpu_of() {
  local pid=$1 settle=$2
  sleep "$settle"
  local a b
  if ! a=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null); then
    echo "-"
    return
  fi
  sleep "$seconds"
  if ! b=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null); then
    echo "-"
    return
  fi
  awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * (b - a) / t / s }'
}

# A player far into the game: every level open, so PLAY opens the level map.
writable="$work/data"
mkdir -p "$writable/Quelvaro/Levels"
sed 's/open="0"/open="1"/g' "$build/assets/Levels/LevelsOptions.xml" >"$writable/Quelvaro/Levels/LevelsOptions.xml"

# measure NAME SETTLE SCRIPT [GAME OPTIONS...]: the script's lines separated by ";".
measure() {
  local name=$1 settle=$2 lines=$3
  shift 3
  local script="$work/$name.txt"
  tr ';' '\n' <<<"$lines" >"$script"
  "$game" --window 960x640 --writable "$writable" --connection-url http://127.0.0.1:1/ip --script "$script" \
    "$@" >/dev/null 2>&1 &
  local pid=$!
  local result
  result=$(cpu_of "$pid" "$settle")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$result"
}

measure_floor() {
  local screen=$1
  if [ ! -x "$floor" ]; then
    echo "-"
    return
  fi
  "$floor" --floor-in-window "$screen" --window 960x640 --seconds $((seconds + 8)) >/dev/null 2>&1 &
  local pid=$!
  local result
  result=$(cpu_of "$pid" 6)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$result"
}

# Each runs well past its measurement; the script's last line ends it.
end=$(((seconds + 20) * 60))
menu=$(measure menu 4 "$end quit")
map=$(measure map 5 "120 tap 480 424;$end quit")
level=$(measure level 6 "$end quit" --level 30)
printf 'CPU of one core, %s s after settling, 960 x 640 window at 60 frames a second:\n' "$seconds"
printf '  %-22s game %5s %%   floor (raw SDL, every frame) %5s %%\n' "main menu" "$menu" "$(measure_floor menu)"
printf '  %-22s game %5s %%   floor (raw SDL, every frame) %5s %%\n' "level map" "$map" "$(measure_floor map)"
printf '  %-22s game %5s %%   floor (raw SDL, every frame) %5s %%\n' "level 30, planning" "$level" "$(measure_floor level30)"
