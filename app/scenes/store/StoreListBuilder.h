#pragma once

namespace engine {
class GameObject;
}
class ListController;
class StoreScreen;
class UiKit;

// The store's item list: a scrolling view over the store's content, three items a row under a header
// for each item type, and its ListController; the rows and headers are cells made from two templates.
class StoreListBuilder {
 public:
  // Builds the view ("List") over content and the controller ("ListController") under root, and sets
  // store's listController.
  static ListController* Build(const UiKit& kit, engine::GameObject* content, engine::GameObject* root,
                               StoreScreen* store);
};
