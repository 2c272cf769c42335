// The services' process-wide switches and managers, put back after every test (see
// engine/support/ProcessStateGuard.h). The managers start as none in every test program.
#include "engine/support/ProcessStateGuard.h"
#include "services/config/GameConfig.h"
#include "services/config/RemoteConfig.h"
#include "services/database/FirebaseCustom.h"

namespace services_test {
namespace {

using engine_test::ProcessStateGuard;
using OstrevStudio::Scripts::FirebaseCustom;
using Restore = ProcessStateGuard::Restore;

[[maybe_unused]] const bool kServicesSwitches =
    ProcessStateGuard::Add([] { return Restore([] { RemoteConfig::ResetProcessState(); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { GameConfig::ResetProcessState(); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { FirebaseCustom::SetLevelListCheck({}); }); }) &&
    ProcessStateGuard::AddValue(FirebaseCustom::isFetched);

}  // namespace
}  // namespace services_test
