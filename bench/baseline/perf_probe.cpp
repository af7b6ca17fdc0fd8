// Preloaded by tools/perf.sh into the game and the baseline alike: stamps every SDL_RenderPresent
// (wall clock, the presenting thread's CPU time and the whole process's, nanoseconds) and counts the
// draw calls of each frame (geometry, copies, fills and clears), and writes them, one present a line,
// to $PERF_PROBE_OUT at exit. The same
// probe in both programs makes their figures comparable without touching either.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long long now(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Stamp {
    long long wall, thread, process;
    int draws;
};

int g_draws = 0;

struct Stamps {
    std::vector<Stamp> presents;
    Stamps() { presents.reserve(1 << 16); }
    ~Stamps() {
        const char* out = std::getenv("PERF_PROBE_OUT");
        if (!out || presents.empty()) return;  // a process that drew nothing (a wrapper) keeps quiet
        if (std::FILE* f = std::fopen(out, "w")) {
            for (const Stamp& t : presents)
                std::fprintf(f, "%lld %lld %lld %d\n", t.wall, t.thread, t.process, t.draws);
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
    stamps().presents.push_back(
        {now(CLOCK_REALTIME), now(CLOCK_THREAD_CPUTIME_ID), now(CLOCK_PROCESS_CPUTIME_ID), g_draws});
    g_draws = 0;
}

// Each passes its arguments through unchanged; only the count is added.
#define PERF_COUNTED(name, params, args)                                    \
    extern "C" int name params {                                            \
        using Real = int(*) params;                                         \
        static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, #name)); \
        ++g_draws;                                                          \
        return real args;                                                   \
    }
PERF_COUNTED(SDL_RenderGeometry, (void* r, void* t, const void* v, int n, const int* i, int m),
             (r, t, v, n, i, m))
PERF_COUNTED(SDL_RenderCopy, (void* r, void* t, const void* s, const void* d), (r, t, s, d))
PERF_COUNTED(SDL_RenderCopyF, (void* r, void* t, const void* s, const void* d), (r, t, s, d))
PERF_COUNTED(SDL_RenderFillRectF, (void* r, const void* rect), (r, rect))
PERF_COUNTED(SDL_RenderFillRect, (void* r, const void* rect), (r, rect))
PERF_COUNTED(SDL_RenderClear, (void* r), (r))
