// Every test program puts the process-wide switches back after each test, so a test that sets one and
// forgets it leaves the next test as it would find a fresh process. ctest runs each test in its own
// process, where no test could leak; the last case runs the ordered pair in one process, as a plain run
// of the program does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/StartupSceneManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Vibration.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/random/Random.h"
#include "foundation/debug/DebugFlags.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/LevelListSource.h"
#include "gameplay/skins/EquippedSkin.h"
#include "metagame/calendar/DailyRewardSreen.h"
#include "sdk/bridge/NativeBridge.h"
#include "sdk/services/ServicesSettings.h"

namespace {

using OstrevStudio::Scripts::SwipeDetector;

constexpr const char* kPlanted = "/planted/by/the/first/test";

engine::Random& Planted() {
  static engine::Random random(7);
  return random;
}

// The pair runs in this order, the first leaving every switch set.
TEST(ForgottenSwitches, AFirstTestSetsEverySwitchAndLeavesItSet) {
  engine::Log::SetStderr(false);
  engine::Log::SetEnabled(false);
  engine::WallClock::Set([] { return engine::WallClock::TimePoint{}; });
  engine::DataFolder::SetOverride(kPlanted);
  engine::Assets::SetRoot(kPlanted);
  engine::Random::SetShared(&Planted());
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  engine::Application::SetOpenUrlEnabled(true);
  engine::Vibration::Vibrate();
  sdk::ServicesSettings planted;
  planted.databaseUrl = kPlanted;
  sdk::ServicesSettings::SetCurrent(planted);
  sdk::NativeBridge::Register("Planted", "Call", [](const std::vector<std::string>&) {});
  DebugFlags::dev = true;
  SwipeDetector::isSwipe = false;
  LevelListSource::CommandLinePlace() = 3;
  EquippedSkin::SetSource([](const std::string&) { return std::string(kPlanted); });
  DailyRewardSreen::show = true;
  StartupSceneManager::timeStartGame = 12.5f;
}

TEST(ForgottenSwitches, TheNextTestFindsEverySwitchAsAtStart) {
  EXPECT_TRUE(engine::Log::Enabled());
  EXPECT_LT(std::chrono::abs(engine::WallClock::Now() - std::chrono::system_clock::now()), std::chrono::hours(1));
  EXPECT_NE(engine::DataFolder::DefaultFolder(), kPlanted);
  EXPECT_NE(engine::Assets::root(), kPlanted);
  EXPECT_NE(&engine::Random::Shared(), &Planted());
  EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(engine::Application::openUrlEnabled());
  EXPECT_EQ(engine::Vibration::count(), 0);
  EXPECT_EQ(sdk::ServicesSettings::Current().databaseUrl, "");
  EXPECT_FALSE(sdk::NativeBridge::CallStatic("Planted", "Call", {}));
  EXPECT_FALSE(DebugFlags::dev);
  EXPECT_TRUE(SwipeDetector::isSwipe);
  EXPECT_FALSE(LevelListSource::CommandLinePlace().has_value());
  EXPECT_NE(EquippedSkin::Get("Ball"), kPlanted);
  EXPECT_FALSE(DailyRewardSreen::show);
  EXPECT_EQ(StartupSceneManager::timeStartGame, 0.0f);
}

TEST(ForgottenSwitches, ThePairPassesInOneProcess) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' --gtest_filter='ForgottenSwitches.A*:ForgottenSwitches.The*Start' 2>&1";
  FILE* run = ::popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string output;
  char chunk[4096];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, run)) output.append(chunk, n);
  EXPECT_EQ(::pclose(run), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 2 tests."), std::string::npos) << output;
}

}  // namespace
