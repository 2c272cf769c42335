#include "metagame/tasks/BoxDaily.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/TrackAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/GameEventTracker.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/SoundFX.h"
#include "foundation/helpers/ToolUtils.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/player/ProgressCommit.h"
#include "gamedata/player/RuleRandom.h"
#include "gamedata/rules/ChestPrizeRules.h"
#include "gamedata/tables/ConfigManager.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "metagame/screens/ChestItemGrant.h"
#include "metagame/screens/LibrarySprite.h"

namespace {
constexpr int kPuzzleBadge = 3;
}

AnimatedButton* BoxDaily::Button() const { return gameObject()->GetComponent<AnimatedButton>(); }

RuleRandom& BoxDaily::Draws() {
  static RuleRandom shared;
  return random ? *random : shared;
}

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
  Claim();
  Reward();
}

void BoxDaily::SetLook(bool glowing, bool closed, bool tappable) {
  if (engine::GameObject* g = glow.get()) g->SetActive(glowing);
  if (engine::Image* box = boxImg.get()) box->gameObject()->SetActive(closed);
  if (engine::Image* open = claimImg.get()) open->gameObject()->SetActive(!closed);
  if (AnimatedButton* button = Button()) button->interactable = tappable;
}

void BoxDaily::Uncondition() { SetLook(false, true, false); }
void BoxDaily::Active() { SetLook(true, true, true); }
void BoxDaily::Claim() { SetLook(false, false, false); }

void BoxDaily::Deactive() {
  if (AnimatedButton* button = Button()) button->interactable = false;
}

void BoxDaily::Reward() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::ClaimDailyTask);
  if (DataAPIController* data = DataAPIController::Instance()) {
    ProgressCommit commit;
    ClaimReward();
    data->SetBoxDaily(index, true);
  }
  PlayAnimBox();
}

void BoxDaily::PlayAnimBox() {
  if (engine::GameObject* dialog = chestDialog.get()) dialog->SetActive(true);
  if (AnimatedButton* button = claimBtn.get()) button->gameObject()->SetActive(false);
  if (engine::TrackAnimator* chest = chestSkeleton.get()) chest->SetAnimation(0, "open", false);
  if (engine::Image* icon = rewardIcon.get()) icon->gameObject()->transform().SetLocalScale({0, 0, 0});
  // The prize is already known: its count waits for the reveal with the icon.
  if (engine::Text* name = rewardName.get()) name->gameObject()->SetActive(false);
  engine::Ref<BoxDaily> self = ref<BoxDaily>();
  revealing = true;
  StartRoutine(ToolUtils::IEWait(
      [self] {
        BoxDaily* box = self.get();
        if (!box) return;
        box->revealing = false;
        if (engine::TrackAnimator* chest = box->chestSkeleton.get()) chest->SetAnimation(0, "opened", true);
        if (engine::Image* icon = box->rewardIcon.get())
          engine::Tweens::Scale(icon->gameObject(), {1, 1, 1}, kIconGrowSeconds);
        if (engine::Text* name = box->rewardName.get()) name->gameObject()->SetActive(true);
        if (AnimatedButton* button = box->claimBtn.get()) button->gameObject()->SetActive(true);
      },
      kRevealSeconds));
}

void BoxDaily::OnDisable() {
  if (!revealing) return;
  revealing = false;
  if (engine::GameObject* dialog = chestDialog.get()) dialog->SetActive(false);
}

void BoxDaily::GrantCoins(float factor) {
  DataAPIController* data = DataAPIController::Instance();
  const int amount = ChestPrizeRules::Coins(data->GetCurrentLevel(), factor, Draws().Value());
  LibrarySprite::Apply(rewardIcon.get(), coinImage);
  if (engine::Text* name = rewardName.get()) name->SetText("x" + std::to_string(amount));
  data->AddGold(amount);
}

void BoxDaily::ClaimReward() {
  DataAPIController* data = DataAPIController::Instance();
  const int columns = ChestPrizeRules::Draws(index);
  if (!data || columns == 0) return;
  const std::optional<ChestPrizeRules::Prize> prize = ChestPrizeRules::PrizeOf(index, Draws().Range(0, columns));
  if (!prize) return;
  using Kind = ChestPrizeRules::Kind;
  using Advance = DataAPIController::TaskAdvance;
  switch (prize->kind) {
    case Kind::Coins:
      GrantCoins(prize->factor);
      return;
    case Kind::Piece:
      if (!data->RandomPuzzle()) {
        GrantCoins(prize->fallbackFactor);
        return;
      }
      LibrarySprite::Apply(rewardIcon.get(), "Puzzle");
      if (engine::Text* name = rewardName.get()) name->SetText("");
      data->SetBadge(true, kPuzzleBadge);
      // The saved flag refreshes the collection's dot (the player data's event).
      data->AdvanceDailyTasks(DailyTaskType::PuzzlePieces, 1, Advance::Capping);
      return;
    case Kind::Item: {
      ConfigManager* config = ConfigManager::Instance();
      const ItemConfigRecord* row = ChestPrizeRules::FirstUnowned(
          config ? config->itemConfig.get() : nullptr, data->GetInventory(), [&prize](const ItemConfigRecord& r) {
            return r.Type() == prize->itemType && r.Method() == prize->method;
          });
      if (!row) {
        GrantCoins(prize->fallbackFactor);
        return;
      }
      ChestItemGrant::Grant(*row, rewardIcon.get());
      if (engine::Text* name = rewardName.get()) name->SetText("");
      return;
    }
  }
}
