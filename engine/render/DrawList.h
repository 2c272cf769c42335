#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One frame's drawing as a list of SDL calls, recorded first and sent to a renderer afterwards, so
// that a frame equal to the one on screen can be left undrawn. Each command keeps its texture, its
// colour modulation, rectangles, turn, pivot, flip and order; Submit makes the same calls, in the same
// order, as drawing directly would. Textures are compared by pointer: the caller must treat a frame in
// which a texture was made anew as changed.
class DrawList {
 public:
  // Empties the list for a frame of that output size, cleared with that colour.
  void Begin(int width, int height, Color background);
  // SDL_RenderCopy with the texture tinted by color (no src: the whole texture).
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Color color);
  // SDL_RenderCopyF.
  void CopyF(SDL_Texture* texture, const SDL_FRect& dst, Color color);
  // SDL_RenderCopyExF (no src: the whole texture; no pivot: the centre).
  void CopyEx(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
              const SDL_FPoint* pivot, SDL_RendererFlip flip, Color color);
  // SDL_RenderGeometry with the texture's own modulation white (the vertices carry the colour).
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);

  // SDL_RenderSetClipRect: the later calls draw only inside rect (output pixels); none draws anywhere.
  void SetClip(const SDL_Rect* rect);

  // Clears the renderer and makes every recorded call on it; the clip is off before and after.
  void Submit(SDL_Renderer* renderer) const;

  // Same output size, background and commands with equal arguments in the same order.
  bool operator==(const DrawList& other) const;

 private:
  enum class Kind : uint8_t { Copy, CopyF, CopyEx, Geometry, Clip };  // Clip keeps its rect in src
  struct Command {
    Kind kind = Kind::Copy;
    bool hasSrc = false, hasPivot = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Texture* texture = nullptr;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint pivot{};
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const Command& other) const;
  };
  Command& Add(Kind kind, SDL_Texture* texture, Color color);

  int width_ = 0, height_ = 0;
  uint8_t background_[3] = {0, 0, 0};
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
