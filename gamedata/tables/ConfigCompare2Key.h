#pragma once
#include <any>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/json/Field.h"
#include "engine/log/Log.h"
#include "gamedata/tables/ConfigKeyField.h"
#include "gamedata/tables/MakeCompare2keyObject.h"
#include "gamedata/tables/RecordCompare.h"

// Orders rows by two key fields, found by name in T's field table: the first decides, the second breaks
// ties. Both must be plain fields (bool, integer, floating, text); anything else is logged as an error
// when the comparer is made, and then every row compares equal and no probe can be built. Probes are
// built from a MakeCompare2keyObject<T1, T2>.
template <engine::FieldRecord T, class T1, class T2>
class ConfigCompare2Key : public RecordCompare<T> {
 public:
  ConfigCompare2Key(const std::string& fieldName_1, const std::string& fieldName_2)
      : fieldInfo_1(Find(fieldName_1)), fieldInfo_2(Find(fieldName_2)) {
    if (fieldInfo_1 < 0 || fieldInfo_2 < 0) fieldInfo_1 = fieldInfo_2 = -1;
  }

  std::optional<T> MakeKeySearch(const std::any& key) const override {
    const auto* pair = std::any_cast<MakeCompare2keyObject<T1, T2>>(&key);
    if (!pair || fieldInfo_1 < 0) return std::nullopt;
    T probe{};
    if (!config_key::AssignAt(probe, fieldInfo_1, std::any(pair->key_1))) return std::nullopt;
    if (!config_key::AssignAt(probe, fieldInfo_2, std::any(pair->key_2))) return std::nullopt;
    return probe;
  }

  int OnRecordCompare(const T& x, const T& y) const override {
    if (fieldInfo_1 < 0) return 0;
    int first = CompareAt(x, y, fieldInfo_1);
    return first != 0 ? first : CompareAt(x, y, fieldInfo_2);
  }

 private:
  static int Find(const std::string& name) {
    int index = config_key::FieldIndex<T>(name);
    bool plain = false;
    if (index >= 0) {
      T probe{};
      config_key::VisitAt<T>(probe, index, [&](const auto& member) {
        plain = config_key::kPlain<std::remove_cvref_t<decltype(member)>>;
      });
    }
    if (!plain) {
      engine::Log::Error("ConfigCompare2Key: no plain key field \"" + name + "\"");
      return -1;
    }
    return index;
  }

  static int CompareAt(const T& x, const T& y, int index) {
    int result = 0;
    config_key::VisitAt<T>(x, index, [&](const auto& xv) {
      using M = std::remove_cvref_t<decltype(xv)>;
      config_key::VisitAt<T>(y, index, [&](const auto& yv) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(yv)>, M> && config_key::kPlain<M>) {
          result = config_key::Natural(xv, yv);
        }
      });
    });
    return result;
  }

  int fieldInfo_1;  // indexes in T::kFields, -1 when unusable
  int fieldInfo_2;
};
