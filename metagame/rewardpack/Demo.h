#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A tab switcher of the reward screens: a click on an item's button shows that item's page and hides
// every other item's page.
class Demo : public engine::Component {
  ENGINE_COMPONENT(Demo)

 public:
  struct DemoItem {
    engine::Ref<engine::Button> ItemButton;
    engine::Ref<engine::GameObject> page;  // shown while its button is the chosen one
  };

  std::vector<DemoItem> demoItems;  // set in the scene

 protected:
  // Binds every item's button, in list order.
  void Start() override;

 private:
  void Show(size_t chosen);
};
