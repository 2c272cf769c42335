#pragma once

namespace engine {

class Engine;

// A subsystem that the frame loop drives at fixed points (input, physics, rendering). Modules are
// owned elsewhere and must outlive their registration (Engine::RemoveModule).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // After the main-thread queue: take the input snapshot and route UI pointer events.
  virtual void BeginFrame(Engine&) {}
  // After the fixed hooks of each fixed step: step the physics world and dispatch contacts.
  virtual void FixedStep(Engine&) {}
  // After the late updates: draw the frame.
  virtual void Render(Engine&) {}
};

}  // namespace engine
