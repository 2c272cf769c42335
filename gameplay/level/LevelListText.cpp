/*
 * Builds the shared string that each level list text points to.
 */
#include "gameplay/level/LevelListText.h"

#include <utility>

namespace {
// One common empty string lets default-made texts be read without separate allocations.
const std::shared_ptr<const std::string>& EmptyText() {
  static const std::shared_ptr<const std::string> empty = std::make_shared<const std::string>();
  return empty;
}
}  // namespace

LevelListText::LevelListText() : text_(EmptyText()) {}

LevelListText::LevelListText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
