#!/usr/bin/env bash
# The install tree as a new user meets it: installed into a fresh prefix, run from a folder elsewhere
# with no PLAYMILL_ASSETS and a home of its own, then moved somewhere else and run again.
# Usage: install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/playmill-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null

fail() {
  echo "install tree: $*" >&2
  exit 1
}
for f in bin/playmill share/applications/playmill.desktop share/icons/hicolor/scalable/apps/playmill.svg \
  share/playmill/assets/scenes/0.SplashScene.json share/playmill/assets/fonts/Comfortaa-Bold.ttf; do
  [ -e "$work/prefix/$f" ] || fail "missing $f"
done
grep -qx 'Exec=playmill' "$work/prefix/share/applications/playmill.desktop" || fail "the desktop entry does not start playmill"
grep -qx 'Icon=playmill' "$work/prefix/share/applications/playmill.desktop" || fail "the desktop entry names no icon"

# The installed copy, not the source tree, must be what runs: it is told apart by one scene fewer.
rm "$work/prefix/share/playmill/assets/scenes/Demo.json"
scenes=$(find "$work/prefix/share/playmill/assets/scenes" -name '*.json' | wc -l)

# Runs the installed game from an unrelated folder, as a user with nothing set up.
play() {
  local prefix=$1
  mkdir -p "$work/elsewhere" "$work/home"
  (cd "$work/elsewhere" && env -u PLAYMILL_ASSETS HOME="$work/home" XDG_DATA_HOME= \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$prefix/bin/playmill" "${@:2}")
}
for prefix in "$work/prefix" "$work/moved"; do
  [ "$prefix" = "$work/moved" ] && mv "$work/prefix" "$work/moved"
  out=$(play "$prefix" --check) || fail "--check failed from $prefix: $out"
  grep -q ": $scenes scenes and .*, 0 problems\$" <<<"$out" || fail "--check from $prefix: $out"
  play "$prefix" --headless --frames 400 --trace "$work/trace.jsonl" 2>"$work/stderr" ||
    fail "the game failed from $prefix: $(tail -5 "$work/stderr")"
  grep -q '"kind":"scene","name":"1.MainScene"' "$work/trace.jsonl" ||
    fail "the game from $prefix never reached the main menu: $(tail -5 "$work/stderr")"
  if grep -q 'no asset folder found\|no such scene' "$work/stderr"; then fail "$(cat "$work/stderr")"; fi
done
echo "install tree: runs from $work/prefix and after a move"
