#!/usr/bin/env bash
# CI for the Debian package: builds it, checks that apt can satisfy its dependencies from Debian,
# unpacks it into a clean folder tree, plays the unpacked game headless from splash to shop with
# --autoplay (from an unrelated folder, with a home of its own and no asset folder set) and validates
# its desktop entry and AppStream metainfo.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh desktop-file-utils
tools/package-deb.sh
deb=$(ls -t build/playmill_*_amd64.deb | head -1)

fail() {
  echo "ci-deb: $*" >&2
  exit 1
}
# Every dependency is a Debian package apt knows (a dry run: nothing is installed).
apt-get install --simulate -qq "./$deb" >/dev/null || fail "apt cannot install $deb"

root=$(mktemp -d "${TMPDIR:-/tmp}/playmill-deb-root-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/tree"
for f in usr/bin/playmill usr/share/applications/playmill.desktop usr/share/playmill/assets/scenes/0.SplashScene.json \
  usr/share/playmill/assets/fonts/Comfortaa-Bold.ttf usr/share/metainfo/com.playmillstudio.toyfactory.metainfo.xml \
  usr/share/playmill/screenshots/menu.png usr/share/playmill/screenshots/collecting.png; do
  [ -e "$root/tree/$f" ] || fail "the package has no /$f"
done
for size in 48 64 128 256 512; do
  icon="$root/tree/usr/share/icons/hicolor/${size}x${size}/apps/playmill.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "no ${size}px icon: $(file "$icon")"
done
desktop-file-validate "$root/tree/usr/share/applications/playmill.desktop"
appstreamcli validate --no-net "$root/tree/usr/share/metainfo/com.playmillstudio.toyfactory.metainfo.xml"

mkdir -p "$root/elsewhere" "$root/home"
if ! (cd "$root/elsewhere" && env -u PLAYMILL_ASSETS HOME="$root/home" XDG_DATA_HOME= SDL_AUDIODRIVER=dummy \
  "$root/tree/usr/bin/playmill" --headless --autoplay --trace "$root/trace.jsonl" >"$root/out" 2>&1); then
  tail -20 "$root/out" >&2
  fail "the unpacked game did not play to the end"
fi
grep -q '"kind":"scene","name":"13.DeliveryToShopScene"' "$root/trace.jsonl" || fail "the autoplay never reached the shop"
echo "ci-deb: $deb unpacks, plays from splash to shop and validates"
