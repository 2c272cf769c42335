/*
 * Builds the puzzle cards, opens the detail panel for a tapped one and runs the coin offer.
 * SetScreenName creates the cards and records them in puzzleList under their row's name; Setup
 * finds them through that map, so it has cards to refresh only after SetScreenName has run.
 * Callbacks keep a Ref to the screen and test it when they fire. The balance itself lives in the
 * player data; gold is just the displayed number that Update moves toward it.
 */
#include "metagame/puzzle/AchieveScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataAPIController.h"
#include "gamedata/tables/ConfigManager.h"
#include "metagame/puzzle/Puzzle.h"
#include "metagame/puzzle/PuzzleDetail.h"
#include "metagame/screens/RewardedOffer.h"

namespace {

// Null when the configuration or its puzzle table is absent; callers take that as having no rows.
const std::vector<PuzzleConfigRecord>* Rows() {
  ConfigManager* config = ConfigManager::Instance();
  return config && config->puzzleConfig ? &config->puzzleConfig->GetAllRecord() : nullptr;
}

int StoredGold() {
  DataAPIController* data = DataAPIController::Instance();
  return data ? data->GetGold() : 0;
}

}  // namespace

void AchieveScreen::SetScreenName() {
  if (engine::Text* t = screenNameText.get()) t->SetText(screenName);
  BaseScreen::SetScreenName();
  engine::Ref<AchieveScreen> self = ref<AchieveScreen>();
  const engine::GameObject* preb = puzzlePreb.get();
  if (const std::vector<PuzzleConfigRecord>* rows = Rows(); rows && preb) {
    int index = 0;
    for (const PuzzleConfigRecord& row : *rows) {
      engine::GameObject* card = engine().Instantiate(preb, nullptr);
      card->transform().SetLocalScale({1, 1, 1});
      card->SetParent(rectParent.get(), true);
      // Cards fill the grid left to right, then down. With 3 cards per row and a step of (330,
      // -390), index 4 is column 1, row 1, and lands at (330, -390).
      if (auto* rect = card->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({cardStep.x * static_cast<float>(index % cardsPerRow),
                                   cardStep.y * static_cast<float>(index / cardsPerRow)});
      ++index;
      if (Puzzle* puzzle = card->GetComponent<Puzzle>()) puzzle->Setup(row, this);
      // The listener keeps only the id and searches the table again at the tap, so it holds no
      // reference to a row.
      const int id = row.Id();
      if (AnimatedButton* button = card->GetComponent<AnimatedButton>())
        button->onClick().AddListener([self, id] {
          AchieveScreen* screen = self.get();
          const std::vector<PuzzleConfigRecord>* all = Rows();
          if (!screen || !all) return;
          for (const PuzzleConfigRecord& r : *all)
            if (r.Id() == id) screen->OpenDetail(r);
        });
      // Row names must be unique: with a repeated name the later card takes the entry and Setup
      // reaches only that one.
      puzzleList[row.Name()] = card->ref();
    }
  }
  if (engine::GameObject* offer = reward.get())
    if (auto* hide = offer->GetComponent<AnimatedButton>())
      hide->onClick().AddListener([self] {
        if (AchieveScreen* s = self.get()) s->CloseAddCoin();
      });
  if (AnimatedButton* add = addCoinBtn.get())
    add->onClick().AddListener([self] {
      if (AchieveScreen* s = self.get()) s->ShowOffer();
    });
}

void AchieveScreen::OpenDetail(const PuzzleConfigRecord& row) {
  PuzzleDetail* detail = detailScreen.get();
  if (!detail) return;
  detail->gameObject()->SetActive(true);
  detail->Setup(row, this);
}

void AchieveScreen::ShowOffer() {
  if (engine::GameObject* offer = reward.get()) offer->SetActive(true);
  if (engine::Text* t = rewardName.get()) t->SetText("x" + std::to_string(kOfferCoins));
}

void AchieveScreen::CloseAddCoin() {
  if (engine::GameObject* offer = reward.get()) offer->SetActive(false);
}

void AchieveScreen::Shown() { Setup(); }

void AchieveScreen::WatchAdEarnCoin() {
  engine::Ref<AchieveScreen> self = ref<AchieveScreen>();
  RewardedOffer::Request([self] {
    // The coins are added before the screen is looked up, so the payment does not depend on the
    // screen still existing.
    if (DataAPIController* data = DataAPIController::Instance()) data->AddGold(kOfferCoins);
    if (AchieveScreen* s = self.get()) s->CloseAddCoin();
    ToastUIScript::ShowToast("You have earn 100 coins");
  });
}

void AchieveScreen::Setup() {
  if (engine::Text* t = coinLb.get()) t->SetText(std::to_string(StoredGold()));
  const std::vector<PuzzleConfigRecord>* rows = Rows();
  if (!rows) return;
  for (const PuzzleConfigRecord& row : *rows) {
    auto it = puzzleList.find(row.Name());
    engine::GameObject* card = it != puzzleList.end() ? it->second.get() : nullptr;
    if (Puzzle* puzzle = card ? card->GetComponent<Puzzle>() : nullptr) puzzle->Setup(row, this);
  }
}

void AchieveScreen::Update() {
  // Share of the remaining gap closed this frame. A frame of 0.025 s gives 0.5, so a counter at 0
  // with 300 stored goes to 150, then 225; from 0.05 s up the share is 1 and it lands at once.
  const float t = std::clamp(engine().time().deltaTime() * 20.0f, 0.0f, 1.0f);
  gold = gold + (static_cast<float>(StoredGold()) - gold) * t;
  // Rounding to whole coins lets the label show the stored balance while gold is still a fraction
  // short of it.
  if (engine::Text* label = coinLb.get())
    label->SetText(std::to_string(static_cast<int64_t>(std::nearbyint(static_cast<double>(static_cast<float>(gold))))));
}
