/*
 * Ties each button to its page by list index, so demoItems must keep its order once Start has
 * bound the listeners.
 */
#include "metagame/rewardpack/Demo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void Demo::Start() {
  engine::Ref<Demo> self = ref<Demo>();
  for (size_t i = 0; i < demoItems.size(); ++i)
    if (engine::Button* button = demoItems[i].ItemButton.get())
      button->onClick().AddListener([self, i] {
        if (Demo* demo = self.get()) demo->Show(i);
      });
}

void Demo::Show(size_t chosen) {
  for (size_t i = 0; i < demoItems.size(); ++i)
    if (engine::GameObject* page = demoItems[i].page.get()) page->SetActive(i == chosen);
}
