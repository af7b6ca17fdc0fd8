#!/usr/bin/env bash
# Builds the C libraries the browser page links (SDL2 and its image and ttf companions, freetype,
# libogg, libvorbis, expat) for WebAssembly from Debian's own source packages, into a prefix that is
# kept between builds. Nothing is downloaded but Debian's sources.
#
#     tools/web/build-wasm-libs.sh            # prints the prefix on its last line
#
# The prefix's name carries the emscripten version, the source packages' versions and this script's
# hash, so any change to one of them builds a fresh prefix and an unchanged set is reused as it is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${PLAYMILL_WEB_CACHE:-$HOME/.cache/playmill-web}"
packages=(libogg libvorbis freetype expat libsdl2 libsdl2-image libsdl2-ttf)

# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emver="$(emcc -dumpversion)"
versions=""
for p in "${packages[@]}"; do
  v="$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
  if [[ -z "$v" ]]; then
    echo "build-wasm-libs: no source package $p (is the deb-src line there? run tools/build-web.sh)" >&2
    exit 1
  fi
  versions+="$p=$v;"
done
key="$(printf '%s|%s|%s' "$emver" "$versions" "$(sha256sum "$0" | cut -c1-64)" | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
(cd "$work/src" && apt-get source -qq "${packages[@]}" >/dev/null 2>"$work/apt-source.log") || {
  cat "$work/apt-source.log" >&2
  exit 1
}
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"  # the one setting cmake --build also reads
toolchain="$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake"
# Static libraries only: the page is one wasm file. The emscripten toolchain file re-roots every
# search, so the prefix goes on the root path for the libraries that look for each other. Configure
# checks run their programs under node, whose own fetch this emscripten's loader would take for a
# browser's (and fail to read the .wasm beside it); emcmake's node flags are refused by today's node.
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  echo "build-wasm-libs: $name" >&2
  cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$work/$name.configure.log" 2>&1 || {
    tail -40 "$work/$name.configure.log" >&2
    exit 1
  }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.build.log" 2>&1 || {
    tail -40 "$work/$name.build.log" >&2
    exit 1
  }
}

cmake_lib ogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_lib vorbis "$(srcdir libvorbis)" -DOGG_INCLUDE_DIR="$prefix/include" \
  -DOGG_LIBRARY="$prefix/lib/libogg.a"
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The SVG size reader needs no DTDs, and the patched source reads XML_DTD as a number when it is on.
cmake_lib expat "$(srcdir expat)/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF \
  -DEXPAT_DTD=OFF
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
# The game's art is SVG (nanosvg) with a few PNGs (stb_image); both come inside SDL_image's source.
cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

# SDL's companions install no pkg-config files for emscripten; the game finds every library through
# one. Static linking needs each one's own dependencies named too.
pc() {
  local name="$1" version="$2" libs="$3"
  [[ -f "$prefix/lib/pkgconfig/$name.pc" ]] && return
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s for WebAssembly\nVersion: %s\nRequires: sdl2\nLibs: -L${libdir} %s\nCflags: -I${includedir}/SDL2\n' \
    "$prefix" "$name" "$name" "$version" "$libs" >"$prefix/lib/pkgconfig/$name.pc"
}
upstream() { apt-cache showsrc "$1" | sed -n 's/^Version: \([0-9.]*\).*/\1/p' | sort -V | tail -1; }
pc SDL2_image "$(upstream libsdl2-image)" -lSDL2_image
pc SDL2_ttf "$(upstream libsdl2-ttf)" "-lSDL2_ttf -lfreetype"
sed -i 's/^Libs: .*-lvorbisfile$/& -lvorbis -logg/' "$prefix/lib/pkgconfig/vorbisfile.pc"

# nlohmann-json is headers only: Debian's copy serves as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$work"
touch "$prefix/.complete"
# Older prefixes are of no further use.
find "$cache" -maxdepth 1 -name 'prefix-*' ! -name "prefix-$key" -exec rm -rf {} +
echo "$prefix"
