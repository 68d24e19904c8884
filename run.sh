#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. With no
# display it plays the first level headless with the autopilot and prints the
# outcome. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)"
game=build/release/app/holdout
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
else
  echo "No display found: playing the first level headless with the autopilot."
  exec "$game" --headless --scene Game_level --players 1 --autoplay --seed 1 --max-seconds 600 "$@"
fi
