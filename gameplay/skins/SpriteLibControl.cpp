/*
 * Collects sprites in a list and indexes them by name for lookup. AddSpritesFromFile only appends
 * to the list; Fill moves new entries into the table, run by Start or by a lookup that finds the
 * list longer than the count already handled.
 */
#include "gameplay/skins/SpriteLibControl.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

const engine::Sprite* SpriteLibControl::GetSpriteByName(const std::string& name) {
  if (registered_ < sprites.size()) Fill();
  auto it = dicSprite.find(name);
  return it == dicSprite.end() ? nullptr : it->second;
}

bool SpriteLibControl::AddSpritesFromFile(const std::string& assetPath) {
  std::optional<std::string> text = engine::Assets::LoadText(assetPath);
  if (!text) {
    engine::Log::Warning("SpriteLibControl: no sprite file " + assetPath);
    return false;
  }
  engine::SpriteLibrary& library = engine::SpriteLibrary::Default();
  static std::set<std::string> loaded;
  // Only the parse is limited to once per path; a repeated call still appends the file's sprites
  // again, which Fill then ignores as already registered.
  if (loaded.insert(assetPath).second) library.Parse(*text, assetPath);
  std::optional<nlohmann::ordered_json> json = engine::ParseJson(*text);
  if (!json || !json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_array())
    return false;
  for (const auto& entry : (*json)["sprites"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    if (const engine::Sprite* sprite = library.Find(entry["name"].get<std::string>()))
      sprites.push_back(sprite);
  }
  return true;
}

void SpriteLibControl::Start() { Fill(); }

void SpriteLibControl::Fill() {
  for (; registered_ < sprites.size(); ++registered_) {
    const engine::Sprite* sprite = sprites[registered_];
    if (!sprite) continue;
    auto [it, added] = dicSprite.emplace(sprite->name, sprite);
    // The same sprite listed twice passes silently; only a different sprite under a taken name is
    // reported.
    if (!added && it->second != sprite)
      engine::Log::Warning("SpriteLibControl: a second sprite named \"" + sprite->name + "\" is skipped");
  }
}
