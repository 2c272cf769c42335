/*
 * Downloads the level list of the configured version and uploads the player's coin balance per
 * level. GetData starts the read, Accepts judges the text on the download's worker, and
 * OnLevelRead keeps the text and caches it if accepted. SyncData works apart from these: it merges
 * the current level into a locally stored record and uploads the whole record. Both directions
 * share one database client and refuse an identifier that is not a plain path segment.
 */
#include "services/database/FirebaseCustom.h"

#include <cctype>
#include <utility>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Preferences.h"
#include "foundation/helpers/ToolUtils.h"
#include "gamedata/player/DataAPIController.h"
#include "sdk/database/DatabaseClient.h"
#include "sdk/services/ServicesSettings.h"
#include "services/config/GameConfig.h"
#include "services/database/DataUserLevel.h"

namespace OstrevStudio::Scripts {
namespace {

// One check for all instances, created on first use, so it can be set before any FirebaseCustom
// exists.
FirebaseCustom::LevelListCheck& LevelCheck() {
  static FirebaseCustom::LevelListCheck check;
  return check;
}

}  // namespace

FirebaseCustom::FirebaseCustom() = default;

// A copy takes the settings only: no downloaded text, no database of its own yet.
FirebaseCustom::FirebaseCustom(const FirebaseCustom& other) : Singleton(other) {}

FirebaseCustom::~FirebaseCustom() = default;

void FirebaseCustom::SetLevelListCheck(LevelListCheck check) { LevelCheck() = std::move(check); }

bool FirebaseCustom::AcceptsLevelText(const std::string& text) { return Accepts(LevelCheck(), text); }

bool FirebaseCustom::Accepts(const LevelListCheck& check, const std::string& text) {
  // A text of exactly kMinCachedLength characters is refused too. The cheap length test comes
  // first, and with no check set nothing is accepted.
  if (ToolUtils::CharacterCount(text) <= kMinCachedLength) return false;
  return check && check(text);
}

bool FirebaseCustom::IsPathSegment(std::string_view text) {
  if (text.empty()) return false;
  // The cast matters because isalnum is undefined for negative char values. "20221018" passes,
  // while "2022/10" fails at the slash, which would add a level to the path.
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

sdk::DatabaseClient& FirebaseCustom::database() {
  // The services settings are read only here, when the client is first needed; later calls reuse
  // it.
  if (!database_) {
    sdk::DatabaseSettings settings;
    settings.baseUrl = sdk::ServicesSettings::Current().databaseUrl;
    settings.folder = engine::DataFolder::DefaultFolder();
    database_ = std::make_unique<sdk::DatabaseClient>(std::move(settings), engine().mainThread());
  }
  return *database_;
}

void FirebaseCustom::GetData() {
  GameConfig& config = GameConfig::Instance();
  // Pulls the remote holder's present values first, so the read uses the db_version held now. An
  // unset version becomes empty and fails the segment test below.
  config.UpdateConfigData();
  const std::string version = config.DbVersion.value_or("");
  engine::Log::Info("db versionnnnnnnnnnnnnn" + version);
  if (!IsPathSegment(version)) {
    engine::Log::Warning("FirebaseCustom: the level-data version \"" + version +
                         "\" is not made of letters, digits, _ and -; the level read is skipped");
    return;
  }
  sdk::DatabaseClient& db = database();
  db.SetPersistenceEnabled(true);
  // A level list of some megabytes takes a while to read: the download's worker judges it, with the
  // check as set now, and the frame that takes the result only stores it.
  db.ReadOnce(
      kLevelPath + version,
      [self = ref<FirebaseCustom>()](sdk::DatabaseRead read) {
        if (FirebaseCustom* live = self.get()) live->OnLevelRead(std::move(read));
      },
      [check = LevelCheck()](const std::string& text) { return Accepts(check, text); });
}

void FirebaseCustom::OnLevelRead(sdk::DatabaseRead read) {
  if (!read.ok) {
    engine::Log::Info(" task failedk");
    engine::Log::Info("FirebaseCustom: the level read failed: " + read.error);
    return;
  }
  // Whole, as read, built with one copy of the text; a long line moves to the log's own thread.
  std::string line = "new task ";
  if (read.value) line += *read.value;
  engine::Log::Info(std::move(line));
  // Set even when the text was not accepted, and emptied when the read found no value; the check
  // guards only the cache. It must stay a copy, since the text is moved into the preferences
  // below.
  levelData = read.value;
  if (!read.value) return;
  if (!read.checked) {
    // A text too short to cache is passed over without a warning.
    if (ToolUtils::CharacterCount(*read.value) > kMinCachedLength)
      engine::Log::Warning("FirebaseCustom: the downloaded text does not read as a level list; the cached copy is kept");
    return;
  }
  engine::Preferences::Current().SetString(kCacheKey, std::move(*read.value));
}

void FirebaseCustom::SyncData() {
  const std::string id = engine::Application::deviceUniqueIdentifier();
  if (!IsPathSegment(id)) {
    engine::Log::Warning("FirebaseCustom: the device identifier is not made of letters, digits, _ and -; "
                         "nothing is synced");
    return;
  }
  DataAPIController* data = DataAPIController::Instance();
  if (!data) {
    engine::Log::Warning("FirebaseCustom: no player data; nothing is synced");
    return;
  }
  // The stored level is 0-based: a current level of 4 gives "level5".
  const std::string key = "level" + std::to_string(data->GetCurrentLevel() + 1);
  const int32_t gold = data->GetGold();
  engine::Preferences& prefs = engine::Preferences::Current();
  DataUserLevel record;
  // Starting from the kept record preserves the entries of earlier levels; Set then adds or
  // replaces only the current one.
  if (prefs.HasKey(kRecordKey)) {
    if (std::optional<DataUserLevel> kept = DataUserLevel::FromJson(prefs.GetString(kRecordKey)))
      record = std::move(*kept);
    else
      engine::Log::Warning("FirebaseCustom: the stored \"DataTest\" record does not read; a new one replaces it");
  }
  record.Set(key, gold);
  const std::string json = record.ToJson();
  // Saved before the upload, so an entry whose upload fails stays in the local record and goes out
  // with the next sync.
  prefs.SetString(kRecordKey, json);
  sdk::DatabaseClient& db = database();
  db.SetPersistenceEnabled(true);
  db.Write(kDevicePath + id, json, [](bool delivered) {
    if (!delivered) engine::Log::Warning("FirebaseCustom: the progress upload failed");
  });
}

}  // namespace OstrevStudio::Scripts
