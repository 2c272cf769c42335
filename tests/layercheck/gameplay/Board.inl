// Reaches up from an inline file.
#include "app/scenes/MainScene.h"
