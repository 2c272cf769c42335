/*
 * Resolves a skin name from the installed source if there is one, then from the player data, then
 * as a default such as "Ball 0".
 */
#include "gameplay/skins/EquippedSkin.h"

#include <optional>
#include <utility>

#include "gamedata/player/DataAPIController.h"

namespace {

EquippedSkin::Source& CurrentSource() {
  // Built on first use, so it exists however early it is asked for.
  static EquippedSkin::Source source;
  return source;
}

}  // namespace

std::string EquippedSkin::Get(const std::string& category) {
  if (const Source& source = CurrentSource()) return source(category);
  if (DataAPIController* data = DataAPIController::Instance()) return data->GetSkin(category).value_or("");
  return category + " 0";
}

void EquippedSkin::SetSource(Source source) { CurrentSource() = std::move(source); }
