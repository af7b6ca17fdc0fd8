#!/usr/bin/env bash
# Builds the Debian package build/playmill_VERSION_amd64.deb (CPack underneath): the game on the
# PATH, its assets under /usr/share/playmill, the desktop entry, icons from 48 to 512 px and the
# AppStream metainfo with its screenshots. Install it with `apt install ./build/playmill_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh dpkg-dev fakeroot file librsvg2-bin appstream

cmake --preset deb >/dev/null
cmake --build --preset deb

# The screenshots the metainfo names, made by the game itself.
shots=build/deb/screenshots
prefs=$(mktemp -d "${TMPDIR:-/tmp}/playmill-deb-XXXXXX")
trap 'rm -rf "$prefs"' EXIT
mkdir -p "$shots"
for shot in menu:1.MainScene collecting:2.WastePlasticCollectionScene; do
  PLAYMILL_ASSETS="$PWD/build/deb/assets" SDL_AUDIODRIVER=dummy build/deb/playmill --headless --window 1280x720 \
    --prefs "$prefs" --scene "${shot#*:}" --screenshot "$shots/${shot%%:*}.png@150" >/dev/null
done

appstreamcli validate --no-net build/deb/*.metainfo.xml
(cd build/deb && cpack -G DEB >/dev/null)
deb=$(ls -t build/playmill_*_amd64.deb | head -1)
echo "package-deb: $deb"
dpkg-deb --field "$deb" Package Version Depends
