/*
 * Keeps bools and 64-bit integers in the current preference store, which is looked up afresh on
 * each call. GetLong rests on FindLong, so both agree on what counts as a number.
 */
#include "foundation/helpers/PlayerPrefX.h"

#include <charconv>

#include "engine/prefs/Preferences.h"

void PlayerPrefX::SetBool(const std::string& key, bool value) {
  engine::Preferences::Current().SetInt(key, value ? 1 : 0);
}

bool PlayerPrefX::GetBool(const std::string& key, bool defaultValue) {
  return engine::Preferences::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefX::SetLong(const std::string& key, int64_t value) {
  engine::Preferences::Current().SetString(key, std::to_string(value));
}

int64_t PlayerPrefX::GetLong(const std::string& key, int64_t defaultValue) {
  return FindLong(key).value_or(defaultValue);
}

std::optional<int64_t> PlayerPrefX::FindLong(const std::string& key) {
  engine::Preferences& prefs = engine::Preferences::Current();
  if (!prefs.HasKey(key)) return std::nullopt;
  std::string text = prefs.GetString(key);
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end check is what rejects "12a";
  // a number too large for 64 bits is reported through ec.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}
