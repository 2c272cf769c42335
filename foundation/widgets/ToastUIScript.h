#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/helpers/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The one toast of the process: a short message shown for 1.5 s of real time. A new toast replaces the
// one on screen and gets its own full 1.5 s. The first instance created is Instance() and survives
// scene loads; a later copy destroys its object (both mark their object to survive scene loads). The
// component's own object stays active; goHolder is the visible part. Main thread only.
class ToastUIScript : public Singleton<ToastUIScript, SingletonPersistence::EveryCopy> {
  ENGINE_COMPONENT(ToastUIScript)

 public:
  static constexpr float kShowSeconds = 1.5f;

  // --- set in the scene
  engine::Ref<engine::GameObject> goHolder;
  engine::Ref<engine::Text> txtContent;

  // Shows sToast now (restarting the holder's appearance) and hides it 1.5 s of real time later.
  // Nothing without a live instance.
  static void ShowToast(const std::string& sToast);
  // Shows sToast after timeDelay seconds of game time (a routine of the toast). Nothing without a live
  // instance.
  static void ShowToast(const std::string& sToast, float timeDelay);

 protected:
  // The first instance hides the holder.
  void Initial() override;

 private:
  void Show(const std::string& sToast);
  engine::Routine HideLater();

  engine::PlayState<engine::RoutineHandle> hideRoutine_;  // a pending hide is not copied
};
