#include "services/purchase/InAppPurchase.h"

// Nothing to define yet; this unit keeps the header compiling on its own.
