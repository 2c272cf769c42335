#pragma once
#include "foundation/helpers/Singleton.h"

// The process-wide ads facade of the start-up scene.
// For now a persistent manager that does nothing: the first instance created is Instance() and
// survives scene loads, a later copy destroys its object.
class AdsManager : public Singleton<AdsManager> {
  ENGINE_COMPONENT(AdsManager)
};
