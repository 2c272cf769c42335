#pragma once
#include "foundation/helpers/Singleton.h"

// The rating prompt of the start-up scene.
// For now a persistent manager that does nothing: the first instance created is Instance() and
// survives scene loads, a later copy destroys its object.
class RateMeDialog : public Singleton<RateMeDialog> {
  ENGINE_COMPONENT(RateMeDialog)
};
