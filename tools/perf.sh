#!/usr/bin/env bash
# Measures Playmill side by side with a bare SDL program (bench/baseline) and prints the ratios:
# start-up from exec to the first present, first present to exit, peak memory along the road from the
# splash to station 2's loading screen (the autoplay's run), and the frames of that road's scene
# switches; windowed under Xvfb (started here when there is no display) and headless. Start-up and
# exit are medians of RUNS interleaved runs of each program; the road is run once per mode.
#
#     tools/perf.sh [RUNS]        # default 7
#
# PERF_BUILD=build/dev measures another build; PERF_GAME=path/playmill another game binary against the
# same baseline; PERF_ROAD=0 skips the road (start-up and exit only); PERF_KEEP=1 keeps the raw
# stamps, logs and traces.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

runs=${1:-7}
build=${PERF_BUILD:-build/release}
if [ ! -x "$build/playmill" ] || [ ! -x "$build/perf_baseline" ] || [ ! -f "$build/libperf_probe.so" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target playmill perf_baseline perf_probe
fi
game=${PERF_GAME:-$build/playmill}
bare=$build/perf_baseline
probe=$(realpath "$build/libperf_probe.so")
backdrop=assets/sprites/splash_bg.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -n "${PERF_KEEP:-}" ] && trap - EXIT && echo "perf: keeping $tmp"

# run NAME [VAR=VALUE...] CMD...: one run with the probe (the settings go to the same env, so no second
# program starts before the one measured); leaves NAME.presents (ns), NAME.rss (KiB), NAME.span.
run() {
    local name=$tmp/$1
    shift
    rm -rf "$tmp/prefs"
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$name.rss" env LD_PRELOAD="$probe" PERF_PROBE_OUT="$name.presents" "$@" \
        >"$name.log" 2>&1 || true
    t1=$(date +%s%N)
    echo "$t0 $t1" >"$name.span"
    [ -s "$name.presents" ] || { echo "perf: $* presented nothing; see below" >&2; cat "$name.log" >&2; exit 1; }
}
startMs() { awk -v t0="$(cut -d' ' -f1 "$tmp/$1.span")" 'NR == 1 { printf "%.1f\n", ($1 - t0) / 1e6 }' "$tmp/$1.presents"; }
exitMs() { awk -v t1="$(cut -d' ' -f2 "$tmp/$1.span")" 'END { printf "%.1f\n", (t1 - $1) / 1e6 }' "$tmp/$1.presents"; }
peakMiB() { awk 'END { printf "%.0f\n", $1 / 1024 }' "$tmp/$1.rss"; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", (b > 0 ? a / b : 0) }'; }

gameArgs=(--prefs "$tmp/prefs")
declare -A start exitT
for i in $(seq "$runs"); do
    run "gw$i" "$game" --frames 1 "${gameArgs[@]}"
    run "bw$i" "$bare" --frames 1
    run "gs$i" SDL_AUDIODRIVER=dummy "$game" --frames 1 "${gameArgs[@]}"
    run "gh$i" "$game" --headless --frames 1 "${gameArgs[@]}"
    run "bh$i" "$bare" --headless --frames 1
done
for k in gw bw gs gh bh; do
    start[$k]=$(for i in $(seq "$runs"); do startMs "$k$i"; done | median)
    exitT[$k]=$(for i in $(seq "$runs"); do exitMs "$k$i"; done | median)
done

# The road, and the bare programs over as many frames (with and without the one backdrop).
road=${PERF_ROAD:-1}
[ "$road" = 1 ] && {
run roadW "$game" --autoplay --trace "$tmp/roadW.trace" "${gameArgs[@]}"
run roadS SDL_AUDIODRIVER=dummy "$game" --autoplay --trace "$tmp/roadS.trace" "${gameArgs[@]}"
run roadH "$game" --headless --autoplay "${gameArgs[@]}"
run bareW "$bare" --frames 120
run bareWsvg "$bare" --frames 120 --svg "$backdrop"
run bareH "$bare" --headless --frames 120
run bareHsvg "$bare" --headless --frames 120 --svg "$backdrop"
}

# switchFrames NAME: for every scene switch of the road, the longer of the switch frame and the next.
switchFrames() {
    grep '"kind":"scene"' "$tmp/$1.trace" | sed -E 's/.*"frame":([0-9]+).*"name":"([^"]*)".*/\1 \2/' |
        awk -v presents="$tmp/$1.presents" '
            BEGIN { while ((getline t < presents) > 0) p[++n] = t }
            $1 > 1 && $1 < n {
                a = (p[$1] - p[$1 - 1]) / 1e6; b = (p[$1 + 1] - p[$1]) / 1e6
                printf "  frame %5d  %-32s %6.1f ms\n", $1, $2, (a > b ? a : b)
            }'
}
frameStats() {
    awk 'NR > 1 { print ($1 - prev) / 1e6 } { prev = $1 }' "$tmp/$1.presents" | sort -n |
        awk '{ v[NR] = $1; if ($1 > 1000 / 30) over++ }
             END {
                 printf "%d frames: p50 %.1f ms, p99 %.1f ms, longest %.1f ms, %d over two vsyncs\n",
                     NR + 1, v[int(NR * 0.5) + 1], v[int(NR * 0.99) + 1], v[NR], over
             }'
}
echo
echo "Playmill against a bare SDL program ($runs interleaved runs each; medians; $(date -u +%F))"
echo
printf "%-56s %10s %10s %8s %6s\n" "" "Playmill" "bare" "ratio" "aim"
row() { printf "%-56s %10s %10s %8s %6s\n" "$1" "$2" "$3" "$(ratio "$2" "$3")" "${4:-}"; }
row "windowed: exec to first present (ms)" "${start[gw]}" "${start[bw]}" "≤1.3×"
row "windowed: first present to exit (ms)" "${exitT[gw]}" "${exitT[bw]}" "≤2×"
row "windowed, dummy sound device: exec to first present (ms)" "${start[gs]}" "${start[bw]}" "≤1.3×"
row "windowed, dummy sound device: first present to exit (ms)" "${exitT[gs]}" "${exitT[bw]}" "≤2×"
row "headless: exec to first frame (ms)" "${start[gh]}" "${start[bh]}" "≤3×"
row "headless: first frame to exit (ms)" "${exitT[gh]}" "${exitT[bh]}"
[ "$road" = 1 ] || exit 0
row "windowed: peak memory over the road (MiB)" "$(peakMiB roadW)" "$(peakMiB bareW)" "≤1.5×"
row "  the same against the bare window with one backdrop" "$(peakMiB roadW)" "$(peakMiB bareWsvg)"
row "windowed, dummy sound device: peak memory (MiB)" "$(peakMiB roadS)" "$(peakMiB bareW)" "≤1.5×"
row "headless: peak memory over the road (MiB)" "$(peakMiB roadH)" "$(peakMiB bareH)" "≤3×"
row "  the same against the bare program with one backdrop" "$(peakMiB roadH)" "$(peakMiB bareHsvg)"
echo
echo "windowed road (aim: no frame over two vsyncs): $(frameStats roadW)"
echo "scene switches (the longer of the switch frame and the next):"
switchFrames roadW
echo "windowed road with the dummy sound device: $(frameStats roadS)"
switchFrames roadS
