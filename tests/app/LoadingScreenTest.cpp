#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/startup/LoadingScreen.h"
#include "foundation/support/TestAnalytics.h"
#include "services/config/RemoteConfig.h"

using engine::Animator;
using engine::Engine;
using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

// The scene's own animation: a 0.25 s fade-in, then shown, and a 0.4 s "Hide" state whose end hides.
Animator::Controller Animation(bool hideEnds = true) {
  Animator::Controller c;
  c.states = {{"Show", 0.25f, false}, {"Shown", 0, true}, {"Hide", 0.4f, !hideEnds}};
  c.transitions = {{"Show", "Shown", {}, true},
                   {Animator::kAnyState, "Hide", {{"Hide", Animator::ConditionOp::If, 0}}, false}};
  c.defaultState = "Show";
  return c;
}

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test sets the fetch flag itself: the back end's check is taken before the holder asks for
    // it, so the holder's own fetch never runs.
    RemoteConfig::ResetProcessState();
    FirebaseManager::Instance().CheckAndFixDependenciesAsync(nullptr, nullptr);
    RemoteConfig::GetInstance().SetFetched(false);
    engine.scenes().Register(0, "Startup", [](Engine&) {});
    engine.scenes().Register(1, "Main", [](Engine& e) { e.CreateObject("MainMarker"); });
    engine.scenes().LoadSceneNow(0);
  }
  void TearDown() override { RemoteConfig::ResetProcessState(); }

  // A loading screen like the start-up scene's, with or without an animator.
  LoadingScreen* MakeScreen(bool withAnimator = true, bool hideEnds = true) {
    GameObject* root = engine.CreateObject("LoadingScreen");
    root->SetActive(false);
    if (withAnimator) animator = root->AddComponent<Animator>(), animator->SetController(Animation(hideEnds));
    auto* screen = root->AddComponent<LoadingScreen>();
    GameObject* bar = engine.CreateObject("Bar", root);
    fill = bar->AddComponent<engine::Image>();
    percent = engine.CreateObject("Percent", root)->AddComponent<engine::Text>();
    dots = engine.CreateObject("Loading", root)->AddComponent<engine::Text>();
    version = engine.CreateObject("Version", root)->AddComponent<engine::Text>();
    screen->barFillImage = fill->ref<engine::Image>();
    screen->barFillImageParent = bar->ref();
    screen->txtLoadingPercent = percent->ref<engine::Text>();
    screen->txtLoading = dots->ref<engine::Text>();
    screen->txtVersion = version->ref<engine::Text>();
    root->SetActive(true);
    return screen;
  }

  // Steps frames until the screen hides (or the limit); returns the frames stepped.
  int StepUntilHidden(LoadingScreen* screen, int limit) {
    int frames = 0;
    while (screen->isLoading() && frames < limit) {
      engine.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  engine::Preferences prefs;
  Engine engine;
  // The remote-config holder starts the analytics check: its events go to a temp folder.
  analytics_test::TestAnalytics analytics{engine, analytics_test::TestAnalytics::Start::NotChecked};
  Animator* animator = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* percent = nullptr;
  engine::Text* dots = nullptr;
  engine::Text* version = nullptr;
};

TEST_F(LoadingScreenTest, CreationHidesTheScreenAndASecondCopyDestroysItself) {
  LoadingScreen* first = MakeScreen();
  EXPECT_EQ(LoadingScreen::Instance(), first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(first->isLoading());
  EXPECT_TRUE(first->gameObject()->isPersistent());
  MakeScreen();
  engine.Step(kFrame);
  EXPECT_EQ(LoadingScreen::Instance(), first);
  int screens = 0;
  for (auto& o : engine.objects()) screens += o->name() == "LoadingScreen";
  EXPECT_EQ(screens, 1);
}

// When does "Hide" fire, by when the fetch completes? Show at frame 0; the scene may activate once 2.0 s
// are on screen (frame 200 at 0.01 s) and is active at that frame's end.
struct FetchCase {
  const char* name;
  int fetchAfterFrame;  // -1: never
  int hideFrame;        // the frame in which "Hide" fires
};

class LoadingScreenTiming : public LoadingScreenTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(LoadingScreenTiming, HidesOnceTheSceneIsActiveAndTheFetchHasCompletedOrFiveSecondsPassed) {
  const FetchCase& c = GetParam();
  LoadingScreen* screen = MakeScreen();
  std::shared_ptr<engine::AsyncOperation> operation = engine.scenes().LoadSceneAsync(1);
  screen->Show(operation);
  EXPECT_FALSE(operation->allowSceneActivation) << "activation is held from the start";
  int activeFrame = -1, hideFrame = -1;
  for (int frame = 1; frame <= 700 && screen->isLoading(); ++frame) {
    engine.Step(kFrame);
    if (frame == c.fetchAfterFrame) RemoteConfig::GetInstance().SetFetched(true);
    if (activeFrame < 0 && engine.scenes().activeSceneIndex() == 1) activeFrame = frame;
    if (hideFrame < 0 && screen->didTriggerFadeOutAnimation()) hideFrame = frame;
  }
  EXPECT_EQ(activeFrame, 200) << "the main scene waits for 2.0 s on screen";
  EXPECT_EQ(hideFrame, c.hideFrame);
  EXPECT_NE(engine.Find("MainMarker"), nullptr);
  EXPECT_FALSE(screen->isLoading()) << "the hide animation's end hides the screen";
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  EXPECT_EQ(screen->currentLoadingOperation(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Fetch, LoadingScreenTiming,
    ::testing::Values(FetchCase{"AtOneSecond", 100, 201},  // first frame after activation
                      FetchCase{"AtThreeSeconds", 300, 301},
                      FetchCase{"AfterTheSceneButBeforeFiveSeconds", 450, 451},
                      FetchCase{"Never", -1, 501},  // 5.00 s reached in frame 500, seen in frame 501
                      FetchCase{"AfterTheTimeOut", 600, 501}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(LoadingScreenTest, FiresHideOncePerShow) {
  LoadingScreen* screen = MakeScreen();
  RemoteConfig::GetInstance().SetFetched(true);
  for (int show = 0; show < 2; ++show) {
    screen->Show(engine.scenes().LoadSceneAsync(1));
    int firings = 0;
    bool wasSet = false;
    while (screen->isLoading()) {
      engine.Step(kFrame);
      // The animator takes the trigger in its next update; a second firing would leave it set again.
      bool set = animator->IsTriggerSet("Hide");
      if (set && !wasSet) ++firings;
      wasSet = set;
      ASSERT_LT(engine.time().frameCount(), 2000u);
    }
    EXPECT_EQ(firings, 1) << "show " << show;
  }
}

TEST_F(LoadingScreenTest, HidesAShortTimeAfterTheHideAnimationWhenItsEndNeverComes) {
  struct Case {
    bool withAnimator;
    float timeScaleAfterHide;
    int framesAfterHide;  // real-time frames from the "Hide" frame to the hide
  };
  // A hide state that loops never raises its end; at time scale 0 it never advances at all. Either way
  // the screen goes 0.4 + 0.5 s of real time after "Hide"; with no animator, 0.5 s after.
  for (Case c : {Case{true, 1, 90}, Case{true, 0, 90}, Case{false, 1, 50}}) {
    engine::LogCapture log;
    LoadingScreen* screen = MakeScreen(c.withAnimator, /*hideEnds=*/false);
    RemoteConfig::GetInstance().SetFetched(true);
    screen->Show(engine.scenes().LoadSceneAsync(1));
    while (!screen->didTriggerFadeOutAnimation()) engine.Step(kFrame);
    engine.time().SetTimeScale(c.timeScaleAfterHide);
    EXPECT_EQ(StepUntilHidden(screen, 500), c.framesAfterHide)
        << c.withAnimator << " " << c.timeScaleAfterHide;
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("hiding now"));
    engine.time().SetTimeScale(1);
    engine.Destroy(screen->gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(LoadingScreenTest, PercentageIsTheCeilingOfTheBarNeverAbove100) {
  LoadingScreen* screen = MakeScreen();
  engine.Step(kFrame);  // a frame has a length, so the first bar step is not 0
  screen->Show(engine.scenes().LoadSceneAsync(1));
  EXPECT_EQ(percent->text(), "0%") << "right after Show";
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  engine.Step(kFrame);  // the load reports 0 in the first frame
  EXPECT_EQ(percent->text(), "0%");
  engine.Step(kFrame);  // then 0.9: the bar closes 7% of the gap in 0.01 s, 0.063
  EXPECT_NEAR(screen->barFillAmount(), 0.063f, 1e-6);
  EXPECT_EQ(percent->text(), "7%") << "6.3 shows as 7";
  bool sawFull = false;
  while (screen->isLoading()) {
    engine.Step(kFrame);
    int shown = std::stoi(percent->text());
    EXPECT_EQ(shown, static_cast<int>(std::ceil(screen->barFillAmount() * 100.0f)));
    EXPECT_LE(shown, 100);
    EXPECT_FLOAT_EQ(fill->fillAmount(), screen->barFillAmount());
    sawFull = sawFull || shown == 100;
  }
  EXPECT_TRUE(sawFull);
}

TEST_F(LoadingScreenTest, HiddenBarAndPercentageDoNotChangeTheLoad) {
  GameObject* root = engine.CreateObject("LoadingScreen");
  root->SetActive(false);
  auto* screen = root->AddComponent<LoadingScreen>();
  GameObject* bar = engine.CreateObject("Bar", root);
  auto* label = engine.CreateObject("Percent", root)->AddComponent<engine::Text>();
  screen->barFillImageParent = bar->ref();
  screen->txtLoadingPercent = label->ref<engine::Text>();
  screen->hideProgressBar = true;
  screen->hidePercentageText = true;
  root->SetActive(true);
  screen->Show(engine.scenes().LoadSceneAsync(1));
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(label->gameObject()->activeSelf());
  int frames = StepUntilHidden(screen, 1000);
  EXPECT_EQ(frames, 501 + 50) << "the 5.0 s rule, then 0.5 s without an animator";
  EXPECT_NE(engine.Find("MainMarker"), nullptr);
}

TEST_F(LoadingScreenTest, DotsCycleEveryThreeTenthsOfARealSecondAndTheVersionIsShown) {
  LoadingScreen* screen = MakeScreen();
  engine.time().SetTimeScale(0);  // the dots run in real time
  screen->Show(engine.scenes().LoadSceneAsync(1));
  EXPECT_EQ(version->text().rfind("V ", 0), 0u);
  const char* expected[] = {"LOADING.", "LOADING..", "LOADING...", "LOADING.", "LOADING.."};
  for (const char* text : expected) {
    EXPECT_EQ(dots->text(), text);
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  }
}

}  // namespace
