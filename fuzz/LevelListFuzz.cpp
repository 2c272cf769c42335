// The level list reader (built-in, cached, downloaded and custom lists): any text is refused or read,
// and what it reads writes back to a text that reads as the same list.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "gameplay/models/LevelListJson.h"

using OstrevStudio::Models::LevelListJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto levels = LevelListJson::Read(fuzz::Text(data, size));
  if (!levels) return 0;
  const std::string written = LevelListJson::Write(*levels);
  const auto again = LevelListJson::Read(written);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(*again == *levels);
  FUZZ_CHECK(LevelListJson::Write(*again) == written);
  for (const auto& level : *levels)
    for (const auto& stage : level.maps) {
      const auto map = LevelListJson::ReadMap(LevelListJson::WriteMap(stage));
      FUZZ_CHECK(map.has_value() && *map == stage);
    }
  return 0;
}
