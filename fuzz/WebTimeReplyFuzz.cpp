// The web time service's reply: any body is refused with a reason or read as a real moment, which the
// daily features store as text and read back as the same moment.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/clock/CycleDate.h"
#include "foundation/clock/WorldTimeApi.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto time = WorldTimeApi::ReadReply(body, error);
  FUZZ_CHECK(time.has_value() == error.empty());
  if (time) {
    const auto back = CycleDate::FromText(CycleDate::ToText(*time));
    FUZZ_CHECK(back.has_value() && *back == *time);
  }
  // The date reader alone, on the raw text.
  if (const auto parsed = WorldTimeApi::ParseDateTime(body)) {
    const auto back = CycleDate::FromText(CycleDate::ToText(*parsed));
    FUZZ_CHECK(back.has_value() && *back == *parsed);
  }
  return 0;
}
