/*
 * Builds a disc of slice views, draws a piece by weight and tweens the disc until that piece is at
 * the top. The result is fixed when Spin starts: Draw gives an index, Spin turns it into a target
 * angle, and the tween only moves the disc there through SetRotation. The draw and the slice angle
 * read the piece list live, while the views show it as of the last Build, so a changed list needs
 * a new Build.
 */
#include "engine/ui/WheelSpinner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// How far from a slice's middle the stop may land, as a fraction of the slice: never on an edge.
constexpr float kStopSpread = 0.35f;

// Brings an angle into one turn. std::fmod keeps the sign of its input, so -90 becomes 270 by the
// added turn. A tiny negative input can round to exactly 360, which the clamp in PieceAtPointer
// absorbs.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

// A stretched node fills its parent and ignores position and size. Its pivot is the middle, so
// turning it swings its children around the wheel's centre.
GameObject* Node(Engine& engine, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                 bool stretched = false) {
  GameObject* o = engine.CreateObject(name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  if (stretched)
    rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  else
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  return o;
}

}  // namespace

void WheelSpinner::Awake() { Build(); }

float WheelSpinner::SliceDegrees() const {
  return pieces.empty() ? 360.0f : 360.0f / static_cast<float>(pieces.size());
}

void WheelSpinner::Build() {
  if (GameObject* old = disc_.get()) engine().Destroy(old);
  spin_.Kill();
  // Otherwise only the tween's completion clears this flag, and Spin refuses to start while it is
  // set.
  spinning_ = false;
  GameObject* disc = Node(engine(), gameObject(), "Disc", {0, 0}, {0, 0}, true);
  disc_ = disc->ref();
  auto* own = gameObject()->GetComponent<RectTransform>();
  const float radius = own ? std::min(own->size().x, own->size().y) / 2 : 0;
  const float slice = SliceDegrees();
  const float fill = pieces.empty() ? 0 : 1.0f / static_cast<float>(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    const std::string index = std::to_string(i);
    // A fan from the top, clockwise, turned clockwise to the slice's start.
    GameObject* wedge = Node(engine(), disc, "Slice " + index, {0, 0}, {0, 0}, true);
    wedge->transform().SetLocalRotation(-slice * static_cast<float>(i));
    auto* image = wedge->AddComponent<Image>();
    image->SetSprite(discSprite);
    image->SetColor(piece.color);
    image->SetRaycastTarget(false);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(2);  // the top
    image->SetFillClockwise(true);
    image->SetFillAmount(fill);

    // The picture and the label stand along the slice's middle, the label nearer the rim where the
    // slice is wide.
    GameObject* spoke = Node(engine(), disc, "Piece " + index, {0, 0}, {0, 0}, true);
    spoke->transform().SetLocalRotation(-slice * (static_cast<float>(i) + 0.5f));
    if (!piece.icon.empty()) {
      auto* icon = Node(engine(), spoke, "Icon", {0, radius * 0.5f}, {iconSize, iconSize})->AddComponent<Image>();
      icon->SetSprite(piece.icon);
      icon->SetPreserveAspect(true);
      icon->SetRaycastTarget(false);
    }
    auto* label = Node(engine(), spoke, "Label", {0, radius * 0.8f}, {radius * 0.7f, labelSize * 1.4f})
                      ->AddComponent<Text>();
    label->SetText(piece.label);
    label->SetFontSize(labelSize);
    label->SetBold(true);
    label->SetRaycastTarget(false);
  }
}

float WheelSpinner::rotation() const {
  const GameObject* disc = disc_.get();
  return disc ? disc->transform().localRotation() : 0.0f;
}

void WheelSpinner::SetRotation(float degrees) {
  if (GameObject* disc = disc_.get()) disc->transform().SetLocalRotation(degrees);
}

int WheelSpinner::PieceAtPointer() const {
  if (pieces.empty()) return -1;
  // A point of the disc at clockwise angle c from its top shows at c - rotation: the top shows c = rotation.
  const int index = static_cast<int>(std::floor(Wrap360(rotation()) / SliceDegrees()));
  return std::clamp(index, 0, static_cast<int>(pieces.size()) - 1);
}

// Walks the running sum of the positive weights until it passes the drawn point. With weights 1,
// 0, 3 the total is 4: a point of 0.5 gives index 0, a point of 2 gives index 2.
int WheelSpinner::Draw() {
  float total = 0;
  for (const Piece& p : pieces) total += std::max(0.0f, p.weight);
  if (total <= 0) return -1;
  Random& source = random ? *random : Random::Shared();
  const float at = source.Value() * total;
  int last = -1;
  float sum = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].weight <= 0) continue;
    sum += pieces[i].weight;
    last = static_cast<int>(i);
    if (at < sum) return last;
  }
  return last;  // the draw at the very top of the range
}

bool WheelSpinner::Spin() {
  if (spinning() || !disc_.get() || !isActiveAndEnabled()) return false;
  const int index = Draw();
  if (index < 0) return false;
  Random& source = random ? *random : Random::Shared();
  const float slice = SliceDegrees();
  // Four pieces make 90-degree slices, so index 1 has its middle at 135 and may stop from 103.5 to
  // 166.5.
  const float stop = slice * (static_cast<float>(index) + 0.5f + source.Range(-kStopSpread, kStopSpread));
  const float from = rotation();
  // Clockwise is negative, so the full turns and the remaining way to the stop are both
  // subtracted. From 0 to a stop of 135 with 5 turns: 0 - 1800 - 225 = -2025, which wraps to 135.
  const float to = from - 360.0f * static_cast<float>(std::max(0, fullTurns)) - Wrap360(from - stop);
  lastPiece_ = index;
  spinning_ = true;
  Ref<WheelSpinner> self = ref<WheelSpinner>();
  spin_ = Tweens::To<float>(
              this, [self] { return self ? self->rotation() : 0.0f; },
              [self](float degrees) {
                if (WheelSpinner* wheel = self.get()) wheel->SetRotation(degrees);
              },
              to, spinSeconds)
              .SetEase(ease)
              .OnComplete([self, index] {
                WheelSpinner* wheel = self.get();
                if (!wheel) return;
                wheel->SetRotation(Wrap360(wheel->rotation()));
                // Cleared before the action runs, because the action may call Spin. The action and
                // the piece are copied first, so it may also replace itself or edit the piece
                // list.
                wheel->spinning_ = false;
                SpinEnd action = wheel->onSpinEnd_;
                if (action && index < static_cast<int>(wheel->pieces.size())) {
                  const Piece piece = wheel->pieces[static_cast<size_t>(index)];
                  action(piece);
                }
              });
  return true;
}

}  // namespace engine
