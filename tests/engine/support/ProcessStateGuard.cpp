#include "engine/support/ProcessStateGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace engine_test {
namespace {

std::vector<ProcessStateGuard::Save>& Switches() {
  static std::vector<ProcessStateGuard::Save> switches;
  return switches;
}

// One guard around each test: made before its fixture, gone after the fixture is destroyed, so a
// fixture's own clean-up (one that needs its engine alive) still runs first.
class GuardEveryTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { guard_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { guard_.reset(); }

  std::optional<ProcessStateGuard> guard_;
};

[[maybe_unused]] const bool kListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new GuardEveryTest);
  return true;
}();

}  // namespace

bool ProcessStateGuard::Add(Save save) {
  Switches().push_back(std::move(save));
  return true;
}

ProcessStateGuard::ProcessStateGuard() {
  restores_.reserve(Switches().size());
  for (const Save& save : Switches()) restores_.push_back(save());
}

ProcessStateGuard::~ProcessStateGuard() {
  for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
}

}  // namespace engine_test
