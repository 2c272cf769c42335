#pragma once
#include <optional>
#include <string>

#include "foundation/helpers/Singleton.h"

namespace OstrevStudio::Scripts {

// The cloud database client of the start-up scene.
// For now a persistent manager that downloads nothing: the first instance created is Instance() and
// survives scene loads, a later copy destroys its object.
class FirebaseCustom : public Singleton<FirebaseCustom> {
  ENGINE_COMPONENT(FirebaseCustom)

 public:
  // The level list text read from the cloud in this run; none until a read has succeeded (no read is
  // made yet). The level controller takes it when it holds at least 10 characters.
  std::optional<std::string> levelData;

  // The progress upload of the sync button; does nothing yet.
  void SyncData() {}
};

}  // namespace OstrevStudio::Scripts
