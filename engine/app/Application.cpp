#include "engine/app/Application.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

#ifndef KNOCKROLL_VERSION
#define KNOCKROLL_VERSION "0.0.0"
#endif

namespace engine {
namespace {

constexpr const char* kDeviceIdKey = "engine.device_id";

std::atomic<NetworkReachability> gReachability{NetworkReachability::ReachableViaLocalAreaNetwork};
std::atomic<bool> gOpenUrlEnabled{false};

bool IsDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewDeviceId() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int word = 0; word < 4; ++word) {
    uint32_t bits = source();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id.push_back(kHex[bits & 0xf]);
  }
  return id;
}

char Lower(char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A mail link's query field name as a mail program reads it: percent escapes decoded, lower case.
std::string FieldName(std::string_view field) {
  std::string name;
  for (size_t i = 0; i < field.size() && field[i] != '='; ++i) {
    int high = -1, low = -1;
    if (field[i] == '%' && i + 2 < field.size() && (high = HexDigit(field[i + 1])) >= 0 &&
        (low = HexDigit(field[i + 2])) >= 0) {
      name.push_back(Lower(static_cast<char>(high * 16 + low)));
      i += 2;
    } else {
      name.push_back(Lower(field[i]));
    }
  }
  return name;
}

// Mail programs take an "attach" field (some also "attachment") as a local file to attach: a link
// could send the player's files away.
bool AsksForAttachment(const std::string& mailto) {
  size_t query = mailto.find('?');
  if (query == std::string::npos) return false;
  std::string_view rest(mailto);
  rest = rest.substr(query + 1, rest.find('#', query) - query - 1);
  while (!rest.empty()) {
    size_t end = rest.find_first_of("&;");  // some mail programs split fields on ';' too
    if (FieldName(rest.substr(0, end)).rfind("attach", 0) == 0) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// Only web and mail links: other schemes (file:, desktop entries) would let a link start local programs.
bool IsOpenableUrl(const std::string& url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  std::string lower;
  for (char c : url.substr(0, 8)) lower.push_back(Lower(c));
  if (lower.rfind("mailto:", 0) == 0) return !AsksForAttachment(url);
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The program's full path from $PATH, looked up before forking so the child only calls exec. Only
// absolute entries count: an empty or relative one would run a program from the current folder.
std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir[0] != '/') continue;
    std::string candidate = dir;
    candidate.append("/").append(name);
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

}  // namespace

std::string Application::productName() { return "Knock Roll"; }
std::string Application::identifier() { return "com.ostrev.knockroll"; }
std::string Application::version() { return KNOCKROLL_VERSION; }
std::string Application::platform() { return "desktop"; }

std::string Application::deviceUniqueIdentifier() {
  Preferences& prefs = Preferences::Current();
  std::string id = prefs.GetString(kDeviceIdKey);
  if (IsDeviceId(id)) return id;
  id = NewDeviceId();
  prefs.SetString(kDeviceIdKey, id);
  prefs.SaveKey(kDeviceIdKey);
  return id;
}

NetworkReachability Application::internetReachability() { return gReachability.load(); }

void Application::SetInternetReachability(NetworkReachability reachability) { gReachability = reachability; }

bool Application::OpenURL(const std::string& url) {
  Log::Info("OpenURL: " + url);
  if (!gOpenUrlEnabled.load()) return false;
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL: refused a link that is not http, https or a mailto without attachments");
    return false;
  }
  std::string program = FindInPath("xdg-open");
  if (program.empty()) {
    Log::Error("OpenURL: xdg-open not found");
    return false;
  }
  std::vector<char> arg0(program.begin(), program.end());
  arg0.push_back('\0');
  std::vector<char> arg1(url.begin(), url.end());
  arg1.push_back('\0');
  char* argv[] = {arg0.data(), arg1.data(), nullptr};

  // Forks twice so the launcher belongs to init and no zombie is left: the first child only forks and
  // exits, and is reaped here at once.
  pid_t child = ::fork();
  if (child < 0) {
    Log::Error("OpenURL: fork failed");
    return false;
  }
  if (child == 0) {
    pid_t launcher = ::fork();
    if (launcher == 0) {
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(launcher < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t waited;
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    Log::Error("OpenURL: could not start xdg-open");
    return false;
  }
  return true;
}

void Application::SetOpenUrlEnabled(bool enabled) { gOpenUrlEnabled = enabled; }
bool Application::openUrlEnabled() { return gOpenUrlEnabled.load(); }

}  // namespace engine
