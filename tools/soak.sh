#!/usr/bin/env bash
# Plays the whole game LOOPS times in one process (--loops) and checks that resident memory grows by
# less than 1 MiB after the first play: whatever one play leaks, a hundred would show. Prints the
# memory at the end of every play and exits 1 past the limit.
#
#     tools/soak.sh [LOOPS]       # default 5; headless
#
# SOAK_BUILD=build/release soaks another build (default build/dev); SOAK_ARGS="--window 1920x1080"
# passes more options (SOAK_HEADLESS=0 opens a window, under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."

loops=${1:-5}
build=${SOAK_BUILD:-build/dev}
headless=${SOAK_HEADLESS:-1}
if [ "$headless" != 1 ] && [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mode=()
[ "$headless" = 1 ] && mode=(--headless)
# shellcheck disable=SC2086
"$build/playmill" "${mode[@]}" --loops "$loops" --prefs "$tmp/prefs" --trace "$tmp/trace" ${SOAK_ARGS:-} \
    >"$tmp/log" 2>&1 || { echo "soak: the game failed; its log:" >&2; tail -20 "$tmp/log" >&2; exit 1; }
grep '"residentKiB"' "$tmp/trace" | sed -E 's/.*"play":([0-9]+).*"residentKiB":([0-9]+).*/\1 \2/' |
    awk -v loops="$loops" '
        { rss[$1] = $2; if ($1 > 1 && $2 > most) most = $2; n = $1 }
        END {
            if (n != loops) { printf "soak: %d of %d plays ended\n", n, loops; exit 1 }
            growth = (n > 1 ? most - rss[1] : 0)
            printf "soak: %d plays; resident %.1f MiB after the first, %.1f MiB at most after it; growth %d KiB (limit 1024)\n",
                n, rss[1] / 1024, (n > 1 ? most : rss[1]) / 1024, growth
            exit growth >= 1024
        }'
