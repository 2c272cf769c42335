// The saved player document, read as a start reads it (from the preference store, with the first-run
// document as its base, or with none). Whatever the stored text, the load does not fail, and the
// document it yields, saved and loaded again, reads back unchanged with nothing left to repair.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzCheck.h"
#include "gamedata/player/DataModel.h"
#include "gamedata/player/PlayerData.h"

namespace {

struct World {
  engine::Preferences prefs;  // in memory: never touches the disk
  engine::Engine eng;
  DataModel* model = nullptr;
  PlayerData base;
  World() {
    model = eng.CreateObject("DataModel")->AddComponent<DataModel>();
    base.playerInventory.emplace();
    base.playerInfo.emplace();
    base.archieve.emplace();
    base.badge.emplace();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static World world;
  if (size == 0) return 0;
  const PlayerData* base = data[0] & 1 ? &world.base : nullptr;
  const std::string stored(reinterpret_cast<const char*>(data) + 1, size - 1);

  world.prefs.DeleteAll();
  world.prefs.SetString("PlayerData", stored);
  bool firstRun = false;
  world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; }, base);
  if (firstRun) {
    // An unreadable text is kept aside, never lost.
    FUZZ_CHECK(world.prefs.GetString("PlayerData_corrupt") == stored);
    return 0;
  }
  FUZZ_CHECK(world.model->hasData());
  world.model->SaveData();
  const std::string saved = world.prefs.GetString("PlayerData");

  world.model->CheckData([&](bool isFirstRun) { firstRun = isFirstRun; }, base);
  FUZZ_CHECK(!firstRun);
  FUZZ_CHECK(!world.model->repaired());
  world.model->SaveData();
  FUZZ_CHECK(world.prefs.GetString("PlayerData") == saved);
  return 0;
}
