#include "gameplay/entities/Coin.h"

// The coin holds its value only; the player ball reports the pickup.
