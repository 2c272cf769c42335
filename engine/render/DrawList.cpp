/*
 * Records a frame's drawing calls as plain data, then replays them on a renderer or compares them
 * with another frame's. Begin must come first for each frame, since it empties the three arrays
 * that the recording methods append to. Each recording method goes through Add, which stores the
 * kind, texture and tint, and then fills in the fields its kind uses. Geometry also appends to
 * vertex and index arrays shared by the whole list, and its command keeps only offsets and counts
 * into them. Submit and the comparison leave the list unchanged, so a list can be compared first
 * and drawn later.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps before scaling, so a colour outside 0 to 1 saturates instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; }
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return Same(a.position, b.position) && Same(a.tex_coord, b.tex_coord) && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

void DrawList::Begin(int width, int height, Color background) {
  width_ = width;
  height_ = height;
  background_[0] = ToByte(background.r);
  background_[1] = ToByte(background.g);
  background_[2] = ToByte(background.b);
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

// The returned reference is valid only until the next Add, which may reallocate commands_.
DrawList::Command& DrawList::Add(Kind kind, SDL_Texture* texture, Color color) {
  Command& c = commands_.emplace_back();
  c.kind = kind;
  c.texture = texture;
  c.r = ToByte(color.r);
  c.g = ToByte(color.g);
  c.b = ToByte(color.b);
  c.a = ToByte(color.a);
  return c;
}

// The source rectangle is copied into the command, so the caller's may go away before Submit.
void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Color color) {
  Command& c = Add(Kind::Copy, texture, color);
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                    static_cast<float>(dst.h)};
}

void DrawList::CopyF(SDL_Texture* texture, const SDL_FRect& dst, Color color) {
  Add(Kind::CopyF, texture, color).dst = dst;
}

void DrawList::CopyEx(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                      const SDL_FPoint* pivot, SDL_RendererFlip flip, Color color) {
  Command& c = Add(Kind::CopyEx, texture, color);
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = dst;
  c.angle = angle;
  c.hasPivot = pivot != nullptr;
  if (pivot) c.pivot = *pivot;
  c.flip = flip;
}

void DrawList::SetClip(const SDL_Rect* rect) {
  Command& c = Add(Kind::Clip, nullptr, Color::White());
  c.hasSrc = rect != nullptr;
  if (rect) c.src = *rect;
}

// Indices are stored as given, counted from this batch's own first vertex. If 4 vertices are
// already recorded, firstVertex is 4 and this batch's index 0 means vertices_[4], because Submit
// passes a pointer that starts there.
void DrawList::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices) {
  Command& c = Add(Kind::Geometry, texture, Color::White());
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::Submit(SDL_Renderer* renderer) const {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, background_[0], background_[1], background_[2], 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const Command& c : commands_) {
    if (c.kind == Kind::Clip) {
      SDL_RenderSetClipRect(renderer, c.hasSrc ? &c.src : nullptr);
      continue;
    }
    // Modulation is state kept on the texture and outlasts a draw, so it is set for every command;
    // otherwise a texture would keep the tint of its previous use.
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
    switch (c.kind) {
      case Kind::Copy: {
        // Whole pixels, as recorded: the float form would round differently in software.
        SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                     static_cast<int>(c.dst.h)};
        SDL_RenderCopy(renderer, c.texture, src, &dst);
        break;
      }
      case Kind::CopyF:
        SDL_RenderCopyF(renderer, c.texture, nullptr, &c.dst);
        break;
      case Kind::CopyEx:
        SDL_RenderCopyExF(renderer, c.texture, src, &c.dst, c.angle, c.hasPivot ? &c.pivot : nullptr, c.flip);
        break;
      case Kind::Geometry:
        // The pointers are formed only now, because the arrays may have moved while later batches
        // were being recorded.
        SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), indices_.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
        break;
      // Clip commands were handled before the switch; the case is here so that every Kind is
      // listed.
      case Kind::Clip:
        break;
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// firstVertex and firstIndex are left out because they are the sums of the earlier commands'
// counts, so they match whenever all the commands before match. An absent src or pivot is not
// compared, only its flag.
bool DrawList::Command::operator==(const Command& o) const {
  return kind == o.kind && texture == o.texture && r == o.r && g == o.g && b == o.b && a == o.a &&
         hasSrc == o.hasSrc && (!hasSrc || Same(src, o.src)) && Same(dst, o.dst) && angle == o.angle &&
         hasPivot == o.hasPivot && (!hasPivot || Same(pivot, o.pivot)) && flip == o.flip &&
         vertexCount == o.vertexCount && indexCount == o.indexCount;
}

bool DrawList::operator==(const DrawList& o) const {
  if (width_ != o.width_ || height_ != o.height_ || !std::equal(background_, background_ + 3, o.background_))
    return false;
  if (commands_ != o.commands_ || indices_ != o.indices_) return false;
  // The four-iterator form also compares the lengths, so arrays of different sizes are unequal
  // rather than read past the end.
  return std::equal(vertices_.begin(), vertices_.end(), o.vertices_.begin(), o.vertices_.end(),
                    [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); });
}

}  // namespace engine
