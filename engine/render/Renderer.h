#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/EngineModule.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class DrawList;
class Image;
class ParticleSystem;
class RenderTarget;
class SpriteRenderer;
class Text;

// Draws the frame in the render phase, into whatever SDL renderer its target hands out that frame
// (none: the frame is skipped). The frame is the 1080 x 1920 device screen scaled uniformly to the
// target's output and centred: cleared with Camera::main()'s background colour (black without a
// camera), then the active SpriteRenderers seen by that camera in ascending sortingOrder (ties in
// creation order), each ParticleSystem's particles after the sprites of its order, then every active
// root Canvas in draw order with its Images and Texts depth first.
// An Image whose sprite name the library does not hold draws nothing; one with no sprite name fills
// its rect with its colour. An Image with cut-outs is drawn as the rectangles that remain once its
// holes are taken out (ellipse holes in bands one output pixel high), so no stencil is needed; a
// radial fill ignores the cut-outs. Sprites and texts are rasterised once per drawn size and kept as
// textures; ones not drawn lately are dropped when the caches grow large.
// A frame is recorded as a DrawList before any of it is drawn; where the target allows it
// (RenderTarget::MaySkipUnchangedFrame), a frame equal to the one last drawn, with no texture made
// anew, is not drawn nor shown again.
// Register with engine.AddModule; the target must outlive the renderer. Main thread only.
class Renderer : public EngineModule {
 public:
  explicit Renderer(RenderTarget& target);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  void Render(Engine& engine) override;

  // How many times a sprite or a text has been rasterised (a cache miss), for tests and profiling.
  uint64_t spriteRasterCount() const { return spriteRasters_; }
  uint64_t textRasterCount() const { return textRasters_; }
  // How many frames have been drawn and handed to the target (unchanged ones left undrawn are not).
  uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  // The device screen placed on the output: output = offset + device * scale, y turned downwards.
  struct View {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    int width = 0, height = 0;  // the output in pixels
  };
  // A box on the output: centre, unrotated size, clockwise turn in degrees, mirrored top to bottom.
  struct Box {
    Vec2 centre;
    float width = 0, height = 0;
    float angle = 0;
    bool mirror = false;
  };
  struct SpriteEntry {
    Sprite copy;  // the description it was drawn from: a changed sprite is drawn anew
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t used = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, int, int, float>;

  // Builds this frame's draw list in list_.
  void Record(Engine& engine, SDL_Renderer* renderer);
  void DrawWorld(Engine& engine, const Camera& camera);
  void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
  void DrawParticles(const ParticleSystem& system, const Camera& camera);
  void DrawCanvases(Engine& engine);
  void DrawImage(const Image& image, const Box& box, Color color);
  // Draws the part [u0, u1] x [v0, v1] of a box minus the image's cut-outs, in bands of rectangles.
  void DrawWithCutouts(const Image& image, SDL_Texture* texture, const Box& box, float u0, float v0, float u1,
                       float v1, Color color);
  void DrawText(const Text& text, const Box& box, float canvasToOutput, Color color);
  // Draws the part [u0, u1] x [v0, v1] (fractions, v from the top) of a box with its texture part.
  void CopyPart(SDL_Texture* texture, const Box& box, float u0, float v0, float u1, float v1, Color color);
  void DrawRadial(SDL_Texture* texture, const Box& box, float amount, int origin, bool clockwise,
                  Color color);

  Vec2 DeviceToOutput(Vec2 device) const;
  SDL_Texture* SpriteTexture(const Sprite& sprite, float width, float height);
  const TextEntry* TextTexture(const std::string& text, const TextStyle& style);
  void TrimCaches();
  void ClearCaches();

  RenderTarget& target_;
  TextRasterizer text_;
  SpriteRasterizer rasterizer_{&text_};
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* white_ = nullptr;  // one white pixel: plain colour rects go the same way as sprites
  View view_;
  uint64_t drawCount_ = 0;
  uint64_t spriteRasters_ = 0;
  uint64_t textRasters_ = 0;
  uint64_t texturesMade_ = 0;
  uint64_t framesDrawn_ = 0;
  std::unique_ptr<DrawList> list_;   // the frame being recorded
  std::unique_ptr<DrawList> shown_;  // the frame last drawn
  std::map<std::tuple<const Sprite*, int, int>, SpriteEntry> sprites_;
  std::map<TextKey, TextEntry> texts_;
};

}  // namespace engine
