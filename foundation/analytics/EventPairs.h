#pragma once
#include <any>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "foundation/analytics/FirebaseManager.h"

// Builds the catalogues' parameter lists: names and texts become std::string, numbers keep their type,
// an absent optional becomes an empty value (which the sink skips).
class EventPairs {
 public:
  template <class... Args>
  static FirebaseManager::EventParams Make(Args&&... args) {
    return {Value(std::forward<Args>(args))...};
  }

  // A 0-based index sent 1-based: a 32-bit integer, or 64-bit for the one index past its range.
  static std::any Number(int index) {
    if (index == std::numeric_limits<int32_t>::max()) return int64_t{index} + 1;
    return int32_t{index + 1};
  }
  // The same number's decimal digits, for event names.
  static std::string Digits(int index) { return std::to_string(int64_t{index} + 1); }

 private:
  static std::any Value(const char* text) { return std::string(text); }
  static std::any Value(std::string text) { return text; }
  static std::any Value(int32_t number) { return number; }
  static std::any Value(double number) { return number; }
  static std::any Value(std::any value) { return value; }
  template <class T>
  static std::any Value(const std::optional<T>& value) {
    return value ? Value(*value) : std::any();
  }
};
