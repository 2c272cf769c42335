/*
 * Runs one play of the prize machine at a time. Engage charges the price and settles the prize
 * through RewardWindow, then starts GetReward, which shakes the balls, drops a randomly chosen
 * carrier, hands it to the window and waits for the close. The prize is fixed before anything
 * moves, so the shuffle has no say in it. busy_ bars a new play until GetReward finishes or
 * OnDisable cuts it short, and playId_ tells a completion of the current play from a late one.
 */
#include "metagame/prize/SlotMachine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/rules/PrizeMachineRules.h"
#include "metagame/prize/RewardWindow.h"
#include "metagame/screens/UiPlacement.h"
#include "metagame/store/StoreScreen.h"

namespace {

// A UI element's local place is its anchored position; other objects use their local position.
engine::Vec3 LocalPlace(engine::GameObject* o) {
  if (auto* rect = o->GetComponent<engine::RectTransform>()) {
    const engine::Vec2 p = rect->anchoredPosition();
    return {p.x, p.y, o->transform().localPosition().z};
  }
  return o->transform().localPosition();
}

void SetLocalPlace(engine::GameObject* o, engine::Vec3 p) {
  if (auto* rect = o->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({p.x, p.y});
  else
    o->transform().SetLocalPosition(p);
}

}  // namespace

engine::Random& SlotMachine::Draws() const { return random ? *random : engine::Random::Shared(); }

void SlotMachine::Awake() {
  if (engine::RectTransform* held = item.get()) held->SetAnchoredPosition({0, 0});
}

void SlotMachine::Start() {
  // The balls are gathered once here; a body added under the machine later takes no part in the
  // shuffle.
  std::vector<engine::Ref<engine::Rigidbody2D>> found;
  for (engine::Rigidbody2D* body : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>())
    found.push_back(body->ref<engine::Rigidbody2D>());
  balls_ = std::move(found);
  for (const Option& option : options)
    if (engine::GameObject* o = option.Visuals.get()) o->SetActive(false);
  HideShadow();
}

void SlotMachine::Update() {
  engine::RectTransform* held = item.get();
  if (!held) return;
  const engine::Vec2 p = held->anchoredPosition();
  // Compares squared lengths, so 1e-10 stands for a distance of 1e-5; an item already at the
  // origin is not written again.
  if (p.x * p.x + p.y * p.y >= 1e-10f) held->SetAnchoredPosition({0, 0});
}

void SlotMachine::HideShadow() { SetShadowAlpha(0); }

void SlotMachine::SetShadowAlpha(float alpha) {
  engine::Image* image = shadow.get();
  if (!image) return;
  engine::Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

void SlotMachine::Engage() {
  if (busy_) return;
  // Nothing to drop: refused before anything is charged.
  if (options.empty()) return;
  if (!DataAPIController::Instance()) return;
  const int32_t price = PrizeMachineRules::Price();
  // Checked before the lock screen goes up, so a refused play leaves nothing to undo.
  if (!PrizeMachineRules::Affordable(price)) {
    ToastUIScript::ShowToast("Not enough coin!");
    return;
  }
  GameEventTracker::LogStoreSpin();
  if (engine::GameObject* lock = lockScreen.get()) lock->SetActive(true);
  {
    // The payment and its prize are saved together: a kill during the play keeps both or neither.
    PrizeMachineRules play;
    play.Pay(price);
    RewardWindow* window = rewardWindow.get();
    prize_ = window ? std::optional<std::string>(window->CalculateReward()) : std::nullopt;
  }
  if (StoreScreen* store = parent.get()) store->SetGold();
  busy_ = true;
  rewardCoroutine_ = StartRoutine(GetReward());
}

engine::Routine SlotMachine::GetReward() {
  // The local copy stays with this play, while playId_ moves on when the play is cut off or
  // another begins.
  const uint64_t play = ++playId_;
  done_ = false;
  SetShadowAlpha(0);
  for (const Option& option : options)
    if (engine::GameObject* o = option.Visuals.get()) o->SetActive(false);
  std::vector<std::pair<engine::Ref<engine::Rigidbody2D>, float>> saved;
  for (const auto& ball : balls_)
    if (engine::Rigidbody2D* body = ball.get()) {
      // Each body's own gravity scale is kept beside it, as the values may differ and
      // RestoreGravity has to return each one.
      saved.emplace_back(ball, body->gravityScale());
      body->SetGravityScale(0);
    }
  gravityByBody_ = std::move(saved);
  rattle_ = StartRoutine(PlayShuffleSounds());

  for (int32_t i = 0; i < shufflesCount; ++i) {
    // The curve is read from 0 up to just below 1: with 10 shuffles, at 0, 0.1 and so on to 0.9.
    const float power = powerOverIteration.Evaluate(static_cast<float>(i) / static_cast<float>(shufflesCount));
    for (const auto& ball : balls_) {
      engine::Rigidbody2D* body = ball.get();
      if (!body || body->bodyType() == engine::Rigidbody2D::BodyType::Static) continue;
      engine::Vec2 d = Draws().InsideUnitCircle();
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      // Only the direction of the random point counts: (0.3, 0.4) has length 0.5 and becomes (0.6,
      // 0.8). A point almost at the centre has no usable direction and gives no push.
      d = length > 1e-5f ? d / length : engine::Vec2{0, 0};
      const float speed = Draws().Range(minShuffleSpeed, maxShuffleSpeed);
      // Added to the current velocity, so successive pushes build on each other.
      body->SetVelocity(body->velocity() + d * speed * power);
    }
    co_await engine::WaitSeconds{shufflesInterval};
  }
  // The rattle loops without an end of its own and would go on through the drop.
  StopRoutine(rattle_);

  // Picks only which carrier drops; the window dresses it with prize_ later. Engage has refused
  // empty options, so there is an entry to pick.
  engine::GameObject* carrier = options[static_cast<size_t>(Draws().Range(0, static_cast<int>(options.size())))]
                                    .Visuals.get();
  carrier_ = carrier ? carrier->ref() : engine::Ref<engine::GameObject>();
  if (carrier) {
    carrier->SetActive(true);
    // Recorded before the drop moves the carrier; both GetReward's end and OnDisable put it back
    // here.
    carrierLocalPosition_ = LocalPlace(carrier);
  }
  RestoreGravity();

  float progress = 0;
  while (true) {
    // progress counts drops, not seconds: a dropSpeed of 2 makes the drop last about half a
    // second.
    progress += engine().time().deltaTime() * dropSpeed;
    const float t = dropAnimationCurve.Evaluate(progress);
    // The position is held between start and end even if the curve overshoots, while the shadow
    // curve gets the raw t.
    const float k = std::clamp(t, 0.0f, 1.0f);
    const engine::Vec3 start = UiPlacement::Position(startDropPosition.get());
    const engine::Vec3 end = UiPlacement::Position(endDropPosition.get());
    if (engine::GameObject* c = carrier_.get()) UiPlacement::SetPosition(c, start + (end - start) * k);
    SetShadowAlpha(shadowAlphaOverDrop.Evaluate(t));
    co_await engine::NextFrame{};
    if (progress >= 1) break;
  }
  SetShadowAlpha(0);
  onRewardDroppedOff.Invoke();

  done_ = false;
  engine::Ref<SlotMachine> self = ref<SlotMachine>();
  if (RewardWindow* window = rewardWindow.get())
    window->ShowReward(
        carrier_.get(),
        [self, play] {
          // The window keeps this action after a close, so it can run again later. The reference
          // covers a destroyed machine, and the play number keeps an old action from completing a
          // newer play.
          if (SlotMachine* machine = self.get(); machine && machine->playId_ == play) machine->done_ = true;
        },
        prize_);
  // Points at the member itself, so the wait sees the value the completion action writes; a copied
  // bool would stay false.
  const bool* done = &done_.value;
  co_await engine::WaitUntil{[done] { return *done; }};

  if (engine::GameObject* c = carrier_.get()) {
    // The carrier spends one frame at zero scale before it is deactivated, so its real scale has
    // to be kept for the restore.
    carrierScale_ = c->transform().localScale();
    c->transform().SetLocalScale({0, 0, 0});
  }
  co_await engine::NextFrame{};
  if (engine::GameObject* c = carrier_.get()) {
    c->transform().SetLocalScale(carrierScale_);
    c->SetActive(false);
    SetLocalPlace(c, carrierLocalPosition_);
  }
  busy_ = false;
  rewardCoroutine_ = engine::RoutineHandle{};
}

engine::Routine SlotMachine::PlayShuffleSounds() {
  while (true) {
    if (engine::AudioSource* source = shuffleSource.get()) {
      source->SetPitch(Draws().Range(minShufflePitch, maxShufflePitch));
      source->PlayOneShot(hitSound);
    }
    co_await engine::WaitSeconds{Draws().Range(minShuffleInterval, maxShuffleInterval)};
  }
}

void SlotMachine::RestoreGravity() {
  for (const auto& [ball, scale] : gravityByBody_)
    if (engine::Rigidbody2D* body = ball.get()) body->SetGravityScale(scale);
}

void SlotMachine::OnDisable() {
  if (!busy_) return;
  // The play's routines stopped with the object; put back what the play had changed.
  RestoreGravity();
  SetShadowAlpha(0);
  if (engine::GameObject* c = carrier_.get()) {
    // A zero scale means the play was cut off in that one frame. At any earlier point
    // carrierScale_ does not yet hold this play's value and must not be written.
    if (c->transform().localScale() == engine::Vec3{0, 0, 0}) c->transform().SetLocalScale(carrierScale_);
    c->SetActive(false);
    SetLocalPlace(c, carrierLocalPosition_);
  }
  ++playId_;  // a later close of the window completes nothing
  busy_ = false;
  rewardCoroutine_ = engine::RoutineHandle{};
  // Engage raised the lock for this play, and the play that would have led to its release has
  // ended.
  if (engine::GameObject* lock = lockScreen.get()) lock->SetActive(false);
}
