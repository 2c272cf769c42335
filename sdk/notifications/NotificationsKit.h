#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/ui/UiEvent.h"
#include "sdk/notifications/InboxFolder.h"
#include "sdk/notifications/NotificationContent.h"

namespace sdk {

// Our simulated notifications kit, a process-wide component: its object survives scene loads.
// - Scheduled local notifications are kept in kScheduledFile of the data folder, each with the Unix
//   time at which it is due.
// - A notification the player opens arrives as a JSON file dropped into the folder kInboxFolder of the
//   data folder: {"type": "local", "title": "...", "body": "..."} or {"type": "remote", "data":
//   {"key": "text", ...}}. Once initialised, and while the opened events have listeners, the inbox is
//   polled every kInboxPollSeconds of real time. Only a real folder is read (a link in its place is
//   refused with a log line) and only regular files in it (links are passed over). A poll takes the
//   next kInboxFilesPerPoll files of the folder's own listing, reading no more than kInboxNamesPerPoll
//   names, and handles them in file-name order; the rest wait for the next poll, which goes on down
//   the listing, and a poll at its end starts over. Each file read is removed. A file over
//   kMaxInboxBytes, or one that does not parse as such a notification, is moved into the subfolder
//   "rejected" with a log line; when it cannot be moved it stays where it is, is passed over (not
//   counted) for the rest of the run, and the log says so. File names are logged through ForLog.
// - The push token is made locally when the kit initialises and held until pushTokenReceived has a
//   listener; it is never logged.
// Events are delivered by this component's Update on the main thread. Main thread only.
class NotificationsKit : public engine::Component {
  ENGINE_COMPONENT(NotificationsKit)

 public:
  static constexpr const char* kScheduledFile = "notifications_scheduled.json";
  static constexpr const char* kInboxFolder = "notifications_inbox";
  static constexpr const char* kRejectedFolder = "rejected";
  static constexpr uintmax_t kMaxInboxBytes = 64 * 1024;
  static constexpr double kInboxPollSeconds = 1.0;
  static constexpr size_t kInboxFilesPerPoll = 32;
  static constexpr int kInboxNamesPerPoll = 1024;

  struct Scheduled {
    NotificationContent content;
    int64_t dueUnixSeconds = 0;
  };

  // Starts the kit; it reports itself initialised from the next frame on. Later calls do nothing.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // --- events (listeners may call back into the kit)
  engine::PlayState<engine::UiEvent<const NotificationContent&>> localNotificationOpened;
  engine::PlayState<engine::UiEvent<const RemoteNotification&>> remoteNotificationOpened;
  engine::PlayState<engine::UiEvent<const std::string&>> pushTokenReceived;

  // Drops every pending local notification.
  void CancelAllPendingLocalNotifications();
  // Adds one that is due delaySeconds from now by the wall clock, shown once.
  void ScheduleLocalNotification(const NotificationContent& content, int64_t delaySeconds);
  // The pending ones, as kept in the file (empty when it is missing or unreadable).
  static std::vector<Scheduled> PendingLocalNotifications();

  // Polls the inbox now (the poll does this on its own).
  void ReadInbox();

  // An outside text as a log line writes it: as it is, unless it holds a control character (a line
  // break, an escape); then those are written as \n, \r, \t, \xHH or \uHHHH and a backslash as \\,
  // so no text can break a line or forge one.
  static std::string ForLog(std::string_view text);

  static std::string InboxPath();
  static std::string ScheduledPath();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void SaveScheduled(const std::vector<Scheduled>& scheduled);
  void Deliver(const std::string& name);

  engine::PlayState<bool> initialized_;
  engine::PlayState<bool> starting_;
  engine::PlayState<std::string> token_;  // until delivered
  engine::PlayState<int64_t> lastPollUs_;
  engine::PlayState<InboxFolder> inbox_;
  engine::PlayState<std::set<std::string>> passedOver_;  // bad files that could not be moved aside
  engine::PlayState<bool> inboxRefused_;                 // logged once until the inbox reads again
};

}  // namespace sdk
