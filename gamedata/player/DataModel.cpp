#include "gamedata/player/DataModel.h"

#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/DataTrigger.h"

namespace {
// Where an unreadable document is kept, so that a bad write or a bug never silently wipes progress.
const std::string kCorruptKey = std::string(DataPath::DATAKEY) + "_corrupt";
}  // namespace

void DataModel::CheckData(const std::function<void(bool)>& callback, const PlayerData* base) {
  bool loaded = LoadData(base);
  if (callback) callback(!loaded);
}

void DataModel::CreateNewData(PlayerData playerData) {
  playerData_ = std::move(playerData);
  repaired_ = false;
  SaveData();
}

bool DataModel::LoadData(const PlayerData* base) {
  repaired_ = false;
  engine::Preferences& prefs = engine::Preferences::Current();
  const std::string key(DataPath::DATAKEY);
  if (!prefs.HasKey(key)) return false;
  const std::string text = prefs.GetString(key);

  PlayerData document = base ? *base : PlayerData{};
  std::string error;
  std::optional<nlohmann::ordered_json> json = engine::ParseJson(text);
  if (!json) {
    error = "not well-formed JSON";
  } else if (!json->is_object()) {
    error = "not a JSON object";
  } else {
    engine::FromJson(*json, document, &error);
  }
  if (!error.empty()) {
    // Kept for recovery by hand; the first-run document that follows replaces it in the same save.
    prefs.SetString(kCorruptKey, text);
    prefs.DeleteKey(key);
    engine::Log::Error("PlayerData: the saved document cannot be read (" + error + "); kept under " +
                       kCorruptKey + ", starting a new one");
    return false;
  }
  if (base) {
    // A record stored as null reads as none; an older save may lack one altogether.
    if (!document.playerInventory) document.playerInventory = base->playerInventory;
    if (!document.playerInfo) document.playerInfo = base->playerInfo;
    if (!document.archieve) document.archieve = base->archieve;
    if (!document.badge) document.badge = base->badge;
    repaired_ = engine::DumpCompact(document) != text;
  }
  playerData_ = std::move(document);
  return true;
}

void DataModel::SaveData() {
  if (!playerData_) return;
  engine::Preferences& prefs = engine::Preferences::Current();
  prefs.SetString(std::string(DataPath::DATAKEY), engine::DumpCompact(*playerData_));
  prefs.Save();
}

void DataModel::RaiseEvents(const std::vector<std::string_view>& segments, const std::vector<std::any>& trail,
                            const std::string* key) {
  std::string prefix;
  for (std::size_t i = 0; i < segments.size() && i < trail.size(); ++i) {
    if (i > 0) prefix += '/';
    prefix += segments[i];
    DataTrigger::TriggerEventData(trail[i], prefix);
  }
  if (key && !trail.empty()) DataTrigger::TriggerEventData(trail.back(), prefix + "/" + *key);
}

std::vector<std::string_view> DataModel::Split(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    segments.push_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

void DataModel::ReportBadPath(std::string_view operation, std::string_view path) {
  engine::Log::Error("DataModel: " + std::string(operation) +
                     " on a path the document does not hold: " + std::string(path));
}
