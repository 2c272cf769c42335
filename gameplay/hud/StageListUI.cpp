/*
 * Builds a row of labelled markers from pooled copies of a template and colours them by their
 * place relative to the current one. SetMapSize fills maps and SetCurrentMap only recolours what
 * it finds there, so the size has to be set first.
 */
#include "gameplay/hud/StageListUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OstrevStudio::Scripts::UI {

void StageListUI::Awake() { maps.clear(); }

void StageListUI::SetMapSize(int size) {
  engine::ObjectPool& pool = engine().pool();
  // Handed back before the list is cleared, because maps is the only record this class keeps of
  // its markers.
  for (const auto& image : maps)
    if (engine::Image* marker = image.get()) pool.Recycle(marker->gameObject());
  maps.clear();
  const engine::GameObject* templ = levelItemPrefab.get();
  if (!templ) return;
  for (int i = 1; i <= size; ++i) {
    engine::GameObject* item = pool.Spawn(templ, gameObject(), {0, 0, 0});
    if (!item) continue;
    if (auto* label = item->GetComponentInChildren<engine::Text>(true))
      label->SetText("Map " + std::to_string(i));
    item->transform().SetLocalScale({1, 1, 1});
    if (auto* image = item->GetComponent<engine::Image>()) maps.push_back(image->ref<engine::Image>());
  }
}

void StageListUI::SetCurrentMap(int index) {
  engine::Log::Info(" SetCurrentMap " + std::to_string(index));
  // The cast keeps the comparison signed, so a negative index gets past it and colours every
  // marker as ahead.
  if (index >= static_cast<int>(maps.size())) return;
  for (size_t i = 0; i < maps.size(); ++i) {
    engine::Image* image = maps[i].get();
    if (!image) continue;
    const int at = static_cast<int>(i);
    image->SetColor(at < index ? levelPassedColor : at == index ? currentLevelColor : levelColor);
  }
}

}  // namespace OstrevStudio::Scripts::UI
