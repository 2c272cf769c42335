/*
 * Handles one daily task chest, from its look to the prize inside. A tap switches the chest to its
 * claimed look, then Reward draws and grants the prize, marks the chest as claimed and plays the
 * reveal. ClaimReward fills in the icon and name that the reveal presents, so it has to run before
 * the animation. Prizes come from the chest's table, and a piece or item that cannot be given is
 * replaced by coins.
 */
#include "metagame/tasks/BoxDaily.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/SoundFX.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ChestReveal.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/rules/ChestPrizeRules.h"
#include "gamedata/rules/PrizeGrantRules.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "metagame/screens/LibrarySprite.h"

namespace {

// Gathers the parts in one place, so that starting and stopping the reveal act on the same set.
ChestReveal::Parts ChestParts(const BoxDaily& box) {
  return {box.chestDialog, box.chestSkeleton, box.rewardIcon, box.rewardName, box.claimBtn};
}

}  // namespace

AnimatedButton* BoxDaily::Button() const { return gameObject()->GetComponent<AnimatedButton>(); }

// The shared source is created on first use and serves the boxes that have no random of their own.
RuleRandom& BoxDaily::Draws() {
  static RuleRandom shared;
  return random ? *random : shared;
}

// Each call adds another listener, so call it once per box; after a second call one tap would run
// OnTap twice.
void BoxDaily::Setup(int chestIndex) {
  index = chestIndex;
  if (AnimatedButton* button = Button()) {
    engine::Ref<BoxDaily> self = ref<BoxDaily>();
    button->onClick().AddListener([self] {
      if (BoxDaily* box = self.get()) box->OnTap();
    });
  }
}

void BoxDaily::OnTap() {
  GameEventTracker::LogTaskBox(index);
  // Comes before Reward because it makes the button untappable, so the chest cannot be tapped
  // again while its prize is handled.
  Claim();
  Reward();
}

// closed selects one of the two box images and hides the other, so they are not shown together.
void BoxDaily::SetLook(bool glowing, bool closed, bool tappable) {
  if (engine::GameObject* g = glow.get()) g->SetActive(glowing);
  if (engine::Image* box = boxImg.get()) box->gameObject()->SetActive(closed);
  if (engine::Image* open = claimImg.get()) open->gameObject()->SetActive(!closed);
  if (AnimatedButton* button = Button()) button->interactable = tappable;
}

void BoxDaily::Uncondition() { SetLook(false, true, false); }
void BoxDaily::Active() { SetLook(true, true, true); }
void BoxDaily::Claim() { SetLook(false, false, false); }

// Blocks taps but leaves the glow and the images as they are, unlike the three looks above.
void BoxDaily::Deactive() {
  if (AnimatedButton* button = Button()) button->interactable = false;
}

void BoxDaily::Reward() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::ClaimDailyTask);
  if (DataAPIController::Instance()) {
    // The prize and the claimed chest are stored together.
    PrizeGrantRules chest;
    // Opens and closes its own grant while chest is still alive, so the prize falls inside the
    // outer one.
    ClaimReward();
    chest.MarkChestClaimed(index);
  }
  PlayAnimBox();
}

void BoxDaily::PlayAnimBox() {
  // The prize is already known: its count waits for the reveal with the icon.
  ChestReveal::Play(*this, revealing, ChestParts(*this));
}

void BoxDaily::OnDisable() { ChestReveal::Stop(revealing, ChestParts(*this)); }

// Uses the caller's grant and reads the player data without a null check; ClaimReward has made
// that check before it calls.
void BoxDaily::GrantCoins(PrizeGrantRules& grant, float factor) {
  DataAPIController* data = DataAPIController::Instance();
  const int amount = ChestPrizeRules::Coins(data->GetCurrentLevel(), factor, Draws().Value());
  LibrarySprite::Apply(rewardIcon.get(), coinImage);
  if (engine::Text* name = rewardName.get()) name->SetText("x" + std::to_string(amount));
  grant.GrantCoins(amount);
}

void BoxDaily::ClaimReward() {
  DataAPIController* data = DataAPIController::Instance();
  const int columns = ChestPrizeRules::Draws(index);
  if (!data || columns == 0) return;
  // The column is drawn first, and a coin prize then draws a second value for its amount. With a
  // supplied random source this order decides which number goes where.
  const std::optional<ChestPrizeRules::Prize> prize = ChestPrizeRules::PrizeOf(index, Draws().Range(0, columns));
  if (!prize) return;
  using Kind = ChestPrizeRules::Kind;
  PrizeGrantRules grant;
  switch (prize->kind) {
    case Kind::Coins:
      GrantCoins(grant, prize->factor);
      return;
    case Kind::Piece:
      // When no piece can be granted, the chest pays coins by the prize's fallback factor and
      // skips the badge and the task step.
      if (!grant.GrantPiece()) {
        GrantCoins(grant, prize->fallbackFactor);
        return;
      }
      LibrarySprite::Apply(rewardIcon.get(), "Puzzle");
      if (engine::Text* name = rewardName.get()) name->SetText("");
      grant.MarkPuzzleBadge();
      // The saved flag refreshes the collection's dot (the player data's event).
      grant.AdvanceTasks(DailyTaskType::PuzzlePieces);
      return;
    case Kind::Item: {
      ConfigManager* config = ConfigManager::Instance();
      const ItemConfigRecord* row = ChestPrizeRules::FirstUnowned(
          config ? config->itemConfig.get() : nullptr, data->GetInventory(), [&prize](const ItemConfigRecord& r) {
            return r.Type() == prize->itemType && r.Method() == prize->method;
          });
      // With no unowned item of this type and method left, or no item table, the prize becomes
      // coins as well.
      if (!row) {
        GrantCoins(grant, prize->fallbackFactor);
        return;
      }
      grant.GrantItem(*row);
      LibrarySprite::Apply(rewardIcon.get(), row->Name());
      // Clears the text, so that an amount such as "x120" from an earlier coin prize does not
      // stand beside the item's picture.
      if (engine::Text* name = rewardName.get()) name->SetText("");
      return;
    }
  }
}
