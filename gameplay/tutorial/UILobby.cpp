/*
 * Passes the button reference through the clone map when references are remapped.
 */
#include "gameplay/tutorial/UILobby.h"

#include "engine/core/CloneMap.h"
#include "foundation/widgets/AnimatedButton.h"

void UILobby::RemapReferences(const engine::CloneMap& map) { map.Remap(startGame); }
