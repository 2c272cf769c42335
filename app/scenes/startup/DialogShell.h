#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/widgets/Popup.h"

class UiKit;

// The frame the start-up prompts share: a template on a canvas of its own over the scenes' canvases,
// and in it a container over the whole screen holding a shade and a card with the prompt's title. The
// prompt's builder fills the card, then Finish makes the container a popup over the shade, hides it and
// puts the prompt on the template.
class DialogShell {
 public:
  struct Look {
    std::string templateName;   // also the prompt's type name
    int sortingOrder = 0;       // of the template's canvas
    std::string containerName;
    float cardHeight = 0;       // the card is 860 wide, a little above the centre
    int titleSize = 0;
    std::string title;
  };

  // Builds the template up to the card's title.
  DialogShell(const UiKit& kit, const Look& look);

  engine::GameObject* root() const { return root_; }
  engine::GameObject* card() const { return card_; }

  // Closes the shell and returns the prompt Prompt added to the template with its goContainer and
  // popup set; its buttons are the caller's. Once, after the card is filled.
  template <class Prompt>
  Prompt* Finish() {
    Close();
    auto* prompt = root_->AddComponent<Prompt>();
    prompt->goContainer = container_->ref();
    prompt->popup = container_->GetComponent<Popup>()->ref<Popup>();
    return prompt;
  }

 private:
  // The container becomes the popup over the shade, hidden.
  void Close();

  engine::GameObject* root_ = nullptr;
  engine::GameObject* container_ = nullptr;
  engine::Image* shade_ = nullptr;
  engine::GameObject* card_ = nullptr;
};
