#!/usr/bin/env bash
# Builds the game (release) and starts it: a window when a display exists, the headless demo
# otherwise. Without arguments it starts the first Hangar level (there is no main menu yet);
# arguments go to the game instead (see ./build/release/app/shooter --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target shooter
if [ "$#" -eq 0 ]; then set -- --env 1 --level 0; fi
exec ./build/release/app/shooter "$@"
