#include "gameplay/level/UIManager.h"

// The holder has no behaviour; the class is declared in the header alone.
