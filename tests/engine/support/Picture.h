/*
 * Loads an image file into a 32-bit SDL surface and answers questions about its pixels by
 * position. The constructor converts the picture once, At() reads one colour from it, and
 * CountBright() builds on At() to measure a region.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine_test {

struct Rgb {
  int r, g, b;
};

// A loaded screenshot, read in device pixels (origin bottom left, y up).
class Picture {
 public:
  // A file that can't be loaded or converted leaves surface_ null. Check ok() first, since the
  // size getters and At() dereference the surface.
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb At(float x, float y) const {
    int col = std::clamp(static_cast<int>(std::floor(x)), 0, surface_->w - 1);
    // SDL stores the top row first, so y is flipped: with height 100, y 0.5 gives row 99 and y
    // 99.5 gives row 0. Positions outside the picture clamp to its edge.
    int row = std::clamp(static_cast<int>(std::floor(surface_->h - y)), 0, surface_->h - 1);
    // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
    auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                   row * surface_->pitch);
    uint8_t r, g, b;
    SDL_GetRGB(line[col], surface_->format, &r, &g, &b);
    return {r, g, b};
  }
  // Pixels brighter than half in every channel within [x0, x1) x [y0, y1).
  int CountBright(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Pixel centres keep the flip exact: at height 100 a plain y of 1 would read row 99, the
        // bottom one, instead of 98.
        Rgb p = At(x + 0.5f, y + 0.5f);
        if (p.r > 128 && p.g > 128 && p.b > 128) ++n;
      }
    return n;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine_test
