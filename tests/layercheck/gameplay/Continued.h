#pragma once
// Reaches up across a line continuation.
#include \
  "metagame/Shop.h"
