#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderTarget.h"

struct SDL_Surface;

namespace engine {

// A render target with no window and no display: frames are drawn in software into a 1080 x 1920
// surface, and only the frames a screenshot was asked for are drawn at all. The surface is made at
// the first such frame. Main thread only.
class HeadlessSurface : public RenderTarget {
 public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  HeadlessSurface();
  HeadlessSurface(const HeadlessSurface&) = delete;
  HeadlessSurface& operator=(const HeadlessSurface&) = delete;
  ~HeadlessSurface() override;

  // Draws the frame of that index (counting from 0: engine.time().frameCount() - 1) and writes it to
  // path as PNG once it is drawn. A frame may be asked for more than once; one already past is not.
  void RequestScreenshot(uint64_t frame, std::string path);
  bool screenshotPending() const { return !requests_.empty(); }
  // Paths whose PNG could not be written (the fault is logged).
  const std::vector<std::string>& failedPaths() const { return failed_; }

  SDL_Renderer* BeginDraw(Engine& engine) override;
  void EndDraw(Engine& engine) override;

 private:
  bool EnsureSurface();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::multimap<uint64_t, std::string> requests_;
  std::vector<std::string> failed_;
  bool broken_ = false;
};

}  // namespace engine
