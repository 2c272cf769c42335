#pragma once
#include <any>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/json/Field.h"
#include "engine/log/Log.h"
#include "gamedata/tables/ConfigKeyField.h"
#include "gamedata/tables/RecordCompare.h"

// Orders rows by one key field, found by name in T's field table. The key field must be a plain field
// (bool, integer, floating, text) or an optional one; a null key sorts before every key. A name the table
// does not hold, or a field with no natural order, is logged as an error when the comparer is made, and
// then every row compares equal and no probe can be built.
template <engine::FieldRecord T>
class ConfigCompareKey : public RecordCompare<T> {
 public:
  explicit ConfigCompareKey(const std::string& fieldname)
      : fieldName_(fieldname), fieldInfo(config_key::FieldIndex<T>(fieldname)) {
    if (fieldInfo < 0 || !config_key::IsComparable<T>(fieldInfo)) {
      engine::Log::Error("ConfigCompareKey: no comparable key field \"" + fieldname + "\"");
      fieldInfo = -1;
    }
  }

  std::optional<T> MakeKeySearch(const std::any& key) const override {
    if (fieldInfo < 0) return std::nullopt;
    T probe{};
    if (!config_key::AssignAt(probe, fieldInfo, key)) return std::nullopt;
    return probe;
  }

  int OnRecordCompare(const T& x, const T& y) const override {
    if (fieldInfo < 0) return 0;
    int result = 0;
    config_key::VisitAt<T>(x, fieldInfo, [&](const auto& xv) {
      using M = std::remove_cvref_t<decltype(xv)>;
      config_key::VisitAt<T>(y, fieldInfo, [&](const auto& yvAny) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(yvAny)>, M>) {
          const M& yv = yvAny;
          if constexpr (config_key::kPlain<M>) {
            result = config_key::Natural(xv, yv);
          } else if constexpr (config_key::OptionalPlain<M>::value) {
            if (!xv || !yv) {
              result = xv ? 1 : (yv ? -1 : 0);
            } else {
              result = config_key::Natural(*xv, *yv);
            }
          }
        }
      });
    });
    return result;
  }

  const std::string& fieldName() const { return fieldName_; }

 private:
  std::string fieldName_;
  int fieldInfo;  // index of the key field in T::kFields, -1 when unusable
};
