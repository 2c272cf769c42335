// The foundation's process-wide switches and managers, put back after every test (see
// engine/support/ProcessStateGuard.h). The managers start as none in every test program.
#include "engine/support/ProcessStateGuard.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/clock/DateTimePlayGame.h"
#include "foundation/debug/DebugFlags.h"

namespace analytics_test {
namespace {

using engine_test::ProcessStateGuard;
using Restore = ProcessStateGuard::Restore;

[[maybe_unused]] const bool kFoundationSwitches =
    ProcessStateGuard::AddValue(DebugFlags::dev) &&
    ProcessStateGuard::Add([] { return Restore([] { DateTimePlayGame::ResetProcessState(); }); }) &&
    ProcessStateGuard::Add([] { return Restore([] { FirebaseManager::ResetProcessState(); }); });

}  // namespace
}  // namespace analytics_test
