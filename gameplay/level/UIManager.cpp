#include "gameplay/level/UIManager.h"

#include "engine/core/CloneMap.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/tutorial/UILobby.h"
#include "gameplay/tutorial/UIRevive.h"
#include "gameplay/tutorial/UITotorial.h"

void UIManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(gameManager);
  map.Remap(uiLobby);
  map.Remap(uiGamePlay);
  map.Remap(uiRevive);
  map.Remap(uiEndGame);
  map.Remap(uITotorial);
}
