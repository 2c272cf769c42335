#pragma once
#include <string>

namespace engine {
class GameObject;
}
class UiKit;

// A stand-in for a meta screen the HUD opens: its name, a note and a back button on a card.
class PlaceholderBuilder {
 public:
  // Builds the screen (objectName, carrying ScreenPlaceholder) under parent, hidden. With ownShade it
  // dims the game behind itself; alsoHide, when given, is hidden with it.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent,
                                   const std::string& objectName, const std::string& screenName,
                                   bool ownShade, engine::GameObject* alsoHide = nullptr);
};
