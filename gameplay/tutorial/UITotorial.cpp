/*
 * Runs the level-won dialog of the tutorial: Awake binds the next button, Win opens and fills the
 * dialog, and Next undoes what Win showed and hid before it tells the listeners.
 */
#include "gameplay/tutorial/UITotorial.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gamedata/player/DataAPIController.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/level/UIManager.h"

void UITotorial::Awake() {
  if (AnimatedButton* button = nextButton.get()) {
    engine::Ref<UITotorial> self = ref<UITotorial>();
    // The listener holds a Ref instead of this, so a click that outlives the dialog does nothing.
    button->onClick().AddListener([self] {
      if (UITotorial* dialog = self.get()) dialog->Next();
    });
  }
}

void UITotorial::Win(int lv, int coin) {
  if (engine::GameObject* dialog = dialogWin.get()) dialog->SetActive(true);
  if (engine::Text* text = title.get()) text->SetText("Level " + std::to_string(lv));
  if (engine::Text* text = price.get()) text->SetText("x" + std::to_string(coin));
  if (engine::GameObject* top = textTop.get()) top->SetActive(false);
}

void UITotorial::Next() {
  if (engine::GameObject* top = textTop.get()) top->SetActive(true);
  if (engine::GameObject* dialog = dialogWin.get()) dialog->SetActive(false);
  // The level win has stored the next level by now: past index 2 the third level has been won.
  if (DataAPIController* data = DataAPIController::Instance())
    if (data->GetCurrentLevel() > 2) data->DoneTutorial();
  // Raised last, so listeners that respawn the board find the dialog closed and the tutorial flag
  // already updated.
  onNextLevel.Invoke();
}
