#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Preference helpers: a bool as the integer 1 or 0, a 64-bit integer as its decimal text. They write
// through to the current preference store and never save it.
class PlayerPrefX {
 public:
  static void SetBool(const std::string& key, bool value);
  // True only when the stored integer is exactly 1; a missing key gives defaultValue.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SetLong(const std::string& key, int64_t value);
  // A missing key, or text that is not a whole 64-bit number, gives defaultValue.
  static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
  // The stored whole 64-bit number; none for a missing key or any other text.
  static std::optional<int64_t> FindLong(const std::string& key);
};
