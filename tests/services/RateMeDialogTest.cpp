/*
 * Drives a hand-wired RateMeDialog through its decisions to prompt, with the wall clock and the
 * platform's review call replaced by fakes that the fixture controls. `PromptAt` moves the clock,
 * asks for a prompt and reports whether the dialog's own container opened; a platform review shows
 * up in `reviews` instead. What one prompt leaves for the next is kept in the preferences: the
 * time of the last prompt, whether the platform review was used, and whether prompts are off. The
 * first prompt on an empty store goes to the platform review, so a test that wants the own dialog
 * makes that prompt first or stores its flag.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/PlayerPrefX.h"
#include "foundation/support/TestAnalytics.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/Popup.h"
#include "sdk/bridge/NativeBridge.h"
#include "services/prompts/RateMeDialog.h"

using engine::GameObject;

namespace {

constexpr int64_t kFrame = 10000;
constexpr int64_t kStart = 1700000000;  // Unix seconds of the first prompt
constexpr const char* kStoreLine = "OpenURL: market://details?id=com.ostrev.knockroll";

class RateMeDialogTest : public ::testing::Test {
 protected:
  RateMeDialogTest() {
    engine::Log::SetStderr(false);
    // The clock reads `now` afresh at each call, so assigning `now` is all it takes to move time.
    engine::WallClock::Set([this] { return std::chrono::system_clock::time_point{std::chrono::seconds{now}}; });
    // The fake only records its arguments and never answers, so no review callback arrives unless
    // a test removes it.
    sdk::NativeBridge::Register(RateMeDialog::kReviewClass, RateMeDialog::kReviewMethod,
                                [this](const std::vector<std::string>& args) { reviews.push_back(args); });
    GameObject* root = eng.CreateObject("RateMeDialog");
    // The root stays inactive until every reference below is filled in, so the dialog is never
    // active half wired.
    root->SetActive(false);
    container = eng.CreateObject("Container", root);
    auto* popup = container->AddComponent<Popup>();
    // The popup is given the same object that the dialog shows, so a close through it can be seen
    // as the container turning inactive.
    popup->objectWillDisable = container->ref();
    container->SetActive(false);
    dialog = root->AddComponent<RateMeDialog>();
    dialog->goContainer = container->ref();
    dialog->popup = popup->ref<Popup>();
    dialog->btnRate = Button(root, "Rate");
    dialog->btnNotNow = Button(root, "NotNow");
    dialog->btnNever = Button(root, "Never");
    dialog->txtContent = eng.CreateObject("Content", root)->AddComponent<engine::Text>()->ref<engine::Text>();
    root->SetActive(true);
  }
  ~RateMeDialogTest() override {
    // The review handler and the clock are global and capture `this`; left in place they would
    // point into a destroyed fixture.
    sdk::NativeBridge::Reset();
    engine::WallClock::Set(nullptr);
    engine::Log::SetStderr(true);
  }

  engine::Ref<AnimatedButton> Button(GameObject* parent, const std::string& name) {
    return eng.CreateObject(name, parent)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
  }
  // A prompt at kStart + seconds; whether the own dialog opened.
  bool PromptAt(int64_t seconds) {
    now = kStart + seconds;
    // Hidden first, so that a container left open by an earlier prompt is not counted as a new
    // opening.
    container->SetActive(false);
    dialog->ShowRateDialog();
    return container->activeSelf();
  }

  int64_t now = kStart;
  // Members are destroyed in reverse order, so the preferences outlive the engine, and
  // `analytics`, which is given the engine, goes before it.
  engine::Preferences prefs;
  engine::Engine eng;
  analytics_test::TestAnalytics analytics{eng};
  std::vector<std::vector<std::string>> reviews;
  GameObject* container = nullptr;
  RateMeDialog* dialog = nullptr;
};

TEST_F(RateMeDialogTest, TheManagerAsksItsQuestionAndIsTheLiveInstance) {
  EXPECT_EQ(RateMeDialog::Instance(), dialog);
  EXPECT_EQ(dialog->txtContent->text(), "Love to playing Knock Roll?");
}

TEST_F(RateMeDialogTest, TheFirstPromptRequestsThePlatformReviewThenTheOwnDialogAfterThreeDays) {
  engine::LogCapture log;
  EXPECT_FALSE(PromptAt(0));
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0], (std::vector<std::string>{"RateMeDialog", "OnAndroidRatingDialogCallback"}));
  EXPECT_TRUE(PlayerPrefX::GetBool(RateMeDialog::IS_SHOWED_NATIVE_RATE));
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), kStart);
  EXPECT_EQ(log.Count("ostlog RateMeDialog Call Native Review"), 1);

  EXPECT_FALSE(PromptAt(259200)) << "exactly three days: still too soon";
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), kStart) << "a prompt held back stores nothing";
  // The wait is 3 * 86400 = 259200 seconds and must be exceeded, so one second more opens the
  // dialog.
  EXPECT_TRUE(PromptAt(259201));
  EXPECT_EQ(reviews.size(), 1u) << "the platform review is asked once";
  EXPECT_EQ(log.Count("ostlog RateMeDialog Show Rate Me Dialog"), 1);
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), kStart + 259201);

  // The last stamp is kStart + 259201, so at kStart + 100 the elapsed time is negative and cannot
  // exceed the wait.
  EXPECT_FALSE(PromptAt(100)) << "a clock set back holds the prompt too";
}

TEST_F(RateMeDialogTest, NotNowWaitsThreeDaysWhileNeverAndRateStopEveryPrompt) {
  PromptAt(0);
  ASSERT_TRUE(PromptAt(259201));
  dialog->btnNotNow->onClick().Invoke();
  EXPECT_FALSE(container->activeSelf()) << "closed through the popup";
  EXPECT_FALSE(PlayerPrefX::GetBool(RateMeDialog::IS_NEVER_SHOW_RATE));
  // The own dialog stamped 259201, so 518402 is again one second more than three days after it.
  ASSERT_TRUE(PromptAt(2 * 259201));

  dialog->btnNever->onClick().Invoke();
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(PlayerPrefX::GetBool(RateMeDialog::IS_NEVER_SHOW_RATE));
  // The wait is long over by now, so only the stored flag can be holding this prompt back.
  EXPECT_FALSE(PromptAt(10 * 259201));
  EXPECT_EQ(analytics.Events("rate_me_click").size(), 0u);

  // Clears the flag, the stamp and the used platform review together, so the next prompt at 0
  // counts as a first one again.
  prefs.DeleteAll();
  PromptAt(0);
  ASSERT_TRUE(PromptAt(259201));
  engine::LogCapture log;
  dialog->btnRate->onClick().Invoke();
  EXPECT_FALSE(container->activeSelf());
  EXPECT_TRUE(PlayerPrefX::GetBool(RateMeDialog::IS_NEVER_SHOW_RATE));
  EXPECT_EQ(log.Count(kStoreLine), 1) << "the store page is opened";
  EXPECT_EQ(analytics.Events("rate_me_click").size(), 1u);
  EXPECT_FALSE(PromptAt(10 * 259201));
}

TEST_F(RateMeDialogTest, TheStoreLinkWorksWhilePromptsAreOffAndNeverLaunchesOnTheDesktop) {
  PlayerPrefX::SetBool(RateMeDialog::IS_NEVER_SHOW_RATE, true);
  engine::LogCapture log;
  engine::Application::SetOpenUrlEnabled(true);  // as in a window: the opener itself refuses the link
  dialog->RateMeInStore();
  engine::Application::SetOpenUrlEnabled(false);
  EXPECT_EQ(log.Count(kStoreLine), 1);
  EXPECT_TRUE(log.Contains("refused a link that is not http, https or a mailto")) << "only logged";
  EXPECT_EQ(analytics.Events("rate_me_click").size(), 1u);
  EXPECT_FALSE(PlayerPrefX::GetBool(RateMeDialog::IS_SHOWED_NATIVE_RATE)) << "the link changes no prompt state";
}

TEST_F(RateMeDialogTest, AStoredTimeOutOfRangeOrUnreadableCountsAsNone) {
  // The 17-digit number fits in 64 bits, so it has to be refused by its range: taken as a real
  // stamp it would lie far in the future and hold the prompt back like a clock set back.
  for (const char* text : {"-5", "99999999999999999", "soon"}) {
    prefs.DeleteAll();
    // With the platform review marked as used, the prompt can only go to the own dialog, whose
    // opening `PromptAt` sees.
    PlayerPrefX::SetBool(RateMeDialog::IS_SHOWED_NATIVE_RATE, true);
    prefs.SetString(RateMeDialog::LAST_TIME_SHOW_RATE, text);
    EXPECT_TRUE(PromptAt(0)) << text;
    EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), kStart) << text;
  }
}

TEST_F(RateMeDialogTest, ThePlatformsAnswerOnlyLogsOnALaterFrame) {
  sdk::NativeBridge::Reset();  // the desktop's review stand-in answers at once
  engine::LogCapture log;
  PromptAt(0);
  EXPECT_EQ(log.Count("ostlog OnAndroidRatingDialogCallback"), 0);
  eng.Step(kFrame);
  EXPECT_EQ(log.Count("ostlog OnAndroidRatingDialogCallback"), 1);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(PlayerPrefX::GetLong(RateMeDialog::LAST_TIME_SHOW_RATE), kStart);
}

}  // namespace
