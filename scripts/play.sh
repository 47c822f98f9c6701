#!/usr/bin/env bash
# Builds the game (release) and starts it. Without arguments: with a display, the game in a window
# from the first scene of the build (the main menu); without one, the headless autoplay demo, in
# which the pilot plays the first Dockyard level and prints how it ended, its kills and coins.
# Arguments go to the game instead (see ./build/release/app/shooter --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# ccache, where installed, keeps rebuilds after a pull short (CMake reads this at the first configure).
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake --preset release >/dev/null
cmake --build --preset release --target shooter
if [ "$#" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --autoplay --env 0 --level 0 --seconds 300
fi
exec ./build/release/app/shooter "$@"
