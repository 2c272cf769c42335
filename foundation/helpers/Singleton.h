#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// Base of process-wide scene components. The first instance to be created becomes Instance() and
// survives scene loads; a later one destroys its whole scene object. Instance() reads as none once the
// surviving instance has been destroyed.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  // The creation step. A subclass that overrides it calls this first, then checks IsInstance().
  void Awake() override {
    if (T* existing = instance_.get(); existing && existing != this) {
      engine().Destroy(gameObject());
      return;
    }
    instance_ = ref<T>();
    Initial();
    engine().DontDestroyOnLoad(gameObject());
  }
  // Runs once, for the surviving instance only.
  virtual void Initial() {}
  bool IsInstance() const { return instance_.get() == this; }

 private:
  static inline engine::Ref<T> instance_;
};
