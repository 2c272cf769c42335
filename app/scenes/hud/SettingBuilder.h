#pragma once

namespace engine {
class GameObject;
}
class UiKit;

// The settings popup: a card with the music, sound and vibration switches, the rate button and the
// close button, over a touch area that closes it when tapped around the card.
class SettingBuilder {
 public:
  // Builds the popup ("Setting", carrying Setting) under parent, hidden; backdrop is its dimmed
  // background (BG), hidden and shown with it.
  static engine::GameObject* Build(const UiKit& kit, engine::GameObject* parent, engine::GameObject* backdrop);
};
