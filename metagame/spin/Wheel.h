#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WheelSpinner;
}
class AnimatedButton;

// A stand-alone prize wheel that grants nothing: its button spins the wheel and the amount of the
// piece it stops on goes to the debug log. Main thread only.
class Wheel : public engine::Component {
  ENGINE_COMPONENT(Wheel)

 public:
  // --- set in the scene
  engine::Ref<AnimatedButton> button;
  engine::Ref<engine::WheelSpinner> wheel;

  // Locks the button and spins, the end of the spin logging the piece's amount and unlocking the
  // button. Nothing while the wheel cannot spin.
  void SpinWheel();

 protected:
  // Binds the button to SpinWheel.
  void Awake() override;
};
