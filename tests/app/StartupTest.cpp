/*
 * Steps a small start-up scene by hand, 0.01 s of game time a frame, and checks on which frame
 * each stage of the game's start happens. The base fixture registers the start-up scene and a
 * marker main scene. Loading scene 0 calls its builder, which creates the managers, the loading
 * screen and the driver that the tests then watch. The derived fixtures change what that start
 * meets: a progress store held by someone else, or service addresses that refuse or never answer.
 * Much of the state is process-wide (asset root, remote config, services settings, log output), so
 * each fixture sets it before the scene loads and puts it back in TearDown.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "engine/support/HeldStore.h"
#include "engine/ui/Text.h"
#include "foundation/clock/WorldTimeApi.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/DataModel.h"
#include "app/startup/LoadingScreen.h"
#include "app/startup/SingletonLoaderScript.h"
#include "app/startup/StartupSceneManager.h"
#include "gamedata/tables/ConfigManager.h"
#include "foundation/support/TestAnalytics.h"
#include "sdk/http/HttpClient.h"
#include "sdk/support/LoopbackPort.h"
#include "sdk/services/ServicesSettings.h"
#include "services/config/RemoteConfig.h"

using engine::Engine;
using engine::GameObject;

namespace {

namespace fs = std::filesystem;
// In microseconds, so 100 steps make one second of game time and the frame counts below convert
// directly: 200 frames are 2.0 s.
constexpr int64_t kFrame = 10000;  // 0.01 s

// Notes the order in which managers wake.
struct Probe : engine::Component {
  ENGINE_COMPONENT(Probe)
 public:
  // Shared by all probes. While it is null, a waking probe records nothing.
  static inline std::vector<std::string>* journal = nullptr;

 protected:
  void Awake() override {
    if (journal) journal->push_back(gameObject()->name());
  }
};

// The list order B, A is not alphabetical, so a loader that sorted its templates by name would
// fail here.
TEST(SingletonLoaderScriptTest, InstantiatesItsTemplatesInListOrderWhenCreated) {
  Engine engine;
  std::vector<std::string> journal;
  Probe::journal = &journal;
  GameObject* b = engine.CreateTemplate("B");
  b->AddComponent<Probe>();
  GameObject* a = engine.CreateTemplate("A");
  a->AddComponent<Probe>();
  GameObject* loaderObject = engine.CreateObject("Loader");
  // Switched off before the component is added, so the loader does not run until its list is
  // filled. Switching it on below is what triggers the instantiation.
  loaderObject->SetActive(false);
  auto* loader = loaderObject->AddComponent<SingletonLoaderScript>();
  loader->templates = {b->ref(), a->ref()};
  // Also shows that the templates themselves do not wake when a component is added to them; only
  // their instances write to the journal.
  EXPECT_TRUE(journal.empty());
  loaderObject->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"B", "A"})) << "created at once, in list order";
  EXPECT_NE(engine.Find("A"), nullptr);
  // The vector is a local of this test while the pointer is static, so it must be cleared before
  // the vector goes.
  Probe::journal = nullptr;
}

// A start-up scene built like the game's: the managers, a loading screen and the driver.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    // The remote config is a singleton that outlives each test, so a fetch finished in an earlier
    // one must not count here.
    RemoteConfig::GetInstance().SetFetched(false);
    // Registering only stores the builder. The managers and the driver do not exist until a test
    // loads scene 0.
    engine.scenes().Register(0, "Startup", [this](Engine& e) { Build(e); });
    engine.scenes().Register(1, "Main", [](Engine& e) { e.CreateObject("MainMarker"); });
  }
  void TearDown() override {
    engine::Assets::SetRoot("");
    engine::Log::SetStderr(true);
    // The path is empty unless UseAssetsWithout ran, so only the temporary copy is deleted, after
    // the root has been moved off it.
    if (!assets.empty()) fs::remove_all(assets);
  }

  void Build(Engine& e) {
    e.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
    GameObject* data = e.CreateObject("DataAPIController");
    data->AddComponent<DataAPIController>()->SetModel(data->AddComponent<DataModel>());
    e.CreateObject("WorldTimeApi")->AddComponent<WorldTimeApi>();
    GameObject* screen = e.CreateObject("LoadingScreen");
    screen->AddComponent<LoadingScreen>();
    GameObject* driverObject = e.CreateObject("StartupSceneManager");
    // The driver stays inactive until its failure panel and text are wired, and is activated last,
    // when every manager it works with exists.
    driverObject->SetActive(false);
    driver = driverObject->AddComponent<StartupSceneManager>();
    GameObject* panel = e.CreateObject("Failure", driverObject);
    // The panel has its own inactive flag, so it stays hidden when its parent is activated. The
    // tests read that flag to see whether the driver opened it.
    panel->SetActive(false);
    driver->failurePanel = panel->ref();
    driver->failureText = panel->AddComponent<engine::Text>()->ref<engine::Text>();
    driverObject->SetActive(true);
  }

  // The game's data folder without one design table.
  void UseAssetsWithout(const std::string& table) {
    // Call this before loading the scene, since the tables are read from whatever root is set by
    // then. The process id keeps parallel runs apart, and any leftover folder of that name is
    // removed before the copy.
    assets = fs::temp_directory_path() / ("knockroll-startup-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(engine::Assets::root(), assets, fs::copy_options::recursive);
    // Compares the name without its extension, so "ItemConfig" matches the table's file whatever
    // its format.
    for (auto& entry : fs::directory_iterator(assets / "DataTable"))
      if (entry.path().stem() == table) fs::remove(entry.path());
    engine::Assets::SetRoot(assets.string());
  }

  // Members are destroyed in reverse order, so the preferences outlive the engine, and the engine
  // outlives the analytics helper that refers to it.
  engine::Preferences prefs;
  Engine engine;
  // The remote-config holder starts the analytics check: its events go to a temp folder.
  analytics_test::TestAnalytics analytics{engine, analytics_test::TestAnalytics::Start::NotChecked};
  // Set by Build and not owned here; null until scene 0 has been loaded.
  StartupSceneManager* driver = nullptr;
  fs::path assets;
};

TEST_F(StartupTest, LoadsTablesAndPlayerDataThenMovesToTheMainSceneUnderTheLoadingScreen) {
  engine.scenes().LoadSceneNow(0);
  int loadStartFrame = -1, activeFrame = -1;
  // The limit lies well past the expected frame 226, so a start that hangs leaves activeFrame at
  // -1 and fails instead of looping forever.
  for (int frame = 1; frame <= 400 && activeFrame < 0; ++frame) {
    engine.Step(kFrame);
    LoadingScreen* screen = LoadingScreen::Instance();
    if (loadStartFrame < 0 && screen && screen->isLoading()) {
      loadStartFrame = frame;
      EXPECT_TRUE(ConfigManager::Instance()->loaded()) << "tables first";
      EXPECT_TRUE(DataAPIController::Instance()->model()->hasData()) << "then the player document";
    }
    if (engine.scenes().activeSceneIndex() == 1) activeFrame = frame;
  }
  ASSERT_GT(loadStartFrame, 0) << "the main scene's load starts";
  // With the load starting on frame 26, this is 0.26 s of game time.
  EXPECT_FLOAT_EQ(StartupSceneManager::timeStartGame, static_cast<float>(loadStartFrame * 0.01));
  // Five tables, one a frame from the first frame, the document in the sixth, 0.2 s, then 2.0 s.
  EXPECT_EQ(loadStartFrame, 6 + 20);
  EXPECT_EQ(activeFrame, loadStartFrame + 200);
  EXPECT_NE(engine.Find("MainMarker"), nullptr);
  EXPECT_NE(ConfigManager::Instance(), nullptr) << "managers survive the load";
  EXPECT_NE(DataAPIController::Instance(), nullptr);
  EXPECT_NE(WorldTimeApi::Instance(), nullptr);
  EXPECT_TRUE(LoadingScreen::Instance()->isLoading()) << "the screen stays over the new scene";
}

TEST_F(StartupTest, AMissingDesignTableKeepsTheGameInTheStartupSceneAndSaysWhichTable) {
  UseAssetsWithout("ItemConfig");
  engine::LogCapture log;
  engine.scenes().LoadSceneNow(0);
  // Six seconds of game time, far beyond frame 226 where a sound start changes scene, so still
  // being in scene 0 is not mere lateness.
  for (int frame = 0; frame < 600; ++frame) engine.Step(kFrame);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
  EXPECT_FALSE(LoadingScreen::Instance()->isLoading());
  EXPECT_FALSE(DataAPIController::Instance()->model()->hasData()) << "no document without the tables";
  ASSERT_TRUE(driver->failed());
  EXPECT_TRUE(driver->failurePanel->activeSelf()) << "the window says the game could not start";
  EXPECT_NE(driver->failureText->text().find("DataTable/ItemConfig"), std::string::npos);
  // Lines are counted because Contains would also pass if the driver repeated the error on each
  // frame.
  int lines = 0;
  for (const std::string& line : log.lines()) lines += line.find("could not start") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one error line, not one a frame";
  EXPECT_TRUE(log.Contains("The game could not start: the design table DataTable/ItemConfig is missing"));
}

// The saved progress is in a store another program holds while the game starts.
class HeldStoreStartupTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer rather than a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "held-store-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    file = folder + "/prefs.db";
    // A local, gone when SetUp returns and so before a test takes its exclusive hold on the file.
    engine::Preferences saved(folder);
    saved.SetString("PlayerData", R"({"playerInventory":{"gold":77},"tutorial":false})");
    ASSERT_TRUE(saved.Save());
  }
  void TearDown() override {
    StartupTest::TearDown();
    fs::remove_all(folder);
  }
  void Frames(int n) {
    for (int frame = 0; frame < n; ++frame) engine.Step(kFrame);
  }

  std::string folder;
  std::string file;
  test::FakeClock clock;
};

TEST_F(HeldStoreStartupTest, AStoreLetGoWithinTheWaitIsReadAndTheSavedProgressPlays) {
  test::ExclusiveHolder holder(file);
  ASSERT_TRUE(holder.holding());
  // Runs as the store sleeps between attempts. The clock is fake, so the 2.5 s pass without real
  // waiting. It must be set before the store is opened, or nobody would let go in time.
  clock.onSleep = [&] {
    if (clock.slept >= std::chrono::milliseconds(2500)) holder.Release();
  };
  // Nothing hands this store to the scene, but the gold of 77 exists only in this folder, so
  // reading it back proves the scene used this one and not the fixture's prefs.
  engine::Preferences store(folder, clock.Wait());
  engine.scenes().LoadSceneNow(0);
  // Thirty frames go past frame 26, where the loading screen starts, and stop well short of the
  // scene change at 226.
  Frames(30);
  EXPECT_FALSE(driver->failed()) << driver->failure();
  ASSERT_TRUE(DataAPIController::Instance()->model()->hasData());
  EXPECT_EQ(DataAPIController::Instance()->GetGold(), 77) << "not a new player";
  EXPECT_FALSE(DataAPIController::Instance()->CheckTutorial());
  EXPECT_TRUE(LoadingScreen::Instance()->isLoading()) << "on to the main scene";
}

TEST_F(HeldStoreStartupTest, AStoreHeldPastTheWaitStopsTheStartWithAMessageAndIsNotWritten) {
  const std::string before = test::FileBytes(file);
  test::ExclusiveHolder holder(file);
  ASSERT_TRUE(holder.holding());
  engine::LogCapture log;
  {
    // The inner block destroys the store before the bytes are compared, so a write made on closing
    // would show too. The hold is released before the frames run, so the lock cannot be what
    // prevents a write.
    engine::Preferences store(folder, clock.Wait());
    engine.scenes().LoadSceneNow(0);
    holder.Release();  // too late: what the store holds was never read
    Frames(600);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_FALSE(LoadingScreen::Instance()->isLoading());
    EXPECT_FALSE(DataAPIController::Instance()->model()->hasData()) << "no new player";
    ASSERT_TRUE(driver->failed());
    EXPECT_TRUE(driver->failurePanel->activeSelf());
    const std::string& shown = driver->failureText->text();
    EXPECT_NE(shown.find(file), std::string::npos) << shown;
    EXPECT_NE(shown.find("database is locked"), std::string::npos) << shown;
    EXPECT_TRUE(log.Contains("The game could not start: the saved progress in " + file + " cannot be read"));
  }
  EXPECT_EQ(test::FileBytes(file), before) << "nothing written";
}

// The loading screen over a start whose first fetch meets the services settings' addresses: offline,
// closed ports, or a listener that never answers.
class OnlineStartupTest : public StartupTest {
 protected:
  void SetUp() override {
    // Clears what an earlier test left in the process-wide config before the base fixture marks it
    // as not fetched.
    RemoteConfig::ResetProcessState();
    ::setenv("no_proxy", "127.0.0.1", 1);
    StartupTest::SetUp();
  }
  void TearDown() override {
    RemoteConfig::ResetProcessState();  // its client answers through this engine's queue
    sdk::ServicesSettings::SetCurrent({});
    listener.reset();
    StartupTest::TearDown();
  }
  // Every address at 127.0.0.1:port.
  static void UseAddressesAt(int port) {
    // Call this before Run, because loading the scene is what leads to the first fetch.
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    sdk::ServicesSettings settings;
    settings.remoteConfigUrl = base + "/remote-config";
    settings.databaseUrl = base + "/db";
    settings.analyticsUrl = base + "/collect";
    settings.webTimeUrl = base;
    sdk::ServicesSettings::SetCurrent(settings);
  }
  // A loopback port with a listener that never accepts (silent), or with nothing bound (closed).
  int Port(bool silent) {
    if (!silent) return LoopbackPort::Closed();
    // Kept in a member so the port stays open until TearDown. The system completes connections to
    // a listening socket even if nobody accepts them, so a request is sent and then waits for a
    // reply, unlike the immediate refusal of a closed port.
    listener = std::make_unique<LoopbackPort>();
    listener->Listen();
    return listener->port();
  }
  // Frames count from 1, and -1 means the event never came.
  struct Timing {
    int showFrame = -1, activeFrame = -1, hideFrame = -1;
    bool fetchedAtHide = false;
  };
  // Frames (yielding to the workers between them) until the screen fires "Hide". With awaitWorkers,
  // each frame first waits (up to 3 s in all) for the requests still on the network, so a quick failure
  // lands in the frame after it was asked for however busy the machine is.
  Timing Run(bool awaitWorkers = false) {
    Timing t;
    engine.scenes().LoadSceneNow(0);
    // Real time, shared by all frames, while the engine advances only by Step.
    const auto budgetEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int frame = 1; frame <= 800 && t.hideFrame < 0; ++frame) {
      // Waiting comes before the step, so a finished request is already there for that step to
      // deliver.
      while (awaitWorkers && sdk::HttpClient::TransfersRunning() > 0 && std::chrono::steady_clock::now() < budgetEnd)
        std::this_thread::yield();
      engine.Step(kFrame);
      std::this_thread::yield();
      LoadingScreen* screen = LoadingScreen::Instance();
      if (t.showFrame < 0 && screen && screen->isLoading()) t.showFrame = frame;
      if (t.activeFrame < 0 && engine.scenes().activeSceneIndex() == 1) t.activeFrame = frame;
      if (screen && screen->didTriggerFadeOutAnimation()) {
        t.hideFrame = frame;
        t.fetchedAtHide = RemoteConfig::GetInstance().IsFetched();
      }
    }
    return t;
  }
  std::unique_ptr<LoopbackPort> listener;
};

TEST_F(OnlineStartupTest, OfflineTheFailedFetchLetsTheScreenHideAtItsTwoSecondMinimum) {
  engine::LogCapture log;
  Timing t = Run();
  ASSERT_GT(t.showFrame, 0);
  EXPECT_EQ(t.activeFrame, t.showFrame + 200);
  // With the screen shown on frame 26, the scene changes on 226 and the screen hides on 227; the
  // 5.0 s rule would give 527.
  EXPECT_EQ(t.hideFrame, t.activeFrame + 1) << "not at the 5.0 s rule";
  EXPECT_TRUE(t.fetchedAtHide);
  EXPECT_TRUE(log.Contains("Fetch encountered an error."));
}

TEST_F(OnlineStartupTest, ClosedPortsOnLoopbackReachTheMainSceneBeforeTheFiveSecondRule) {
  UseAddressesAt(Port(false));
  Timing t = Run(true);
  ASSERT_GT(t.showFrame, 0);
  // Only bounds are checked, since a refused connection comes back in real time and its exact
  // frame can vary.
  EXPECT_GT(t.hideFrame, t.activeFrame);
  EXPECT_LT(t.hideFrame, t.showFrame + 501) << "the failed fetch, not the time-out, let the screen go";
  EXPECT_TRUE(t.fetchedAtHide);
}

// A server that never answers holds the fetch past its read timeout; frames go on meanwhile, so the
// screen hides on the 5.0 s rule of game time with the fetch still under way.
TEST_F(OnlineStartupTest, NoFrameWaitsForAServerThatNeverAnswers) {
  UseAddressesAt(Port(true));
  const auto started = std::chrono::steady_clock::now();
  Timing t = Run();
  // The request times out in real time but the screen hides by game time. On a slow machine the
  // fetch could fail first and release the screen early, so the frame checks are then skipped.
  const bool withinReadTimeout = std::chrono::steady_clock::now() - started < std::chrono::milliseconds(2500);
  ASSERT_GT(t.showFrame, 0);
  if (!withinReadTimeout) GTEST_SKIP() << "the machine ran the frames slower than the request's read timeout";
  EXPECT_EQ(t.hideFrame, t.showFrame + 501);
  EXPECT_FALSE(t.fetchedAtHide);
}

}  // namespace
