#pragma once
// Saves every process-wide switch and singleton the tests touch and puts each back when it goes. Each
// layer's test support adds that layer's switches from a static initializer (tests/<layer>/support/
// <Layer>Switches.cpp), and every test program holds one guard around each test (see
// ProcessStateGuard.cpp), so a test that sets a switch and forgets it cannot leak into the next test.
// A test may hold one of its own too, to undo a switch before its end.
#include <functional>
#include <utility>
#include <vector>

namespace engine_test {

class ProcessStateGuard {
 public:
  using Restore = std::function<void()>;
  using Save = std::function<Restore()>;

  // Adds a switch: save reads it now and returns what puts it back. A switch that cannot be read
  // returns the step that brings it back to its process default. Returns true, for a static initializer.
  static bool Add(Save save);

  // A switch that is a plain variable: saved and restored by value.
  template <class T>
  static bool AddValue(T& variable) {
    return Add([&variable] { return Restore([&variable, saved = variable] { variable = saved; }); });
  }

  ProcessStateGuard();
  ~ProcessStateGuard();  // restores in the reverse order of the saves
  ProcessStateGuard(const ProcessStateGuard&) = delete;
  ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

 private:
  std::vector<Restore> restores_;
};

}  // namespace engine_test
