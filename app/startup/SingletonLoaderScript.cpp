/*
 * Instantiates the listed templates during Awake; a reference that no longer resolves logs a
 * warning and the loop goes on.
 */
#include "app/startup/SingletonLoaderScript.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

void SingletonLoaderScript::Awake() {
  for (const engine::Ref<engine::GameObject>& entry : templates) {
    if (engine::GameObject* original = entry.get())
      engine().Instantiate(original);
    else
      engine::Log::Warning("SingletonLoaderScript: a manager template is gone");
  }
}
