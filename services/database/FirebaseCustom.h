#pragma once
#include "foundation/helpers/Singleton.h"

namespace OstrevStudio::Scripts {

// The cloud database client of the start-up scene.
// For now a persistent manager that does nothing: the first instance created is Instance() and
// survives scene loads, a later copy destroys its object.
class FirebaseCustom : public Singleton<FirebaseCustom> {
  ENGINE_COMPONENT(FirebaseCustom)
};

}  // namespace OstrevStudio::Scripts
