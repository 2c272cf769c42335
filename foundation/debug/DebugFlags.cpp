#include "foundation/debug/DebugFlags.h"

// The flag lives in the header; this unit keeps the header compiling on its own.
