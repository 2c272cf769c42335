/*
 * Tests the in-game HUD: its coin counter, task refresh, menu screens, rewarded offers and test
 * buttons. MakeHud wires the HUD to placeholder screens and to a recording meta game, whose log
 * shows what was called and whether the screen was visible at that moment. Button presses act at
 * once, while the counter, the refresh timer and the calendar request advance only when Steps runs
 * frames. Opening a screen turns the static swipe switch off, and most tests read that switch or
 * the fixture's counters to see the result. Tests that need ads start a facade themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/debug/DebugFlags.h"
#include "gamedata/support/PlayerWorld.h"
#include "gameplay/support/RecordingMetaGame.h"
#include "gameplay/support/ScreenPlaceholder.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/input/SwipeDetector.h"
#include "services/ads/AdsManager.h"
#include "services/support/AdsFacade.h"

using engine::GameObject;
using level_test::ScreenPlaceholder;
using OstrevStudio::Scripts::SwipeDetector;
using player_test::PlayerWorld;
using player_test::TempDir;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

class UIGamePlayTest : public ::testing::Test {
 protected:
  void SetUp() override { world.api->InitData(); }

  engine::Engine& eng() { return world.eng; }

  // The RectTransform is added before the button, in the same order for every button the fixture
  // makes.
  AnimatedButton* MakeButton(GameObject* parent, const std::string& name) {
    GameObject* o = eng().CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<AnimatedButton>();
  }
  // A stand-in screen with its back button.
  GameObject* MakeScreen(GameObject* parent, const std::string& name, ScreenPlaceholder** panel = nullptr) {
    // The back button is bound before the screen is hidden. The optional panel argument hands the
    // placeholder out for callers that configure it further.
    GameObject* o = eng().CreateObject(name, parent);
    auto* placeholder = o->AddComponent<ScreenPlaceholder>();
    placeholder->screenName = name;
    placeholder->backButton = MakeButton(o, "Back")->ref<AnimatedButton>();
    o->SetActive(false);
    if (panel) *panel = placeholder;
    return o;
  }

  // The HUD with every reference it binds; the screens start hidden.
  UIGamePlay* MakeHud() {
    GameObject* root = eng().CreateObject("UIGamePlay");
    // The root stays inactive until every reference, listener and the meta game are in place,
    // because the HUD sets itself up on activation. Anything that setup reads, such as a debug
    // flag, has to be set before MakeHud is called.
    root->SetActive(false);
    hud = root->AddComponent<UIGamePlay>();
    gold = eng().CreateObject("Gold", root)->AddComponent<engine::Text>();
    hud->goldLb = gold->ref<engine::Text>();
    hud->setting = MakeButton(root, "Setting")->ref<AnimatedButton>();
    hud->task = MakeButton(root, "Task")->ref<AnimatedButton>();
    hud->store = MakeButton(root, "Store")->ref<AnimatedButton>();
    hud->achieve = MakeButton(root, "Achieve")->ref<AnimatedButton>();
    hud->skip = MakeButton(root, "Skip")->ref<AnimatedButton>();
    hud->hint = MakeButton(root, "Hint")->ref<AnimatedButton>();
    hud->dailyRewardBtn = MakeButton(root, "Gift")->ref<AnimatedButton>();
    hud->addCoinBtn = MakeButton(root, "AddCoin")->ref<AnimatedButton>();
    hud->lvPassTest = MakeButton(root, "PassTest")->ref<AnimatedButton>();
    hud->randomPuzzle = MakeButton(root, "RandomPuzzle")->ref<AnimatedButton>();
    GameObject* offer = eng().CreateObject("Reward", root);
    // The offer object is itself a button: pressing it anywhere dismisses the offer.
    offer->AddComponent<AnimatedButton>();
    offer->SetActive(false);
    hud->reward = offer->ref();
    hud->rewardName =
        eng().CreateObject("RewardName", offer)->AddComponent<engine::Text>()->ref<engine::Text>();
    hud->dailyTaskScreen = MakeScreen(root, "DailyTask")->ref();
    hud->storeScreen = MakeScreen(root, "Store", &storePanel)->ref();
    hud->achieveScreen = MakeScreen(root, "Achieve")->ref();
    GameObject* bg = eng().CreateObject("BG_Setting", root);
    bg->SetActive(false);
    hud->BG_setting = bg->ref();
    ScreenPlaceholder* settings = nullptr;
    hud->settingDialog = MakeScreen(root, "Setting", &settings)->ref();
    // The settings backdrop is a separate object, so the placeholder is told to hide it together
    // with the dialog.
    settings->alsoHide = bg->ref();
    hud->dailyRewardScreen = MakeScreen(root, "DailyReward")->ref();
    GameObject* confirm = eng().CreateObject("ResetConfirm", root);
    confirm->SetActive(false);
    hud->resetConfirm = confirm->ref();
    // Counts passed stages; a test button and a watched skip video both end here.
    hud->onNextMapAction.AddListener([this] { ++passes; });
    hud->onRefreshTasks.AddListener([this] { ++refreshes; });
    // The HUD reaches tasks, store and calendar through the meta game, so it gets the recorder
    // before it wakes.
    metaGame.HandTo(*hud);
    root->SetActive(true);
    return hud;
  }
  // The frame length can be changed per call: the easing tests depend on it, and the timer test
  // needs frames that add up exactly.
  void Steps(int n, int64_t frame = kFrame) {
    for (int i = 0; i < n; ++i) eng().Step(frame);
  }
  static void Press(const engine::Ref<AnimatedButton>& button) { button->onClick().Invoke(); }

  // The world is built from the directory's path, so the directory has to come first; it is also
  // the last of the two to be destroyed.
  TempDir dir;
  PlayerWorld world{dir.path()};
  ads_test::FreshRemoteConfig freshConfig;
  level_test::RecordingMetaGame metaGame;
  UIGamePlay* hud = nullptr;
  engine::Text* gold = nullptr;
  ScreenPlaceholder* storePanel = nullptr;
  int passes = 0;
  int refreshes = 0;
};

// ---------------------------------------------------------------- coin counter

TEST_F(UIGamePlayTest, TheCounterCountsUpFromZeroToTheBalanceWithoutOvershooting) {
  // The coins are there before the HUD, so the count from 0 shows that the counter does not start
  // at the balance.
  world.api->AddGold(300);
  MakeHud();
  EXPECT_FLOAT_EQ(hud->gold, 0) << "a fresh HUD starts from 0";
  Steps(1);
  EXPECT_FLOAT_EQ(hud->gold, 60) << "a fifth of the gap per 0.01 s frame";
  EXPECT_EQ(gold->text(), "60");
  float last = hud->gold;
  // The first frame goes from 0 to 60 and the next adds a fifth of the remaining 240, reaching
  // 108. After 60 more frames the gap is far below half a coin, so the rounded label reads 300.
  // Comparing with the last value catches any step backwards.
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    EXPECT_GE(hud->gold, last);
    EXPECT_LE(hud->gold, 300);
    last = hud->gold;
  }
  EXPECT_EQ(gold->text(), "300");

  // The same easing has to work downwards: the value may only fall and must not drop below the new
  // balance of 200.
  world.api->AddGold(-100);  // a purchase
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    EXPECT_LE(hud->gold, last);
    EXPECT_GE(hud->gold, 200);
    last = hud->gold;
  }
  EXPECT_EQ(gold->text(), "200");
}

TEST_F(UIGamePlayTest, AFrameOfAtLeastAFiftiethOfASecondJumpsToTheBalance) {
  world.api->AddGold(1234);
  MakeHud();
  // A frame of 0.05 s. On such a long frame the easing must land on the balance, where an
  // unlimited share of the gap would carry the counter past it.
  Steps(1, 50000);
  EXPECT_FLOAT_EQ(hud->gold, 1234);
  EXPECT_EQ(gold->text(), "1234");
}

TEST_F(UIGamePlayTest, TheCounterRoundsHalvesToEven) {
  // The pairs around a half show the rule: 12.5 goes down to the even 12 and 13.5 goes up to the
  // even 14, while 12.49 and 12.51 round to the nearer number as usual.
  struct Case {
    float value;
    int shown;
  } cases[] = {{12.5f, 12}, {13.5f, 14}, {12.49f, 12}, {12.51f, 13}, {0.5f, 0}, {1.5f, 2}, {299.6f, 300}};
  for (const Case& c : cases) EXPECT_EQ(UIGamePlay::CounterValue(c.value), c.shown) << c.value;

  // The label shows the same when the game stands still (no easing at time scale 0).
  world.api->AddGold(12);
  MakeHud();
  eng().time().SetTimeScale(0);
  // With time standing still the value written here is not eased away. The balance stays 12 while
  // the label later shows 14, so the label follows the counter and not the balance.
  hud->gold = 12.5f;
  Steps(1);
  EXPECT_EQ(gold->text(), "12");
  hud->gold = 13.5f;
  Steps(1);
  EXPECT_EQ(gold->text(), "14");
}

// ---------------------------------------------------------------- task refresh and calendar flag

TEST_F(UIGamePlayTest, TheTaskRefreshRunsOnTheSecondFrameThenEvery300SecondsOfGameTime) {
  MakeHud();
  const int64_t quarter = 250000;  // 0.25 s frames keep the timer exact
  // The first frame does not refresh; the second does, and it starts the 300 s wait.
  Steps(1, quarter);
  EXPECT_EQ(refreshes, 0);
  Steps(1, quarter);
  EXPECT_EQ(refreshes, 1) << "the second frame";
  // 1200 frames of 0.25 s are exactly 300 s and bring the timer to 0, which is not yet enough. A
  // quarter has an exact binary form, so no rounding error can move the refresh by a frame.
  Steps(1200, quarter);  // 300 s
  EXPECT_EQ(refreshes, 1);
  Steps(1, quarter);
  EXPECT_EQ(refreshes, 2) << "the timer has to run below 0, one frame past 300 s";
  eng().time().SetTimeScale(0);
  // 750 s pass in real time, but at time scale 0 the timer gets nothing. The following 1201 frames
  // are again a full wait plus one.
  Steps(3000, quarter);
  EXPECT_EQ(refreshes, 2) << "game time, not real time";
  eng().time().SetTimeScale(1);
  Steps(1201, quarter);
  EXPECT_EQ(refreshes, 3);
  EXPECT_EQ(metaGame.screenCalls, std::vector<std::string>(3, "refresh tasks DailyTask hidden"))
      << "the task screen refreshes whether it is open or not";
}

TEST_F(UIGamePlayTest, TheCalendarFlagOpensTheCalendarOnTheNextFrameAndIsCleared) {
  MakeHud();
  Steps(1);
  // Opened first to show that the calendar comes up over another screen and does not close it.
  Press(hud->store);  // another screen is open
  EXPECT_FALSE(SwipeDetector::isSwipe);
  // Raised from outside the HUD, as finishing the tutorial does. Nothing happens until the HUD's
  // next frame looks at it.
  metaGame.calendarRequested = true;
  EXPECT_FALSE(hud->dailyRewardScreen->activeSelf());
  Steps(1);
  EXPECT_TRUE(hud->dailyRewardScreen->activeSelf());
  EXPECT_TRUE(hud->storeScreen->activeSelf());
  EXPECT_FALSE(SwipeDetector::isSwipe);
  EXPECT_FALSE(metaGame.calendarRequested);
  EXPECT_EQ(metaGame.screenCalls.back(), "show calendar DailyReward shown");
  // Closing the calendar and running another frame would bring it back if the request had not been
  // cleared.
  hud->dailyRewardScreen->SetActive(false);
  Steps(1);
  EXPECT_FALSE(hud->dailyRewardScreen->activeSelf()) << "opened once per raised flag";
}

// ---------------------------------------------------------------- screens and dialogs

TEST_F(UIGamePlayTest, EachMenuButtonOpensItsScreenWithSwipesOffAndBackTurnsThemOn) {
  MakeHud();
  struct Case {
    engine::Ref<AnimatedButton> button;
    engine::Ref<GameObject> screen;
    // The order matters, and so does the last word of each entry. The task dot is handled while
    // the screen is still hidden, and the tasks are filled once it is shown. Settings have no
    // entries because their setup is recorded in a separate list.
    std::vector<std::string> calls;  // the screen's steps around its showing
  } cases[] = {{hud->task, hud->dailyTaskScreen, {"task dot DailyTask hidden", "show tasks DailyTask shown"}},
               {hud->store, hud->storeScreen, {"show store Store shown"}},
               {hud->achieve, hud->achieveScreen, {"show puzzles Achieve shown"}},
               {hud->setting, hud->settingDialog, {}},
               {hud->dailyRewardBtn, hud->dailyRewardScreen, {"show calendar DailyReward shown"}}};
  for (const Case& c : cases) {
    // Emptied for each case, so a screen is compared only with its own calls.
    metaGame.screenCalls.clear();
    Press(c.button);
    EXPECT_TRUE(c.screen->activeSelf()) << c.screen->name();
    EXPECT_EQ(metaGame.screenCalls, c.calls) << c.screen->name();
    EXPECT_FALSE(SwipeDetector::isSwipe) << c.screen->name();
    auto* panel = c.screen->GetComponent<ScreenPlaceholder>();
    // Each screen is closed again before the next opens, so the swipe check of the next case
    // starts from on.
    Press(panel->backButton);
    EXPECT_FALSE(c.screen->activeSelf()) << c.screen->name();
    EXPECT_TRUE(SwipeDetector::isSwipe) << c.screen->name();
  }
}

TEST_F(UIGamePlayTest, SettingsShowTheirBackgroundAndCloseSettingLeavesTheSwipeSwitch) {
  MakeHud();
  Press(hud->setting);
  EXPECT_EQ(metaGame.settingSetups, (std::vector<bool>{false})) << "the switches are set up before it shows";
  EXPECT_TRUE(hud->BG_setting->activeSelf());
  // CloseSetting only hides the dialog. Unlike the back button it leaves swipes off, so a caller
  // that wants them back has to turn them on itself.
  hud->CloseSetting();
  EXPECT_FALSE(hud->settingDialog->activeSelf());
  EXPECT_FALSE(SwipeDetector::isSwipe);
}

TEST_F(UIGamePlayTest, TheRestartConfirmationTurnsSwipesOffWhileItShows) {
  MakeHud();
  // One argument drives both effects: true shows the dialog and blocks swipes, false undoes both.
  hud->ResetConfirm(true);
  EXPECT_TRUE(hud->resetConfirm->activeSelf());
  EXPECT_FALSE(SwipeDetector::isSwipe);
  hud->ResetConfirm(false);
  EXPECT_FALSE(hud->resetConfirm->activeSelf());
  EXPECT_TRUE(SwipeDetector::isSwipe);
}

TEST_F(UIGamePlayTest, RestartReportsTheLevelAndReloadsTheActiveScene) {
  int builds = 0;
  eng().scenes().Register(1, "Main", [&builds](engine::Engine&) { ++builds; });
  // The scene is loaded before the HUD is built because a load destroys existing objects. It is
  // the active scene afterwards, so Restart builds it a second time.
  eng().scenes().LoadSceneNow(1);
  MakeHud();
  // Set to off so that the check can see Restart turn it on.
  SwipeDetector::isSwipe = false;
  engine::LogCapture log;
  hud->Restart();
  EXPECT_TRUE(SwipeDetector::isSwipe);
  // A new player's stored index is 0 and is reported as level 1. The source tells this restart
  // from the one on the loss panel.
  EXPECT_TRUE(log.Contains("OstLogEvent: game_restart_level :::::  level:1  ||  source:lobby"));
  Steps(1);
  EXPECT_EQ(builds, 2);
}

TEST_F(UIGamePlayTest, TheFreeCoinsOfferOpensWithItsAmountAndClosesWhenPressed) {
  MakeHud();
  // The button only opens the offer; the video is requested separately through WatchAdEarnCoin.
  Press(hud->addCoinBtn);
  EXPECT_TRUE(hud->reward->activeSelf());
  EXPECT_EQ(hud->rewardName->text(), "x100");
  Press(hud->reward->GetComponent<AnimatedButton>()->ref<AnimatedButton>());
  EXPECT_FALSE(hud->reward->activeSelf());
}

// ---------------------------------------------------------------- rewarded offers without an ad

TEST_F(UIGamePlayTest, SkipAndHintReportAtThePressEvenWithoutAnAdsFacade) {
  MakeHud();
  engine::LogCapture log;
  // Both presses are reported before any ad is looked for, so they are logged even when nothing
  // can be shown, and no stage is passed.
  Press(hud->skip);
  Press(hud->hint);
  EXPECT_TRUE(log.Contains("OstLogEvent: game_skip_stage"));
  EXPECT_TRUE(log.Contains("OstLogEvent: game_hint_stage"));
  EXPECT_FALSE(log.Contains("rewarded_click_to_show")) << "no facade, no request";
  EXPECT_EQ(passes, 0);
}

TEST_F(UIGamePlayTest, WithNoAdLoadedTheOffersPayNothingAndTheToastSaysSo) {
  // The toast has to exist before the presses, since it carries the message that no ad is
  // available.
  GameObject* toastObject = eng().CreateObject("Toast");
  toastObject->SetActive(false);
  auto* toast = toastObject->AddComponent<ToastUIScript>();
  toast->goHolder = eng().CreateObject("Holder", toastObject)->ref();
  toast->txtContent =
      eng().CreateObject("Text", toastObject)->AddComponent<engine::Text>()->ref<engine::Text>();
  toastObject->SetActive(true);
  ads_test::StartFacade(eng(), ads_test::NoFill());
  MakeHud();
  Steps(30);
  const int coins = world.api->GetGold();

  engine::LogCapture log;
  Press(hud->addCoinBtn);
  hud->WatchAdEarnCoin();
  Press(hud->skip);
  // Two requests for three calls: opening the offer asks for nothing, while the coin video and the
  // skip ask once each.
  EXPECT_EQ(log.Count("event rewarded_click_to_show"), 2);
  EXPECT_EQ(world.api->GetGold(), coins);
  EXPECT_TRUE(hud->reward->activeSelf()) << "the offer stays open";
  EXPECT_EQ(passes, 0) << "no stage is skipped";
  EXPECT_TRUE(toast->goHolder->activeSelf());
  EXPECT_EQ(toast->txtContent->text(), "Ad not available!!!");
}

TEST_F(UIGamePlayTest, AWatchedVideoSkipsTheStageOrPaysTheFreeCoinsAfterItsClose) {
  ads_test::StartFacade(eng(), {});  // fill on, a 5 s video watched to the end
  MakeHud();
  Steps(110);  // the first video has loaded
  const int coins = world.api->GetGold();
  Press(hud->skip);
  // 500 frames are the 5 s of the video itself. The reward follows only after the close, within
  // the next 20 frames.
  Steps(500);
  EXPECT_EQ(passes, 0) << "not before the close";
  Steps(20);
  EXPECT_EQ(passes, 1);

  Steps(100);  // the next video loads
  Press(hud->addCoinBtn);
  hud->WatchAdEarnCoin();
  Steps(520);
  // The amount paid equals the x100 that the offer shows. The pass count stays at 1, so the coin
  // video did not run the skip action as well.
  EXPECT_EQ(world.api->GetGold(), coins + 100);
  EXPECT_FALSE(hud->reward->activeSelf()) << "the offer closes";
  EXPECT_EQ(passes, 1);
}

TEST_F(UIGamePlayTest, AVideoThatEndsAfterTheHudHasGoneDoesNothing) {
  ads_test::StartFacade(eng(), {});
  MakeHud();
  Steps(110);
  Press(hud->skip);
  // 5.03 s after the press the video is over but its reward has not been handed out yet. The HUD
  // is destroyed in exactly this gap.
  Steps(503);  // closed: the reward check runs on the persistent facade
  eng().Destroy(hud->gameObject());
  // Long enough for the reward to arrive. The hud pointer is stale by now, so only the fixture's
  // own counter is read.
  Steps(20);
  EXPECT_EQ(passes, 0) << "the action holds the HUD weakly";
}

// ---------------------------------------------------------------- debug aids

TEST_F(UIGamePlayTest, TheTestButtonsAreHiddenAndDeadWithoutDev) {
  MakeHud();
  EXPECT_FALSE(hud->lvPassTest->gameObject()->activeSelf());
  EXPECT_FALSE(hud->randomPuzzle->gameObject()->activeSelf());
  EXPECT_FALSE(hud->lvPassTest->interactable);
  // The click is raised directly and reaches even a hidden button, so the count shows that nothing
  // acts on it.
  Press(hud->lvPassTest);
  EXPECT_EQ(passes, 0);
}

TEST_F(UIGamePlayTest, WithDevTheTestPassButtonPassesTheStage) {
  // Set before MakeHud because the HUD decides on its test buttons while it is being created,
  // before any frame has run.
  DebugFlags::dev = true;
  MakeHud();
  EXPECT_TRUE(hud->lvPassTest->gameObject()->activeSelf());
  EXPECT_TRUE(hud->randomPuzzle->gameObject()->activeSelf());
  Press(hud->lvPassTest);
  EXPECT_EQ(passes, 1);
}

}  // namespace
