#include "sdk/notifications/NotificationsKit.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/json/JsonDepth.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "sdk/files/DataFile.h"

namespace sdk {

namespace fs = std::filesystem;

namespace {

// A token of 64 hex digits from the system's random source.
std::string MakeToken() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 16; ++i) {
    const uint32_t word = device();
    for (int shift = 28; shift >= 0; shift -= 4) token += kHex[(word >> shift) & 0xF];
  }
  return token.substr(0, 64);
}

int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
}

bool IsText(const nlohmann::ordered_json& doc, const char* key) {
  return doc.contains(key) && doc[key].is_string();
}

// What an inbox file holds, or why it is refused.
struct Opened {
  bool remote = false;
  NotificationContent local;
  RemoteNotification push;
};

std::optional<Opened> ParseOpened(const std::string& text, std::string& why) {
  const nlohmann::ordered_json doc = engine::JsonDepth::ParseOrdered(text);
  if (doc.is_discarded() || !doc.is_object() || !IsText(doc, "type")) {
    why = "it is not a notification object";
    return std::nullopt;
  }
  Opened opened;
  const std::string type = doc["type"].get<std::string>();
  if (type == "local") {
    if (!IsText(doc, "title") || !IsText(doc, "body")) {
      why = "a local notification needs a title and a body";
      return std::nullopt;
    }
    opened.local = {doc["title"].get<std::string>(), doc["body"].get<std::string>()};
    return opened;
  }
  if (type == "remote") {
    if (!doc.contains("data") || !doc["data"].is_object()) {
      why = "a push notification needs a data object";
      return std::nullopt;
    }
    for (const auto& [key, value] : doc["data"].items()) {
      if (!value.is_string()) {
        why = "a push notification's data values are texts";
        return std::nullopt;
      }
      opened.push.data.emplace_back(key, value.get<std::string>());
    }
    opened.remote = true;
    return opened;
  }
  why = "its type is neither local nor remote";
  return std::nullopt;
}

}  // namespace

std::string NotificationsKit::InboxPath() { return engine::DataFolder::DefaultFolder() + "/" + kInboxFolder; }
std::string NotificationsKit::ScheduledPath() { return engine::DataFolder::DefaultFolder() + "/" + kScheduledFile; }

void NotificationsKit::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void NotificationsKit::Initialize() {
  if (starting_ || initialized_) return;
  starting_ = true;
  engine::Log::Info("notifications: the simulated notifications kit starts");
}

void NotificationsKit::Update() {
  if (starting_) {
    starting_ = false;
    initialized_ = true;
    token_ = MakeToken();
    lastPollUs_ = engine().time().realtimeUs();
    return;
  }
  if (!initialized_) return;
  if (!token_.empty() && pushTokenReceived.listenerCount() > 0) {
    const std::string token = token_;
    token_ = std::string();
    pushTokenReceived.Invoke(token);
  }
  const int64_t now = engine().time().realtimeUs();
  if (now - lastPollUs_ < engine::Time::ToUs(kInboxPollSeconds)) return;
  lastPollUs_ = now;
  if (localNotificationOpened.listenerCount() > 0 || remoteNotificationOpened.listenerCount() > 0) ReadInbox();
}

void NotificationsKit::ReadInbox() {
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::directory_iterator it(InboxPath(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (it->symlink_status(statusError).type() == fs::file_type::regular) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  for (const std::string& path : files) Deliver(path);
}

void NotificationsKit::Deliver(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  std::string why;
  std::optional<Opened> opened;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return;  // gone meanwhile
  if (size > kMaxInboxBytes) {
    why = "it is over " + std::to_string(kMaxInboxBytes / 1024) + " KiB";
  } else if (std::optional<std::string> text = DataFile::Read(path)) {
    opened = ParseOpened(*text, why);
  } else {
    return;  // unreadable now; the next poll tries again
  }
  if (!opened) {
    const fs::path rejected = fs::path(InboxPath()) / kRejectedFolder;
    fs::create_directories(rejected, ec);
    fs::rename(path, rejected / name, ec);
    if (ec) fs::remove(path, ec);
    engine::Log::Warning("notifications: inbox file " + name + " moved aside: " + why);
    return;
  }
  fs::remove(path, ec);
  if (opened->remote)
    remoteNotificationOpened.Invoke(opened->push);
  else
    localNotificationOpened.Invoke(opened->local);
}

std::vector<NotificationsKit::Scheduled> NotificationsKit::PendingLocalNotifications() {
  std::vector<Scheduled> scheduled;
  std::optional<std::string> text = DataFile::Read(ScheduledPath());
  if (!text) return scheduled;
  const nlohmann::json doc = engine::JsonDepth::Parse(*text);
  if (!doc.is_object() || !doc.contains("scheduled") || !doc["scheduled"].is_array()) {
    engine::Log::Warning(std::string("notifications: ") + kScheduledFile + " does not parse; nothing is pending");
    return scheduled;
  }
  for (const nlohmann::json& entry : doc["scheduled"]) {
    if (!entry.is_object() || !entry.value("title", nlohmann::json()).is_string() ||
        !entry.value("body", nlohmann::json()).is_string() || !entry.value("due", nlohmann::json()).is_number_integer())
      continue;
    scheduled.push_back({{entry["title"].get<std::string>(), entry["body"].get<std::string>()}, entry["due"].get<int64_t>()});
  }
  return scheduled;
}

void NotificationsKit::SaveScheduled(const std::vector<Scheduled>& scheduled) {
  nlohmann::json doc = {{"scheduled", nlohmann::json::array()}};
  for (const Scheduled& s : scheduled)
    doc["scheduled"].push_back({{"title", s.content.title}, {"body", s.content.body}, {"due", s.dueUnixSeconds}});
  std::string error;
  if (!DataFile::Replace(ScheduledPath(), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
    engine::Log::Error(std::string("notifications: cannot write ") + kScheduledFile + ": " + error);
}

void NotificationsKit::CancelAllPendingLocalNotifications() { SaveScheduled({}); }

void NotificationsKit::ScheduleLocalNotification(const NotificationContent& content, int64_t delaySeconds) {
  std::vector<Scheduled> scheduled = PendingLocalNotifications();
  scheduled.push_back({content, NowUnixSeconds() + delaySeconds});
  SaveScheduled(scheduled);
}

}  // namespace sdk
