#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace OstrevStudio::Scripts::UI {

// A strip of labelled stage markers ("Map 1", "Map 2", ...) spawned from the object pool under this
// object, coloured by passed, current and ahead. Nothing in the game uses it. Main thread only.
class StageListUI : public engine::Component {
  ENGINE_COMPONENT(StageListUI)

 public:
  // --- set in the scene
  engine::Ref<engine::GameObject> levelItemPrefab;  // an Image template with a Text among its children
  engine::Color levelPassedColor = engine::Color::White();
  engine::Color currentLevelColor = engine::Color::White();
  engine::Color levelColor = engine::Color::White();

  // The spawned markers, in order; they stay with the original when it is copied.
  engine::PlayState<std::vector<engine::Ref<engine::Image>>> maps;

  // Returns every marker to the pool, then spawns `size` markers labelled "Map 1" .. "Map size".
  void SetMapSize(int size);
  // Colours the markers before index passed, index current and the later ones ahead; an index at or
  // past the number of markers changes nothing.
  void SetCurrentMap(int index);

 protected:
  void Awake() override;
};

}  // namespace OstrevStudio::Scripts::UI
