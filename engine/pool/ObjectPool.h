#pragma once

namespace engine {

class Engine;

// Pools of instances keyed by template.
class ObjectPool {
 public:
  explicit ObjectPool(Engine& engine) : engine_(engine) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Forgets every pool (their instances are destroyed with the scene).
  void Clear() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
