#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"
#include "gamedata/player/PlayerData.h"

// Holds the one player document of the run and reads and updates its values by slash paths of field
// names ("playerInventory/gold"). Every update raises a DataTrigger event for each prefix of the path
// and then writes the whole document to the preference store under "PlayerData" and saves the store.
// Reads hand out the stored objects themselves: a caller that changes one changes the document in
// memory, and the change is saved by the next update of any path. Main thread only.
// A path must name fields of the document's records; one that does not (or a value of another type)
// is a caller error: reads give null, updates log an error and change nothing.
class DataModel : public engine::Component {
  ENGINE_COMPONENT(DataModel)

 public:
  // Loads the saved document and calls callback(false), or calls callback(true) when there is none to
  // load (a first run). When `base` is given, records and fields the saved document lacks (an older
  // save) take base's values; a field of the wrong type takes base's value too, with a warning line.
  // A saved entry that cannot be read as a document at all (not JSON, not an object, stored as another
  // kind) is backed up, an error line is logged, and it counts as a first run. Backups, of those and of
  // documents with a field of the wrong type, go under "PlayerData_corrupt" (the newest), with the
  // older ones moving on to "PlayerData_corrupt_2" and "PlayerData_corrupt_3"; the oldest of three is
  // dropped, and a text already backed up is not backed up again.
  void CheckData(const std::function<void(bool)>& callback, const PlayerData* base = nullptr);
  // Makes the given document the held one and saves it.
  void CreateNewData(PlayerData playerData);
  // Writes the held document under "PlayerData" and saves the preference store (which commits every
  // pending key with it, in one transaction). Nothing when no document is held. When the save fails the
  // changes stay pending, and the first failure of the run that a toast can show tells the player that
  // progress is not being saved, and why. Inside a commit group it only marks the document for the
  // group's one save.
  void SaveData();

  // A commit group: the saves asked for between BeginCommit and the matching EndCommit become one,
  // made when the outermost group ends (nothing when none was asked for), so a change of several
  // records is stored whole or not at all. Groups nest. See ProgressCommit.
  void BeginCommit() { ++commitDepth_; }
  void EndCommit();
  // True when the last load changed the document from its stored text (filled in from its base, or
  // replaced a field of the wrong type): it is to be saved again.
  bool repaired() const { return repaired_; }
  bool hasData() const { return playerData_.has_value(); }

  // The value at the path as T, or null (also when the field holds a null record). A field of type
  // std::optional<T> is read as T.
  template <class T>
  T* ReadData(std::string_view path);
  // The entry under key of the text-keyed map of T at the path; null when the key is absent.
  template <class T>
  T* ReadDictionary(std::string_view path, const std::string& key);
  // Stores dataNew at the path, runs callBack if given, raises the change events, saves.
  template <class T>
  void UpdateData(std::string_view path, T dataNew, const std::function<void()>& callBack = {});
  // Sets key to dataNew in the text-keyed map of T at the path (adding or replacing), runs callBack,
  // raises the change events (the full path's and path + "/" + key carry dataNew), saves.
  template <class T>
  void UpdateDictionary(std::string_view path, const std::string& key, T dataNew,
                        const std::function<void()>& callBack = {});

 private:
  bool LoadData(const PlayerData* base);
  void RaiseEvents(const std::vector<std::string_view>& segments, const std::vector<std::any>& trail,
                   const std::string* key);
  static std::vector<std::string_view> Split(std::string_view path);
  static void ReportBadPath(std::string_view operation, std::string_view path);

  template <class X>
  struct IsOptional : std::false_type {};
  template <class X>
  struct IsOptional<std::optional<X>> : std::true_type {};

  // Walks the segments from node; calls atLast(member) on the last one and returns its result. Every
  // record passed on the way is appended to trail (as a const pointer) when trail is given.
  template <class Node, class Fn>
  static bool Walk(Node& node, const std::vector<std::string_view>& segments, std::size_t index,
                   std::vector<std::any>* trail, Fn& atLast);

  // A copy holds no document.
  engine::PlayState<std::optional<PlayerData>> playerData_;
  engine::PlayState<bool> repaired_;
  engine::PlayState<bool> toldNotSaved_;  // the player has been told that progress is not being saved
  engine::PlayState<int> commitDepth_;    // open commit groups
  engine::PlayState<bool> commitAsked_;   // a save was asked for inside the open groups
};

