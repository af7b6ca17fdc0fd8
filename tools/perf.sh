#!/usr/bin/env bash
# Measures Playmill side by side with a bare SDL program (bench/baseline) and prints the ratios:
# start-up from exec to the first present, first present to exit, peak memory and CPU along the road
# (the autoplay from the splash to the end of the game) at 720p and 1080p, its late frames and scene
# switches, and a table of every scene's frames, CPU and draw calls; windowed under Xvfb (started here
# when there is no display) and headless. Start-up and exit are medians of RUNS interleaved runs of
# each program; the road is run once per mode.
#
#     tools/perf.sh [RUNS]        # default 7
#
# PERF_BUILD=build/dev measures another build; PERF_GAME=path/playmill another game binary against the
# same baseline; PERF_ROAD=0 skips the road (start-up and exit only); PERF_PAUSE=S sets the pause
# before each run (default 1 s); PERF_KEEP=1 keeps the raw stamps, logs and traces.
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
# Each run waits PERF_PAUSE seconds (default 1) first: a window opened right after another one's
# closing takes 40 to 60 ms longer in SDL's video set-up, which would flatter whichever program
# happens to go second.
pause=${PERF_PAUSE:-1}
run() {
    local name=$tmp/$1
    shift
    rm -rf "$tmp/prefs"
    sleep "$pause"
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

# The road at 720p (with and without a sound device) and 1080p, and the bare programs over as many
# frames at both sizes (with and without the one backdrop).
road=${PERF_ROAD:-1}
[ "$road" = 1 ] && {
run roadW "$game" --autoplay --trace "$tmp/roadW.trace" "${gameArgs[@]}"
run roadF "$game" --autoplay --window 1920x1080 --trace "$tmp/roadF.trace" "${gameArgs[@]}"
run roadS SDL_AUDIODRIVER=dummy "$game" --autoplay --trace "$tmp/roadS.trace" "${gameArgs[@]}"
run roadH "$game" --headless --autoplay "${gameArgs[@]}"
run bareW "$bare" --frames 600
run bareWsvg "$bare" --frames 600 --svg "$backdrop"
run bareF "$bare" --frames 600 --window 1920x1080
run bareFsvg "$bare" --frames 600 --svg "$backdrop" --window 1920x1080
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
# cpuPerFrame NAME: the main thread's and the process's CPU per frame (ms), skipping the first 60.
cpuPerFrame() {
    awk 'NR == 61 { t = $2; p = $3; f = NR } END { printf "%.2f %.2f\n", ($2 - t) / 1e6 / (NR - f), ($3 - p) / 1e6 / (NR - f) }' \
        "$tmp/$1.presents"
}
# stationTable ROAD BARE LABEL: for each scene of the road (the loading screens together), its frames'
# p99, the frames over 18 ms (a vsync and a little), the main thread's and the process's CPU per frame
# against the bare window that draws one backdrop at the same size, and its draw calls per frame (mean,
# most).
stationTable() {
    local bareCpu
    bareCpu=$(cpuPerFrame "$2")
    echo "per scene, $3 (CPU per frame against the bare window with one backdrop: $bareCpu ms main, process)"
    printf "  %-34s %6s %8s %12s %16s %16s %12s\n" scene frames "p99 ms" "over 18 ms" "main CPU ms" "process CPU ms" \
        "draw calls"
    grep '"kind":"scene"' "$tmp/$1.trace" | sed -E 's/.*"frame":([0-9]+).*"name":"([^"]*)".*/\1 \2/' |
        awk -v presents="$tmp/$1.presents" '
            BEGIN { while ((getline l < presents) > 0) { split(l, f, " "); w[++n] = f[1]; t[n] = f[2]; p[n] = f[3]; d[n] = f[4] } }
            { at[++s] = $1; name[s] = $2 }
            END {
                at[s + 1] = n + 1
                for (k = 1; k <= s; ++k)
                    for (i = (at[k] > 2 ? at[k] : 2); i < at[k + 1] && i <= n; ++i)
                        printf "%s\t%.3f\t%.3f\t%.3f\t%d\n", name[k], (w[i] - w[i - 1]) / 1e6, (t[i] - t[i - 1]) / 1e6,
                            (p[i] - p[i - 1]) / 1e6, d[i]
            }' |
        sort -t"$(printf '\t')" -k1,1V -k2,2n |
        awk -F'\t' -v bare="$bareCpu" '
            BEGIN { split(bare, b, " ") }
            function row() {
                if (n == 0) return
                printf "  %-34s %6d %8.1f %5d %5.1f %% %7.2f %6.2f× %7.2f %6.2f× %5.0f %5d\n", cur, n, v[int(n * 0.99) + 1],
                    late, 100 * late / n, tc / n, (b[1] > 0 ? tc / n / b[1] : 0), pc / n, (b[2] > 0 ? pc / n / b[2] : 0),
                    dc / n, dmax
            }
            $1 != cur { row(); cur = $1; n = 0; late = 0; tc = 0; pc = 0; dc = 0; dmax = 0 }
            { v[++n] = $2; if ($2 > 18) ++late; tc += $3; pc += $4; dc += $5; if ($5 > dmax) dmax = $5 }
            END { row() }'
}
frameStats() {
    awk 'NR > 1 { print ($1 - prev) / 1e6 } { prev = $1 }' "$tmp/$1.presents" | sort -n |
        awk '{ v[NR] = $1; if ($1 > 1000 / 30) over++; if ($1 > 18) late++ }
             END {
                 printf "%d frames: p50 %.1f ms, p99 %.1f ms, longest %.1f ms, %d over 18 ms, %d over two vsyncs\n",
                     NR + 1, v[int(NR * 0.5) + 1], v[int(NR * 0.99) + 1], v[NR], late, over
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
row "windowed 1080p: peak memory over the road (MiB)" "$(peakMiB roadF)" "$(peakMiB bareF)" "≤1.5×"
row "  the same against the bare window with one backdrop" "$(peakMiB roadF)" "$(peakMiB bareFsvg)"
row "windowed 1080p: process CPU per frame over the road (ms)" "$(cpuPerFrame roadF | cut -d' ' -f2)" \
    "$(cpuPerFrame bareF | cut -d' ' -f2)" "≤4×"
row "  the same against the bare window with one backdrop" "$(cpuPerFrame roadF | cut -d' ' -f2)" \
    "$(cpuPerFrame bareFsvg | cut -d' ' -f2)"
row "windowed, dummy sound device: peak memory (MiB)" "$(peakMiB roadS)" "$(peakMiB bareW)" "≤1.5×"
row "headless: peak memory over the road (MiB)" "$(peakMiB roadH)" "$(peakMiB bareH)" "≤3×"
row "  the same against the bare program with one backdrop" "$(peakMiB roadH)" "$(peakMiB bareHsvg)"
echo
echo "windowed road (aim: no frame over two vsyncs): $(frameStats roadW)"
echo "windowed road at 1080p: $(frameStats roadF)"
echo "scene switches (the longer of the switch frame and the next):"
switchFrames roadW
echo "windowed road with the dummy sound device: $(frameStats roadS)"
switchFrames roadS
echo
stationTable roadW bareWsvg "720p"
echo
stationTable roadF bareFsvg "1080p"
