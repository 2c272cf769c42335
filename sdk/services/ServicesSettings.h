#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// Where the game's online services live: the settings file data/services.json (or a file named on the
// command line), a JSON object whose known keys are all optional:
//   "remote_config", "database", "analytics", "web_time"  addresses, http(s)://host[:port][/path]
//   "ads_app_key"                                          the ads application key (text)
//   "ads", "store", and any section a kit registers        objects, kept for their kit to read
// Every address is empty by default, which means offline. A file that is not such an object, or holds
// a bad address or a bad section, is refused whole: one error line, and the defaults serve. Unknown keys
// are logged and ignored. The environment variables kAnalyticsVariable and kWebTimeVariable override
// their entry when set (see AnalyticsAddress, WebTimeAddress). Main thread only.
class ServicesSettings {
 public:
  static constexpr const char* kAssetName = "services.json";
  static constexpr const char* kAnalyticsVariable = "KNOCKROLL_ANALYTICS_URL";
  static constexpr const char* kWebTimeVariable = "KNOCKROLL_TIME_URL";

  // A kit's check of its own section: an error text naming the fault, empty when the section is good.
  using SectionCheck = std::function<std::string(const nlohmann::json& section)>;

  std::string remoteConfigUrl;  // "remote_config"
  std::string databaseUrl;      // "database"
  std::string analyticsUrl;     // "analytics"
  std::string webTimeUrl;       // "web_time"
  std::string adsAppKey;        // "ads_app_key"

  // The section of that name as the file gave it (an object), or null when the file had none.
  const nlohmann::json* Section(const std::string& name) const;

  // The analytics collector's and the web clock's addresses: the environment variable when it is set
  // to a good address (a bad one is logged and ignored), else the file's entry. Read at each call.
  std::string AnalyticsAddress() const;
  std::string WebTimeAddress() const;

  // Reads a settings text. None when it must be refused; error then says why.
  static std::optional<ServicesSettings> Parse(std::string_view text, std::string& error);
  // The settings of the given file, or of the asset kAssetName when file is empty; the defaults when
  // it is missing (a named file that cannot be read is an error line) or refused. A named file that is
  // a folder or holds more than kMaxFileBytes is not a settings file at all: when unusable is given it
  // receives the error line naming the file, unlogged, for the caller to stop on; else it is logged.
  static ServicesSettings Load(const std::string& file = "", std::string* unusable = nullptr);
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // The settings in force: the defaults until SetCurrent.
  static const ServicesSettings& Current();
  static void SetCurrent(ServicesSettings settings);

  // Lets a kit own a section "name": the file may then hold it as an object, which check (when given)
  // must accept. "ads" and "store" are known from the start, with no check.
  static void RegisterSection(const std::string& name, SectionCheck check = {});

  // Whether text is empty or an http(s)://host[:port][/path] address: a host of letters, digits, "."
  // and "-" (or a bracketed IPv6 address), a port of 1 to 65535, a path of printable characters
  // without spaces, quotes, "?", "#" or "\".
  static bool IsValidAddress(std::string_view text);

 private:
  std::map<std::string, nlohmann::json> sections_;
};

}  // namespace sdk
