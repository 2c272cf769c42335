#pragma once
// Reaches up by a path relative to this folder.
#include "../metagame/Shop.h"
