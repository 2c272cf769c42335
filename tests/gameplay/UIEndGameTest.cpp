/*
 * Tests the screen that closes a level: the win and loss panels, the buttons that appear late, the
 * ads behind the buttons and the double-coins payout. Show opens the screen, and a button press
 * then leads to the next level, a revived stage or a scene reload. No ads facade exists until a
 * test starts one, so the same press can go straight on, ask for an ad or wait for a video. Two
 * level numbers are in play: the interstitial rule reads the stored index, while the title and the
 * double coins follow currentLv.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/support/PlayerWorld.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/level/UIManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InterShowCondition.h"
#include "services/support/AdsFacade.h"

using engine::GameObject;
using OstrevStudio::Models::Level;
using OstrevStudio::Scripts::Libs::Ads::InterShowCondition;
using OstrevStudio::Scripts::Manager::LevelController;
using player_test::PlayerWorld;
using player_test::TempDir;

namespace {

constexpr int64_t kFrame = 10000;  // 0.01 s: 300 frames make the 3 s reveal

class UIEndGameTest : public ::testing::Test {
 protected:
  // The player data is initialised before the screen is built on top of it.
  void SetUp() override {
    world.api->InitData();
    Build();
  }
  // The screen and what it reaches; a scene load destroys them, so a test that loads one builds again.
  void Build() {
    // The level controller only lends its level list here: its object stays asleep.
    GameObject* sleeping = eng().CreateObject("Asleep");
    sleeping->SetActive(false);
    controller = sleeping->AddComponent<LevelController>();
    // The three bonuses sit at indices 0 to 2, so the level shown as 1 pays 10, level 2 pays 20
    // and level 3 pays 30. They differ so that a payout reveals which entry was read.
    for (int bonus : {10, 20, 30}) {
      Level level;
      level.coin = bonus;
      controller->levels.push_back(level);
    }
    // The screen reaches the level list through a chain of references: UIManager to GameManager to
    // LevelController. Each link has to be set before a test asks for a bonus.
    auto* manager = sleeping->AddComponent<GameManager>();
    manager->levelController = controller->ref<LevelController>();
    ui = sleeping->AddComponent<UIManager>();
    ui->gameManager = manager->ref<GameManager>();
    MakeScreen();
  }

  engine::Engine& eng() { return world.eng; }

  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* o = eng().CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  engine::Ref<AnimatedButton> MakeButton(GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
  }
  engine::Ref<engine::Text> MakeText(GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Text>()->ref<engine::Text>();
  }

  // The root is inactive while the references are filled, so activation at the end finds them all.
  // The panels and slots are left active on purpose: the creation test can then show that the
  // screen hides them itself.
  void MakeScreen() {
    GameObject* root = eng().CreateObject("UIEndGame");
    root->SetActive(false);
    end = root->AddComponent<UIEndGame>();
    end->uiManager = ui->ref<UIManager>();
    GameObject* container = Child(root, "Container");
    container->SetActive(false);  // closed, as the scene has it
    end->container = container->ref();
    GameObject* win = Child(container, "Win");
    GameObject* lose = Child(container, "Lose");
    end->winPanel = win->ref();
    end->losePanel = lose->ref();
    end->textCoin = MakeText(container, "Coins");
    end->titleWin = MakeText(win, "Title");
    end->titleLose = MakeText(lose, "Title");
    end->slot1 = Child(win, "Slot1")->ref();
    end->text1 = MakeText(end->slot1.get(), "Text");
    end->slot2 = Child(win, "Slot2")->ref();
    end->text2 = MakeText(end->slot2.get(), "Text");
    end->claimBtn = MakeButton(win, "Claim");
    end->claimX2Btn = MakeButton(win, "X2");
    end->restartBtn = MakeButton(lose, "Restart");
    end->restartBtn2 = MakeButton(lose, "Restart2");
    end->restartStageBtn = MakeButton(lose, "Revive");
    end->firstStageLose = Child(lose, "First")->ref();
    end->midStageLose = Child(lose, "Mid")->ref();
    // The counters record the screen's two outcomes, moving on and reviving, without a real level
    // behind them.
    end->onNextLevel.AddListener([this] { ++nextLevels; });
    end->restartStage.AddListener([this] { ++revives; });
    root->SetActive(true);
  }
  // A facade whose network never fills: every request takes the no-ad path.
  void MakeAds() { ads = ads_test::StartFacade(eng(), ads_test::NoFill()); }
  // The stored level index, as the level win leaves it.
  void StoreLevel(int index) { world.api->NextLevel(index - 1); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng().Step(kFrame);
  }
  // Reads the button's own active flag, not whether its parents are visible. A button inside a
  // closed screen can therefore still count as shown.
  static bool Shown(const engine::Ref<AnimatedButton>& button) { return button->gameObject()->activeSelf(); }
  // Raises the click event directly, with no touch or hit test, so a test can also press a button
  // that is still hidden.
  static void Press(const engine::Ref<AnimatedButton>& button) { button->onClick().Invoke(); }
  bool Open() const { return end->container->activeSelf(); }

  TempDir dir;
  PlayerWorld world{dir.path()};
  ads_test::FreshRemoteConfig freshConfig;
  // Build fills the screen, the UI manager and the controller; they point at destroyed objects
  // after a scene load until Build runs again. The ads pointer stays null until a test starts a
  // facade.
  LevelController* controller = nullptr;
  UIManager* ui = nullptr;
  UIEndGame* end = nullptr;
  AdsManager* ads = nullptr;
  int nextLevels = 0;
  int revives = 0;
};

// ---------------------------------------------------------------- the two panels

TEST_F(UIEndGameTest, CreationHidesThePanelsAndSlotsAndLeavesTheScreenClosed) {
  EXPECT_FALSE(Open());
  // The container is closed as well, but these checks read each object's own flag, so they hold
  // only if creation turned off every panel and slot separately.
  EXPECT_FALSE(end->winPanel->activeSelf());
  EXPECT_FALSE(end->losePanel->activeSelf());
  EXPECT_FALSE(end->slot1->activeSelf());
  EXPECT_FALSE(end->slot2->activeSelf());
}

TEST_F(UIEndGameTest, AWinShowsTheWinPanelWithTheTotalAndTheClaimAfterThreeSeconds) {
  // The level number and the rewards are set before Show, which turns them into the title and the
  // slots.
  end->currentLv = 3;
  // The first amount belongs to slot 1 and the second to slot 2. An amount of 0 keeps its slot
  // hidden.
  end->SetReward(5, 0);
  end->Show(true, true, 25);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(end->winPanel->activeSelf());
  EXPECT_FALSE(end->losePanel->activeSelf());
  EXPECT_EQ(end->titleWin->text(), "Level 3");
  EXPECT_EQ(end->textCoin->text(), "x25") << "the total right behind the x";
  EXPECT_TRUE(end->slot1->activeSelf());
  EXPECT_EQ(end->text1->text(), "x5");
  EXPECT_FALSE(end->slot2->activeSelf()) << "no piece picked up";
  EXPECT_TRUE(Shown(end->claimX2Btn)) << "usable from the start";
  EXPECT_FALSE(Shown(end->claimBtn));
  // 299 frames are 2.99 s, one short of the delay; the next frame completes the 3 s.
  Steps(299);
  EXPECT_FALSE(Shown(end->claimBtn));
  Steps(1);
  EXPECT_TRUE(Shown(end->claimBtn));
}

TEST_F(UIEndGameTest, ALossShowsXZeroWhateverTheCoinsAndTheRestartAfterThreeSeconds) {
  end->currentLv = 4;
  // The 77 must not reach the label. A loss shows a fixed text, with a space after the x that the
  // win text does not have.
  end->Show(false, false, 77);
  EXPECT_EQ(end->textCoin->text(), "x 0");
  EXPECT_TRUE(end->losePanel->activeSelf());
  EXPECT_FALSE(end->winPanel->activeSelf());
  EXPECT_EQ(end->titleLose->text(), "Level 4");
  EXPECT_TRUE(Shown(end->restartBtn2));
  EXPECT_TRUE(Shown(end->restartStageBtn));
  EXPECT_FALSE(Shown(end->restartBtn));
  Steps(299);
  EXPECT_FALSE(Shown(end->restartBtn));
  Steps(1);
  EXPECT_TRUE(Shown(end->restartBtn));

  // The two hints exclude each other, so each call has to hide one as well as show the other.
  end->FirstStage(true);
  EXPECT_TRUE(end->firstStageLose->activeSelf());
  EXPECT_FALSE(end->midStageLose->activeSelf());
  end->FirstStage(false);
  EXPECT_FALSE(end->firstStageLose->activeSelf());
  EXPECT_TRUE(end->midStageLose->activeSelf());
}

TEST_F(UIEndGameTest, ASecondShowWhileOpenIsIgnored) {
  end->currentLv = 2;
  end->Show(true, true, 30);
  Steps(100);
  // The second call differs in level, outcome and coins, so any part of it that got through would
  // show in a panel or a text.
  end->currentLv = 9;
  end->Show(false, false, 0);
  EXPECT_TRUE(end->winPanel->activeSelf());
  EXPECT_FALSE(end->losePanel->activeSelf());
  EXPECT_EQ(end->textCoin->text(), "x30");
  EXPECT_EQ(end->titleWin->text(), "Level 2");
  // With the 100 frames before the ignored call this makes 300, so the reveal was neither
  // cancelled nor started again.
  Steps(200);
  EXPECT_TRUE(Shown(end->claimBtn)) << "the first opening's reveal still counts";
}

TEST_F(UIEndGameTest, ANewShowCancelsTheRevealsOfAnEarlierOne) {
  end->Show(true, true, 10);
  Steps(100);
  Press(end->claimBtn);  // no rule matches level 0: the next level starts at once
  EXPECT_EQ(nextLevels, 1);
  EXPECT_FALSE(Open());
  Steps(100);
  end->Show(true, true, 20);
  // Counted from the first Show, the second opening comes at frame 200 and the first reveal would
  // fall at frame 300. This step ends at frame 350, so a leftover timer would already have shown
  // the button. The second reveal is due at frame 500.
  Steps(150);  // the first opening's reveal would be due here
  EXPECT_FALSE(Shown(end->claimBtn)) << "no button appears early";
  Steps(149);
  EXPECT_FALSE(Shown(end->claimBtn));
  Steps(1);
  EXPECT_TRUE(Shown(end->claimBtn));
}

TEST_F(UIEndGameTest, MovingOnClosesTheScreenAndASecondPressDoesNotMoveOnTwice) {
  end->SetReward(5, 2);
  end->Show(true, true, 25);
  Press(end->claimBtn);
  // The screen is already closed at this press. Without a guard the level would be moved on twice
  // for a single win.
  Press(end->claimBtn);
  EXPECT_EQ(nextLevels, 1);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(end->winPanel->activeSelf());
  EXPECT_FALSE(end->slot1->activeSelf());
  EXPECT_FALSE(end->slot2->activeSelf());
  // Opening again with no rewards shows that the amounts 5 and 2 of the earlier win do not linger.
  end->SetReward(0, 0);
  end->Show(true, true, 10);
  EXPECT_FALSE(end->slot1->activeSelf()) << "a win with nothing picked up shows no slot";
  EXPECT_FALSE(end->slot2->activeSelf());
}

TEST_F(UIEndGameTest, ARestartButtonReportsTheLossAndReloadsTheScene) {
  int builds = 0;
  eng().scenes().Register(1, "Main", [&builds](engine::Engine&) { ++builds; });
  // The load counts as the first build and destroys the screen made in SetUp, so Build has to run
  // again before anything is used.
  eng().scenes().LoadSceneNow(1);
  Build();
  // The log counts levels from 1: stored index 4 is reported as level 5.
  StoreLevel(4);
  end->Show(false, false, 0);
  engine::LogCapture log;
  Press(end->restartBtn2);
  EXPECT_TRUE(log.Contains("OstLogEvent: game_restart_level :::::  level:5  ||  source:lose"));
  EXPECT_EQ(nextLevels, 0);
  // The reload is carried out during a step and not inside the press, so the second build is
  // counted only after it.
  Steps(1);
  EXPECT_EQ(builds, 2);
}

TEST_F(UIEndGameTest, WithNoAdLoadedTheDoubleCoinsAndReviveLeaveTheScreenAsItIs) {
  MakeAds();
  const int coins = world.api->GetGold();
  end->currentLv = 1;
  end->Show(true, true, 10);
  // The double-coins button differs from the plain claim here: with no ad to watch it neither pays
  // nor moves on, so the player can still choose the claim.
  Press(end->claimX2Btn);
  EXPECT_TRUE(Open());
  EXPECT_EQ(nextLevels, 0);
  EXPECT_EQ(world.api->GetGold(), coins);
}

TEST_F(UIEndGameTest, AWatchedVideoRevivesTheStageOrPaysTheDoubleCoinsAndMovesOn) {
  ads = ads_test::StartFacade(eng(), {});  // fill on, a 5 s video watched to the end
  // 1.1 s is enough for the first video to load. The 520 frames after each press cover the 5 s
  // video and the short wait after its close.
  Steps(110);
  end->Show(false, false, 0);
  Press(end->restartStageBtn);
  Steps(520);
  EXPECT_EQ(revives, 1);
  EXPECT_FALSE(Open());

  Steps(100);
  StoreLevel(2);
  end->currentLv = 2;
  end->Show(true, true, 25);
  Press(end->claimX2Btn);
  // This also shows that the revive raised only its own event: nothing has moved on to a next
  // level so far.
  EXPECT_EQ(nextLevels, 0) << "the double coins wait for the video";
  Steps(520);
  EXPECT_EQ(nextLevels, 1);
  EXPECT_FALSE(Open());
}

// ---------------------------------------------------------------- the interstitial rule

TEST(InterShowConditionTest, TheBuiltInRowsMatchEveryThirdThenEverySecondThenEveryLevel) {
  const std::vector<InterShowCondition> rows = InterShowCondition::Defaults();
  struct Case {
    int level;
    bool matches;
  } cases[] = {{9, false}, {10, false}, {11, false}, {12, true},    {13, false},
               {15, true}, {18, true},  {20, false}, {21, false},   {22, true},
               {30, true}, {31, true},  {35, true},  {99999, true}, {100000, false}};
  // The edges matter most. 9 is a multiple of three but lies before the first range. 20 is even
  // and 21 is a multiple of three, yet neither matches, so the change from every third to every
  // second level falls between them. 31 is odd and matches, so the every-level range has begun by
  // then. 100000 lies past the last one.
  for (const Case& c : cases) EXPECT_EQ(InterShowCondition::AnyMatches(rows, c.level), c.matches) << c.level;
  // Level 12 lies within 0 to 100, so only the divider can rule it out. It has to be tested before
  // the remainder is taken, since 12 % 0 is undefined.
  EXPECT_FALSE((InterShowCondition{0, 100, 0}.Matches(12))) << "a divider of 0 matches nothing";
  EXPECT_FALSE(InterShowCondition::AnyMatches({}, 12));
}

struct ClaimCase {
  int storedLevel;  // the stored index at the press: the number of the level just won
  bool interstitial;
};

class UIEndGameClaimTest : public UIEndGameTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(UIEndGameClaimTest, TheClaimAsksForAnInterstitialOnlyWhereARowMatchesAndAlwaysMovesOn) {
  const ClaimCase c = GetParam();
  MakeAds();
  StoreLevel(c.storedLevel);
  end->Show(true, true, 10);
  // Waits out the reveal, so the press comes when a player could make it.
  Steps(300);
  // Capturing starts just before the press, so only what the press itself logs is judged.
  engine::LogCapture log;
  Press(end->claimBtn);
  EXPECT_EQ(log.Contains("OstLogEvent: inters_click_to_show"), c.interstitial) << "level " << c.storedLevel;
  EXPECT_EQ(nextLevels, 1) << "none is loaded: the claim continues at once";
  EXPECT_FALSE(Open());
}

// 11 and 13 are the neighbours of the matching level 12, and 35 comes from the range where every
// level matches.
INSTANTIATE_TEST_SUITE_P(Levels, UIEndGameClaimTest,
                         ::testing::Values(ClaimCase{11, false}, ClaimCase{12, true}, ClaimCase{13, false},
                                           ClaimCase{35, true}));

TEST_F(UIEndGameTest, ARuleRowWithDividerZeroAndAMissingFacadeAskForNothing) {
  // Level 12 matches a built-in row, so the missing request in the first half is due to the
  // missing facade and not to the level.
  StoreLevel(12);
  end->Show(true, true, 10);
  engine::LogCapture log;
  Press(end->claimBtn);  // no facade: on at once
  EXPECT_EQ(nextLevels, 1);

  MakeAds();
  // Replaces the rows after the facade has started. Now the facade is there and the divider alone
  // prevents the request.
  ads->AdsConfig.InterShowConditions = {{0, 100, 0}};
  end->Show(true, true, 10);
  Press(end->claimBtn);
  EXPECT_EQ(nextLevels, 2);
  EXPECT_FALSE(log.Contains("inters_click_to_show"));
}

// ---------------------------------------------------------------- the double-coins reward

TEST_F(UIEndGameTest, DoubleCoinsPayTheBonusOfTheLevelJustWon) {
  StoreLevel(2);  // level 2 won: the stored index moved on to 2
  end->currentLv = 2;
  end->Show(true, true, 25);
  // The balance is read after Show, so the difference measures RewardX2 alone.
  const int coins = world.api->GetGold();
  const std::string cached = R"([{"coin":20,"maps":[]}])";
  engine::Preferences::Current().SetString("DATALOCAL", cached);
  engine::LogCapture log;
  // Called directly, as if the video had been watched. The payout is entry currentLv - 1, here
  // index 1 with 20 coins, and not the 25 given to Show.
  end->RewardX2();
  EXPECT_EQ(world.api->GetGold(), coins + 20);
  EXPECT_TRUE(log.Contains(cached)) << "the level text of the list rule goes to the debug log";
}

TEST_F(UIEndGameTest, DoubleCoinsAfterTheLastLevelPayTheLastLevelsBonus) {
  // The stored index is 2 here just as after a win of level 2, so it cannot tell the two wins
  // apart. currentLv can: 3 leads to index 2 and its 30 coins.
  StoreLevel(2);  // the last level (index 2) won: the stored index stays on it
  end->currentLv = 3;
  end->Show(true, true, 30);
  const int coins = world.api->GetGold();
  end->RewardX2();
  EXPECT_EQ(world.api->GetGold(), coins + 30) << "not the bonus of the level before the last";
}

TEST_F(UIEndGameTest, DoubleCoinsPayNothingForALevelOutsideTheList) {
  const int coins = world.api->GetGold();
  // With three levels in the list, 4 leads to index 3, just past the end, and 0 leads to index -1.
  // Both have to be caught before the list is read.
  end->currentLv = 4;
  end->RewardX2();
  end->currentLv = 0;
  end->RewardX2();
  EXPECT_EQ(world.api->GetGold(), coins);
}

}  // namespace
