// Drawing with a raster whose transparent margins were cut off: the texture covers only a part of the
// sprite's quad, so the quad is cut down to that part (and textured triangles clipped to it), which
// puts every drawn pixel where the whole raster would have.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/sprite_raster_cache.h"

namespace pm::trimmed {

// The corners (top-left first) of the part [x0, x1] × [y0, y1] of a parallelogram given by its
// corners top-left first, in fractions across and down.
void part(const SDL_FPoint (&quad)[4], float x0, float y0, float x1, float y1, SDL_FPoint (&out)[4]);

// Triangles whose tex_coord are fractions of the whole picture (rows downwards), clipped to the part
// the raster covers and mapped onto its texture: a list of triangles, three vertices each.
std::vector<SDL_Vertex> clipTriangles(const std::vector<SDL_Vertex>& vertices, const int* indices,
                                      int indexCount, const SpriteRasterCache::Raster& raster);

}  // namespace pm::trimmed
