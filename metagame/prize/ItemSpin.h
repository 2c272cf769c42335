#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The icon and label on a prize carrier of the prize machine, filled by the reward window.
class ItemSpin : public engine::Component {
  ENGINE_COMPONENT(ItemSpin)

 public:
  // --- set in the scene
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> name;

  // icon shows the sprite library's sprite named iconName; name shows lb.
  void Setup(const std::string& iconName, const std::string& lb);
};
