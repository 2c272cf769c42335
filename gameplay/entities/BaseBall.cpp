#include "gameplay/entities/BaseBall.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "foundation/helpers/ToolUtils.h"

namespace OstrevStudio::Scripts::Entities {

namespace {

constexpr float kRayLength = 99;
constexpr float kRollOffMargin = 11;  // how far past the board a ball that meets nothing rolls
constexpr float kBound = 10;          // removal bound around the board's half size
constexpr float kPushDelayRolled = 0.3f;
constexpr float kShortMove = 0.9f;  // below this the push follows on the next frame

// Whether a coordinate lies outside a board side of `size` cells: outside size / 2 +- kBound, widened so
// that cells 0 .. size - 1 stay inside however large the board is.
bool OutsideSide(float p, float size) {
  const float half = size * 0.5f;
  const float high = std::max(half + kBound, size);
  const float low = std::min(half - kBound, -1.0f);
  return p > high || p < low;
}

}  // namespace

bool BaseBall::IsOffBoard(float x, float y, float groundWidth, float groundHeight) {
  return OutsideSide(x, groundWidth) || OutsideSide(y, groundHeight);
}

void BaseBall::Awake() { rb = engine::RefOf(gameObject()->GetComponent<engine::Rigidbody2D>()); }

void BaseBall::OnEnable() {
  const uint64_t generation = engine().pool().Ticket(gameObject()).generation;
  if (generation == spawnGeneration_) return;
  spawnGeneration_ = generation;
  // A spawn that was pooled mid-move left its move state behind; the pool has stopped its tween and
  // routines, so nothing would ever clear it.
  tween.Kill();
  tween = {};
  StopAllRoutines();
  isMoving = false;
  OnNewSpawn();
}

void BaseBall::OnNewSpawn() { onDestroyEnemy.RemoveAllListeners(); }

void BaseBall::Start() {
  if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) width = box->size().x;
}

void BaseBall::Update() {
  const engine::Vec3 p = transform().position();
  if (IsOffBoard(p.x, p.y, groundWidth, groundHeight)) RemoveFromBoard();
}

void BaseBall::OnTriggerEnter(engine::Collider* other) {
  if (!other || !isActiveAndEnabled()) return;
  if (other->gameObject()->layer() == engine::Physics::NameToLayer("Hole")) RemoveFromBoard();
}

void BaseBall::RemoveFromBoard() {
  engine::ObjectPool& pool = engine().pool();
  const engine::PoolTicket ticket = pool.Ticket(gameObject());
  onDestroyEnemy.Invoke(this);
  if (ticket.generation != 0) {
    pool.Recycle(ticket);  // does nothing when the report returned (or respawned) the ball
  } else if (gameObject()->activeSelf()) {
    gameObject()->SetActive(false);  // a ball that was never pooled just leaves play
  }
}

void BaseBall::MoveWithDirection(engine::Vec3 direction) {
  if (isMoving || !gameObject()->activeInHierarchy()) return;
  OnMoveBegin();
  isMoving = true;
  const Destination destination = FindDestination(direction);
  const engine::Vec3 from = transform().position();
  const float distance = engine::Vec2::Distance(from.xy(), destination.position.xy());
  OnMoveReport(direction, distance);
  if (!isMoving || !gameObject()->activeInHierarchy()) return;  // a listener ended this spawn

  const engine::Vec3 to{destination.position.x, destination.position.y, 0};
  tween = engine::Tweens::Move(gameObject(), to, MoveSeconds());
  if (!curve.empty()) tween.SetEase(curve);
  engine::Ref<BaseBall> self = ref<BaseBall>();
  tween.OnComplete([self, direction] {
    if (BaseBall* ball = self.get()) ball->OnMoveComplete(direction);
  });

  std::optional<float> delay;
  if (distance >= kShortMove) delay = kPushDelayRolled;
  ToolUtils::DelayFunction(
      this, [this, direction, destination] { Push(direction, destination); }, delay);
}

void BaseBall::OnMoveComplete(engine::Vec3 /*direction*/) { isMoving = false; }

BaseBall::Destination BaseBall::FindDestination(engine::Vec3 direction) const {
  Destination out;
  const engine::Vec3 position = transform().position();
  std::vector<engine::RaycastHit2D> hits;
  if (engine::Physics* physics = engine::Physics::Current())
    hits = physics->RaycastAll(position.xy(), direction.xy(), kRayLength,
                               engine::Physics::LayerMask("Ball", "Obstacle", "Hole"));
  if (hits.empty()) {
    // Far enough past the board on either axis to cross the removal bound: horizontally half the width,
    // or the width less kBound on a board wide enough to have widened its bound to its edge.
    const float across = std::max(groundWidth * 0.5f, groundWidth - kBound);
    out.position = position + engine::Vec3(direction.x * (kRollOffMargin + across),
                                           direction.y * (kRollOffMargin + groundHeight), 0);
    return out;
  }
  const engine::RaycastHit2D& hit = hits.front();
  // Stop short of the hit by half the ball, against the direction.
  out.position = engine::Vec3(hit.point - direction.xy() * (width * 0.5f));
  out.position.z = position.z;
  engine::GameObject* hitObject = nullptr;
  if (hit.collider->gameObject()->name().find("Obstacle") == std::string::npos)
    hitObject = hit.object;  // the body's object, or the collider's own when it has no body
  if (hitObject) {
    out.hit = engine::RefOf(hitObject);
    out.hitGeneration = engine().pool().Ticket(hitObject).generation;
    out.hasHit = true;
  }
  return out;
}

void BaseBall::Push(engine::Vec3 direction, const Destination& destination) {
  engine::Log::Info(" on delay new move");
  if (!destination.hasHit) {
    engine::Log::Info("target object is null");
    return;
  }
  engine::GameObject* target = destination.hit.get();
  if (!target) return;  // destroyed meanwhile
  // A hole: the mover falls in by its own contact.
  if (target->name().find("Hole") != std::string::npos) return;
  // Removed and spawned again since the move: that is another piece now.
  if (destination.hitGeneration != engine().pool().Ticket(target).generation) return;
  if (auto* ball = target->GetComponent<BaseBall>()) ball->MoveWithDirection(direction);
}

}  // namespace OstrevStudio::Scripts::Entities
