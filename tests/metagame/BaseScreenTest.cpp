/*
 * Checks what a screen's back button does to the lobby, the screen itself, the swipe flag and the
 * task dot. Screens are built by hand while inactive and opened by activating them, then the
 * button event is invoked directly. LobbyWatch takes the place of the badge holder and notes the
 * lobby's state at each task refresh, which makes the order of refresh and lobby visible to a
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/input/SwipeDetector.h"
#include "metagame/badges/BadgeNoti.h"
#include "metagame/screens/BaseScreen.h"
#include "metagame/tasks/TaskScreen.h"

using engine::GameObject;
using OstrevStudio::Scripts::SwipeDetector;

namespace {

// Records, at each task-dot refresh, whether the lobby already showed.
class LobbyWatch : public BadgeNoti {
  ENGINE_COMPONENT(LobbyWatch)

 public:
  using BadgeNoti::BadgeTask;
  void BadgeTask() override {
    // Reads through lobby, so that reference must be set before any refresh runs. The fixture sets
    // it right after adding the component and steps no frame in between.
    lobbyShownAtRefresh.push_back(lobby->activeSelf());
    BadgeNoti::BadgeTask();
  }
  engine::Ref<GameObject> lobby;
  std::vector<bool> lobbyShownAtRefresh;
};

class BaseScreenTest : public ::testing::Test {
 protected:
  BaseScreenTest() {
    lobby = eng.CreateObject("Lobby");
    lobby->SetActive(false);
    badges = eng.CreateObject("BadgeNoti")->AddComponent<LobbyWatch>();
    badges->lobby = lobby->ref();
  }

  // The root is inactive before the component is added and stays so on return, so Open() activates
  // a screen whose fields are all set.
  template <class Screen>
  Screen* Make(const char* name) {
    GameObject* root = eng.CreateObject(name);
    root->SetActive(false);
    auto* screen = root->AddComponent<Screen>();
    screen->lobbyScreen = lobby->ref();
    screen->backBtn = eng.CreateObject("Back", root)->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    screen->screenNameText = eng.CreateObject("Title", root)->AddComponent<engine::Text>()->ref<engine::Text>();
    screen->screenName = "DAILY TASKS";
    return screen;
  }
  static void Open(BaseScreen* screen) {
    screen->gameObject()->SetActive(true);
    // The flag is static. Clearing it at each opening means that a true value afterwards comes
    // from the back action.
    SwipeDetector::isSwipe = false;
  }

  engine::Engine eng;
  GameObject* lobby = nullptr;
  LobbyWatch* badges = nullptr;
};

TEST_F(BaseScreenTest, TheTaskScreensBackButtonRefreshesTheTaskDotBeforeTheLobbyShows) {
  TaskScreen* tasks = Make<TaskScreen>("TaskScreen");
  Open(tasks);
  EXPECT_EQ(tasks->screenNameText->text(), "DAILY TASKS");
  tasks->backBtn->onClick().Invoke();
  // One entry means one refresh, and false means the lobby was still hidden when it ran.
  EXPECT_EQ(badges->lobbyShownAtRefresh, (std::vector<bool>{false}));
  EXPECT_TRUE(lobby->activeSelf());
  EXPECT_FALSE(tasks->gameObject()->activeSelf());
  EXPECT_TRUE(SwipeDetector::isSwipe);
}

TEST_F(BaseScreenTest, AnotherScreensBackButtonChangesNoDotAndNoScreenBindsTwice) {
  BaseScreen* store = Make<BaseScreen>("StoreScreen");
  TaskScreen* tasks = Make<TaskScreen>("TaskScreen");
  // A screen that bound its button at each opening would reach two listeners on the second round.
  for (int opening = 0; opening < 3; ++opening) {
    Open(store);
    Open(tasks);
    EXPECT_EQ(store->backBtn->onClick().listenerCount(), 1) << "opening " << opening;
    EXPECT_EQ(tasks->backBtn->onClick().listenerCount(), 1) << "opening " << opening;
    // Hidden again because tasks->Back() showed the lobby in the round before; otherwise the check
    // after the press would prove nothing.
    lobby->SetActive(false);
    store->backBtn->onClick().Invoke();
    EXPECT_TRUE(lobby->activeSelf());
    EXPECT_FALSE(store->gameObject()->activeSelf());
    // Closes the task screen so the next round really reopens it, and adds one refresh per round,
    // hence the 3 below.
    tasks->Back();
  }
  EXPECT_EQ(badges->lobbyShownAtRefresh.size(), 3u) << "only the task screen refreshes the dot";
  EXPECT_EQ(store->screenNameText->text(), "") << "the base hook writes no title";
}

}  // namespace
