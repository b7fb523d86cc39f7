#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
game=build/platform/desktop/quelvaro
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running the game on a virtual X display (xvfb-run)" >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$game" "$@"
fi
exec "$game" "$@"
