// The engine's process-wide switches, put back after every test (see ProcessStateGuard.h). Those the
// engine gives no reader for go back to their process default, which is what every test starts from.
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/Vibration.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/random/Random.h"
#include "engine/support/ProcessStateGuard.h"

namespace engine_test {
namespace {

using Restore = ProcessStateGuard::Restore;

[[maybe_unused]] const bool kEngineSwitches =
    ProcessStateGuard::Add([] {
      return Restore([on = engine::Log::Enabled()] { engine::Log::SetEnabled(on); });
    }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::Log::SetStderr(true); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::Log::SetFile(""); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::WallClock::Set(nullptr); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::DataFolder::SetOverride(""); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::Assets::SetRoot(""); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::Random::SetShared(nullptr); }); }) &&
    ProcessStateGuard::Add([] {
      return Restore([reachability = engine::Application::internetReachability()] {
        engine::Application::SetInternetReachability(reachability);
      });
    }) &&
    ProcessStateGuard::Add([] {
      return Restore([on = engine::Application::openUrlEnabled()] { engine::Application::SetOpenUrlEnabled(on); });
    }) &&
    // No backend is the start: the first use makes a silent one, so a test's recordings go with it.
    ProcessStateGuard::Add([] { return Restore([] { engine::Audio::SetBackend(nullptr); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { engine::Vibration::ResetCount(); }); });

}  // namespace
}  // namespace engine_test
