#include "gamedata/player/DataModel.h"

#include "engine/json/JsonFields.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/widgets/ToastUIScript.h"
#include "gamedata/player/DataPath.h"
#include "gamedata/player/DataTrigger.h"

namespace {

// Where unreadable documents are kept, so that a bad write or a bug never silently wipes progress.
constexpr int kBackups = 3;

std::string BackupKey(int n) {
  std::string key = std::string(DataPath::DATAKEY) + "_corrupt";
  return n == 1 ? key : key + "_" + std::to_string(n);
}

// Keeps bytes as the newest backup, moving the older ones on a place (the oldest drops out); returns
// its key. Bytes already kept stay where they are.
std::string KeepBackup(engine::Preferences& prefs, const std::string& bytes) {
  for (int n = 1; n <= kBackups; ++n)
    if (prefs.HasKey(BackupKey(n)) && prefs.GetString(BackupKey(n)) == bytes) return BackupKey(n);
  for (int n = kBackups; n > 1; --n)
    if (prefs.HasKey(BackupKey(n - 1))) prefs.SetString(BackupKey(n), prefs.GetString(BackupKey(n - 1)));
  prefs.SetString(BackupKey(1), bytes);
  return BackupKey(1);
}

constexpr const char* kNotSaved = "Progress is not being saved: ";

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
  // Kept for recovery by hand; the first-run document that follows replaces it in the same save.
  auto unreadable = [&](const std::string& bytes, const std::string& why) {
    std::string kept = KeepBackup(prefs, bytes);
    prefs.DeleteKey(key);
    engine::Log::Error("PlayerData: the saved document cannot be read (" + why + "); kept under " + kept +
                       ", starting a new one");
    return false;
  };
  if (!prefs.HasKey(key)) {
    if (std::optional<std::string> bytes = prefs.UnreadableBytes(key))
      return unreadable(*bytes, "stored as another kind of value");
    return false;
  }
  const std::string text = prefs.GetString(key);

  PlayerData document = base ? *base : PlayerData{};
  std::vector<std::string> faults;
  // The plain form the game writes reads straight into the records; anything else the ordinary way.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const bool plain = first != std::string::npos && text[first] == '{' &&
                     engine::JsonReader::Read(text, document, /*tolerant=*/true);
  if (!plain) {
    std::optional<nlohmann::ordered_json> json = engine::ParseJson(text);
    if (!json) return unreadable(text, "not well-formed JSON");
    if (!json->is_object()) return unreadable(text, "not a JSON object");
    engine::FromJsonTolerant(*json, document, faults);
  }
  if (!faults.empty()) {
    // The rest of the progress is kept; the text as it was is kept too.
    for (const std::string& fault : faults)
      engine::Log::Warning("PlayerData: " + fault + "; it reads as its first-run value");
    engine::Log::Warning("PlayerData: the saved document as it was is kept under " + KeepBackup(prefs, text));
  }
  if (base) {
    // A record stored as null reads as none; an older save may lack one altogether.
    if (!document.playerInventory) document.playerInventory = base->playerInventory;
    if (!document.playerInfo) document.playerInfo = base->playerInfo;
    if (!document.archieve) document.archieve = base->archieve;
    if (!document.badge) document.badge = base->badge;
  }
  // Compared as it would be written, without writing a second copy of the document.
  repaired_ = (base || !faults.empty()) && !engine::MatchesCompact(document, text);
  playerData_ = std::move(document);
  return true;
}

void DataModel::SaveData() {
  if (!playerData_) return;
  if (commitDepth_ > 0) {
    commitAsked_ = true;
    return;
  }
  engine::Preferences& prefs = engine::Preferences::Current();
  prefs.SetString(std::string(DataPath::DATAKEY), engine::DumpCompact(*playerData_));
  if (prefs.Save() || toldNotSaved_) return;
  // Once a run: every later update would fail the same way. Without a toast yet, a later failure tells.
  if (!ToastUIScript::Instance()) return;
  ToastUIScript::ShowToast(kNotSaved + prefs.lastError());
  toldNotSaved_ = true;
}

void DataModel::EndCommit() {
  if (commitDepth_ == 0 || --commitDepth_ > 0 || !commitAsked_) return;
  commitAsked_ = false;
  SaveData();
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
