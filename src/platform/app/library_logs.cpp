#include "platform/app/library_logs.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace pm {

namespace {

bool g_verbose = false;
std::thread::id g_mainThread;

void emit(const std::string& line) {
    if (std::this_thread::get_id() == g_mainThread)
        logLine(line);
    else if (g_verbose)
        std::fprintf(stderr, "%s\n", line.c_str());
}

void sdlOutput(void*, int, SDL_LogPriority priority, const char* message) {
    if (!g_verbose && priority < SDL_LOG_PRIORITY_WARN) return;
    emit(std::string("SDL: ") + (message ? message : ""));
}

#ifndef __EMSCRIPTEN__  // the page has no ALSA
// alsa-lib's error handler type, declared here so that the game needs neither its headers nor a link
// to it: SDL opens the library at run time, and so does this.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void alsaOutput(const char* file, int line, const char* function, int, const char* fmt, ...) {
    if (!g_verbose) return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    va_end(args);
    emit(std::string("ALSA: ") + (file ? file : "?") + ":" + std::to_string(line) + " " +
         (function ? function : "") + ": " + text);
}

#endif

void routeAlsa() {
#ifndef __EMSCRIPTEN__
    // Loaded only to set the handler (the sound device would load it anyway); kept for the process.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&alsaOutput);
#endif
}

}  // namespace

void routeLibraryLogs(bool verbose, bool withSound) {
    g_verbose = verbose;
    g_mainThread = std::this_thread::get_id();
    SDL_LogSetOutputFunction(&sdlOutput, nullptr);
    SDL_LogSetAllPriority(verbose ? SDL_LOG_PRIORITY_VERBOSE : SDL_LOG_PRIORITY_WARN);
    if (withSound) routeAlsa();
}

}  // namespace pm
