// Preloaded by tools/perf.sh into the game and the baseline alike: stamps every SDL_RenderPresent
// (wall clock, nanoseconds) and writes the stamps, one a line, to $PERF_PROBE_OUT at exit. The same
// probe in both programs makes their figures comparable without touching either.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long long now() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Stamps {
    std::vector<long long> presents;
    Stamps() { presents.reserve(1 << 16); }
    ~Stamps() {
        const char* out = std::getenv("PERF_PROBE_OUT");
        if (!out || presents.empty()) return;  // a process that drew nothing (a wrapper) keeps quiet
        if (std::FILE* f = std::fopen(out, "w")) {
            for (long long t : presents) std::fprintf(f, "%lld\n", t);
            std::fclose(f);
        }
    }
};

Stamps& stamps() {
    static Stamps s;
    return s;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    stamps().presents.push_back(now());
}
