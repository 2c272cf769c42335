/*
 * Checks the wallet's two balances: the real one, stored at once, and the shown one, which counts
 * toward it over 1.5 s of stepped frames. Each test seeds the stored value, adds the wallet
 * component and reads the values announced by the static OnCoinUpdate event. Only one wallet can
 * live at a time, so one must be gone before the next is made.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "metagame/spin/CoinManager.h"

namespace {

class CoinManagerTest : public ::testing::Test {
 protected:
  // Declared before engine so that it is destroyed after it and the wallets always have their
  // store.
  engine::Preferences prefs;  // in memory; the current store while it lives
  engine::Engine engine;
  std::vector<int> shown;
  int listener = 0;

  void SetUp() override {
    listener = CoinManager::OnCoinUpdate.AddListener([this](int v) { shown.push_back(v); });
  }
  // The event is static and the lambda holds this, so a listener left in place would write into a
  // destroyed fixture.
  void TearDown() override { CoinManager::OnCoinUpdate.RemoveListener(listener); }

  CoinManager* Wallet(int stored) {
    // Written before the component exists, because the wallet takes its starting balance from the
    // store.
    prefs.SetInt(CoinManager::TOTAL_COIN_KEY, stored);
    return engine.CreateObject("Coins")->AddComponent<CoinManager>();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(10000);
  }
};

TEST_F(CoinManagerTest, TheShownBalanceCountsToTheBalanceAndASecondChangeRestartsFromWhereItStands) {
  CoinManager* wallet = Wallet(100);
  EXPECT_EQ(wallet->TotalCoin(), 100);
  EXPECT_EQ(wallet->TotalCoinUI(), 100);

  wallet->AddCoin(1000);
  EXPECT_EQ(prefs.GetInt(CoinManager::TOTAL_COIN_KEY), 1100) << "stored at once";
  Steps(50);
  const int midway = wallet->TotalCoinUI();
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 1100);

  ASSERT_TRUE(wallet->SubtractCoin(600));
  // Cleared after the subtraction, so shown.front() is the first value of the new count.
  shown.clear();
  Steps(1);
  ASSERT_FALSE(shown.empty());
  // The new count starts where the old one stood, not at the old start nor at its end.
  EXPECT_NEAR(shown.front(), midway, 40);
  // 101 frames, or 1.01 s, into the new count. The old one would have ended by now, so stopping at
  // its time would fail here. The 49 frames below complete the 150.
  Steps(100);
  EXPECT_NE(wallet->TotalCoinUI(), 500) << "the restarted count lasts its whole 1.5 s";
  Steps(49);
  EXPECT_EQ(wallet->TotalCoinUI(), 500);
  EXPECT_EQ(shown.back(), 500);
  // Holds only if the new count starts at or above 500; a shown value lower than that midway would
  // make it climb.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]) << "one way to 500";
  EXPECT_EQ(prefs.GetInt(CoinManager::TOTAL_COIN_KEY), 500);
}

TEST_F(CoinManagerTest, SumsStopAtTheIntegerLimitsAndASubtractionAboveTheBalanceChangesNothing) {
  // Sums that would overflow stop at the limit: INT_MAX - 10 plus 100 gives INT_MAX, and
  // subtracting -100 is treated the same way. A refused subtraction leaves both the balance and
  // the stored value as they were: 31 from 30 fails, 30 from 30 gives 0.
  const struct {
    int stored;
    bool add;
    int amount;
    bool accepted;
    int expected;
  } cases[] = {
      {INT_MAX - 10, true, 100, true, INT_MAX},
      {INT_MIN + 10, true, -100, true, INT_MIN},
      {-50, true, -25, true, -75},  // no lower bound
      {INT_MAX - 10, false, -100, true, INT_MAX},
      {INT_MIN + 10, false, 100, false, INT_MIN + 10},
      {30, false, 31, false, 30},
      {30, false, 30, true, 0},
  };
  for (const auto& c : cases) {
    CoinManager* wallet = Wallet(c.stored);
    if (c.add)
      wallet->AddCoin(c.amount);
    else
      EXPECT_EQ(wallet->SubtractCoin(c.amount), c.accepted) << c.stored << " - " << c.amount;
    EXPECT_EQ(wallet->TotalCoin(), c.expected) << c.stored << (c.add ? " + " : " - ") << c.amount;
    EXPECT_EQ(prefs.GetInt(CoinManager::TOTAL_COIN_KEY), c.accepted ? c.expected : c.stored);
    Steps(151);
    EXPECT_EQ(wallet->TotalCoinUI(), c.expected) << "the count ends on the balance";
    // The next row needs a new wallet, and a second one removes itself while the first lives. The
    // frame lets the destruction finish.
    engine.Destroy(wallet->gameObject());
    Steps(1);
  }
}

TEST_F(CoinManagerTest, ALaterWalletGoesAndTheFirstKeepsItsBalance) {
  CoinManager* first = Wallet(7);
  engine.CreateObject("Copy")->AddComponent<CoinManager>();
  Steps(1);
  EXPECT_EQ(CoinManager::Instance(), first);
  // Reads the store again: the later wallet must not have changed the 7 kept there.
  first->Load();
  EXPECT_EQ(first->TotalCoin(), 7);
  shown.clear();
  first->RaiseEvent();
  EXPECT_EQ(shown, std::vector<int>{7});
}

}  // namespace
