/*
 * Keeps a map from frame index to PNG paths and lets a frame be drawn only when an entry for it
 * exists. BeginDraw drops stale entries and hands out the software renderer. EndDraw, which needs
 * that renderer, saves the surface once per path and removes the entries, so both calls must see
 * the same frame count.
 */
#include "engine/render/HeadlessSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A count of 1 gives index 0; a count of 0 also gives 0 instead of wrapping to the largest
// uint64_t.
uint64_t FrameIndex(const Engine& engine) {
  uint64_t count = engine.time().frameCount();
  return count > 0 ? count - 1 : 0;
}

}  // namespace

HeadlessSurface::HeadlessSurface() = default;

HeadlessSurface::~HeadlessSurface() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessSurface::RequestScreenshot(uint64_t frame, std::string path) {
  requests_.emplace(frame, std::move(path));
}

bool HeadlessSurface::EnsureSurface() {
  if (renderer_) return true;
  // One failure is final: later requests fail without another attempt or log line.
  if (broken_) return false;
  // A software renderer on a plain surface needs no video driver, so no display is involved.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("HeadlessSurface: cannot make a software renderer: ") + SDL_GetError());
    broken_ = true;
    return false;
  }
  return true;
}

SDL_Renderer* HeadlessSurface::BeginDraw(Engine& engine) {
  uint64_t frame = FrameIndex(engine);
  // Requests for frames already gone will never come due.
  requests_.erase(requests_.begin(), requests_.lower_bound(frame));
  if (requests_.count(frame) == 0) return nullptr;
  if (!EnsureSurface()) {
    // Dropping the due paths keeps screenshotPending() from counting them still.
    auto [first, last] = requests_.equal_range(frame);
    for (auto it = first; it != last; ++it) failed_.push_back(it->second);
    requests_.erase(first, last);
    return nullptr;
  }
  return renderer_;
}

void HeadlessSurface::EndDraw(Engine& engine) {
  SDL_RenderPresent(renderer_);  // a software renderer writes its queued drawing into the surface here
  auto [first, last] = requests_.equal_range(FrameIndex(engine));
  for (auto it = first; it != last; ++it) {
    if (IMG_SavePNG(surface_, it->second.c_str()) != 0) {
      Log::Error("HeadlessSurface: cannot write " + it->second + ": " + IMG_GetError());
      failed_.push_back(it->second);
    } else {
      Log::Info("Screenshot " + it->second);
    }
  }
  requests_.erase(first, last);
}

}  // namespace engine
