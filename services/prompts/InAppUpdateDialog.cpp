#include "services/prompts/InAppUpdateDialog.h"

// Nothing to define yet; this unit keeps the header compiling on its own.
