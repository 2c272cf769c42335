/*
 * Adds swipe input, animation, sound and pickups to the rolling ball of the base class. A swipe
 * handler calls MoveWithDirection, which calls back OnMoveBegin, then OnMoveReport once the
 * distance is known, and OnMoveComplete when the tween ends. The swipe listeners belong to the
 * object and last until OnDestroy, while the move and pickup listeners belong to one spawn and
 * must be added again after each new one.
 */
#include "gameplay/entities/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/helpers/ToolUtils.h"
#include "gameplay/entities/Coin.h"
#include "gameplay/entities/MoveCodes.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/skins/EquippedSkin.h"
#include "gameplay/skins/SpriteLibControl.h"

namespace OstrevStudio::Scripts::Entities {

namespace {
constexpr float kSettleSeconds = 0.15f;  // after the tween, before the next swipe counts
}

void Player::SetSkin() {
  SpriteLibControl* library = SpriteLibControl::Instance();
  if (skinBall) skinBall->SetSprite(library ? library->GetSpriteByName(EquippedSkin::Get("Ball")) : nullptr);
}

void Player::Start() {
  BaseBall::Start();
  SwipeDetector* detector = swipeDetector.get();
  if (!detector) detector = engine().FindObjectOfType<SwipeDetector>();
  if (!detector) return;
  swipeDetector = engine::RefOf(detector);
  // Remembers the detector that really holds the listeners, so OnDestroy removes them from that
  // one even if swipeDetector is set to another later.
  boundDetector_ = swipeDetector;
  engine::Ref<Player> self = ref<Player>();
  auto bind = [self](void (Player::*handler)()) {
    return [self, handler] {
      if (Player* player = self.get()) (player->*handler)();
    };
  };
  // The slots are left 0, right 1, up 2, down 3; OnDestroy must use the same order to remove the
  // right ids.
  swipeIds_[0] = detector->onSwipeLeft.AddListener(bind(&Player::SwipeLeft));
  swipeIds_[1] = detector->onSwipeRight.AddListener(bind(&Player::SwipeRight));
  swipeIds_[2] = detector->onSwipeUp.AddListener(bind(&Player::SwipeUp));
  swipeIds_[3] = detector->onSwipeDown.AddListener(bind(&Player::SwipeDown));
}

void Player::OnDestroy() {
  if (SwipeDetector* detector = boundDetector_.get()) {
    detector->onSwipeLeft.RemoveListener(swipeIds_[0]);
    detector->onSwipeRight.RemoveListener(swipeIds_[1]);
    detector->onSwipeUp.RemoveListener(swipeIds_[2]);
    detector->onSwipeDown.RemoveListener(swipeIds_[3]);
  }
  BaseBall::OnDestroy();
}

void Player::SwipeLeft() { MoveWithDirection(MoveCodes::Direction(MoveCodes::Left)); }
void Player::SwipeRight() { MoveWithDirection(MoveCodes::Direction(MoveCodes::Right)); }
void Player::SwipeUp() { MoveWithDirection(MoveCodes::Direction(MoveCodes::Up)); }
void Player::SwipeDown() { MoveWithDirection(MoveCodes::Direction(MoveCodes::Down)); }

void Player::OnMoveBegin() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::Knock);
  if (animator) animator->SetBool("Move", true);
}

void Player::OnMoveReport(engine::Vec3 direction, float distance) {
  const int code = MoveCodes::FromDirection(direction);
  if (code < 0) return;
  // A ball blocked within less than one cell skips the roll animation, but the move is still
  // reported below, so it counts for listeners.
  if (distance >= 1 && speed != 0 && animator)
    animator->SetTrigger(code == MoveCodes::Right || code == MoveCodes::Left ? "MoveHorizon"
                                                                             : "MoveVertical");
  onMove.Invoke(code);
}

void Player::OnMoveComplete(engine::Vec3 direction) {
  if (animator) {
    animator->SetTrigger("Hit");
    float index = 3;  // left, and anything else
    if (direction == MoveCodes::Direction(MoveCodes::Down))
      index = 0;
    else if (direction == MoveCodes::Direction(MoveCodes::Up))
      index = 1;
    else if (direction == MoveCodes::Direction(MoveCodes::Right))
      index = 2;
    animator->SetFloat("HitIndex", index);
    animator->SetBool("Move", false);
  }
  // The base version is not called, since it would clear isMoving at once. With the 0.3 s tween,
  // the next swipe is accepted about 0.45 s after the move began.
  ToolUtils::DelayFunction(
      this, [this] { isMoving = false; }, kSettleSeconds);
}

void Player::OnNewSpawn() {
  BaseBall::OnNewSpawn();
  onMove.RemoveAllListeners();
  onReceiveCoin.RemoveAllListeners();
  onReceivePuzzle.RemoveAllListeners();
  // A spawn pooled in the middle of a move never reached OnMoveComplete, which would have cleared
  // this flag.
  if (animator) animator->SetBool("Move", false);
}

void Player::OnTriggerEnter(engine::Collider* other) {
  BaseBall::OnTriggerEnter(other);
  // Checked again after the base call, because touching a hole may just have removed this ball,
  // and a removed ball must not collect anything.
  if (!other || !isActiveAndEnabled()) return;
  engine::GameObject* object = other->gameObject();
  const int layer = object->layer();
  if (layer == engine::Physics::NameToLayer("Coin")) {
    if (Coin* coin = object->GetComponent<Coin>()) onReceiveCoin.Invoke(coin);
    // Outside the component check, so an object on this layer without a Coin is still taken off
    // the board, just not reported.
    engine().pool().Recycle(object);
  } else if (layer == engine::Physics::NameToLayer("Puzzle")) {
    onReceivePuzzle.Invoke(object);
    engine().pool().Recycle(object);
  }
}

}  // namespace OstrevStudio::Scripts::Entities
