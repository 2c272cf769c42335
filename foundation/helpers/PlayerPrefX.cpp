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
  std::string text = engine::Preferences::Current().GetString(key, std::to_string(defaultValue));
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return defaultValue;
  return value;
}
