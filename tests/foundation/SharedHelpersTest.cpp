/*
 * Covers the Singleton base component, the ToolUtils functions and the PlayerPrefX wrappers around
 * the preferences. The singleton tests register scene builders, load the scenes in turn and count
 * which objects are left, stepping frames because a destroyed object or component goes later than
 * the call. The other tests mostly compare results for fixed input. Those that replace the wall
 * clock or the reachability put a usual value back at the end, since both are static and outlive
 * the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/helpers/Singleton.h"
#include "foundation/helpers/ToolUtils.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Takes the default policies of Singleton: the first object outlives scene loads, and a later copy
// destroys its whole object.
class Manager : public Singleton<Manager> {
  ENGINE_COMPONENT(Manager)
 public:
  // The count is static so that it covers every copy; it also outlives the engine, so the test
  // sets it to 0 first.
  static inline int initials = 0;

 protected:
  // Runs for the instance that is kept and not for a later copy, which is why the count is 1 after
  // two scenes have each made a Manager.
  void Initial() override { ++initials; }
};

TEST(SingletonTest, FirstInstanceSurvivesSceneLoadsLaterCopiesDestroyTheirObject) {
  Engine engine;
  Manager::initials = 0;
  // Both scenes share this builder, so loading the second one makes a copy. The child is there to
  // show that the copy's whole object is removed.
  auto build = [](Engine& e) {
    GameObject* o = e.CreateObject("Manager");
    e.CreateObject("Child", o);
    o->AddComponent<Manager>();
  };
  engine.scenes().Register(0, "Startup", build);
  engine.scenes().Register(1, "Again", build);
  engine.scenes().LoadSceneNow(0);
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  engine.scenes().LoadScene(1);
  engine.Step(10000);  // the reloaded copy destroys itself at the end of the next frame
  engine.Step(10000);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(Manager::initials, 1);
  int managers = 0, children = 0;
  for (auto& o : engine.objects()) {
    // Each comparison adds 0 or 1, so these are counts by name.
    managers += o->name() == "Manager";
    children += o->name() == "Child";
  }
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(children, 1) << "the copy's whole object goes, not only its component";
  engine.Destroy(first->gameObject());
  engine.Step(10000);
  EXPECT_EQ(Manager::Instance(), nullptr) << "a destroyed instance counts as none";
}

// A holder of its scene: a later copy removes only itself; nothing survives a scene load.
class SceneHolder : public Singleton<SceneHolder, SingletonPersistence::None, SingletonLaterCopy::Component> {
  ENGINE_COMPONENT(SceneHolder)
};

// A manager whose later copies also mark their object to survive scene loads before going.
class MarkingManager : public Singleton<MarkingManager, SingletonPersistence::EveryCopy> {
  ENGINE_COMPONENT(MarkingManager)
};

// Leaves out objects already marked for destruction, which can still be in the engine's list until
// a frame has cleared them away.
int CountNamed(const Engine& engine, const std::string& name) {
  int n = 0;
  for (auto& o : engine.objects()) n += o->name() == name && !o->destroyPending();
  return n;
}

TEST(SingletonTest, ASceneHolderIsReplacedWithItsSceneAndALaterCopyRemovesOnlyItself) {
  Engine engine;
  auto build = [](Engine& e) {
    // Order matters: the component added first becomes the instance, so "Holder" wins and "Second"
    // is the later copy.
    e.CreateObject("Holder")->AddComponent<SceneHolder>();
    e.CreateObject("Second")->AddComponent<SceneHolder>();
  };
  engine.scenes().Register(0, "Main", build);
  engine.scenes().LoadSceneNow(0);
  SceneHolder* first = SceneHolder::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Holder");
  engine.Step(10000);
  ASSERT_EQ(CountNamed(engine, "Second"), 1) << "the later copy's object stays";
  EXPECT_EQ(engine.Find("Second")->GetComponent<SceneHolder>(), nullptr);

  // LoadSceneNow is complete when it returns, so its results are read at once; after LoadScene,
  // frames are stepped before anything is checked.
  engine.scenes().LoadScene(0);
  engine.Step(10000);
  engine.Step(10000);
  SceneHolder* next = SceneHolder::Instance();
  ASSERT_NE(next, nullptr) << "the reloaded scene's holder takes over";
  EXPECT_EQ(CountNamed(engine, "Holder"), 1) << "the first went with its scene";
  EXPECT_EQ(next->gameObject(), engine.Find("Holder"));
}

TEST(SingletonTest, EveryCopyMarksItsObjectToSurviveSceneLoadsEvenALaterOneThatGoes) {
  Engine engine;
  engine.scenes().Register(0, "Startup", [](Engine& e) { e.CreateObject("Manager")->AddComponent<MarkingManager>(); });
  engine.scenes().Register(1, "Main", [](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    // Here the manager is a child, so marking it to survive has to reach its root, "Canvas". That
    // mark stays on the root after the copy itself is gone.
    e.CreateObject("Manager", canvas)->AddComponent<MarkingManager>();
  });
  // This scene creates nothing, so whatever is found after loading it must have been marked to
  // survive.
  engine.scenes().Register(2, "Empty", [](Engine&) {});
  engine.scenes().LoadSceneNow(0);
  MarkingManager* first = MarkingManager::Instance();
  engine.scenes().LoadSceneNow(1);
  engine.Step(10000);
  EXPECT_EQ(engine.Find("Canvas/Manager"), nullptr) << "the later copy destroyed its object";
  engine.scenes().LoadSceneNow(2);
  EXPECT_NE(engine.Find("Canvas"), nullptr) << "its root was marked to survive";
  EXPECT_EQ(MarkingManager::Instance(), first);
  EXPECT_EQ(CountNamed(engine, "Manager"), 1);
}

struct Host : engine::Component {
  ENGINE_COMPONENT(Host)
};

TEST(ToolUtilsTest, DelayFunctionRunsInGameTimeOnItsOwnerNeverInTheSameFrame) {
  Engine engine;
  Host* host = engine.CreateObject("host")->AddComponent<Host>();
  int calls = 0;
  // Even without a delay the action is not run inside this call, so a caller can finish its own
  // work first.
  ToolUtils::DelayFunction(host, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.Step(10000);
  EXPECT_EQ(calls, 1) << "no delay: next frame";

  ToolUtils::DelayFunction(host, [&] { ++calls; }, 0.3f);
  engine.time().SetTimeScale(0);
  // 40 frames are 0.4 s of real time, longer than the delay of 0.3 s, so a wait in real time would
  // have ended here.
  for (int i = 0; i < 40; ++i) engine.Step(10000);
  EXPECT_EQ(calls, 1) << "game time stands still";
  engine.time().SetTimeScale(1);
  // 29 frames give 0.29 s of game time and the 30th reaches 0.3 s; the frames at time scale 0
  // counted for nothing.
  for (int i = 0; i < 29; ++i) engine.Step(10000);
  EXPECT_EQ(calls, 1);
  engine.Step(10000);
  EXPECT_EQ(calls, 2);

  ToolUtils::DelayFunction(host, nullptr, 0.01f);  // a null action only waits
  engine.Step(10000);

  ToolUtils::DelayFunction(host, [&] { ++calls; }, 0.05f);
  // Deactivating the owner drops the waiting call, and activating it again does not bring it back.
  // The 10 frames that follow make 0.1 s, twice the delay.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  for (int i = 0; i < 10; ++i) engine.Step(10000);
  EXPECT_EQ(calls, 2) << "dropped with its owner's routines";
}

TEST(ToolUtilsTest, UnixTimestampCutsTheFractionOff) {
  using namespace std::chrono;
  // 59900 ms after the epoch is 59.9 s, which must read as 59 and not be rounded up to 60.
  engine::WallClock::Set([] { return system_clock::time_point{} + milliseconds(59900); });
  EXPECT_EQ(ToolUtils::GetCurrentUnixTimestampSeconds(), 59);
  // Null puts the real clock back, which the large timestamp on the next line confirms.
  engine::WallClock::Set(nullptr);
  EXPECT_GT(ToolUtils::GetCurrentUnixTimestampSeconds(), 1700000000);
}

TEST(ToolUtilsTest, ReachabilityFollowsTheDevice) {
  using engine::NetworkReachability;
  for (auto [state, expected] : {std::pair{NetworkReachability::NotReachable, false},
                                 {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                 {NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
    engine::Application::SetInternetReachability(state);
    EXPECT_EQ(ToolUtils::IsInternetAvailable(), expected);
  }
  // The setting is static, so the last state is set back to reachable for the tests that follow.
  engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ToolUtilsTest, SplitStringToArrayIntSkipsEmptyAndMalformedParts) {
  struct Case {
    std::string text;
    std::vector<int> expected;
  };
  // A part counts only if all of it is a number that fits an int: "2b" is dropped rather than read
  // as 2, and 99999999999 is too large. The parts around a dropped one keep their order.
  for (const Case& c : std::vector<Case>{{"1.2.3", {1, 2, 3}},
                                         {"1..2", {1, 2}},
                                         {".1.2.", {1, 2}},
                                         {"", {}},
                                         {"1.x.3", {1, 3}},
                                         {"-4.99999999999.5", {-4, 5}},
                                         {"2b.7", {7}}})
    EXPECT_EQ(ToolUtils::SplitStringToArrayInt(c.text, '.'), c.expected) << c.text;
}

TEST(ToolUtilsTest, TimeTextsAndParts) {
  // 3725 s is 1 * 3600 + 2 * 60 + 5.
  EXPECT_EQ(ToolUtils::ConvertIntToTimeString(3725, ":"), "01:02:05");
  // Without the hours field the hour is left out, not carried into the minutes: 02:05 and not
  // 62:05.
  EXPECT_EQ(ToolUtils::ConvertIntToTimeString(3725, ":", false), "02:05");
  // The flags stand for hours, minutes and seconds in that order. The separator goes together with
  // the minutes, so hours and seconds meet as "0105".
  EXPECT_EQ(ToolUtils::ConvertIntToTimeString(3725, ":", true, false, true), "0105");
  EXPECT_EQ(ToolUtils::ConvertIntToTimeString(3725, ":", false, false, false), "");
  int h, m, s, ms;
  // 3725.25 has an exact float value, so the quarter second comes out as exactly 250 ms.
  ToolUtils::GetTimeHMS(3725.25f, h, m, s, ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{1, 2, 5, 250}));
  // The first occurrence of each value is kept, in the order of the input.
  EXPECT_EQ(ToolUtils::RemoveDuplicates(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
}

TEST(PlayerPrefXTest, BoolsAndLongs) {
  engine::Preferences prefs;  // in memory, current while it lives
  PlayerPrefX::SetBool("a", true);
  EXPECT_TRUE(PlayerPrefX::GetBool("a", false));
  EXPECT_EQ(prefs.GetInt("a"), 1);
  // Only a stored 1 reads as true. The default of true is passed to show that it does not serve
  // for other stored values, only for a missing key.
  for (int stored : {2, -1, 0}) {
    prefs.SetInt("b", stored);
    EXPECT_FALSE(PlayerPrefX::GetBool("b", true)) << stored;
  }
  EXPECT_TRUE(PlayerPrefX::GetBool("missing", true));
  EXPECT_FALSE(PlayerPrefX::GetBool("missing", false));

  // The value is outside the range of a 32-bit int, so it is kept as text.
  PlayerPrefX::SetLong("big", -9000000000LL);
  EXPECT_EQ(prefs.GetString("big"), "-9000000000");
  EXPECT_EQ(PlayerPrefX::GetLong("big", 5), -9000000000LL);
  EXPECT_EQ(PlayerPrefX::GetLong("none", 42), 42);
  // Text after the number, letters alone and a number beyond 64 bits all give the default, with no
  // partial value: "12x" is not read as 12.
  for (const char* bad : {"", "12x", "abc", "99999999999999999999"}) {
    prefs.SetString("bad", bad);
    EXPECT_EQ(PlayerPrefX::GetLong("bad", 7), 7) << bad;
  }
}

}  // namespace
