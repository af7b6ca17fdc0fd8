#!/usr/bin/env bash
# Builds Playmill with its tests and benchmarks (installing its Debian packages when missing) and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
