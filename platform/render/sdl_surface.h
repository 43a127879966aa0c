#pragma once
// An owning handle of an SDL surface.
#include <SDL.h>

#include <memory>

namespace engine::render {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace engine::render
