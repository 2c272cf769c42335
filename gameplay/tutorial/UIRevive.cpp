#include "gameplay/tutorial/UIRevive.h"

#include "engine/core/CloneMap.h"
#include "gameplay/level/UIManager.h"

void UIRevive::RemapReferences(const engine::CloneMap& map) { map.Remap(uiManager); }
