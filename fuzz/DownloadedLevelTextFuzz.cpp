// The level text downloaded from the cloud database: the client keeps it in the cache only when the
// level controller's reader would read it at the next start, and every text it keeps is one it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "gameplay/level/LevelListSource.h"
#include "services/database/FirebaseCustom.h"

using OstrevStudio::Scripts::FirebaseCustom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const bool checked = [] {
    FirebaseCustom::SetLevelListCheck(&LevelListSource::ReadsAsLevelList);
    return true;
  }();
  (void)checked;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool accepted = FirebaseCustom::AcceptsLevelText(text);
  const LevelListSource::Result next = LevelListSource::Parse({{"cache", text}});
  const bool reads = !next.levels.empty();
  FUZZ_CHECK(reads == (next.origin == "cache"));
  FUZZ_CHECK(accepted == (reads && LevelListSource::CharacterCount(text) > FirebaseCustom::kMinCachedLength));
  if (accepted) FUZZ_CHECK(next.text == text);
  return 0;
}
