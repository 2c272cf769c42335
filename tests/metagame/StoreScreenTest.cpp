/*
 * Exercises the store screen around its item list: opening it, switching tabs, the counting coin
 * label and the offer of coins for an ad. Each test changes the stored data or taps a button, then
 * reads the panels, the button sprites and the label texts. The label does not follow the balance
 * by itself, so tests set the gold first, call SetGold() on the screen and then step frames for
 * the count to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/player/DataModel.h"
#include "gamedata/player/DataPath.h"
#include "metagame/store/SlotMachineDA.h"
#include "metagame/support/StoreWorld.h"
#include "services/ads/AdsManager.h"

using player_test::TempDir;
using store_test::StoreWorld;

namespace {

// The reference binds to an object inside the store, so it has to be declared after it.
class StoreScreenTest : public ::testing::Test {
 protected:
  TempDir dir;
  StoreWorld store{dir.path()};
  StoreScreen& screen = *store.store;

  // Repeats what an opening does: the balance is fetched first, then the screen is shown. Tests
  // call it again to model a second visit.
  void Open() {
    screen.GetGold();
    screen.OnShow(0);
  }
  std::string Gold() const { return screen.gold->text(); }
};

// The price follows the stored level, 100 at level 0 and 266 at level 9, and must be worked out
// afresh at each opening. The tab called the fifth is the button at index 0.
TEST_F(StoreScreenTest, EveryOpeningShowsThePrizeMachineAtTheStoredLevelsPriceWithTheFifthTabLit) {
  auto* slot = store.panels[1]->AddComponent<SlotMachineDA>();
  const struct {
    int level;
    const char* price;
  } cases[] = {{0, "100"}, {9, "266"}};
  for (const auto& c : cases) {
    store.world.model->UpdateData(DataPath::CURRENTLEVEL, c.level);
    // The previous visit is left in the worst state on purpose, with a filled list, another tab
    // lit and the wrong panels open, so that the opening has to reset each of them.
    screen.MenuSelect(1);  // a list and another tab lit from the last visit
    screen.menuBtn[1]->onClick().Invoke();
    store.panels[0]->SetActive(true);
    store.panels[1]->SetActive(true);
    Open();
    EXPECT_EQ(screen.spinPrice->text(), c.price) << c.level;
    EXPECT_EQ(slot->priceValue, std::stoi(c.price));
    EXPECT_EQ(store.scroller->count(), 0) << "the list is emptied";
    EXPECT_FALSE(store.panels[0]->activeSelf()) << "the wheel";
    EXPECT_FALSE(store.panels[1]->activeSelf()) << "the simple slot machine";
    EXPECT_TRUE(store.panels[2]->activeSelf()) << "the prize machine";
    EXPECT_EQ(screen.menuBtn[0]->image()->sprite(), "Selected");
    EXPECT_EQ(screen.menuBtn[1]->image()->sprite(), "Normal");
  }
}

TEST_F(StoreScreenTest, TabsSwitchBetweenTheMachineAndTheItemListsAndTheThirdDoesNothing) {
  Open();
  screen.menuBtn[3]->onClick().Invoke();
  EXPECT_FALSE(store.panels[2]->activeSelf());
  EXPECT_EQ(store.Shown(), "H:Inventory | R:Map 0,-,- | H:Buy with coin | R:Map 1,-,-");
  EXPECT_EQ(screen.menuBtn[3]->image()->sprite(), "Selected");

  // Tapped while the map list is showing: an unchanged text proves that this button neither
  // switches the list nor empties it.
  screen.menuBtn[2]->onClick().Invoke();
  EXPECT_EQ(store.Shown(), "H:Inventory | R:Map 0,-,- | H:Buy with coin | R:Map 1,-,-") << "no store action";

  screen.menuBtn[0]->onClick().Invoke();
  EXPECT_EQ(store.scroller->count(), 0);
  EXPECT_TRUE(store.panels[2]->activeSelf());
  EXPECT_FALSE(store.panels[1]->activeSelf());
  EXPECT_EQ(screen.menuBtn[0]->image()->sprite(), "Selected");
  EXPECT_EQ(screen.menuBtn[3]->image()->sprite(), "Normal");
}

TEST_F(StoreScreenTest, TheCoinLabelCountsToTheLaterBalanceAndAnUnreadableOneStartsFromTheStoredBalance) {
  store.SetGold(1000);
  Open();
  EXPECT_EQ(Gold(), "1000");

  // Two changes within the count's half second: two counts, and the label ends at the later balance.
  store.SetGold(400);
  screen.SetGold();
  store.Steps(10);
  store.SetGold(700);
  screen.SetGold();
  // The first count runs from 1000 towards 400 and the second from wherever it got to towards 700.
  // The label may therefore never leave 400 to 1000, even while both are under way.
  for (int i = 0; i < 60; ++i) {
    store.Steps(1);
    const int shown = std::stoi(Gold());
    EXPECT_GE(shown, 400);
    EXPECT_LE(shown, 1000);
  }
  EXPECT_EQ(Gold(), "700");

  // A label that never showed a balance (its template's text) does not read: it counts from the balance.
  for (const char* text : {"Gold", "", "99999999999"}) {
    // Two of the texts hold no digits and the third is above 2147483647, the largest 32-bit int.
    // In each case start and end are both 700, so the very first step already shows the final
    // number.
    screen.gold->SetText(text);
    screen.SetGold();
    store.Steps(1);
    EXPECT_EQ(Gold(), "700") << "from \"" << text << "\"";
    store.Steps(60);
    EXPECT_EQ(Gold(), "700");
  }
}

TEST_F(StoreScreenTest, TheAddCoinsButtonOffersAHundredAndNoAdLeavesTheOfferAndTheBalance) {
  store.SetGold(50);
  Open();
  screen.addCoinBtn->onClick().Invoke();
  EXPECT_TRUE(screen.reward->activeSelf());
  EXPECT_EQ(screen.rewardName->text(), "x100");

  screen.WatchAdEarnCoin();  // no ads manager: nothing
  // Adding the component is what makes the instance available, so the two calls cover a missing
  // manager and a manager without an ad.
  auto* ads = store.world.eng.CreateObject("Ads")->AddComponent<AdsManager>();
  ASSERT_EQ(AdsManager::Instance(), ads);
  screen.WatchAdEarnCoin();  // no ad to show
  // Gives a delayed reward time to arrive before the balance is checked.
  store.Steps(60);
  EXPECT_TRUE(screen.reward->activeSelf());
  EXPECT_EQ(store.api().GetGold(), 50);

  // A tap on the offer itself closes it.
  screen.reward->GetComponent<AnimatedButton>()->onClick().Invoke();
  EXPECT_FALSE(screen.reward->activeSelf());
}

}  // namespace
