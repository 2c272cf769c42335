#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/startup/ToastBuilder.h"
#include "app/scenes/ui/UiKit.h"
#include "app/support/MainSceneWorld.h"
#include "engine/core/GameObject.h"
#include "engine/support/RectOverlap.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"

using engine::GameObject;
using engine_test::Overlap;

namespace {

// The main scene with the start-up scene's toast, as the game runs it.
class ToastPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiKit kit(world.eng);
    world.eng.Instantiate(ToastBuilder::Build(kit), nullptr);
    world.Steps(1);
    ASSERT_NE(ToastUIScript::Instance(), nullptr);
  }
  void Tap(const std::string& name) { world.Tap(world.eng.Find(name)); }
  GameObject* Holder() { return ToastUIScript::Instance()->goHolder.get(); }

  // The names of the buttons a touch can reach (the topmost under their centre) that the shown toast
  // covers; a backdrop as large as half the screen is not one.
  std::vector<std::string> ButtonsUnderTheToast() {
    std::vector<std::string> under;
    GameObject* holder = Holder();
    if (!holder || !holder->activeInHierarchy()) return {"(no toast)"};
    const engine::Rect toast = holder->GetComponent<engine::RectTransform>()->WorldRect();
    for (const auto& object : world.eng.objects()) {
      GameObject* b = object.get();
      if (!b->activeInHierarchy() || (!b->GetComponent<AnimatedButton>() && !b->GetComponent<engine::Button>()))
        continue;
      const engine::Rect r = b->GetComponent<engine::RectTransform>()->WorldRect();
      if (r.width * r.height >= 1080.0f * 1920.0f / 2 || !Overlap(r, toast)) continue;
      const engine::Graphic* hit =
          engine::EventSystem::Current()->Raycast(world.eng, {r.x + r.width / 2, r.y + r.height / 2});
      bool reached = false;
      for (const GameObject* o = hit ? hit->gameObject() : nullptr; o && !reached; o = o->parent())
        reached = o == b;
      if (reached) under.push_back(b->name());
    }
    return under;
  }

  app_test::MainSceneWorld world{0, false};
};

// Wherever a toast is raised, it leaves the open screen's buttons in view.
TEST_F(ToastPlacementTest, AToastLiesClearOfTheOpenScreensButtons) {
  struct Case {
    const char* what;
    std::function<void()> raise;
  };
  const std::vector<Case> cases = {
      {"the calendar's claim, over its CLOSE", [&] {
         Tap("GiftButton");
         Tap("ClaimButton");
       }},
      {"a purchase in the store's list of cards", [&] {
         DataAPIController::Instance()->AddGold(1000);
         Tap("StoreButton");
         Tap("BallTab");
         ToastUIScript::ShowToast("-300");
       }},
      {"the board in play", [&] { ToastUIScript::ShowToast("Max level completed"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.raise();
    world.Steps(1);
    EXPECT_EQ(ButtonsUnderTheToast(), std::vector<std::string>{});
    world.Steps(120);  // the toast goes
    for (const char* back : {"CloseButton", "BackButton"})
      if (GameObject* o = world.eng.Find(back); o && o->activeInHierarchy()) world.Tap(o);
  }
}

}  // namespace
