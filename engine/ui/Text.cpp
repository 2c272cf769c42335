#include "engine/ui/Text.h"

// Text keeps properties only; the renderer lays the glyphs out.
