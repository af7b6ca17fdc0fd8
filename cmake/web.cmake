# The browser page, built with Debian's emscripten against the libraries tools/web/build-wasm-libs.sh
# makes (the web preset; tools/build-web.sh sets PLAYMILL_WEB_PREFIX). Included before the libraries
# are looked for; playmill_web_page() then turns the game's target into the page.
set(PLAYMILL_WEB_PREFIX "" CACHE PATH "The wasm libraries' prefix (tools/web/build-wasm-libs.sh)")
if(NOT PLAYMILL_WEB_PREFIX OR NOT EXISTS "${PLAYMILL_WEB_PREFIX}/lib/pkgconfig")
  message(FATAL_ERROR "PLAYMILL_WEB_PREFIX does not hold the wasm libraries: build the page with tools/build-web.sh")
endif()
# The toolchain re-roots every search in emscripten's sysroot; the prefix is one more root, and
# pkg-config reads only the prefix's files.
list(APPEND CMAKE_FIND_ROOT_PATH "${PLAYMILL_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${PLAYMILL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The font is the build machine's, packed into the page.
find_file(PLAYMILL_FONT Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
# Coroutines where C++20 puts them (tools/web/include/coroutine).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The scene loader reports bad files through exceptions, so the page catches them as the desktop does.
add_compile_options(-fexceptions)

function(playmill_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html)
  set(web ${CMAKE_SOURCE_DIR}/tools/web)
  target_link_options(${target} PRIVATE
    -fexceptions
    -sENVIRONMENT=web
    # The loop waits for each repaint with the C++ stack suspended (platform/app/browser_loop.h).
    -sASYNCIFY
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -lidbfs.js
    "SHELL:--shell-file ${web}/shell.html" -sMINIFY_HTML=0
    # The assets ship inside the page's .data, at /assets beside the "binary" at /.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PLAYMILL_FONT}@/assets/fonts/Comfortaa-Bold.ttf"
    "SHELL:--exclude-file *.md"
    # SDL's audio and main loop call these from emscripten's library; a response file keeps the
    # dollar signs and quotes away from any shell.
    "@${web}/library-functions.rsp")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/library-functions.rsp)
endfunction()
