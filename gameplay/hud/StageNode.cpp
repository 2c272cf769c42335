/*
 * Switches a marker between its three looks by activating one object and deactivating the others.
 */
#include "gameplay/hud/StageNode.h"

#include "engine/core/GameObject.h"

void StageNode::ShowOnly(const engine::Ref<engine::GameObject>& shown) {
  // The match is by address, so the caller has to pass one of these three members itself, not a
  // copy of it.
  for (const engine::Ref<engine::GameObject>* look : {&current, &unCheck, &finish})
    if (engine::GameObject* o = look->get()) o->SetActive(look == &shown);
}

void StageNode::SetupNode() { ShowOnly(unCheck); }

void StageNode::Current() { ShowOnly(current); }

void StageNode::Pass() { ShowOnly(finish); }
