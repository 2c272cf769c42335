#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The one toast of the process: a short message shown for 1.5 s of real time. A new toast replaces the
// one on screen and gets its own full 1.5 s. The first instance created is Instance() and survives
// scene loads; a later copy destroys its object. The component's own object stays active; goHolder
// is the visible part. Main thread only.
class ToastUIScript : public engine::Component {
  ENGINE_COMPONENT(ToastUIScript)

 public:
  static constexpr float kShowSeconds = 1.5f;

  ToastUIScript() = default;
  // Copies the settings; a pending hide is not copied.
  ToastUIScript(const ToastUIScript& other);

  // The surviving instance, or null.
  static ToastUIScript* Instance() { return instance_.get(); }

  // --- set in the scene
  engine::Ref<engine::GameObject> goHolder;
  engine::Ref<engine::Text> txtContent;

  // Shows sToast now (restarting the holder's appearance) and hides it 1.5 s of real time later.
  // Nothing without a live instance.
  static void ShowToast(const std::string& sToast);
  // Shows sToast after timeDelay seconds of game time (a routine of the toast). Nothing without a live
  // instance.
  static void ShowToast(const std::string& sToast, float timeDelay);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // The first instance hides the holder; a later copy destroys its object. Both survive scene loads.
  void Awake() override;

 private:
  void Show(const std::string& sToast);
  engine::Routine HideLater();

  static inline engine::Ref<ToastUIScript> instance_;
  engine::RoutineHandle hideRoutine_;
};
