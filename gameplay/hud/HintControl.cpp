/*
 * Lays out the solution as turned arrows and slides the strip along as moves are made. Setup
 * resets the strip and its target, and each Move then shifts that target by one spacing, so a new
 * solution needs Setup first.
 */
#include "gameplay/hud/HintControl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void HintControl::Setup(const std::vector<int>& steps) {
  // Dropped first, or a running slide would go on moving the strip after the reset.
  slide_.Kill();
  if (engine::RectTransform* strip = root.get()) strip->SetAnchoredPosition({0, 0});
  posCurrent = posDefault;
  for (size_t i = 0; i < arrows.size(); ++i) {
    engine::GameObject* arrow = arrows[i].get();
    if (!arrow) continue;
    if (i < steps.size()) {
      arrow->SetActive(true);
      Rotate(arrow, steps[i]);
    } else {
      arrow->SetActive(false);
    }
  }
}

void HintControl::Rotate(engine::GameObject* arrow, int direc) {
  float z = 0;
  switch (direc) {
    case 0: z = -90; break;
    case 1: z = 90; break;
    case 2: z = 0; break;
    case 3: z = 180; break;
    default: return;
  }
  arrow->transform().SetLocalRotation(z);
}

void HintControl::Move() {
  // Counts from the target, not from where the strip is now: two quick calls from 0 aim at -150
  // and then at -300, so no step is lost.
  posCurrent -= moveDis;
  engine::RectTransform* strip = root.get();
  if (!strip) return;
  // One slide at a time: the new one starts from wherever the last one got to.
  slide_.Kill();
  const engine::Vec2 at = strip->anchoredPosition();
  slide_ = engine::Tweens::AnchorPos(strip, {posCurrent, at.y}, kMoveSeconds);
}
