#pragma once
#include <functional>
#include <string>

// The equipped skin of a board category ("Ball", "Map", "Obstacle", "Hole"): the one place where the
// pieces ask the player data for it.
class EquippedSkin {
 public:
  using Source = std::function<std::string(const std::string& category)>;

  // The equipped item name of the category from DataAPIController (empty when the document has none);
  // without a controller, the category's default skin ("<category> 0").
  static std::string Get(const std::string& category);
  // Replaces where the names come from (tests); an empty function restores the default.
  static void SetSource(Source source);
};
