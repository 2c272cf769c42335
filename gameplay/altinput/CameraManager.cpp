#include "gameplay/altinput/CameraManager.h"

// Nothing runs when its scene starts or after each frame; the class is declared in the header alone.
