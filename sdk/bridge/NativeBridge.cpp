/*
 * Connects calls made by class and method name to the handlers registered for them, and carries
 * answers back to game objects. CallStatic runs its handler at once on the calling thread, whereas
 * SendMessage posts to the engine's main-thread queue and looks the target up only when the post
 * runs. One registry serves the whole program and gets its built-in handler on first use.
 */
#include "sdk/bridge/NativeBridge.h"

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "sdk/bridge/DesktopInAppReview.h"
#include "sdk/bridge/NativeMessageReceiver.h"

namespace sdk {

namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, NativeBridge::StaticMethod>& Registry() {
  static std::map<Key, NativeBridge::StaticMethod> registry;
  static bool defaults = false;
  if (!defaults) {
    // Set before the call below, because Register comes back into Registry; with the flag still
    // false it would recurse without end.
    defaults = true;
    DesktopInAppReview::Register();
  }
  return registry;
}

}  // namespace

void NativeBridge::Register(const std::string& className, const std::string& methodName, StaticMethod method) {
  Registry()[{className, methodName}] = std::move(method);
}

void NativeBridge::Unregister(const std::string& className, const std::string& methodName) {
  Registry().erase({className, methodName});
}

void NativeBridge::Reset() {
  Registry().clear();
  // Registered again by hand, since Registry adds its default only once.
  DesktopInAppReview::Register();
}

bool NativeBridge::CallStatic(const std::string& className, const std::string& methodName,
                              const std::vector<std::string>& args) {
  auto& registry = Registry();
  auto it = registry.find({className, methodName});
  if (it == registry.end() || !it->second) {
    engine::Log::Warning("native bridge: no method " + className + "." + methodName);
    return false;
  }
  // A copy: the method may register or unregister methods while it runs.
  StaticMethod method = it->second;
  method(args);
  return true;
}

void NativeBridge::SendMessage(const std::string& objectName, const std::string& methodName,
                               const std::string& argument) {
  engine::Engine* current = engine::Engine::Current();
  if (!current) {
    engine::Log::Warning("native bridge: no engine to deliver " + methodName + " to " + objectName);
    return;
  }
  // The strings are captured as copies, as the caller's may be gone by the time this runs.
  current->mainThread().Post([objectName, methodName, argument] {
    // The engine and the object may have changed or gone since the post, so both are looked up
    // afresh.
    engine::Engine* e = engine::Engine::Current();
    engine::GameObject* target = e ? e->Find(objectName) : nullptr;
    if (!target) {
      engine::Log::Warning("native bridge: no object " + objectName + " for " + methodName);
      return;
    }
    for (NativeMessageReceiver* receiver : target->GetComponents<NativeMessageReceiver>())
      receiver->OnNativeMessage(methodName, argument);
  });
}

}  // namespace sdk
