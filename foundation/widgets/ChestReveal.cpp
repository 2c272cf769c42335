/*
 * Stages a chest dialog in two looks, closed then opened, with one timed wait between them. Play
 * sets the first look at once and leaves the second to a delayed callback. The two methods share
 * the caller's revealing flag: Play raises it, and the callback or Stop lowers it.
 */
#include "foundation/widgets/ChestReveal.h"

#include "engine/anim/TrackAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"

namespace {

void SetShown(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class Part>
engine::GameObject* ObjectOf(const engine::Ref<Part>& part) {
  // Read once, so the test and the call use the same pointer; a missing part gives null, which
  // SetShown skips.
  Part* p = part.get();
  return p ? p->gameObject() : nullptr;
}

}  // namespace

void ChestReveal::Play(engine::Component& owner, bool& revealing, const Parts& parts) {
  SetShown(parts.dialog.get(), true);
  SetShown(ObjectOf(parts.claim), false);
  if (engine::TrackAnimator* chest = parts.chest.get()) chest->SetAnimation(0, "open", false);
  if (engine::Image* icon = parts.icon.get()) icon->gameObject()->transform().SetLocalScale({0, 0, 0});
  SetShown(ObjectOf(parts.count), false);
  // The flag lives in owner: it is read only while owner is there.
  engine::Ref<engine::Component> self = owner.ref();
  bool* flag = &revealing;
  revealing = true;
  // The callback runs after Play has returned, so it holds its own copy of parts; a captured
  // reference could dangle by then.
  owner.StartRoutine(ToolUtils::IEWait(
      [self, flag, parts] {
        if (!self.get()) return;
        *flag = false;
        if (engine::TrackAnimator* chest = parts.chest.get()) chest->SetAnimation(0, "opened", true);
        if (engine::Image* icon = parts.icon.get())
          engine::Tweens::Scale(icon->gameObject(), {1, 1, 1}, kIconGrowSeconds);
        SetShown(ObjectOf(parts.count), true);
        SetShown(ObjectOf(parts.claim), true);
      },
      kRevealSeconds));
}

void ChestReveal::Stop(bool& revealing, const Parts& parts) {
  if (!revealing) return;
  revealing = false;
  SetShown(parts.dialog.get(), false);
}
