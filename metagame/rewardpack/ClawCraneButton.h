#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Animator;
}

// A press button of the reward screens: a touch going down on it fires the animator trigger "Pressed",
// raises onClick and, one frame later, fires "Normal". A touch within that frame is ignored.
class ClawCraneButton : public engine::Component, public engine::IPointerDownHandler {
  ENGINE_COMPONENT(ClawCraneButton)

 public:
  engine::Ref<engine::Animator> animator;  // set in the scene
  engine::UiEvent<> onClick;               // listeners set in the scene

  void OnPointerDown(const engine::PointerEventData& e) override;
  // Whether the release routine runs.
  bool releasing() const { return back_.valid(); }

 private:
  engine::Routine Release();

  engine::PlayState<engine::RoutineHandle> back_;
};
