#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "metagame/store/CellListStore.h"
#include "metagame/store/HeaderData.h"

namespace engine {
class Text;
}

// A section header cell of the store list.
class CellCategrory : public CellListStore {
  ENGINE_COMPONENT(CellCategrory)

 public:
  engine::Ref<engine::Text> categoryText;  // set in the scene
  engine::PlayState<std::shared_ptr<HeaderData>> _headerData;

  // Keeps the entry and shows its title; an entry that is not a header shows nothing new.
  void SetData(std::shared_ptr<DataStore> data) override;
};
