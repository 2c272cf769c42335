// The program's process-wide switches, put back after every test (see engine/support/ProcessStateGuard.h).
#include "app/startup/StartupSceneManager.h"
#include "engine/support/ProcessStateGuard.h"

namespace app_test {
namespace {

[[maybe_unused]] const bool kAppSwitches = engine_test::ProcessStateGuard::AddValue(StartupSceneManager::timeStartGame);

}  // namespace
}  // namespace app_test
