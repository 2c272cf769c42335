/*
 * Runs a simulated notification service from the component's Update. Initialize only raises a
 * flag; the next Update makes the push token and starts the poll clock, and later ones hand the
 * token over and poll the inbox. A poll goes from ReadInbox, which picks a batch of names, to
 * Deliver, which reads and parses each file, then removes it and raises the matching event or
 * moves it aside. Scheduling is separate from this: the pending list lives only in its JSON file,
 * which is read whole, changed and written back.
 */
#include "sdk/notifications/NotificationsKit.h"

#include <algorithm>
#include <chrono>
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
#include "sdk/notifications/InboxFolder.h"

namespace sdk {

namespace {

// A token of 64 hex digits from the system's random source.
std::string MakeToken() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 16; ++i) {
    const uint32_t word = device();
    // Takes the word four bits at a time from the top, so 0x1a2b3c4d adds "1a2b3c4d", leading
    // zeros included.
    for (int shift = 28; shift >= 0; shift -= 4) token += kHex[(word >> shift) & 0xF];
  }
  return token.substr(0, 64);
}

int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
}

// The key is looked for first because operator[] on a const document must not be given a missing
// key. A document that is no object contains nothing, so the answer is then false.
bool IsText(const nlohmann::ordered_json& doc, const char* key) {
  return doc.contains(key) && doc[key].is_string();
}

// What an inbox file holds, or why it is refused.
struct Opened {
  bool remote = false;
  NotificationContent local;
  RemoteNotification push;
};

// Sets why exactly when it returns nothing. The ordered JSON type keeps the members as they stand
// in the file, which the push data's order depends on.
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
    // One value that is not a text refuses the whole notification, while an empty data object is
    // accepted and gives no pairs.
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
  // Two flags are needed: starting_ covers the time until the next Update, initialized_ the time
  // after it, so a repeated call in either makes no second token.
  if (starting_ || initialized_) return;
  starting_ = true;
  engine::Log::Info("notifications: the simulated notifications kit starts");
}

void NotificationsKit::Update() {
  if (starting_) {
    starting_ = false;
    initialized_ = true;
    token_ = MakeToken();
    // Counts as a poll, so the first real one comes a full interval after the start.
    lastPollUs_ = engine().time().realtimeUs();
    return;
  }
  if (!initialized_) return;
  if (!token_.empty() && pushTokenReceived.listenerCount() > 0) {
    // Copied and cleared before the event, so the token goes out once, even if a listener calls
    // back into the kit.
    const std::string token = token_;
    token_ = std::string();
    pushTokenReceived.Invoke(token);
  }
  const int64_t now = engine().time().realtimeUs();
  if (now - lastPollUs_ < engine::Time::ToUs(kInboxPollSeconds)) return;
  // The clock moves on even when nobody listens, so a listener added later waits for the next
  // interval, not for a poll that is overdue.
  lastPollUs_ = now;
  if (localNotificationOpened.listenerCount() > 0 || remoteNotificationOpened.listenerCount() > 0) ReadInbox();
}

void NotificationsKit::ReadInbox() {
  const std::string inbox = InboxPath();
  // The check for listeners is in Update. A direct call handles and removes files whether or not
  // anyone listens.
  const InboxFolder::Opened state = inbox_.Open(inbox);
  if (state == InboxFolder::Opened::Link || state == InboxFolder::Opened::NotAFolder) {
    if (!inboxRefused_)
      engine::Log::Warning("notifications: the inbox " + ForLog(inbox) +
                           (state == InboxFolder::Opened::Link ? " is a link" : " is not a folder") +
                           "; only a real folder there is read");
    inboxRefused_ = true;
    return;
  }
  // Cleared for a missing or unreadable inbox too, so a link that appears after that is logged
  // again.
  inboxRefused_ = false;
  if (state != InboxFolder::Opened::Ready) return;  // missing, or unreadable for now
  std::vector<std::string> names;
  bool maybeFile = false;
  // Folders, links and passed-over names use up the name budget but not the file budget. With 40
  // good files waiting, one poll takes 32, the next takes the other 8 and meets the end of the
  // listing, and the third starts a new pass.
  for (int read = 0; read < kInboxNamesPerPoll && names.size() < kInboxFilesPerPoll; ++read) {
    std::optional<std::string> name = inbox_.NextName(maybeFile);
    if (!name) break;
    if (maybeFile && !passedOver_.contains(*name)) names.push_back(std::move(*name));
  }
  // Sorts this batch only; a file in a later batch may have a name that comes earlier.
  std::sort(names.begin(), names.end());
  // The batch is a local list, so a listener may call ReadInbox meanwhile. A name handled by that
  // inner call then reads as gone here and is skipped.
  for (const std::string& name : names) Deliver(name);
}

