#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// Which instances of a Singleton mark their scene object to survive scene loads.
enum class SingletonPersistence {
  Instance,   // the first instance only: a process-wide manager
  EveryCopy,  // every instance, a later one too before it goes (managers that mark in both cases)
  None,       // none: a holder that belongs to its scene and is replaced when the scene loads again
};

// What a later instance of a Singleton destroys.
enum class SingletonLaterCopy {
  Object,     // its whole scene object
  Component,  // itself only
};

// Base of scene components of which one instance is live. The first instance to be created becomes
// Instance(), runs Initial() and then, unless persistence is None, marks its scene object to survive
// scene loads. A later one, while the first is live, destroys its whole scene object (or itself, by
// laterCopy) and runs nothing more; with EveryCopy it marks its object to survive first. Instance()
// reads as none once the first instance has been destroyed, and the next one created takes its place.
template <class T, SingletonPersistence persistence = SingletonPersistence::Instance,
          SingletonLaterCopy laterCopy = SingletonLaterCopy::Object>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  // The creation step. A subclass that overrides it calls this from its own, then checks IsInstance().
  void Awake() override {
    if (T* existing = instance_.get(); existing && existing != this) {
      if constexpr (laterCopy == SingletonLaterCopy::Component)
        engine().Destroy(this);
      else
        engine().Destroy(gameObject());
      if constexpr (persistence == SingletonPersistence::EveryCopy) engine().DontDestroyOnLoad(gameObject());
      return;
    }
    instance_ = ref<T>();
    Initial();
    if constexpr (persistence != SingletonPersistence::None) engine().DontDestroyOnLoad(gameObject());
  }
  // Runs once, for the first instance only.
  virtual void Initial() {}
  bool IsInstance() const { return instance_.get() == this; }

 private:
  static inline engine::Ref<T> instance_;
};
