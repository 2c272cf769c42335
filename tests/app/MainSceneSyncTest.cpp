#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/support/MainSceneWorld.h"
#include "engine/app/Application.h"
#include "engine/prefs/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "gamedata/player/DataAPIController.h"
#include "sdk/database/DatabaseClient.h"
#include "services/database/FirebaseCustom.h"
#include "services/support/ServicesWorld.h"

namespace {

using OstrevStudio::Scripts::FirebaseCustom;

// The main scene past the tutorial with the cloud database client of the start-up scene, pointed at the
// local services server; the client's queue of undelivered writes lives in a temp folder.
class MainSceneSyncTest : public ::testing::Test {
 protected:
  MainSceneSyncTest() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    engine::DataFolder::SetOverride(folder.path());
    server.Start();
    services_test::ServicesWorld::UseAddresses("", server.database());
    cloud = world.eng.CreateObject("FirebaseCustom")->AddComponent<FirebaseCustom>();
  }
  ~MainSceneSyncTest() override { engine::DataFolder::SetOverride(""); }

  std::string DeviceKey() const {
    return std::string(FirebaseCustom::kDevicePath) + engine::Application::deviceUniqueIdentifier();
  }
  bool UploadsDone() {
    return sdk_test::StepUntil(world.eng, [this] { return cloud->database().queuedWrites() == 0; });
  }

  services_test::FreshProcess fresh;
  player_test::TempDir folder;
  services_test::LocalServer server;
  app_test::MainSceneWorld world{4, false};  // level 5
  FirebaseCustom* cloud = nullptr;
};

// A player finds SYNC on the HUD and a touch on it uploads the progress record: the "DataTest" entry of
// the level played, with the balance, under the device's identifier.
TEST_F(MainSceneSyncTest, ATouchOnTheHudsSyncButtonWritesTheProgressRecordUnderTheDeviceId) {
  engine::GameObject* button = world.eng.Find("SyncButton");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy()) << "shown on the HUD";
  const engine::Rect r = button->GetComponent<engine::RectTransform>()->WorldRect();
  engine::Graphic* top = world.input.eventSystem().Raycast(world.eng, {r.x + r.width / 2, r.y + r.height / 2});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->gameObject(), button) << "nothing covers it";

  DataAPIController::Instance()->AddGold(70);
  const int gold = DataAPIController::Instance()->GetGold();
  world.Tap(button);
  const std::string first = "{\"levels\":{\"level5\":" + std::to_string(gold) + "}}";
  EXPECT_EQ(world.prefs.GetString(FirebaseCustom::kRecordKey), first);
  ASSERT_TRUE(UploadsDone());
  EXPECT_EQ(server->DatabaseValue(DeviceKey()), first);

  // A press on the next level adds its entry beside the first.
  DataAPIController::Instance()->NextLevel(DataAPIController::Instance()->GetCurrentLevel());
  world.Tap(button);
  ASSERT_TRUE(UploadsDone());
  const int now = DataAPIController::Instance()->GetGold();
  EXPECT_EQ(server->DatabaseValue(DeviceKey()),
            "{\"levels\":{\"level5\":" + std::to_string(gold) + ",\"level6\":" + std::to_string(now) + "}}");
}

}  // namespace
