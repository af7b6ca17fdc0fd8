#!/usr/bin/env bash
# Builds the browser page: installs what it needs from Debian (emscripten among it), builds the wasm
# libraries from Debian's source packages (kept in ~/.cache/playmill-web between builds), builds the
# web preset and leaves the page in build/web/site/: static files that any web server can serve.
#
#     tools/build-web.sh        # then serve build/web/site/, e.g. python3 -m http.server -d build/web/site
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh emscripten dpkg-dev nodejs gzip

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The wasm libraries are built from Debian's sources, which need a deb-src line of their own.
sources=/etc/apt/sources.list.d/playmill-web-src.sources
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  . /etc/os-release
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${VERSION_CODENAME:-bookworm}" | $sudo tee "$sources" >/dev/null
  $sudo apt-get update -qq
fi

export PLAYMILL_WEB_PREFIX="$(tools/web/build-wasm-libs.sh | tail -1)"
cmake --preset web >/dev/null
cmake --build --preset web --target playmill

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp build/web/index.html build/web/index.js build/web/index.wasm build/web/index.data "$site/"
cp packaging/playmill.svg "$site/icon.svg"
cp tools/web/manifest.json "$site/"
# The offline copy is named after what it holds: a new build is a new copy.
version="$(cat "$site"/index.* | sha256sum | cut -c1-16)"
sed "s/@PLAYMILL_PAGE_VERSION@/$version/" tools/web/service-worker.js >"$site/service-worker.js"

# The page's weight: what a browser downloads, as served plain and gzipped.
total=0
total_gz=0
for f in index.wasm index.js index.data index.html; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + raw))
  total_gz=$((total_gz + gz))
  printf 'build-web: %-11s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
done
printf 'build-web: %-11s %9d bytes, %9d gzipped\n' "page" "$total" "$total_gz"
echo "build-web: the page is in $site/"
