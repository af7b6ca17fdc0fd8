#!/usr/bin/env bash
# Builds Playmill (installing its Debian packages when missing) and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target playmill
exec build/release/playmill "$@"
