#include "sdk/services/ServicesSettings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/BoundedFile.h"
#include "engine/json/JsonDepth.h"
#include "engine/log/Log.h"

namespace sdk {
namespace {

constexpr std::size_t kMaxKeyLength = 256;

std::map<std::string, ServicesSettings::SectionCheck>& Sections() {
  static std::map<std::string, ServicesSettings::SectionCheck> sections = {{"ads", {}}, {"store", {}}};
  return sections;
}

ServicesSettings& CurrentSettings() {
  static ServicesSettings settings;
  return settings;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool ValidHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
  }
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  return host.front() != '.' && host.front() != '-';
}

bool ValidPort(std::string_view port) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  return !port.empty() && ec == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

bool ValidPath(std::string_view path) {
  for (char c : path) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '"' || c == '?' || c == '#' || c == '\\' || c == '<' || c == '>')
      return false;
  }
  return true;
}

// The address member: empty when absent; false (with error) when it is not a good address.
bool ReadAddress(const nlohmann::json& file, const char* key, std::string& out, std::string& error) {
  auto it = file.find(key);
  if (it == file.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" is not a text";
    return false;
  }
  const std::string& value = it->get_ref<const std::string&>();
  if (!ServicesSettings::IsValidAddress(value)) {
    error = std::string("\"") + key + "\" is not an http(s)://host[:port][/path] address";
    return false;
  }
  out = value;
  return true;
}

bool ValidKey(const std::string& key) {
  if (key.size() > kMaxKeyLength) return false;
  for (char c : key)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// The variable's value when it is set to a good address; fallback otherwise.
std::string Overridden(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  if (!value) return fallback;
  if (!ServicesSettings::IsValidAddress(value)) {
    engine::Log::Warning(std::string("services settings: ") + variable +
                         " is not an http(s)://host[:port][/path] address; it is ignored");
    return fallback;
  }
  return value;
}

}  // namespace

bool ServicesSettings::IsValidAddress(std::string_view text) {
  if (text.empty()) return true;
  std::string_view rest;
  if (StartsWithNoCase(text, "http://"))
    rest = text.substr(7);
  else if (StartsWithNoCase(text, "https://"))
    rest = text.substr(8);
  else
    return false;
  std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  std::string_view host = authority;
  std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    if (!ValidPort(authority.substr(colon + 1))) return false;
  }
  return ValidHost(host) && ValidPath(path);
}

std::optional<ServicesSettings> ServicesSettings::Parse(std::string_view text, std::string& error) {
  nlohmann::json file = engine::JsonDepth::Parse(text);
  if (file.is_discarded() || !file.is_object()) {
    error = "it is not a JSON object";
    return std::nullopt;
  }
  ServicesSettings settings;
  if (!ReadAddress(file, "remote_config", settings.remoteConfigUrl, error) ||
      !ReadAddress(file, "database", settings.databaseUrl, error) ||
      !ReadAddress(file, "analytics", settings.analyticsUrl, error) ||
      !ReadAddress(file, "web_time", settings.webTimeUrl, error))
    return std::nullopt;
  if (auto it = file.find("ads_app_key"); it != file.end()) {
    if (!it->is_string() || !ValidKey(it->get_ref<const std::string&>())) {
      error = "\"ads_app_key\" is not a text of printable characters";
      return std::nullopt;
    }
    settings.adsAppKey = it->get<std::string>();
  }
  for (const auto& [key, value] : file.items()) {
    if (key == "remote_config" || key == "database" || key == "analytics" || key == "web_time" ||
        key == "ads_app_key")
      continue;
    auto section = Sections().find(key);
    if (section == Sections().end()) {
      engine::Log::Warning("services settings: the unknown key \"" + key + "\" is ignored");
      continue;
    }
    if (!value.is_object()) {
      error = "the section \"" + key + "\" is not an object";
      return std::nullopt;
    }
    if (section->second) {
      if (std::string fault = section->second(value); !fault.empty()) {
        error = "the section \"" + key + "\": " + fault;
        return std::nullopt;
      }
    }
    settings.sections_[key] = value;
  }
  return settings;
}

ServicesSettings ServicesSettings::Load(const std::string& file, std::string* unusable) {
  std::optional<std::string> text;
  std::string name = file.empty() ? std::string("the asset ") + kAssetName : "'" + file + "'";
  if (file.empty()) {
    text = engine::Assets::LoadText(kAssetName);
    if (!text) return ServicesSettings();  // no file: offline
  } else {
    engine::BoundedFile::Result read = engine::BoundedFile::Read(file, kMaxFileBytes);
    if (read.status == engine::BoundedFile::Status::Unreadable) {
      engine::Log::Error("services settings: cannot read " + name + "; every service is offline");
      return ServicesSettings();
    }
    if (!read.ok()) {
      std::string line = "services settings: " + name + " " + read.error;
      if (unusable)
        *unusable = std::move(line);
      else
        engine::Log::Error(line + "; every service is offline");
      return ServicesSettings();
    }
    text = std::move(read.text);
  }
  std::string error;
  std::optional<ServicesSettings> settings = Parse(*text, error);
  if (!settings) {
    engine::Log::Error("services settings: " + name + " is refused (" + error + "); every service is offline");
    return ServicesSettings();
  }
  return std::move(*settings);
}

const ServicesSettings& ServicesSettings::Current() { return CurrentSettings(); }

void ServicesSettings::SetCurrent(ServicesSettings settings) { CurrentSettings() = std::move(settings); }

void ServicesSettings::RegisterSection(const std::string& name, SectionCheck check) {
  Sections()[name] = std::move(check);
}

const nlohmann::json* ServicesSettings::Section(const std::string& name) const {
  auto it = sections_.find(name);
  return it == sections_.end() ? nullptr : &it->second;
}

std::string ServicesSettings::AnalyticsAddress() const { return Overridden(kAnalyticsVariable, analyticsUrl); }

std::string ServicesSettings::WebTimeAddress() const { return Overridden(kWebTimeVariable, webTimeUrl); }

}  // namespace sdk
