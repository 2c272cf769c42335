#pragma once
#include "gameplay/Sideways.h"
#include "app/scenes/MainScene.h"
#include "services/Below.h"
