// Reaches up through a folder of its own layer.
#include "gameplay/../metagame/Shop.h"
