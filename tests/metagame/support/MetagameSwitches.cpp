// The meta-game's process-wide switches, put back after every test (see
// engine/support/ProcessStateGuard.h).
#include "engine/support/ProcessStateGuard.h"
#include "metagame/calendar/DailyRewardSreen.h"

namespace metagame_test {
namespace {

[[maybe_unused]] const bool kMetagameSwitches = engine_test::ProcessStateGuard::AddValue(DailyRewardSreen::show);

}  // namespace
}  // namespace metagame_test
