/*
 * Steps small effect and menu components through a real engine in frames of 0.01 s and checks
 * where they end up, how they are ordered among siblings and what they show. Randomness is pinned
 * by a scripted source or by equal minimum and maximum settings, so the expected positions can be
 * worked out by hand. Components that act on activation are wired on an inactive object, which is
 * then switched on. Destruction takes effect when a frame runs, so the cases step once before
 * checking that old objects are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "metagame/rewardpack/ClawCraneButton.h"
#include "metagame/rewardpack/Demo.h"
#include "metagame/rewardpack/Flare.h"
#include "metagame/rewardpack/Rotator.h"
#include "metagame/rewardpack/Smoke.h"
#include "metagame/rewardpack/Spawner.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Raw words for a scripted random source: each float in [0, 1] becomes the word that Value() turns
// into it; once the script runs out, every draw is the middle of its range.
class Script {
 public:
  // Taken from the front, one entry per draw, so a test must list them in the exact order in which
  // the component draws.
  std::deque<float> values;
  // The captured pointer ties the source to this object, so a Script must stay at one address
  // while the source is in use.
  engine::Random random{[this] { return Next(); }};

 private:
  uint32_t Next() {
    // An exhausted script gives 0.5, which scales to 8388608 and yields the word 0x800000FF; an
    // entry of 1 yields 0xFFFFFFFF.
    float v = 0.5f;
    if (!values.empty()) {
      v = values.front();
      values.pop_front();
    }
    // The low byte does not reach Value(); set, it keeps integer draws off their rejection range.
    return (static_cast<uint32_t>(std::lround(v * 16777215.0)) << 8) | 0xFFu;
  }
};

class RewardPackTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  GameObject* canvas = nullptr;

  void SetUp() override {
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  GameObject* Node(const std::string& name, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  // Engine time is in microseconds: 100 frames make one second.
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(10000);
  }
  // Live children of parent, in order, by name.
  static std::string Order(const GameObject* parent) {
    std::string out;
    // Destroyed objects can stay in the child list until the next frame, so they are skipped;
    // hidden children are still listed.
    for (const GameObject* c : parent->children())
      if (!c->destroyPending()) out += (out.empty() ? "" : ",") + c->name();
    return out;
  }
};

// At speed 50 a flare moves 0.5 per frame. A radius draw of 0.6 puts it at 0.6 x 500 = 300, so one
// frame to the right ends at 300.5; a draw of 1 puts it on the edge, where the outward step is
// refused and the direction flips.
TEST_F(RewardPackTest, AFlareTurnsBackAtTheEdgeOnlyWhenHeadingOutward) {
  const struct {
    float radius;      // the start radius's draw: 1 is the edge (500)
    float directionX;  // the direction's x draw: 0 is -1, 1 is +1
    float placedAt;    // moved there after the first frame (0: left where it is)
    bool reversed;
    float after;
  } cases[] = {
      {1, 1, 0, true, 500},          // on the edge, heading out: held at it and turned back
      {1, 0, 700, false, 699.5f},    // beyond the edge but heading in: left alone
      {0.6f, 1, 0, false, 300.5f},   // inside: drifts on
  };
  for (const auto& c : cases) {
    Script script;
    // Start: shift, the unit-circle point (1, 0), the radius. First frame: direction (+-1, 0), 3 s, 50.
    script.values = {0.25f, 1, 0.5f, c.radius, c.directionX, 0.5f, 0, 0};
    GameObject* o = Node("Flare", canvas);
    // Inactive until the scripted source is attached, so that the first draws already come from
    // the script.
    o->SetActive(false);
    o->AddComponent<engine::Image>();
    auto* flare = o->AddComponent<Flare>();
    flare->random = &script.random;
    o->SetActive(true);
    Steps(1);
    auto* rect = o->GetComponent<engine::RectTransform>();
    const float heading = c.directionX > 0.5f ? 1.0f : -1.0f;
    // The first frame draws the direction, so the move out to 700 has to come after it. The second
    // frame then takes off 0.5 and ends at 699.5, with no pull back to the edge.
    if (c.placedAt != 0) {
      rect->SetAnchoredPosition({c.placedAt, 0});
      Steps(1);
    }
    EXPECT_FLOAT_EQ(flare->movementDirection().x, c.reversed ? -heading : heading) << c.after;
    EXPECT_NEAR(rect->anchoredPosition().x, c.after, 1e-3f);
    // The flare points into this round's script, so it has to be gone before the script leaves
    // scope.
    engine.Destroy(o);
    Steps(1);
  }
}

// The level 0.01 itself counts as faint. At level 1 the flare drifts from 300 to 300.5, 301 and
// 301.5; at 0.01 it is back at the centre after each of the three frames.
TEST_F(RewardPackTest, AFlareJumpsOnEveryFrameItsCurveIsFaintAndNeverWhileItShines) {
  for (float level : {1.0f, 0.01f}) {
    Script script;
    script.values = {0.25f, 1, 0.5f, 0.6f, 1, 0.5f, 0, 0};  // at (300, 0), heading right at 50
    GameObject* o = Node("Flare", canvas);
    o->SetActive(false);
    auto* image = o->AddComponent<engine::Image>();
    auto* flare = o->AddComponent<Flare>();
    flare->random = &script.random;
    // A flat curve gives the same alpha at any age, so the result does not depend on how far into
    // its life the flare is.
    flare->alphaOverLifeTime = engine::AnimationCurve::Linear(0, level, 1, level);
    o->SetActive(true);
    auto* rect = o->GetComponent<engine::RectTransform>();
    for (int frame = 1; frame <= 3; ++frame) {
      Steps(1);
      // A jump draws the middle of every range: the centre of the circle.
      const float expected = level > 0.01f ? 300 + 0.5f * frame : 0;
      EXPECT_NEAR(rect->anchoredPosition().x, expected, 1e-2f) << level << " frame " << frame;
      EXPECT_FLOAT_EQ(image->color().a, level);
    }
    // Three frames are 0.03 s, and 30 x 0.03 = 0.9 degrees.
    EXPECT_NEAR(o->transform().localRotation(), 0.9f, 1e-4f) << "30 degrees a second";
    engine.Destroy(o);
    Steps(1);
  }
}

TEST_F(RewardPackTest, ARotatorTurnsAtItsSpeed) {
  GameObject* o = Node("Shine", canvas);
  o->AddComponent<Rotator>()->rotationSpeed = -45;
  Steps(100);
  EXPECT_NEAR(o->transform().localRotation(), -45, 1e-3f);
}

// Covers a full cycle: copies made on activation, their rise, their replacement on the next
// activation and their restarts after that.
TEST_F(RewardPackTest, SmokeReplacesItsPuffsAtEveryActivationAndRaisesThemFromTheTemplatesPlace) {
  GameObject* parent = Node("Machine", canvas);
  Node("Front", parent);
  GameObject* puff = Node("Puff", parent);
  puff->GetComponent<engine::RectTransform>()->SetAnchoredPosition({120, 40});
  puff->AddComponent<engine::Image>();
  GameObject* o = engine.CreateObject("Smoke", canvas);
  o->SetActive(false);
  auto* smoke = o->AddComponent<Smoke>();
  smoke->smokePrototype = puff->ref();
  smoke->smokeParticlesCount = 3;
  // Equal limits leave the random draws no effect on height, size or speed, so no script is needed
  // here.
  smoke->minHeight = smoke->maxHeight = 100;
  smoke->minSize = smoke->maxSize = 50;
  smoke->minSpeed = smoke->maxSpeed = 2;  // a puff rises in 0.5 s
  smoke->colorOverRatio = engine::Gradient::Between(engine::Color::White(), engine::Color::Clear());
  o->SetActive(true);
  EXPECT_FALSE(puff->activeSelf());
  // A copy of the list, because the next activation replaces the component's own; its references
  // later show whether the old puffs died.
  std::vector<engine::Ref<GameObject>> first = smoke->createdSmokeParticles();
  ASSERT_EQ(first.size(), 3u);

  Steps(10);  // a fifth of the rise: ratio 0.2
  EXPECT_EQ(Order(parent), "Puff,Puff,Puff,Front,Puff") << "each puff goes behind its siblings";
  for (auto& copy : first) {
    auto* rect = copy->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition().x, 120, 1e-3f);
    // The template sits at y 40 and the full rise is 100, so ratio 0.2 gives 40 + 20 = 60. The
    // colour fades from opaque to clear over the same ratio, hence the alpha of 0.8 below.
    EXPECT_NEAR(rect->anchoredPosition().y, 40 + 20, 0.5f);
    EXPECT_NEAR(rect->size().x, 50, 1e-3f);
    EXPECT_NEAR(copy->GetComponent<engine::Image>()->color().a, 0.8f, 0.01f);
  }

  o->SetActive(false);
  o->SetActive(true);
  Steps(1);
  for (auto& copy : first) EXPECT_FALSE(copy) << "the last activation's puffs are gone";
  EXPECT_EQ(smoke->createdSmokeParticles().size(), 3u);
  // Three new puffs, Front and the hidden template. This counts the raw child list, so an old puff
  // that was still attached would show.
  EXPECT_EQ(parent->children().size(), 5u);
  // One second is two full rises of 0.5 s. A puff that did not restart would pass the top at 40 +
  // 100 = 140; the extra 0.5 is tolerance.
  Steps(100);  // puffs start over and over
  for (auto& copy : smoke->createdSmokeParticles())
    EXPECT_LT(copy->GetComponent<engine::RectTransform>()->anchoredPosition().y, 140.5f);
}

// With a delay of 0.1 s the copies appear in frames 1, 11 and 21, which is why the step counts
// below add up to 1, 10, 11 and 21.
TEST_F(RewardPackTest, ASpawnerReplacesItsCopiesOneByOneEachBeforeTheLastAtTheTemplatesPlace) {
  GameObject* parent = Node("Stars", canvas);
  Node("Back", parent);
  GameObject* star = Node("Star", parent);
  Node("Front", parent);
  GameObject* o = engine.CreateObject("Spawner", canvas);
  o->SetActive(false);
  auto* spawner = o->AddComponent<Spawner>();
  spawner->spawnPrototype = star->ref();
  spawner->spawnCount = 3;
  spawner->spawnDelay = 0.1f;
  o->SetActive(true);
  EXPECT_TRUE(spawner->spawnedObjects().empty());
  Steps(1);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_EQ(spawner->spawnedObjects().size(), 1u);
  Steps(9);
  EXPECT_EQ(spawner->spawnedObjects().size(), 1u);
  Steps(1);
  EXPECT_EQ(spawner->spawnedObjects().size(), 2u);
  Steps(10);
  std::vector<engine::Ref<GameObject>> first = spawner->spawnedObjects();
  ASSERT_EQ(first.size(), 3u);
  // The newest copy stands first: each was put in front of the one before it, and the first in
  // front of the template. Back and Front keep their places at the ends.
  std::vector<GameObject*> expected{parent->children()[0], first[2].get(), first[1].get(), first[0].get(), star,
                                    parent->children()[5]};
  EXPECT_EQ(parent->children(), expected);

  o->SetActive(false);
  o->SetActive(true);
  // One frame is enough both to remove the old copies and to make the first new one, so the order
  // shows a single copy ahead of the template.
  Steps(1);
  for (auto& copy : first) EXPECT_FALSE(copy) << "the last activation's copies are gone";
  EXPECT_EQ(Order(parent), "Back,Star,Star,Front");

  // With no copies to make it only clears and hides.
  star->SetActive(true);
  spawner->spawnCount = 0;
  o->SetActive(false);
  o->SetActive(true);
  Steps(2);
  EXPECT_TRUE(spawner->spawnedObjects().empty());
  EXPECT_FALSE(star->activeSelf());
  EXPECT_EQ(Order(parent), "Back,Star,Front");
}

// The second press falls in the same frame as the first and is swallowed. The next frame sets the
// Normal trigger and ends the release, after which a press counts again.
TEST_F(RewardPackTest, AClawCraneButtonTakesOnePressAFrameAndReleasesOnTheNext) {
  GameObject* o = Node("Press", canvas);
  auto* animator = o->AddComponent<engine::Animator>();
  auto* button = o->AddComponent<ClawCraneButton>();
  button->animator = animator->ref<engine::Animator>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  engine::PointerEventData e;
  button->OnPointerDown(e);
  button->OnPointerDown(e);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
  EXPECT_FALSE(animator->IsTriggerSet("Normal"));
  Steps(1);
  EXPECT_TRUE(animator->IsTriggerSet("Normal"));
  EXPECT_FALSE(button->releasing());
  button->OnPointerDown(e);
  EXPECT_EQ(clicks, 2);
}

TEST_F(RewardPackTest, ADemoShowsOnlyThePageOfTheClickedButton) {
  GameObject* o = engine.CreateObject("Demo", canvas);
  auto* demo = o->AddComponent<Demo>();
  std::vector<GameObject*> pages;
  for (int i = 0; i < 3; ++i) {
    auto* b = Node("Tab" + std::to_string(i), o)->AddComponent<engine::Button>();
    pages.push_back(Node("Page" + std::to_string(i), o));
    // The items are filled in before the first frame runs, and the buttons are clicked only after
    // it.
    demo->demoItems.push_back({b->ref<engine::Button>(), pages.back()->ref()});
  }
  Steps(1);
  demo->demoItems[1].ItemButton->onClick().Invoke();
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_FALSE(pages[2]->activeSelf());
  // A second click shows that the page opened by the first one is closed again, not just that a
  // new page opens.
  demo->demoItems[2].ItemButton->onClick().Invoke();
  EXPECT_FALSE(pages[1]->activeSelf());
  EXPECT_TRUE(pages[2]->activeSelf());
}

}  // namespace
