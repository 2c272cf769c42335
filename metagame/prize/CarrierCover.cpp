/*
 * Switches the cover and the prize parts in opposite directions, so enabling the carrier hides the
 * prize until Uncover is called; unset references are skipped.
 */
#include "metagame/prize/CarrierCover.h"

#include "engine/core/GameObject.h"

void CarrierCover::Uncover() { Show(false); }

bool CarrierCover::covered() const {
  const engine::GameObject* art = cover.get();
  return art && art->activeSelf();
}

void CarrierCover::OnEnable() { Show(true); }

void CarrierCover::Show(bool covering) {
  if (engine::GameObject* art = cover.get()) art->SetActive(covering);
  for (const engine::Ref<engine::GameObject>& part : prize)
    if (engine::GameObject* o = part.get()) o->SetActive(!covering);
}
