/*
 * Gives the interface's virtual destructor its single definition, outside the header.
 */
#include "gameplay/level/ILevelController.h"

namespace OstrevStudio::Scripts::Manager {

ILevelController::~ILevelController() = default;

}  // namespace OstrevStudio::Scripts::Manager
