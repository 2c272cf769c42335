/*
 * Shows toasts through the static ShowToast and watches the holder object switch on and off, frame
 * by frame. A toast stays up for 1.5 s of real time, while a requested delay runs in game time, so
 * the tests change the time scale to tell the two apart. Make builds the toast object and
 * activates it, after which ShowToast finds it through the shared instance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ToastUIScript.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

class ToastUIScriptTest : public ::testing::Test {
 protected:
  ToastUIScript* Make(const std::string& name = "Toast") {
    GameObject* root = engine.CreateObject(name);
    // The root is off until goHolder and txtContent are set, so the script does not wake with
    // empty references.
    root->SetActive(false);
    auto* toast = root->AddComponent<ToastUIScript>();
    GameObject* holder = engine.CreateObject("Holder", root);
    // The holder is a child of the script's object: hiding it leaves the script active and ready
    // for the next toast.
    toast->goHolder = holder->ref();
    toast->txtContent =
        engine.CreateObject("Text", holder)->AddComponent<engine::Text>()->ref<engine::Text>();
    root->SetActive(true);
    return toast;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  bool Showing(ToastUIScript* toast) const { return toast->goHolder->activeSelf(); }

  engine::Preferences prefs;
  Engine engine;
};

TEST_F(ToastUIScriptTest, ShowsForOneAndAHalfRealSecondsEvenWhenTheGameIsPaused) {
  ToastUIScript* toast = Make();
  EXPECT_FALSE(Showing(toast)) << "hidden from creation";
  engine.time().SetTimeScale(0);
  ToastUIScript::ShowToast("Not Enough Coin");
  EXPECT_TRUE(Showing(toast));
  EXPECT_EQ(toast->txtContent->text(), "Not Enough Coin");
  // 149 frames are 1.49 s; the next one completes 1.5 s.
  Steps(149);
  EXPECT_TRUE(Showing(toast));
  Steps(1);
  EXPECT_FALSE(Showing(toast));
}

TEST_F(ToastUIScriptTest, ANewToastReplacesTheOneOnScreenAndGetsItsOwnFullTime) {
  ToastUIScript* toast = Make();
  ToastUIScript::ShowToast("first");
  Steps(100);
  ToastUIScript::ShowToast("second");
  EXPECT_EQ(toast->txtContent->text(), "second");
  // This is 160 frames after the first toast, past its end at 150, but only 60 after the second.
  Steps(60);
  EXPECT_TRUE(Showing(toast)) << "the first toast's hide was cancelled";
  // 60 + 89 = 149 frames since the second call, one short of its end.
  Steps(89);
  EXPECT_TRUE(Showing(toast));
  Steps(1);
  EXPECT_FALSE(Showing(toast)) << "1.5 s after the second call";
}

TEST_F(ToastUIScriptTest, ADelayedToastWaitsInGameTime) {
  ToastUIScript* toast = Make();
  // At half speed a 0.01 s frame adds 0.005 s of game time, so a delay of 1 s takes 200 frames.
  engine.time().SetTimeScale(0.5f);
  ToastUIScript::ShowToast("later", 1.0f);
  Steps(199);
  EXPECT_FALSE(Showing(toast));
  Steps(1);
  EXPECT_TRUE(Showing(toast));
  EXPECT_EQ(toast->txtContent->text(), "later");
}

TEST_F(ToastUIScriptTest, WithoutALiveToastNothingHappens) {
  ToastUIScript::ShowToast("nobody hears");
  // The delayed form has no live component to wait on here, and it must simply return.
  ToastUIScript::ShowToast("nobody hears", 1.0f);
  ToastUIScript* toast = Make();
  engine.Destroy(toast->gameObject());
  Steps(1);
  EXPECT_EQ(ToastUIScript::Instance(), nullptr);
  ToastUIScript::ShowToast("still nobody");
  Steps(1);
}

TEST_F(ToastUIScriptTest, TheFirstToastSurvivesSceneLoadsAndACopyDestroysItself) {
  engine.scenes().Register(0, "A", [this](Engine&) { Make(); });
  // The copy has a name of its own so that it can be looked up apart from the first toast.
  engine.scenes().Register(1, "B", [this](Engine&) { Make("Toast copy"); });
  engine.scenes().LoadSceneNow(0);
  ToastUIScript* first = ToastUIScript::Instance();
  engine.scenes().LoadScene(1);
  Steps(2);
  EXPECT_EQ(ToastUIScript::Instance(), first);
  EXPECT_EQ(engine.Find("Toast copy"), nullptr);
  ToastUIScript::ShowToast("after the load");
  EXPECT_TRUE(Showing(first));
}

}  // namespace
