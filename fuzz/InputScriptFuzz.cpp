// The scripted input file of headless runs: any text is refused with a message naming its line, or
// read into events that each frame's lookup hands out in script order, at finite screen positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!script.Parse(text, error)) {
    FUZZ_CHECK(error.rfind("input line ", 0) == 0);
    FUZZ_CHECK(script.events().empty());
    return 0;
  }
  FUZZ_CHECK(error.empty());
  size_t checked = 0;
  for (const InputScript::Event& event : script.events()) {
    FUZZ_CHECK(std::isfinite(event.x) && std::isfinite(event.y));
    if (++checked > 64) continue;  // each lookup copies its frame's events: a sample keeps each input fast
    size_t found = 0;
    for (const InputScript::Event& at : script.EventsAt(event.frame)) {
      FUZZ_CHECK(at.frame == event.frame);
      found += at.kind == event.kind && at.name == event.name;
    }
    FUZZ_CHECK(found > 0);
  }
  return 0;
}
