/*
 * Tests the tutorial's arrow and hand, its win dialog, and the hand-over to the HUD's calendar.
 * Each test builds the objects it needs inside a player world with its own temporary directory,
 * and time moves only when Steps runs the engine. A win goes through the fixture's Win, which
 * stores the progress and then opens the dialog. Pressing Next closes the dialog, and after the
 * third level it also clears the tutorial flag and raises the calendar request, which the HUD
 * picks up on its next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/support/PlayerWorld.h"
#include "gameplay/support/RecordingMetaGame.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/UITotorial.h"

using engine::GameObject;
using engine::Vec2;
using OstrevStudio::Scripts::SwipeDetector;
using player_test::PlayerWorld;
using player_test::TempDir;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { world.api->InitData(); }
  engine::Engine& eng() { return world.eng; }

  engine::RectTransform* Rect(GameObject* parent, const char* name) {
    return eng().CreateObject(name, parent)->AddComponent<engine::RectTransform>();
  }
  // The overlay stays inactive until its three references are set, so code that runs on activation
  // finds them filled. Each call also repoints the fixture's arrow, hand and end at the newest
  // overlay.
  Tutorial* MakeTutorial() {
    GameObject* overlay = eng().CreateObject("Tutorial");
    overlay->SetActive(false);
    overlay->AddComponent<engine::RectTransform>();
    auto* tutorial = overlay->AddComponent<Tutorial>();
    arrow = Rect(overlay, "Arrow");
    // The offset -7 and size 11 occur in no row of the placement table, so an arrow that was never
    // placed can be told from one that was.
    arrow->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-7, -7}, {11, 11});
    hand = Rect(overlay, "Hand");
    end = Rect(overlay, "End");
    tutorial->arrow = arrow->ref<engine::RectTransform>();
    tutorial->hand = hand->ref<engine::RectTransform>();
    tutorial->end = end->ref<engine::RectTransform>();
    overlay->SetActive(true);
    return tutorial;
  }
  UITotorial* MakeDialog() {
    GameObject* root = eng().CreateObject("UITotorial");
    root->SetActive(false);
    auto* dialog = root->AddComponent<UITotorial>();
    // The window starts hidden, so a test that finds it active knows that the dialog's Win opened
    // it.
    GameObject* win = eng().CreateObject("DialogWin", root);
    win->SetActive(false);
    dialog->dialogWin = win->ref();
    dialog->title = eng().CreateObject("Title", win)->AddComponent<engine::Text>()->ref<engine::Text>();
    dialog->price = eng().CreateObject("Price", win)->AddComponent<engine::Text>()->ref<engine::Text>();
    GameObject* next = eng().CreateObject("Next", win);
    next->AddComponent<engine::RectTransform>();
    dialog->nextButton = next->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    // The top text hangs under the root and not under the window, so each can be hidden while the
    // other shows.
    dialog->textTop = eng().CreateObject("TextTop", root)->ref();
    dialog->onNextLevel.AddListener([this] { ++nextLevels; });
    root->SetActive(true);
    return dialog;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng().Step(kFrame);
  }
  // The level win stores the level after the one won.
  void Win(UITotorial* dialog, int levelIndex) {
    // The index counts from 0 and the dialog's number from 1: index 2 is stored as a win of the
    // third level and shown as level 3. Storing comes first because Next judges the tutorial by
    // the stored progress.
    world.api->NextLevel(levelIndex);
    dialog->Win(levelIndex + 1, 15);
  }

  // The directory is declared before the world because the world is built from its path. Members
  // are destroyed in reverse order, so the world goes before the directory does.
  TempDir dir;
  PlayerWorld world{dir.path()};
  level_test::RecordingMetaGame metaGame;
  // These are plain pointers into the engine's objects, null until MakeTutorial runs.
  engine::RectTransform* arrow = nullptr;
  engine::RectTransform* hand = nullptr;
  engine::RectTransform* end = nullptr;
  int nextLevels = 0;
};

// ---------------------------------------------------------------- the arrow

struct Placement {
  int level;
  int step;
  float rotation;
  Vec2 position;
  Vec2 size;
};

class TutorialArrowTest : public TutorialTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TutorialArrowTest, EachTutorialLevelPlacesTheArrowForItsStep) {
  const Placement p = GetParam();
  Tutorial* tutorial = MakeTutorial();
  tutorial->PlayTut(p.level, p.step);
  EXPECT_EQ(tutorial->level, p.level);
  EXPECT_EQ(tutorial->step, p.step);
  EXPECT_FLOAT_EQ(arrow->transform().localRotation(), p.rotation);
  EXPECT_EQ(arrow->anchoredPosition(), p.position);
  EXPECT_EQ(arrow->sizeDelta(), p.size);
}

// The rows {1, 5} and {3, 0} repeat the placement of step 2 on their level, which shows that a
// step number outside 1 and 2 falls to the second placement instead of leaving the arrow alone.
INSTANTIATE_TEST_SUITE_P(Table, TutorialArrowTest,
                         ::testing::Values(Placement{1, 1, 90, {200, 100}, {300, 100}},
                                           Placement{1, 2, -180, {200, 146}, {200, 100}},
                                           Placement{1, 5, -180, {200, 146}, {200, 100}},
                                           Placement{2, 1, -90, {100, 200}, {200, 100}},
                                           Placement{2, 2, 0, {100, 100}, {300, 100}},
                                           Placement{3, 1, 90, {59, 100}, {300, 100}},
                                           Placement{3, 2, 0, {100, 146}, {200, 100}},
                                           Placement{3, 0, 0, {100, 146}, {200, 100}}));

TEST_F(TutorialTest, ALevelPastTheTutorialRecordsTheCallAndLeavesTheArrow) {
  Tutorial* tutorial = MakeTutorial();
  tutorial->PlayTut(4, 1);
  EXPECT_EQ(tutorial->level, 4);
  EXPECT_EQ(tutorial->step, 1);
  EXPECT_FLOAT_EQ(arrow->transform().localRotation(), 0);
  EXPECT_EQ(arrow->anchoredPosition(), (Vec2{-7, -7}));
  EXPECT_EQ(arrow->sizeDelta(), (Vec2{11, 11}));
}

TEST_F(TutorialTest, TheHandGlidesFivePercentOfTheRemainingWayEachFrame) {
  MakeTutorial();
  // The hand starts at 0 and the gap to the end is 100. The first frame covers 5% of 100, giving
  // 5; the second covers 5% of the remaining 95, giving 9.75.
  end->SetAnchoredPosition({100, 0});
  Steps(1);
  EXPECT_FLOAT_EQ(hand->anchoredPosition().x, 5);
  Steps(1);
  EXPECT_FLOAT_EQ(hand->anchoredPosition().x, 9.75f);
  // The hand never covers the whole gap in one frame, so the check allows a tolerance. After 402
  // frames the gap has shrunk by 0.95 to the power 402, far below 0.01.
  Steps(400);
  EXPECT_NEAR(hand->anchoredPosition().x, 100, 0.01f);
  EXPECT_FLOAT_EQ(hand->anchoredPosition().y, 0);
}

TEST_F(TutorialTest, TheSceneKeepsOneTutorialAndANewSceneRegistersItsOwn) {
  Tutorial* first = MakeTutorial();
  EXPECT_EQ(Tutorial::Instance(), first);
  // The second object is held through a Ref because it is about to be destroyed: the Ref then
  // tests false, where a plain pointer would dangle.
  engine::Ref<GameObject> second = MakeTutorial()->gameObject()->ref();
  Steps(1);
  EXPECT_EQ(Tutorial::Instance(), first);
  EXPECT_FALSE(second) << "a second tutorial in the scene removes its object";
  eng().Destroy(first->gameObject());
  // The step lets the destruction finish. Instance has to be null again afterwards, or the third
  // tutorial would be taken for a duplicate and removed.
  Steps(1);
  EXPECT_EQ(Tutorial::Instance(), nullptr);
  Tutorial* third = MakeTutorial();
  EXPECT_EQ(Tutorial::Instance(), third);
}

// ---------------------------------------------------------------- the dialog

TEST_F(TutorialTest, TheDialogShowsTheLevelAndItsCoinsAndHidesTheTopText) {
  UITotorial* dialog = MakeDialog();
  // Calls the dialog directly, without storing a win, because only the shown texts matter here.
  // Both numbers appear exactly as passed.
  dialog->Win(2, 25);
  EXPECT_TRUE(dialog->dialogWin->activeSelf());
  EXPECT_EQ(dialog->title->text(), "Level 2");
  EXPECT_EQ(dialog->price->text(), "x25");
  EXPECT_FALSE(dialog->textTop->activeSelf());
  dialog->nextButton->onClick().Invoke();
  EXPECT_FALSE(dialog->dialogWin->activeSelf());
  EXPECT_TRUE(dialog->textTop->activeSelf());
  EXPECT_EQ(nextLevels, 1);
}

TEST_F(TutorialTest, NextKeepsTheTutorialUntilTheThirdLevelIsWon) {
  UITotorial* dialog = MakeDialog();
  ASSERT_TRUE(world.api->CheckTutorial());
  // Indices 0 and 1 are the first and second levels. Neither win may end the tutorial or request
  // the calendar.
  for (int won = 0; won < 2; ++won) {
    Win(dialog, won);
    dialog->nextButton->onClick().Invoke();
    EXPECT_TRUE(world.api->CheckTutorial()) << "after level index " << won;
    EXPECT_FALSE(metaGame.calendarRequested);
  }
  // Starts as true so that the later check also fails if the listener is never called. The
  // listener reads the flag at the moment the next level is announced, which pins the order: clear
  // first, then announce.
  bool tutorialAtNext = true;
  dialog->onNextLevel.AddListener([&] { tutorialAtNext = world.api->CheckTutorial(); });
  Win(dialog, 2);
  dialog->nextButton->onClick().Invoke();
  EXPECT_FALSE(world.api->CheckTutorial());
  EXPECT_FALSE(tutorialAtNext) << "the flag is cleared before the fourth level starts";
  EXPECT_TRUE(metaGame.calendarRequested) << "finishing the tutorial raises the calendar's flag";
  EXPECT_EQ(nextLevels, 3);
}

TEST_F(TutorialTest, TheHudOpensTheCalendarTheFrameAfterTheThirdLevelsNext) {
  UITotorial* dialog = MakeDialog();
  GameObject* hudObject = eng().CreateObject("UIGamePlay");
  hudObject->SetActive(false);
  auto* hud = hudObject->AddComponent<UIGamePlay>();
  GameObject* calendar = eng().CreateObject("DailyReward", hudObject);
  calendar->SetActive(false);
  // The calendar is the only screen this HUD gets; its other references stay empty.
  hud->dailyRewardScreen = calendar->ref();
  metaGame.HandTo(*hud);
  hudObject->SetActive(true);
  // Gets the HUD's first frame out of the way, so the later step measures only the reaction to the
  // request.
  Steps(1);

  // The first two levels are not played here: the stored index decides that the tutorial is over,
  // not the number of wins the dialog has seen.
  Win(dialog, 2);
  dialog->nextButton->onClick().Invoke();
  // Next only raises the request. The calendar is still closed until the HUD's next frame, which
  // opens it, turns swipes off and takes the request back.
  EXPECT_FALSE(calendar->activeSelf());
  Steps(1);
  EXPECT_TRUE(calendar->activeSelf());
  EXPECT_FALSE(SwipeDetector::isSwipe);
  EXPECT_FALSE(metaGame.calendarRequested);
}

}  // namespace