template <class Node, class Fn>
bool DataModel::Walk(Node& node, const std::vector<std::string_view>& segments, std::size_t index,
                     std::vector<std::any>* trail, Fn& atLast) {
  bool found = false;
  bool ok = false;
  auto visit = [&](const auto& field) {
    if (found || field.name != segments[index]) return;
    found = true;
    auto& member = node.*field.member;
    using M = std::remove_cvref_t<decltype(member)>;
    if (index + 1 == segments.size()) {
      ok = atLast(member);
      return;
    }
    if constexpr (engine::FieldRecord<M>) {
      if (trail) trail->push_back(std::any(static_cast<const M*>(&member)));
      ok = Walk(member, segments, index + 1, trail, atLast);
    } else if constexpr (IsOptional<M>::value) {
      if constexpr (engine::FieldRecord<typename M::value_type>) {
        if (!member) return;
        if (trail) trail->push_back(std::any(static_cast<const typename M::value_type*>(&*member)));
        ok = Walk(*member, segments, index + 1, trail, atLast);
      }
    }
  };
  std::apply([&](const auto&... field) { (visit(field), ...); }, Node::kFields);
  return ok;
}

template <class T>
T* DataModel::ReadData(std::string_view path) {
  if (!playerData_) return nullptr;
  T* result = nullptr;
  auto atLast = [&](auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<M, T>) {
      result = &member;
      return true;
    } else if constexpr (IsOptional<M>::value) {
      if constexpr (std::is_same_v<typename M::value_type, T>) {
        result = member ? &*member : nullptr;
        return true;
      }
    }
    return false;
  };
  Walk(*playerData_, Split(path), 0, nullptr, atLast);
  return result;
}

template <class T>
T* DataModel::ReadDictionary(std::string_view path, const std::string& key) {
  using Map = engine::OrderedMap<std::string, T>;
  Map* map = ReadData<Map>(path);
  if (!map) return nullptr;
  auto it = map->find(key);
  return it == map->end() ? nullptr : &it->second;
}

template <class T>
void DataModel::UpdateData(std::string_view path, T dataNew, const std::function<void()>& callBack) {
  if (!playerData_) {
    ReportBadPath("UpdateData before a document is held", path);
    return;
  }
  std::vector<std::string_view> segments = Split(path);
  std::vector<std::any> trail;
  auto atLast = [&](auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<M, T>) {
      member = std::move(dataNew);
      trail.push_back(std::any(static_cast<const T*>(&member)));
      return true;
    } else if constexpr (IsOptional<M>::value) {
      if constexpr (std::is_same_v<typename M::value_type, T>) {
        member = std::move(dataNew);
        trail.push_back(std::any(static_cast<const T*>(&*member)));
        return true;
      }
    }
    return false;
  };
  if (!Walk(*playerData_, segments, 0, &trail, atLast)) {
    ReportBadPath("UpdateData", path);
    return;
  }
  if (callBack) callBack();
  RaiseEvents(segments, trail, nullptr);
  SaveData();
}

template <class T>
void DataModel::UpdateDictionary(std::string_view path, const std::string& key, T dataNew,
                                 const std::function<void()>& callBack) {
  using Map = engine::OrderedMap<std::string, T>;
  if (!playerData_) {
    ReportBadPath("UpdateDictionary before a document is held", path);
    return;
  }
  std::vector<std::string_view> segments = Split(path);
  std::vector<std::any> trail;
  auto atLast = [&](auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    Map* map = nullptr;
    if constexpr (std::is_same_v<M, Map>) {
      map = &member;
    } else if constexpr (IsOptional<M>::value) {
      if constexpr (std::is_same_v<typename M::value_type, Map>) {
        if (!member) member.emplace();
        map = &*member;
      }
    }
    if (!map) return false;
    T& slot = (*map)[key];
    slot = std::move(dataNew);
    trail.push_back(std::any(static_cast<const T*>(&slot)));
    return true;
  };
  if (!Walk(*playerData_, segments, 0, &trail, atLast)) {
    ReportBadPath("UpdateDictionary", path);
    return;
  }
  if (callBack) callBack();
  RaiseEvents(segments, trail, &key);
  SaveData();
}