void NotificationsKit::Deliver(const std::string& name) {
  std::string text;
  std::string why;
  std::optional<Opened> opened;
  switch (inbox_.ReadFile(name, kMaxInboxBytes, text)) {
    case InboxFolder::Read::Text:
      opened = ParseOpened(text, why);
      break;
    case InboxFolder::Read::TooLarge:
      why = "it is over " + std::to_string(kMaxInboxBytes / 1024) + " KiB";
      break;
    // Neither is a bad notification, so the entry is left alone without a log line.
    case InboxFolder::Read::NotAFile:
    case InboxFolder::Read::Gone:
      return;
    case InboxFolder::Read::Unreadable:
      return;  // unreadable now; the next pass tries again
  }
  // Reached without a value for an oversized file or one that ParseOpened refused. In both cases
  // why holds one of this code's own texts and nothing from the file, so it is logged without
  // ForLog.
  if (!opened) {
    std::string error;
    switch (inbox_.MoveInto(name, kRejectedFolder, error)) {
      case InboxFolder::Moved::Done:
        engine::Log::Warning("notifications: inbox file " + ForLog(name) + " moved aside: " + why);
        break;
      case InboxFolder::Moved::Gone:
        break;
      // It is the name that is remembered, so another file put there later under the same name is
      // passed over as well.
      case InboxFolder::Moved::Failed:
        // Never deleted: it stays for whoever put it there, and is not read again this run.
        passedOver_.insert(name);
        engine::Log::Warning("notifications: inbox file " + ForLog(name) + " cannot be moved aside (" +
                             ForLog(error) + "); it stays in the inbox, unread for the rest of the run: " + why);
        break;
    }
    return;
  }
  // Removed before the event, so a listener that calls ReadInbox does not meet the same file
  // again. The event uses the parsed copy.
  inbox_.Remove(name);
  if (opened->remote)
    remoteNotificationOpened.Invoke(opened->push);
  else
    localNotificationOpened.Invoke(opened->local);
}

// Works on bytes in two passes: the first looks for a control character, and the second, run only
// if there is one, writes the escapes.
std::string NotificationsKit::ForLog(std::string_view text) {
  const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  // C1 controls (U+0080 to U+009F) are two bytes in UTF-8: 0xC2, then 0x80 to 0x9F.
  const auto isC1 = [&text](size_t i) {
    // The length test keeps a 0xC2 at the very end of the text from reading past it.
    return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
  };
  bool plain = true;
  for (size_t i = 0; i < text.size() && plain; ++i) plain = !isControl(static_cast<unsigned char>(text[i])) && !isC1(i);
  // A backslash alone does not count as a reason to escape, so a\b stays as it is; it is doubled
  // only in a text that also holds a control character.
  if (plain) return std::string(text);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (isControl(c)) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else if (isC1(i)) {
      const auto code = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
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
    // A missing field reads as null and fails its type check, so a damaged entry is skipped and
    // the others are kept. A skipped entry is gone from the file after the next save.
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
  // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
  // would throw on them.
  if (!DataFile::Replace(ScheduledPath(), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
    engine::Log::Error(std::string("notifications: cannot write ") + kScheduledFile + ": " + error);
}

// Writes an empty list and leaves the file in place.
void NotificationsKit::CancelAllPendingLocalNotifications() { SaveScheduled({}); }

void NotificationsKit::ScheduleLocalNotification(const NotificationContent& content, int64_t delaySeconds) {
  std::vector<Scheduled> scheduled = PendingLocalNotifications();
  // The due time is absolute: a delay of 60 taken at 1000000 is stored as 1000060.
  scheduled.push_back({content, NowUnixSeconds() + delaySeconds});
  SaveScheduled(scheduled);
}

}  // namespace sdk
