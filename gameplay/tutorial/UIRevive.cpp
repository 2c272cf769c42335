#include "gameplay/tutorial/UIRevive.h"

// The panel has no behaviour; the class is declared in the header alone.
