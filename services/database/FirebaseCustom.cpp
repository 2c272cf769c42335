#include "services/database/FirebaseCustom.h"

// Nothing to define yet; this unit keeps the header compiling on its own.
