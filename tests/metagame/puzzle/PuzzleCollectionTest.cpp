/*
 * Checks the puzzle collection end to end: cards made from the config table and the stored
 * records, the detail panel, the claim, the coin label and the ad offer. SetUp creates the player
 * data and wires the screen while its root is inactive; a test then edits records with SetPieces
 * and calls Open, which shows the screen and fills the cards. Puzzle names link a table row, its
 * stored record and its card. Claims go through the detail panel, and their effects are read from
 * the balance, toast, task, badge and analytics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/PuzzleArchive.h"
#include "gamedata/player/TaskCurrentDaily.h"
#include "gamedata/support/PlayerWorld.h"
#include "services/ads/AdsManager.h"
#include "metagame/puzzle/AchieveScreen.h"
#include "metagame/puzzle/Puzzle.h"
#include "metagame/puzzle/PuzzleDetail.h"

using player_test::TempDir;

namespace {

using engine::GameObject;

// Replaces just the puzzle table. The piece counts 4 and 9 select the 2x2 and 3x3 frames, and the
// rewards come back in the checks: Beach's 200 is shown as "x200" and paid as 200 coins.
player_test::TableTexts Tables() {
  player_test::TableTexts texts;
  texts.puzzle =
      "id\tname\treward\tpuzzle\n"
      "1\tBeach\t200\t4\n"
      "2\tCastle\t500\t9\n"
      "3\tRocket\t250\t4\n";
  return texts;
}

// The collection built in code: the screen with a card template of both frames, the detail panel and
// a toast to read.
class PuzzleCollectionTest : public ::testing::Test {
 protected:
  // Must come before `world`, whose constructor takes its path.
  TempDir dir;
  player_test::PlayerWorld world{dir.path(), Tables()};
  GameObject* root = nullptr;
  AchieveScreen* screen = nullptr;
  PuzzleDetail* detail = nullptr;
  engine::Text* toast = nullptr;

  void SetUp() override {
    // Creates the records for the rows in the table at this moment. SetPieces relies on them, and
    // a row added later has none until a card is set up with it.
    world.api->InitData();
    engine::Engine& e = world.eng;
    GameObject* toastObject = e.CreateObject("Toast");
    auto* t = toastObject->AddComponent<ToastUIScript>();
    GameObject* holder = e.CreateObject("Holder", toastObject);
    t->goHolder = holder->ref();
    toast = e.CreateObject("Text", holder)->AddComponent<engine::Text>();
    t->txtContent = toast->ref<engine::Text>();

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root = Node(canvas, "Achieve");
    // Stays inactive while the references are filled in, so the screen is first shown by Open with
    // its widgets in place.
    root->SetActive(false);
    screen = root->AddComponent<AchieveScreen>();
    screen->coinLb = Node(root, "Coins")->AddComponent<engine::Text>()->ref<engine::Text>();
    screen->rectParent = Node(root, "Cards")->ref();
    // The template for the cards: the screen gets it as `puzzlePreb`, and its Puzzle component
    // must have its references set here because the tests read them on the finished cards.
    GameObject* card = e.CreateTemplate("Card");
    card->AddComponent<engine::RectTransform>();
    card->AddComponent<engine::Image>();
    card->AddComponent<AnimatedButton>();
    auto* puzzle = card->AddComponent<Puzzle>();
    puzzle->icon = Node(card, "Icon")->AddComponent<engine::Image>()->ref<engine::Image>();
    puzzle->nameLb = Node(card, "Name")->AddComponent<engine::Text>()->ref<engine::Text>();
    puzzle->claimed = Node(card, "Claimed")->ref();
    Frames(card, puzzle->size2x2, puzzle->listSize2x2, puzzle->size3x3, puzzle->listSize3x3);
    screen->puzzlePreb = card->ref();

    GameObject* panel = Node(root, "Detail");
    panel->SetActive(false);
    detail = panel->AddComponent<PuzzleDetail>();
    detail->closeBtn = Node(panel, "Close")->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    detail->claimBtn = Node(panel, "Claim")->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    detail->claimedBtn = Node(panel, "Claimed")->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    detail->reward = Node(panel, "Reward")->AddComponent<engine::Text>()->ref<engine::Text>();
    detail->title = Node(panel, "Title")->AddComponent<engine::Text>()->ref<engine::Text>();
    detail->puzzleName = Node(panel, "Name")->AddComponent<engine::Text>()->ref<engine::Text>();
    // The panel gets its own pair of frames with the same 4 and 9 slots as the card, so one piece
    // string can be compared on both.
    Frames(panel, detail->size2x2, detail->listSize2x2, detail->size3x3, detail->listSize3x3);
    screen->detailScreen = detail->ref<PuzzleDetail>();
    screen->addCoinBtn = Node(root, "AddCoin")->AddComponent<AnimatedButton>()->ref<AnimatedButton>();
    GameObject* offer = Node(root, "Reward");
    offer->AddComponent<AnimatedButton>();
    // Hidden at first, so that finding it active later proves the add-coins button opened it.
    offer->SetActive(false);
    screen->reward = offer->ref();
    screen->rewardName = Node(offer, "Amount")->AddComponent<engine::Text>()->ref<engine::Text>();
  }

  GameObject* Node(GameObject* parent, const std::string& name) {
    GameObject* o = world.eng.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
  }
  // Fills the four output arguments, which belong to a card or to the detail panel. Slots are
  // appended in index order, so slot i shows piece i of the record; call it once per owner, since
  // a second call would add to the lists.
  void Frames(GameObject* parent, engine::Ref<GameObject>& small, std::vector<engine::Ref<GameObject>>& smallPieces,
              engine::Ref<GameObject>& big, std::vector<engine::Ref<GameObject>>& bigPieces) {
    small = Node(parent, "Size2x2")->ref();
    big = Node(parent, "Size3x3")->ref();
    for (int i = 0; i < 4; ++i) smallPieces.push_back(Node(small.get(), "P" + std::to_string(i))->ref());
    for (int i = 0; i < 9; ++i) bigPieces.push_back(Node(big.get(), "P" + std::to_string(i))->ref());
  }
  // Must run before Card, because the tests find the cards in `puzzleList` after Setup. Records
  // changed before this call show up without another refresh.
  void Open() {
    root->SetActive(true);
    screen->Setup();
  }
  // The name must be one the screen has a card for: `at` throws on an unknown key.
  Puzzle& Card(const std::string& name) { return *screen->puzzleList.at(name)->GetComponent<Puzzle>(); }
  // The shown pieces of a frame, as "1" and "0".
  static std::string Shown(const std::vector<engine::Ref<GameObject>>& pieces) {
    // One character per slot in slot order, so {true, false, true, false} reads "1010".
    std::string out;
    for (const auto& p : pieces) out += p->activeSelf() ? '1' : '0';
    return out;
  }
  void SetPieces(const std::string& name, std::vector<bool> pieces) {
    // Works on a copy and writes it back through the API. The record must already exist, since the
    // lookup result is dereferenced unchecked.
    PuzzleArchive record = *world.api->GetArchieve(name);
    // Computed before the move on the next line empties `pieces`. No false entry means complete,
    // so an empty list would count as complete too.
    record.fullCollect = std::find(pieces.begin(), pieces.end(), false) == pieces.end();
    record.pieces = std::move(pieces);
    world.api->UpdateArchieve(name, record);
  }
};

TEST_F(PuzzleCollectionTest, CardsUseTheFrameOfTheirPieceCountAndShowOnlyTheFoundPieces) {
  SetPieces("Beach", {true, false, true, false});
  SetPieces("Castle", {false, true, false, false, false, false, false, false, true});
  Open();
  ASSERT_EQ(screen->puzzleList.size(), 3u);
  Puzzle& beach = Card("Beach");
  EXPECT_TRUE(beach.size2x2->activeSelf());
  EXPECT_FALSE(beach.size3x3->activeSelf());
  EXPECT_EQ(Shown(beach.listSize2x2), "1010");
  EXPECT_EQ(beach.nameLb->text(), "Beach");
  EXPECT_EQ(beach.icon->sprite(), "Beach");
  Puzzle& castle = Card("Castle");
  EXPECT_FALSE(castle.size2x2->activeSelf());
  EXPECT_TRUE(castle.size3x3->activeSelf());
  EXPECT_EQ(Shown(castle.listSize3x3), "010000001");
  EXPECT_FALSE(castle.claimed->activeSelf());

  screen->puzzleList.at("Beach")->GetComponent<AnimatedButton>()->onClick().Invoke();
  // The tap does not have to open the panel at once; two frames are allowed for it.
  world.eng.Step(10000);
  world.eng.Step(10000);
  ASSERT_TRUE(detail->gameObject()->activeSelf()) << "a tap opens the detail";
  EXPECT_EQ(detail->puzzleName->text(), "Beach");
  EXPECT_TRUE(detail->size2x2->activeSelf());
  EXPECT_FALSE(detail->size3x3->activeSelf());
  EXPECT_EQ(Shown(detail->listSize2x2), "1010");
  // Beach is neither complete nor claimed, so the panel shows the collecting title and neither of
  // its claim buttons.
  EXPECT_EQ(detail->title->text(), PuzzleDetail::kCollectTitle);
  EXPECT_FALSE(detail->claimBtn->gameObject()->activeSelf());
  EXPECT_FALSE(detail->claimedBtn->gameObject()->activeSelf());
  EXPECT_EQ(detail->reward->text(), "x200");
}

TEST_F(PuzzleCollectionTest, ARowWithoutARecordGetsAFreshOneAndExtraPiecesAreLeftOut) {
  Open();
  // A row added to the table after the document was made, and a record with more pieces than slots.
  world.config->puzzleConfig = player_test::MakeTable<PuzzleConfig>(
      "id\tname\treward\tpuzzle\n1\tBeach\t200\t4\n2\tCastle\t500\t9\n3\tRocket\t250\t4\n4\tGalaxy\t800\t9\n");
  // Six pieces for a 2x2 frame: the first four give "1101" and the last two have no slot.
  SetPieces("Rocket", {true, true, false, true, true, true});
  const PuzzleConfigRecord& galaxy = world.config->puzzleConfig->GetAllRecord().back();
  // Reuses Beach's card for the Galaxy row, which makes the missing record. The card keeps its old
  // key, so Card("Beach") below reads Galaxy's nine empty slots.
  Card("Beach").Setup(galaxy, screen);
  const PuzzleArchive* fresh = world.api->GetArchieve("Galaxy");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->size, 9);
  EXPECT_EQ(fresh->pieces, std::vector<bool>(9, false));
  EXPECT_EQ(Shown(Card("Beach").listSize3x3), "000000000");
  // Fills the cards again, since Rocket's record changed after Open.
  screen->Setup();
  EXPECT_EQ(Shown(Card("Rocket").listSize2x2), "1101");
}

TEST_F(PuzzleCollectionTest, AClaimPaysOnceAdvancesTheTaskAndClearsTheBadgeWhenNoneIsLeft) {
  SetPieces("Beach", {true, true, true, true});
  world.api->UpdateCurrentTaskDaily({TaskCurrentDaily{7, "Claim 1 puzzle", 1, 0, 6, false}});
  // Beach is the one complete, unclaimed puzzle, so claiming it must clear this badge.
  world.api->SetBadge(true, 3);
  const int gold = world.api->GetGold();
  Open();
  detail->gameObject()->SetActive(true);
  // Setup is called directly instead of through a tap; the front row is Beach.
  detail->Setup(world.config->puzzleConfig->GetAllRecord().front(), screen);
  EXPECT_EQ(detail->title->text(), PuzzleDetail::kDoneTitle);
  ASSERT_TRUE(detail->claimBtn->gameObject()->activeSelf());

  detail->Claim();
  EXPECT_EQ(world.api->GetGold(), gold + 200);
  EXPECT_EQ(toast->text(), "+200");
  EXPECT_TRUE(world.api->GetArchieve("Beach")->claimed);
  EXPECT_EQ(world.api->getCurrentTaskDaily()[0].curProgress, 1);
  EXPECT_FALSE(world.api->GetBadge(3));
  EXPECT_FALSE(detail->claimBtn->gameObject()->activeSelf());
  const auto events = world.analytics.Events("puzzle_claim");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["id"], 1) << "the puzzle row's id";

  // The record is already marked claimed, so this press must neither pay nor report again.
  detail->Claim();  // a second press
  EXPECT_EQ(world.api->GetGold(), gold + 200);
  EXPECT_EQ(world.analytics.Events("puzzle_claim").size(), 1u);

  detail->CloseTab();
  EXPECT_FALSE(detail->gameObject()->activeSelf());
  EXPECT_TRUE(Card("Beach").claimed->activeSelf()) << "closing refreshes the cards";
}

TEST_F(PuzzleCollectionTest, TheCoinLabelShowsTheBalanceThenCountsUpFromZero) {
  // Adds the difference, which brings the balance to exactly 1000 whatever the new player started
  // with.
  world.api->AddGold(1000 - world.api->GetGold());
  Open();
  EXPECT_EQ(screen->coinLb->text(), "1000");
  world.eng.Step(10000);  // t = 0.2: 0 + 1000 x 0.2
  EXPECT_EQ(screen->coinLb->text(), "200");
  // Each step covers a fifth of what is left: 200 + (1000 - 200) x 0.2 = 360.
  world.eng.Step(10000);
  EXPECT_EQ(screen->coinLb->text(), "360");
}

TEST_F(PuzzleCollectionTest, TheAddCoinsButtonOffersAHundredAndNoAdLeavesTheOfferAndTheBalance) {
  Open();
  const int gold = world.api->GetGold();
  screen->addCoinBtn->onClick().Invoke();
  EXPECT_TRUE(screen->reward->activeSelf());
  EXPECT_EQ(screen->rewardName->text(), "x100");
  screen->WatchAdEarnCoin();  // no ads manager: nothing
  world.eng.CreateObject("Ads")->AddComponent<AdsManager>();
  screen->WatchAdEarnCoin();  // no ad to show
  // Sixty frames give a late reward time to arrive before the balance is compared.
  for (int i = 0; i < 60; ++i) world.eng.Step(10000);
  EXPECT_TRUE(screen->reward->activeSelf());
  EXPECT_EQ(world.api->GetGold(), gold);
  screen->reward->GetComponent<AnimatedButton>()->onClick().Invoke();
  EXPECT_FALSE(screen->reward->activeSelf()) << "a tap on the offer closes it";
}

}  // namespace
