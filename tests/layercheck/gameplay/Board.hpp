#pragma once
#include "services/Below.h"
#include "metagame/Shop.h"
