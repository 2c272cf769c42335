/*
 * Plays the store's wheel and its simple slot machine inside the headless main scene. Both tests
 * open the store through its HUD button, swap the shown machine by hand, add a known amount of
 * gold, tap the machine's button and step frames until the result shows. The wheel test also takes
 * a screenshot and compares pixels with the configured slice colours. The gold checks rely on a
 * world whose balance starts at zero.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WheelSpinner.h"
#include "engine/support/Picture.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/store/SlotMachineDA.h"
#include "metagame/store/StoreScreen.h"
#include "support/MainSceneWorld.h"

using app_test::MainSceneWorld;
using engine::GameObject;
using engine_test::Picture;

namespace {

class StoreWheelSceneTest : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps parallel runs apart. A test that never creates the
  // folder is fine too, as remove_all on a missing path does nothing.
  void TearDown() override { std::filesystem::remove_all(folder); }

  MainSceneWorld world{0, false};
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("knockroll-wheel-" + std::to_string(::getpid()));

  // Through the HUD's store button.
  StoreScreen* OpenStore() {
    // A failed assertion inside the tap leaves only that helper, so this method still runs on;
    // callers must check the returned pointer themselves.
    Tap(world.eng.Find("StoreButton"));
    GameObject* o = world.eng.Find("/UIManager/Canvas/UIGamePlay/Store");
    return o ? o->GetComponent<StoreScreen>() : nullptr;
  }
  void Tap(GameObject* target) { world.Tap(target); }
};

TEST_F(StoreWheelSceneTest, TheWheelPanelDrawsItsSixSlicesRoundFromTheTopAndASpinPaysAndEnds) {
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->wheel.get(), nullptr);
  EXPECT_FALSE(store->wheelPanel->activeSelf()) << "the store keeps it hidden";
  EXPECT_FALSE(store->slotMachine->activeSelf());
  // Shown by hand, as no flow of the game shows it.
  store->slotMachine2->SetActive(false);
  store->wheelPanel->SetActive(true);
  world.Steps(1);

  std::filesystem::create_directories(folder);
  const std::string path = (folder / "wheel.png").string();
  // The request is made for the current frame count, so one more step has to run before the file
  // is read back.
  world.surface.RequestScreenshot(world.eng.time().frameCount(), path);
  world.Steps(1);
  Picture picture(path);
  ASSERT_TRUE(picture.ok());

  engine::WheelSpinner* wheel = store->wheel.get();
  const engine::Rect r = wheel->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  // World y grows upwards, so sine on x and cosine on y below turn clockwise from the top. Slice 0
  // is sampled at 15 degrees, about 0.17 radius right and 0.64 radius up; slice 5 at 315 degrees.
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, radius = r.width / 2;
  for (size_t i = 0; i < wheel->pieces.size(); ++i) {
    // A quarter into the slice, clockwise from the top, beside its picture.
    const float a = (static_cast<float>(i) + 0.25f) * 60 * 3.14159265f / 180;
    const engine_test::Rgb got = picture.At(cx + 0.66f * radius * std::sin(a), cy + 0.66f * radius * std::cos(a));
    const engine::Color want = wheel->pieces[i].color;
    EXPECT_NEAR(got.r, want.r * 255, 24) << "slice " << i;
    EXPECT_NEAR(got.g, want.g * 255, 24) << "slice " << i;
    EXPECT_NEAR(got.b, want.b * 255, 24) << "slice " << i;
  }
  // 30 units above the rim. A sum over 600 out of 765 means a nearly white pixel.
  const engine_test::Rgb pointer = picture.At(cx, cy + radius + 30);
  EXPECT_GT(pointer.r + pointer.g + pointer.b, 600) << "the pointer stands over the top";

  // The spin button pays the price of level index 0 and the wheel's stop unlocks it.
  DataAPIController::Instance()->AddGold(150);
  Tap(store->spinBtn->gameObject());
  // 150 less the price of 100.
  EXPECT_EQ(DataAPIController::Instance()->GetGold(), 50);
  EXPECT_TRUE(wheel->spinning());
  EXPECT_TRUE(store->lockScreen->activeSelf());
  // About 4.2 s of frames, enough for the wheel to come to rest.
  world.Steps(250);
  EXPECT_FALSE(wheel->spinning());
  EXPECT_FALSE(store->lockScreen->activeSelf());
  EXPECT_TRUE(store->spinBtn->interactable);
  // The angle the wheel stopped at must agree with the piece it reports as its result.
  EXPECT_EQ(wheel->PieceAtPointer(), wheel->lastPiece());
}

TEST_F(StoreWheelSceneTest, TheSimpleSlotMachineRunsAndShowsItsRewardWithStarsUntilATapPutsItAway) {
  StoreScreen* store = OpenStore();
  ASSERT_NE(store, nullptr);
  auto* slot = store->slotMachine->GetComponent<SlotMachineDA>();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->priceValue, 100);
  store->slotMachine2->SetActive(false);
  store->slotMachine->SetActive(true);
  // Exactly the price, so the purchase must bring the balance to zero.
  DataAPIController::Instance()->AddGold(100);
  Tap(slot->buyBtn->gameObject());
  EXPECT_EQ(DataAPIController::Instance()->GetGold(), 0);
  EXPECT_TRUE(slot->bg->activeSelf());
  EXPECT_GT(slot->bg->children().size(), 1u) << "smoke puffs rise while it runs";
  // About 2.2 s, by which time the run has given way to the reward.
  world.Steps(130);
  EXPECT_FALSE(slot->bg->activeSelf());
  EXPECT_TRUE(slot->rewardPanel->activeSelf());
  world.Steps(40);  // one star every 0.2 s
  int stars = 0;
  // Each comparison adds 0 or 1, so a star that is present but still hidden is not counted. The 40
  // frames above last about 0.67 s, room for three stars at 0.2 s apiece.
  for (GameObject* c : slot->rewardPanel->children()) stars += c->name() == "Star" && c->activeSelf();
  EXPECT_EQ(stars, 3);
  Tap(slot->rewardPanel.get());
  EXPECT_FALSE(slot->rewardPanel->activeSelf()) << "a tap puts the reward away";
  EXPECT_TRUE(slot->buyBtn->interactable);
}

}  // namespace
