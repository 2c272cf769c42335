/*
 * The button starts a spin, and the spinner's end callback logs the amount and frees the button
 * again.
 */
#include "metagame/spin/Wheel.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/WheelSpinner.h"
#include "foundation/widgets/AnimatedButton.h"

void Wheel::Awake() {
  if (AnimatedButton* b = button.get()) {
    engine::Ref<Wheel> self = ref<Wheel>();
    b->onClick().AddListener([self] {
      if (Wheel* w = self.get()) w->SpinWheel();
    });
  }
}

void Wheel::SpinWheel() {
  engine::WheelSpinner* spinner = wheel.get();
  if (!spinner || spinner->spinning()) return;
  engine::Ref<Wheel> self = ref<Wheel>();
  // Set before Spin, so the callback is in place whenever the spin ends.
  spinner->SetOnSpinEnd([self](const engine::WheelSpinner::Piece& piece) {
    engine::Log::Info(std::to_string(piece.amount));
    if (Wheel* w = self.get())
      if (AnimatedButton* b = w->button.get()) b->interactable = true;
  });
  // The button locks only once a spin has started, as a refused one would bring no end to unlock
  // it.
  if (!spinner->Spin()) return;
  if (AnimatedButton* b = button.get()) b->interactable = false;
}
