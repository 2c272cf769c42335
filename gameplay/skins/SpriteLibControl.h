#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/helpers/Singleton.h"

namespace engine {
struct Sprite;
}

// The process-wide sprite library of skins, icons and pictures, looked up by sprite name. The first
// instance is Instance() and survives scene loads. `sprites` is configured before the component
// wakes; the lookup table is filled from it, in order, when the scene starts (or at the first lookup
// if that comes earlier). Sprites are borrowed: they must outlive the library (those of
// engine::SpriteLibrary::Default() do).
class SpriteLibControl : public Singleton<SpriteLibControl> {
  ENGINE_COMPONENT(SpriteLibControl)

 public:
  std::vector<const engine::Sprite*> sprites;
  // Filled from sprites; a copy takes the configured list only.
  engine::PlayState<std::unordered_map<std::string, const engine::Sprite*>> dicSprite;

  // The sprite registered under name; null for a name never registered (an empty one included).
  const engine::Sprite* GetSpriteByName(const std::string& name);

  // Appends to `sprites` every sprite named in a sprite data file, loading the file into
  // engine::SpriteLibrary::Default() first (once per path). Returns false when the file is missing.
  bool AddSpritesFromFile(const std::string& assetPath);

 protected:
  void Start() override;

 private:
  // Registers every sprite of `sprites` not yet registered; a second sprite of a name already
  // registered is skipped with a warning, so the first one of a name wins.
  void Fill();
  engine::PlayState<size_t> registered_;  // how many of `sprites` have been looked at
};
