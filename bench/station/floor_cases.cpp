// The floor the station cases stand on: the same window drawing one full-screen backdrop a frame and
// nothing else, as the bare program of tools/perf.sh draws. A station's frame divided by this one,
// taken in the same run, says what the station adds, and cancels much of a busy machine's noise.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "platform/assets/asset_paths.h"
#include "station/station_bench.h"

namespace pm::bench {
namespace {

void BM_BareBackdropFrame(benchmark::State& state) {
    StationGame game(state, true);
    if (!game.ready()) return;
    SDL_Renderer* renderer = game.renderer().sdl();
    const std::string file = AssetPaths::sprite("splash_bg");
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, kWidth, kHeight) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* backdrop = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (picture) SDL_FreeSurface(picture);
    if (!backdrop) {
        state.SkipWithError(("cannot make the backdrop from " + file).c_str());
        return;
    }
    for (auto _ : state) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(backdrop);
}
BENCHMARK(BM_BareBackdropFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(framesOf(kDrawnFrames))
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace pm::bench
