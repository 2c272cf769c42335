/*
 * Keeps a fixed number of smoke copies rising in endless cycles. Each enabling destroys the copies
 * listed in created_, makes new ones from the template and starts one Puff routine per copy. A
 * routine reuses its copy: when a rise ends, it draws a new start, size, height and speed and
 * begins again.
 */
#include "metagame/rewardpack/Smoke.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::Random& Smoke::Draws() const { return random ? *random : engine::Random::Shared(); }

void Smoke::OnEnable() {
  std::vector<engine::Ref<engine::GameObject>>& created = created_;
  for (const engine::Ref<engine::GameObject>& old : created)
    if (engine::GameObject* o = old.get()) engine().Destroy(o);
  created.clear();
  engine::GameObject* prototype = smokePrototype.get();
  if (!prototype) return;
  // The template serves only as a source and stays hidden, which is why each copy is switched on
  // after it is made.
  prototype->SetActive(false);
  for (int i = 0; i < smokeParticlesCount; ++i) {
    engine::GameObject* copy = engine().Instantiate(prototype, prototype->parent());
    copy->SetActive(true);
    created.push_back(copy->ref());
    StartRoutine(Puff(copy->ref()));
  }
}

engine::Routine Smoke::Puff(engine::Ref<engine::GameObject> copy) {
  engine::RectTransform* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) co_return;
  engine::Ref<engine::RectTransform> rectRef = rect->ref<engine::RectTransform>();
  engine::Image* image = copy->GetComponent<engine::Image>();
  engine::Ref<engine::Image> imageRef = image ? image->ref<engine::Image>() : engine::Ref<engine::Image>();
  // Read once, before the loop moves the rect; reading it again each cycle would let the puffs
  // wander off.
  const engine::Vec2 initial = rect->anchoredPosition();
  while (true) {
    // Puffs start about the template's own place and rise from there.
    const engine::Vec2 shift = Draws().InsideUnitCircle();
    const engine::Vec2 start = initial + shift * Draws().Range(0.0f, spawnShift);
    if (engine::GameObject* o = copy.get()) o->SetAsFirstSibling();
    const float size = Draws().Range(minSize, maxSize);
    const float rise = Draws().Range(minHeight, maxHeight);
    const engine::Vec2 target = initial + engine::Vec2{0, rise};
    const float speed = Draws().Range(minSpeed, maxSpeed);
    float ratio = 0;
    // The body runs before the test, so every cycle waits at least one frame, even if a single
    // step takes ratio past 1.
    do {
      // Speed counts rises per second: at 0.5 a puff takes 2 seconds. The last step may overshoot
      // 1, so the position below is clamped.
      ratio += engine().time().deltaTime() * speed;
      engine::RectTransform* r = rectRef.get();
      // A puff whose rect is gone ends its routine here.
      if (!r) co_return;
      const float s = sizeOverRatio.Evaluate(ratio) * size;
      // Width and height with the current anchors: the span the anchors give plus the delta.
      const engine::Vec2 span = r->size() - r->sizeDelta();
      // If the anchors already span 50 and the puff should be 200 wide, the delta becomes 150.
      r->SetSizeDelta(engine::Vec2{s, s} - span);
      r->SetAnchoredPosition(start + (target - start) * std::clamp(ratio, 0.0f, 1.0f));
      if (engine::Image* img = imageRef.get()) img->SetColor(colorOverRatio.Evaluate(ratio));
      co_await engine::NextFrame{};
    } while (ratio < 1);
  }
}
