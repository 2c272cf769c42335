#pragma once
#include "foundation/helpers/Singleton.h"

// The in-app purchase service of the start-up scene.
// For now a persistent manager that does nothing: the first instance created is Instance() and
// survives scene loads, a later copy destroys its object.
class InAppPurchase : public Singleton<InAppPurchase> {
  ENGINE_COMPONENT(InAppPurchase)
};
