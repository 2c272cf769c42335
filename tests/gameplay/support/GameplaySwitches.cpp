// Gameplay's process-wide switches, put back after every test (see engine/support/ProcessStateGuard.h).
#include "engine/support/ProcessStateGuard.h"
#include "gameplay/input/SwipeDetector.h"
#include "gameplay/level/LevelListSource.h"
#include "gameplay/skins/EquippedSkin.h"

namespace level_test {
namespace {

using engine_test::ProcessStateGuard;
using Restore = ProcessStateGuard::Restore;

// The constant exists for the side effects of its initialiser, which registers four restores in
// order and stops at the first that returns false. The lambdas given to Add build restores to a
// fixed state: no command-line text, an empty skin source.
[[maybe_unused]] const bool kGameplaySwitches =
    ProcessStateGuard::AddValue(OstrevStudio::Scripts::SwipeDetector::isSwipe) &&
    ProcessStateGuard::Add([] { return Restore([] { LevelListSource::SetCommandLineText(std::nullopt); }); }) &&
    ProcessStateGuard::AddValue(LevelListSource::CommandLinePlace()) &&
    ProcessStateGuard::Add([] { return Restore([] { EquippedSkin::SetSource({}); }); });

}  // namespace
}  // namespace level_test
