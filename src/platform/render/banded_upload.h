// A finished raster goes up to its texture in bands of about 256 KiB, so that no single upload holds
// a frame for long. Sprite rasters and texts share it.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pm {

class TexturePool;

// Sends bands of `surface` to `texture` until `untilMs` have passed (at least one band a call),
// making the texture on the first call (and setting `rowsUploaded` to 0). True once it is done:
// every row is up, or the renderer could not take it (then `texture` is null, and the caller
// converts the surface whole). With a pool, the texture may be one of its kept ones.
bool uploadInBands(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture*& texture, int& rowsUploaded,
                   double untilMs, TexturePool* pool = nullptr);

}  // namespace pm
