/*
 * Turns the scene into a DrawList and submits it to the SDL renderer the target hands out. Render
 * calls Record, which walks world sprites, particles and canvases; these map their geometry to
 * output pixels, fetch textures from the size-keyed caches and append copies to list_. Nothing
 * reaches the output before Submit, so a recorded texture has to live until then: drawCount_
 * stamps the cache entries a frame uses, and TrimCaches spares those. After Submit, list_ and
 * shown_ swap, which lets the next recording be compared with the frame last drawn.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr size_t kMaxCachedSprites = 256;
constexpr size_t kMaxCachedTexts = 256;
constexpr int kMaxRasterSize = 2048;

// Clamping before the cast keeps the result within a byte: 0.5 becomes 128, and 1.7 becomes 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Raster sizes in steps of about 9 %, so that a sprite being scaled by a tween reuses a few rasters
// instead of making one per frame; the step is small enough for smooth scaling down.
int RasterSize(float pixels) {
  // A sprite drawn larger than the limit is stretched from a raster of 2048.
  pixels = std::clamp(pixels, 1.0f, static_cast<float>(kMaxRasterSize));
  // Sizes lie on powers of 2^(1/8), rounded up. For 100 pixels, 8 * log2 is 53.15, so the step is
  // 54 and 2^6.75 = 107.6 gives 108. The small subtractions keep rounding errors from pushing an
  // exact power up: 64 has step 48 and stays 64.
  double step = std::ceil(8 * std::log2(pixels) - 1e-4);
  int size = static_cast<int>(std::ceil(std::exp2(step / 8) - 1e-3));
  return std::clamp(size, 1, kMaxRasterSize);
}

// On the output, where y runs downwards, positive degrees turn clockwise: (1, 0) turned by 90
// becomes (0, 1), which is below. Zero degrees returns the point untouched, with no rounding
// error.
Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

Renderer::Renderer(RenderTarget& target)
    : target_(target), list_(std::make_unique<DrawList>()), shown_(std::make_unique<DrawList>()) {}

Renderer::~Renderer() { ClearCaches(); }

// Textures belong to the SDL renderer that made them, so Record calls this before it adopts
// another renderer, and the destructor relies on the target's renderer still being alive.
void Renderer::ClearCaches() {
  for (auto& [key, entry] : sprites_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  sprites_.clear();
  texts_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

void Renderer::TrimCaches() {
  // Keep what this frame drew; the rest goes once a cache holds too much.
  if (sprites_.size() > kMaxCachedSprites)
    std::erase_if(sprites_, [this](auto& item) {
      // The limit is soft. Entries stamped with the current count are referred to by list_, which
      // is not submitted yet, so a frame that uses 300 sprite rasters keeps all 300.
      if (item.second.used == drawCount_) return false;
      SDL_DestroyTexture(item.second.texture);
      return true;
    });
  if (texts_.size() > kMaxCachedTexts)
    std::erase_if(texts_, [this](auto& item) {
      if (item.second.used == drawCount_) return false;
      SDL_DestroyTexture(item.second.texture);
      return true;
    });
}

void Renderer::Render(Engine& engine) {
  SDL_Renderer* renderer = target_.BeginDraw(engine);
  if (!renderer) return;
  const uint64_t made = texturesMade_;
  // This and the texture count are taken before Record, because Record updates both renderer_ and
  // texturesMade_.
  const bool reset = renderer != renderer_;
  Record(engine, renderer);
  // A texture made this frame may sit where a freed one was: its pointer proves nothing.
  const bool fresh = reset || texturesMade_ != made;
  // Leaving here keeps shown_ as it was, so the next frame is still compared with what the target
  // last showed; list_ is simply begun again by the next Record.
  if (!fresh && target_.MaySkipUnchangedFrame(engine) && *list_ == *shown_) return;
  list_->Submit(renderer_);
  // The list just submitted becomes the reference, and the older one is reused for the next
  // recording.
  std::swap(list_, shown_);
  ++framesDrawn_;
  target_.EndDraw(engine);
}

void Renderer::Record(Engine& engine, SDL_Renderer* renderer) {
  if (renderer != renderer_) {
    ClearCaches();
    renderer_ = renderer;
  }
  // Advanced before the first texture lookup, so that the stamps of this frame differ from older
  // ones. It counts recordings, including frames that are then left undrawn, unlike framesDrawn_.
  ++drawCount_;
  // If the texture could not be made, white_ stays null, images without a sprite are left out by
  // DrawImage, and the next frame tries again.
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
      uint32_t pixel = 0xFFFFFFFF;
      SDL_UpdateTexture(white_, nullptr, &pixel, 4);
      SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
      ++texturesMade_;
    }
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  view_.width = w;
  view_.height = h;
  // The smaller ratio makes the whole device screen fit, and the offsets centre it. With an output
  // of 540 x 1200 the ratios are 0.5 and 0.625, so the scale is 0.5, offsetX is 0 and offsetY is
  // (1200 - 960) / 2 = 120.
  view_.scale = std::min(w / Camera::kScreenWidth, h / Camera::kScreenHeight);
  view_.offsetX = (w - Camera::kScreenWidth * view_.scale) / 2;
  view_.offsetY = (h - Camera::kScreenHeight * view_.scale) / 2;

  Camera* camera = Camera::main();
  Color background = camera ? camera->backgroundColor() : Color::Black();
  list_->Begin(w, h, background);
  if (camera) DrawWorld(engine, *camera);
  DrawCanvases(engine);
  // Trimming comes after the last lookup; earlier, entries still to be drawn this frame would
  // carry an old stamp and could be thrown out.
  TrimCaches();
}

// Device y runs upwards and output y downwards. With scale 0.5 and offsetY 120, device y 1920
// lands at 120 and device y 0 at 1080.
Vec2 Renderer::DeviceToOutput(Vec2 device) const {
  return {view_.offsetX + device.x * view_.scale,
          view_.offsetY + (Camera::kScreenHeight - device.y) * view_.scale};
}

// Returns a cached texture of at least roughly the drawn size, or makes one. The cache keeps
// ownership, so callers must not destroy it. Null means that rasterising or uploading failed; no
// entry is stored then, so the next call tries again.
SDL_Texture* Renderer::SpriteTexture(const Sprite& sprite, float width, float height) {
  int w = RasterSize(width), h = RasterSize(height);
  auto key = std::make_tuple(&sprite, w, h);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) {
    // The key holds the sprite's address, which stays the same when the sprite is edited in place.
    // Comparing the stored copy catches that, and the outdated texture is freed before a new one
    // is made.
    if (it->second.copy == sprite) {
      it->second.used = drawCount_;
      return it->second.texture;
    }
    SDL_DestroyTexture(it->second.texture);
    sprites_.erase(it);
  }
  SDL_Surface* surface = rasterizer_.Rasterize(sprite, w, h);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  ++spriteRasters_;
  ++texturesMade_;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  sprites_.emplace(key, SpriteEntry{sprite, texture, drawCount_});
  return texture;
}

// The returned pointer refers into texts_. A std::map does not move its entries on insertion, so
// it holds until the entry is erased by TrimCaches or ClearCaches.
const Renderer::TextEntry* Renderer::TextTexture(const std::string& text, const TextStyle& style) {
  // Unlike sprites, texts are keyed by exact pixel size and wrap width, since DrawText copies them
  // unscaled; a change of either makes a new raster.
  TextKey key{
      text, style.pixelSize, style.bold, static_cast<int>(style.align), style.wrapWidth, style.lineSpacing};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = drawCount_;
    return &it->second;
  }
  SDL_Surface* surface = text_.Render(text, style);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // The surface's size is read here because the surface is freed on the next line.
  TextEntry entry{texture, surface->w, surface->h, drawCount_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  ++textRasters_;
  ++texturesMade_;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return &texts_.emplace(std::move(key), entry).first->second;
}

void Renderer::DrawWorld(Engine& engine, const Camera& camera) {
  std::vector<SpriteRenderer*> drawn;
  std::vector<ParticleSystem*> systems;
  for (const auto& object : engine.objects()) {
    if (!object->activeInHierarchy() || object->destroyPending()) continue;
    for (SpriteRenderer* sr : object->GetComponents<SpriteRenderer>())
      if (sr->isActiveAndEnabled() && sr->sprite()) drawn.push_back(sr);
    for (ParticleSystem* ps : object->GetComponents<ParticleSystem>())
      if (ps->isActiveAndEnabled() && ps->sprite() && !ps->particles().empty()) systems.push_back(ps);
  }
  // objects() is in creation order, so a stable sort keeps ties in creation order.
  std::stable_sort(drawn.begin(), drawn.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  std::stable_sort(systems.begin(), systems.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  // Particles go after the sprites of their own order.
  size_t next = 0;
  // Merges two sorted lists. The strict comparison holds back particles of an equal order: with
  // sprites at 0, 1, 1 and a system at 1, the system is drawn after both sprites of order 1.
  // Systems above the last sprite's order follow the loop.
  for (SpriteRenderer* sr : drawn) {
    while (next < systems.size() && systems[next]->sortingOrder() < sr->sortingOrder())
      DrawParticles(*systems[next++], camera);
    DrawSprite(*sr, camera);
  }
  while (next < systems.size()) DrawParticles(*systems[next++], camera);
}

void Renderer::DrawParticles(const ParticleSystem& system, const Camera& camera) {
  float perUnit = camera.pixelsPerUnit() * view_.scale;
  for (const ParticleSystem::Particle& p : system.particles()) {
    float side = std::fabs(p.size) * perUnit;
    if (p.color.a <= 0 || side < 0.25f) continue;
    Vec2 centre = DeviceToOutput(camera.WorldToScreenPoint(p.position).xy());
    // The test uses the full side instead of half of it, so a particle is dropped only once it
    // lies clearly outside the output.
    if (centre.x + side < 0 || centre.y + side < 0 || centre.x - side > view_.width ||
        centre.y - side > view_.height)
      continue;
    // Particles of similar size share a raster through RasterSize's steps, and colour is applied
    // per copy, so fading or tinting makes no new textures.
    SDL_Texture* texture = SpriteTexture(*system.sprite(), side, side);
    if (!texture) continue;
    SDL_FRect dst{centre.x - side / 2, centre.y - side / 2, side, side};
    list_->CopyF(texture, dst, p.color);
  }
}

void Renderer::DrawSprite(const SpriteRenderer& sr, const Camera& camera) {
  Color color = sr.color();
  if (color.a <= 0) return;
  const Transform& t = sr.transform();
  Vec3 scale = t.lossyScale();
  float perUnit = camera.pixelsPerUnit() * view_.scale;
  float w = std::fabs(sr.size().x * scale.x) * perUnit;
  float h = std::fabs(sr.size().y * scale.y) * perUnit;
  if (w < 0.25f || h < 0.25f) return;
  Vec2 centre = DeviceToOutput(camera.WorldToScreenPoint(t.position()).xy());
  // Half the diagonal is the radius of the circle that holds the box at any rotation, so the test
  // below need not look at the angle.
  float reach = 0.5f * std::sqrt(w * w + h * h);
  if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > view_.width ||
      centre.y - reach > view_.height)
    return;
  SDL_Texture* texture = SpriteTexture(*sr.sprite(), w, h);
  if (!texture) return;
  int flip = SDL_FLIP_NONE;
  // The size was taken from the absolute scale, so a negative scale comes back as a flip here.
  // Together with flipX it cancels out: both set means no flip.
  if (sr.flipX() != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (sr.flipY() != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // SDL turns clockwise for positive angles, hence the minus sign; the null pivot makes it turn
  // about the centre of dst.
  list_->CopyEx(texture, nullptr, dst, -t.rotation(), nullptr, static_cast<SDL_RendererFlip>(flip), color);
}

void Renderer::DrawCanvases(Engine& engine) {
  // What a scrolling list holds is drawn only inside its viewport.
  const std::vector<const ScrollList*> lists = ScrollList::ActiveLists(engine);
  std::optional<SDL_Rect> clipped;
  // Records a clip change only when the rectangle differs from the one in force, so neighbouring
  // graphics in the same viewport share one SetClip.
  auto clipTo = [this, &clipped](const std::optional<SDL_Rect>& rect) {
    const bool same = clipped.has_value() == rect.has_value() &&
                      (!rect || (clipped->x == rect->x && clipped->y == rect->y && clipped->w == rect->w &&
                                 clipped->h == rect->h));
    if (same) return;
    list_->SetClip(rect ? &*rect : nullptr);
    clipped = rect;
  };
  for (Canvas* canvas : Canvas::CanvasesInDrawOrder(engine)) {
    float toDevice = canvas->scaleFactor();
    for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
      const RectTransform* rt = graphic->rectTransform();
      if (!rt) continue;
      Color color = graphic->drawColor();
      color.a *= CanvasGroup::EffectiveAlpha(graphic->gameObject());
      if (color.a <= 0) continue;
      std::optional<SDL_Rect> clip;
      if (std::optional<Rect> view = ScrollList::ClipRectOf(graphic->gameObject(), lists)) {
        const Vec2 a = DeviceToOutput(view->min() * toDevice), b = DeviceToOutput(view->max() * toDevice);
        // The y turn in DeviceToOutput makes the view's minimum the lower edge, so min and max are
        // sorted out again. Edges are rounded before subtracting: 10.4 to 20.6 becomes 10 to 21, a
        // width of 11.
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
        if (x1 <= x0 || y1 <= y0) continue;  // nothing of the viewport shows
        clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
      }
      clipTo(clip);
      std::array<Vec2, 4> corners = rt->WorldCorners();  // bottom left, top left, top right, bottom right
      std::array<Vec2, 4> out;
      for (size_t i = 0; i < 4; ++i) out[i] = DeviceToOutput(corners[i] * toDevice);
      // The first vector runs along the box's bottom edge to the right, the second down its left
      // edge, so their lengths are the size whatever the rotation.
      Vec2 across = out[3] - out[0], down = out[0] - out[1];
      Box box;
      box.centre = (out[0] + out[2]) * 0.5f;
      box.width = across.Length();
      box.height = down.Length();
      // Besides skipping what is too small to see, this keeps zero sizes away from the divisions
      // by width and height further on.
      if (box.width < 0.25f || box.height < 0.25f) continue;
      box.angle = std::atan2(across.y, across.x) * 180 / kPi;
      // The sign of the cross product tells the handedness. Upright, across is (w, 0) and down is
      // (0, h), giving w * h > 0. Mirrored left to right, across is (-w, 0): the product is
      // negative and the angle 180, and a half turn plus a top-to-bottom flip is the same picture.
      box.mirror = across.x * down.y - across.y * down.x < 0;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        DrawImage(*image, box, color);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        float fontScale = std::fabs(rt->CanvasScale().y) * toDevice * view_.scale;
        DrawText(*text, box, fontScale, color);
      }
    }
  }
  // Ends the list without a clip, whatever the last graphic used.
  clipTo(std::nullopt);
}

void Renderer::CopyPart(SDL_Texture* texture, const Box& box, float u0, float v0, float u1, float v1,
                        Color color) {
  // Offsets run from the box's centre before any turn. In a box 200 wide, u from 0.25 to 0.75
  // gives x0 = -50 and pw = 100.
  float x0 = (u0 - 0.5f) * box.width, y0 = (v0 - 0.5f) * box.height;
  float pw = (u1 - u0) * box.width, ph = (v1 - v0) * box.height;
  if (pw <= 0 || ph <= 0) return;
  // A mirrored box shows its top part at the bottom: with height 100, the top quarter has y0 = -50
  // and ph = 25, and moves to y0 = 25. The vertical flip below turns its pixels over to match.
  if (box.mirror) y0 = -(y0 + ph);
  SDL_FRect dst{box.centre.x + x0, box.centre.y + y0, pw, ph};
  // SDL measures the pivot from dst's corner, so this is the box's centre; parts of one box thus
  // turn together and stay aligned.
  SDL_FPoint pivot{-x0, -y0};
  // The plain white pixel is the same everywhere: only a sprite needs its part cut out.
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
  // Source edges are rounded like x above, and a sliver thinner than a texel still gets one texel
  // instead of an empty source.
  src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
  list_->CopyEx(texture, texture == white_ ? nullptr : &src, dst, box.angle, &pivot,
                box.mirror ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, color);
}

void Renderer::DrawRadial(SDL_Texture* texture, const Box& box, float amount, int origin, bool clockwise,
                          Color color) {
  // A fan from the centre to the rect's edge, from the origin's direction round by amount of a turn.
  // Angles are counter-clockwise from the right with y up, as the fill origin is described.
  static constexpr std::array<float, 4> kStart{-90, 0, 90, 180};  // bottom, right, top, left
  // The double modulo also maps negative origins into the table: -1 becomes 3.
  float start = kStart[static_cast<size_t>(((origin % 4) + 4) % 4)];
  float direction = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 360;
  float hw = box.width / 2, hh = box.height / 2;
  float corner = std::atan2(hh, hw) * 180 / kPi;
  std::vector<float> steps{0};
  // The rect's corners inside the sweep need vertices of their own, or the triangles would cut
  // them off. For a square filled clockwise from the top by 0.25, sweep is 90 and only the top
  // right corner, 45 along, falls inside; steps become 0, 45, 90 and the fan has two triangles.
  for (float c : {corner, 180 - corner, 180 + corner, 360 - corner}) {
    // Distance from the start in the direction of the fill; adding 720 keeps fmod's argument
    // positive, so the result lies in [0, 360).
    float along = std::fmod((c - start) * direction + 720, 360.0f);
    if (along > 0 && along < sweep) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);

  SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  auto vertex = [&](Vec2 p) {  // p: from the centre, y up
    // Mirroring changes the position but not the texture coordinates, so the picture turns over
    // along with the shape.
    Vec2 local{p.x, box.mirror ? p.y : -p.y};
    Vec2 at = box.centre + Rotate(local, box.angle);
    // SDL refuses texture coordinates a rounding error outside [0, 1].
    float u = std::clamp((p.x + hw) / box.width, 0.0f, 1.0f),
          v = std::clamp((hh - p.y) / box.height, 0.0f, 1.0f);
    return SDL_Vertex{{at.x, at.y}, tint, {u, v}};
  };
  std::vector<SDL_Vertex> vertices{vertex({0, 0})};
  for (float along : steps) {
    float a = (start + direction * along) * kPi / 180;
    float cx = std::cos(a), sy = std::sin(a);
    // The ray ends at whichever edge it meets first, a side or the top or bottom. The huge value
    // stands for an edge the ray runs parallel to and avoids dividing by zero.
    float reach = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f,
                           std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f);
    vertices.push_back(vertex({cx * reach, sy * reach}));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  // Vertex colours carry the tint; the texture's own modulation stays white so as not to apply it twice.
  list_->Geometry(texture, vertices, indices);
}

void Renderer::DrawImage(const Image& image, const Box& box, Color color) {
  const Sprite* sprite = nullptr;
  if (!image.sprite().empty()) {
    sprite = SpriteLibrary::Default().Find(image.sprite());
    if (!sprite) return;
  }
  Box b = box;
  if (sprite && image.preserveAspect()) {
    float aspect = sprite->aspect();
    // Shrinks one side and leaves the centre alone. A 300 x 100 box with aspect 2 becomes 200 x
    // 100, while a 100 x 100 box becomes 100 x 50.
    if (b.width > b.height * aspect)
      b.width = b.height * aspect;
    else
      b.height = b.width / aspect;
  }
  const Rect part = image.uvRect();
  // The uv rect takes effect only in this branch; fills, cut-outs and images without a sprite go
  // on below with the full range.
  if (sprite && part != Rect{0, 0, 1, 1} && image.fillMethod() == Image::FillMethod::None &&
      image.cutouts().empty()) {
    if (part.width <= 0 || part.height <= 0) return;
    // The whole sprite at the scale that makes the part fill the box; v runs from the top.
    const float u0 = part.xMin(), v0 = 1 - part.yMax(), u1 = part.xMax(), v1 = 1 - part.yMin();
    // The whole sprite's box, placed so that the part lands on b (its turn about b's centre kept).
    Box whole = b;
    // For a 100 x 100 box showing the right half, part.width is 0.5, so whole is 200 x 100 and dx
    // is (0.75 - 0.5) * 200 = 50. Unturned, whole's centre moves 50 to the left, and CopyPart's
    // right half then covers exactly b.
    whole.width = b.width / part.width;
    whole.height = b.height / part.height;
    float dx = ((u0 + u1) / 2 - 0.5f) * whole.width, dy = ((v0 + v1) / 2 - 0.5f) * whole.height;
    // CopyPart mirrors the part's vertical offset, so the shift that cancels it has to change sign
    // too.
    if (b.mirror) dy = -dy;
    const float turn = b.angle * 3.14159265f / 180.0f, c = std::cos(turn), sn = std::sin(turn);
    whole.centre = {b.centre.x - (dx * c - dy * sn), b.centre.y - (dx * sn + dy * c)};
    if (SDL_Texture* texture = SpriteTexture(*sprite, whole.width, whole.height))
      CopyPart(texture, whole, u0, v0, u1, v1, color);
    return;
  }
  SDL_Texture* texture = sprite ? SpriteTexture(*sprite, b.width, b.height) : white_;
  if (!texture) return;
  float f = image.fillAmount();
  bool fromEnd = image.fillOrigin() == 1;
  if (!image.cutouts().empty() && image.fillMethod() != Image::FillMethod::Radial360) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The conditional picks which edge moves: f = 0.3 sets u1 to 0.3 from the left, or u0 to 0.7
    // from the right.
    if (image.fillMethod() == Image::FillMethod::Horizontal) (fromEnd ? u0 : u1) = fromEnd ? 1 - f : f;
    // v runs from the top: a fill from the bottom shows the lower part.
    if (image.fillMethod() == Image::FillMethod::Vertical) (fromEnd ? v1 : v0) = fromEnd ? f : 1 - f;
    DrawWithCutouts(image, texture, b, u0, v0, u1, v1, color);
    return;
  }
  switch (image.fillMethod()) {
    case Image::FillMethod::None:
      CopyPart(texture, b, 0, 0, 1, 1, color);
      break;
    case Image::FillMethod::Horizontal:
      if (fromEnd)
        CopyPart(texture, b, 1 - f, 0, 1, 1, color);
      else
        CopyPart(texture, b, 0, 0, f, 1, color);
      break;
    case Image::FillMethod::Vertical:
      // v runs from the top: a fill from the bottom shows the lower part.
      if (fromEnd)
        CopyPart(texture, b, 0, 0, 1, f, color);
      else
        CopyPart(texture, b, 0, 1 - f, 1, 1, color);
      break;
    case Image::FillMethod::Radial360:
      // DrawRadial thus gets only amounts strictly between 0 and 1; a full fill is a plain copy,
      // and an empty one draws nothing.
      if (f >= 1)
        CopyPart(texture, b, 0, 0, 1, 1, color);
      else if (f > 0)
        DrawRadial(texture, b, f, image.fillOrigin(), image.fillClockwise(), color);
      break;
  }
}

void Renderer::DrawWithCutouts(const Image& image, SDL_Texture* texture, const Box& box, float u0, float v0,
                               float u1, float v1, Color color) {
  // A hole in the box's own fractions: u across, v from the top as drawn.
  struct Hole {
    float uMin, uMax, vMin, vMax;
    bool ellipse;
  };
  std::vector<Hole> holes;
  for (const Ref<Graphic>& ref : image.cutouts()) {
    const Graphic* graphic = ref.get();
    const RectTransform* rt = graphic ? graphic->rectTransform() : nullptr;
    if (!rt) continue;
    Canvas* canvas = rt->canvas();
    float toDevice = canvas ? canvas->scaleFactor() : 1.0f;
    // Starts inside out, so the first corner sets all four bounds.
    Hole h{1e30f, -1e30f, 1e30f, -1e30f, false};
    for (Vec2 corner : rt->WorldCorners()) {
      // Undoing the box's turn brings the corner into its own axes. A hole turned relative to the
      // box is therefore taken as its bounding rectangle there.
      Vec2 local = Rotate(DeviceToOutput(corner * toDevice) - box.centre, -box.angle);
      float u = local.x / box.width + 0.5f, v = local.y / box.height + 0.5f;
      if (box.mirror) v = 1 - v;
      h.uMin = std::min(h.uMin, u);
      h.uMax = std::max(h.uMax, u);
      h.vMin = std::min(h.vMin, v);
      h.vMax = std::max(h.vMax, v);
    }
    if (const auto* shape = dynamic_cast<const Image*>(graphic); shape && !shape->sprite().empty())
      if (const Sprite* sprite = SpriteLibrary::Default().Find(shape->sprite()))
        h.ellipse = sprite->shape == SpriteShape::Circle || sprite->shape == SpriteShape::Ring;
    // Holes that miss the drawn part, or merely touch it, would add no cut and are left out.
    if (h.uMax > u0 && h.uMin < u1 && h.vMax > v0 && h.vMin < v1) holes.push_back(h);
  }
  // An unturned box is cut on whole output pixels: pieces that share an edge share its pixel, so thin
  // bands leave no gaps (the software renderer truncates fractional sizes).
  const bool square = box.angle == 0 && !box.mirror;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  auto piece = [&](float pu0, float pv0, float pu1, float pv1) {
    if (!square) {
      CopyPart(texture, box, pu0, pv0, pu1, pv1, color);
      return;
    }
    float left = box.centre.x - box.width / 2, top = box.centre.y - box.height / 2;
    // Neighbouring pieces pass the same fraction for their common edge, so it rounds to the same
    // pixel in both. A piece that rounds to nothing is dropped.
    int x0 = static_cast<int>(std::lround(left + pu0 * box.width));
    int x1 = static_cast<int>(std::lround(left + pu1 * box.width));
    int y0 = static_cast<int>(std::lround(top + pv0 * box.height));
    int y1 = static_cast<int>(std::lround(top + pv1 * box.height));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect src{static_cast<int>(std::lround(pu0 * tw)), static_cast<int>(std::lround(pv0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(pu1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(pv1 * th)) - src.y);
    list_->Copy(texture, texture == white_ ? nullptr : &src, dst, color);
  };
  // Bands between the holes' top and bottom edges; an ellipse's rows are cut one output pixel high
  // (two in a turned box).
  std::vector<float> edges{v0, v1};
  // The row height as a fraction of the box: 200 pixels unturned gives 0.005. The max limits it
  // for boxes under a pixel high.
  float row = (square ? 1.0f : 2.0f) / std::max(1.0f, box.height);
  for (const Hole& h : holes) {
    float top = std::max(v0, h.vMin), bottom = std::min(v1, h.vMax);
    edges.push_back(top);
    edges.push_back(bottom);
    if (h.ellipse)
      for (float v = top + row; v < bottom; v += row) edges.push_back(v);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<float, float>> covered;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    // No rectangular hole begins or ends within a band, so testing the middle settles it for the
    // whole band; for an ellipse the middle gives the width used for that row.
    float top = edges[i], bottom = edges[i + 1], middle = (top + bottom) / 2;
    if (top < v0 || bottom > v1 || bottom <= top) continue;
    covered.clear();
    for (const Hole& h : holes) {
      if (middle <= h.vMin || middle >= h.vMax) continue;
      if (!h.ellipse) {
        covered.emplace_back(h.uMin, h.uMax);
        continue;
      }
      float cu = (h.uMin + h.uMax) / 2, ru = (h.uMax - h.uMin) / 2;
      // t is the row's height within the ellipse, from -1 at the top to 1 at the bottom. At t =
      // 0.6 the half width is 0.8 of the radius; the max guards the root against rounding.
      float t = (middle - (h.vMin + h.vMax) / 2) / ((h.vMax - h.vMin) / 2);
      float half = ru * std::sqrt(std::max(0.0f, 1 - t * t));
      covered.emplace_back(cu - half, cu + half);
    }
    std::sort(covered.begin(), covered.end());
    // Sweeps right past the spans, sorted by left edge. Holes at 0.2 to 0.5 and 0.4 to 0.7 leave 0
    // to 0.2 and 0.7 to 1: the second starts before from, so it just moves from on.
    float from = u0;
    for (auto [a, b] : covered) {
      if (a > from) piece(from, top, std::min(a, u1), bottom);
      from = std::max(from, b);
      if (from >= u1) break;
    }
    if (from < u1) piece(from, top, u1, bottom);
  }
}

void Renderer::DrawText(const Text& text, const Box& box, float canvasToOutput, Color color) {
  if (text.text().empty()) return;
  // The alignment value is read as a grid of three columns, row by row: 5 gives column 2 and row
  // 1, which is right and middle.
  int column = static_cast<int>(text.alignment()) % 3, row = static_cast<int>(text.alignment()) / 3;
  TextStyle style;
  // Sized in output pixels, so the raster is copied one to one instead of being scaled.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * canvasToOutput)));
  style.bold = text.bold();
  style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  style.wrapWidth = std::max(1, static_cast<int>(std::floor(box.width + 0.5f)));
  const TextEntry* entry = TextTexture(text.text(), style);
  if (!entry) return;
  float tw = static_cast<float>(entry->width), th = static_cast<float>(entry->height);
  // The text's own size places it, so a block taller than the box runs over: downwards when top
  // aligned, both ways when centred.
  float x0 = column == 0 ? -box.width / 2 : column == 1 ? -tw / 2 : box.width / 2 - tw;
  float y0 = row == 0 ? -box.height / 2 : row == 1 ? -th / 2 : box.height / 2 - th;
  if (box.mirror) y0 = -(y0 + th);
  // Whole output pixels keep unturned glyphs sharp.
  SDL_FRect dst{std::round(box.centre.x + x0), std::round(box.centre.y + y0), tw, th};
  // Measured from the rounded corner, so the text still turns about the box's exact centre.
  SDL_FPoint pivot{box.centre.x - dst.x, box.centre.y - dst.y};
  list_->CopyEx(entry->texture, nullptr, dst, box.angle, &pivot,
                box.mirror ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, color);
}

}  // namespace engine
