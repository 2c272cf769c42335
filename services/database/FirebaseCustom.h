#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/helpers/Singleton.h"

namespace sdk {
class DatabaseClient;
struct DatabaseRead;
}

namespace OstrevStudio::Scripts {

// The game's client of the realtime cloud database, a persistent manager of the start-up scene: the
// first instance is Instance(); a later copy destroys its object; both mark their object to survive
// scene loads. Once per run GetData reads the level list of the current level-data version, keeps the
// text in levelData and caches a good one under "DATALOCAL"; SyncData uploads the progress record under
// the device's identifier. The database (at the services settings' address) is made on first use and
// goes with the component. Main thread only.
class FirebaseCustom : public Singleton<FirebaseCustom, SingletonPersistence::EveryCopy> {
  ENGINE_COMPONENT(FirebaseCustom)

 public:
  static constexpr const char* kCacheKey = "DATALOCAL";
  static constexpr const char* kRecordKey = "DataTest";
  static constexpr const char* kLevelPath = "game_level/";
  static constexpr const char* kDevicePath = "devideId/";
  // A downloaded text must be longer than this (in characters) to replace the cache.
  static constexpr std::size_t kMinCachedLength = 10;

  // Whether a downloaded text reads as a level list, by the level controller's own reader; the game
  // sets it when it builds its start-up scene. Without one, nothing replaces the cache.
  using LevelListCheck = std::function<bool(const std::string& text)>;
  static void SetLevelListCheck(LevelListCheck check);
  // Whether a downloaded text may replace the cache: longer than kMinCachedLength characters and read
  // as a level list by the check (none set: never).
  static bool AcceptsLevelText(const std::string& text);

  // The level list text read from the cloud in this run; none until the read has succeeded, and none
  // when nothing is stored at the path.
  std::optional<std::string> levelData;
  static inline bool isFetched = false;  // nothing uses it

  // The one level read of the run: refreshes GameConfig, reads "game_level/<DbVersion>" once with disk
  // persistence on, and when it completes sets levelData; a text longer than 10 characters that reads
  // as a level list replaces "DATALOCAL" (any other is logged and the cache kept). A failed read
  // leaves both alone. A DbVersion that is not a path segment skips the read (logged).
  void GetData();
  // The progress upload: "level<current level + 1>" -> the coin balance is added to (or replaced in) the
  // record kept under "DataTest" (a corrupt record is replaced by a new one), the record is stored
  // there, then written to "devideId/<device id>". A failed upload is logged (and kept to be sent
  // later). A device id that is not a path segment refuses the sync (logged).
  void SyncData();

  // Letters, digits, "_" and "-", at least one.
  static bool IsPathSegment(std::string_view text);
  // The database, made on first use.
  sdk::DatabaseClient& database();

  FirebaseCustom();
  FirebaseCustom(const FirebaseCustom& other);
  ~FirebaseCustom() override;

 private:
  void OnLevelRead(sdk::DatabaseRead read);
  // AcceptsLevelText with the given check; safe on any thread while the check is.
  static bool Accepts(const LevelListCheck& check, const std::string& text);

  std::unique_ptr<sdk::DatabaseClient> database_;
};

}  // namespace OstrevStudio::Scripts
