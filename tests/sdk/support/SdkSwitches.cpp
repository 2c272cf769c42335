// The sdk's process-wide switches, put back after every test (see engine/support/ProcessStateGuard.h).
#include "engine/support/ProcessStateGuard.h"
#include "sdk/bridge/NativeBridge.h"
#include "sdk/services/ServicesSettings.h"

namespace sdk_test {
namespace {

using engine_test::ProcessStateGuard;
using Restore = ProcessStateGuard::Restore;

[[maybe_unused]] const bool kSdkSwitches =
    ProcessStateGuard::Add([] {
      return Restore([saved = sdk::ServicesSettings::Current()] { sdk::ServicesSettings::SetCurrent(saved); });
    }) &&
    // The platform stand-ins a test registered go; the desktop's defaults come back.
    ProcessStateGuard::Add([] { return Restore([] { sdk::NativeBridge::Reset(); }); });

}  // namespace
}  // namespace sdk_test
