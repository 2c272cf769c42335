/*
 * Plays the chest opening on a small stand-alone screen and checks what is visible before, at and
 * after the reveal. Play() opens the dialog, hides the prize and raises the caller's flag; 1.51 s
 * of frames later the prize appears and the flag falls. Stop() is called with the same flag and
 * parts, and its effect depends on whether the reveal has happened yet.
 */
#include <gtest/gtest.h>

#include "engine/anim/TrackAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ChestReveal.h"

using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

// The screen that plays the opening: it owns the wait and the flag.
class Opener : public engine::Component {
  ENGINE_COMPONENT(Opener)

 public:
  engine::PlayState<bool> revealing;
};

class ChestRevealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* screen = eng.CreateObject("Screen");
    opener = screen->AddComponent<Opener>();
    GameObject* dialog = eng.CreateObject("ChestDialog", screen);
    // Closed at the start, so a test that finds the dialog active knows that Play() opened it.
    dialog->SetActive(false);
    parts.dialog = dialog->ref();
    auto* chest = eng.CreateObject("Chest", dialog)->AddComponent<engine::TrackAnimator>();
    // The tests expect these two names on track 0: "open" once while waiting, then "opened" in a
    // loop.
    chest->clips = {{"open", {{"Chest Closed", 1.0f}, {"Chest Open", 0.5f}}}, {"opened", {{"Chest Open", 1.0f}}}};
    parts.chest = chest->ref<engine::TrackAnimator>();
    parts.icon = eng.CreateObject("Icon", dialog)->AddComponent<engine::Image>()->ref<engine::Image>();
    parts.count = eng.CreateObject("Count", dialog)->AddComponent<engine::Text>()->ref<engine::Text>();
    GameObject* claim = eng.CreateObject("Claim", dialog);
    claim->AddComponent<engine::Image>();
    parts.claim = claim->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Step(kFrame);
  }
  bool Revealing() { return opener->revealing; }
  template <class Part>
  static bool Shown(const engine::Ref<Part>& part) {
    // Reads the part's own switch, not its parents', so the answer doesn't change when the dialog
    // around it is closed.
    return part->gameObject()->activeSelf();
  }
  float IconScale() { return parts.icon->gameObject()->transform().localScale().x; }

  engine::Engine eng;
  Opener* opener = nullptr;
  ChestReveal::Parts parts;
};

TEST_F(ChestRevealTest, TheOpeningHidesThePrizeUntilTheRevealThenGrowsItBack) {
  ChestReveal::Play(*opener, opener->revealing, parts);
  EXPECT_TRUE(parts.dialog->activeSelf());
  EXPECT_EQ(parts.chest->animationOn(0), "open");
  EXPECT_FALSE(parts.chest->loopingOn(0));
  EXPECT_EQ(IconScale(), 0);
  EXPECT_FALSE(Shown(parts.count));
  EXPECT_FALSE(Shown(parts.claim));
  EXPECT_TRUE(Revealing());

  // 150 frames make 1.50 s, when everything must still be hidden; the next frame brings the
  // reveal. Both sides are checked to pin it to one frame.
  Steps(150);
  EXPECT_FALSE(Shown(parts.claim)) << "1.50 s";
  EXPECT_TRUE(Revealing());
  Steps(1);
  EXPECT_TRUE(Shown(parts.claim)) << "1.51 s";
  EXPECT_TRUE(Shown(parts.count));
  EXPECT_EQ(parts.chest->animationOn(0), "opened");
  EXPECT_TRUE(parts.chest->loopingOn(0));
  EXPECT_FALSE(Revealing());
  EXPECT_LT(IconScale(), 1) << "the icon grows over 0.2 s";
  // Twenty frames are the 0.2 s of growth, after which the scale must be exactly 1.
  Steps(20);
  EXPECT_EQ(IconScale(), 1);
}

TEST_F(ChestRevealTest, PartsThatAreNoneAreLeftOut) {
  // An empty reference means the dialog has no such part. The rest must still be revealed, and
  // with no parts at all the flag must still fall, or the screen would stay in its revealing
  // state.
  parts.count = {};
  parts.chest = {};
  ChestReveal::Play(*opener, opener->revealing, parts);
  Steps(151);
  EXPECT_TRUE(Shown(parts.claim));
  EXPECT_FALSE(Revealing());
  ChestReveal::Play(*opener, opener->revealing, ChestReveal::Parts{});
  Steps(151);
  EXPECT_FALSE(Revealing());
}

TEST_F(ChestRevealTest, AScreenClosedDuringTheWaitTakesItsDialogAwayAndNeverReveals) {
  ChestReveal::Play(*opener, opener->revealing, parts);
  Steps(50);
  opener->gameObject()->SetActive(false);  // the owner's OnDisable would call Stop
  // Opener has no OnDisable of its own, so the test makes the call that a real screen would make
  // there.
  ChestReveal::Stop(opener->revealing, parts);
  EXPECT_FALSE(parts.dialog->activeSelf());
  EXPECT_FALSE(Revealing());
  opener->gameObject()->SetActive(true);
  // Longer than the full wait of 151 frames, so even a wait that started over on reactivation
  // would have ended by now. The claim button's own switch being off shows that no reveal ran
  // behind the closed dialog.
  Steps(200);
  EXPECT_FALSE(parts.dialog->activeSelf()) << "the wait stopped with its screen";
  EXPECT_FALSE(Shown(parts.claim));
}

TEST_F(ChestRevealTest, StopAfterTheRevealLeavesTheDialogOpen) {
  ChestReveal::Play(*opener, opener->revealing, parts);
  Steps(151);
  // The same call that closes the dialog during the wait; here the flag has already fallen, and
  // the player still needs the dialog to claim the prize.
  ChestReveal::Stop(opener->revealing, parts);
  EXPECT_TRUE(parts.dialog->activeSelf()) << "its claim button closes it";
  // Stopping with nothing playing and no parts must also be harmless.
  ChestReveal::Stop(opener->revealing, ChestReveal::Parts{});
}

}  // namespace
