#pragma once
#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/player/DataPath.h"
#include "gamedata/player/DataTrigger.h"

namespace player_test {

// Records, while alive, which records of the document were updated, in order, by a short name each:
// "pieces", "badge", "tasks", "gold", "level", "owned", "skin". Each update is a save (or, inside a
// commit, a save asked for).
class UpdateOrder {
 public:
  UpdateOrder() {
    for (auto [path, name] : {std::pair{DataPath::PUZZLE_QUEST, "pieces"}, std::pair{DataPath::BADGE, "badge"},
                              std::pair{DataPath::CURRENT_TASK_LIST, "tasks"}, std::pair{DataPath::GOLD, "gold"},
                              std::pair{DataPath::CURRENTLEVEL, "level"}, std::pair{DataPath::ITEM_IN_BAG, "owned"},
                              std::pair{DataPath::SKIN, "skin"}}) {
      const char* label = name;
      ids_.emplace_back(path, DataTrigger::RegisterValuachange(path, [this, label](const std::any&) {
                          names.push_back(label);
                        }));
    }
  }
  ~UpdateOrder() {
    for (const auto& [path, id] : ids_) DataTrigger::UnRegisterValuachange(path, id);
  }
  UpdateOrder(const UpdateOrder&) = delete;
  UpdateOrder& operator=(const UpdateOrder&) = delete;

  std::vector<std::string> names;

 private:
  std::vector<std::pair<std::string_view, int>> ids_;
};

}  // namespace player_test
