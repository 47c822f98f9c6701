#!/usr/bin/env bash
# Builds the game (release) and starts it: a window when a display exists, the headless demo
# otherwise. Extra arguments go to the game (see ./build/release/app/shooter --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target shooter
exec ./build/release/app/shooter "$@"
