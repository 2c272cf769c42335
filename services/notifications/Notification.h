#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PlayState.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "sdk/notifications/NotificationContent.h"

namespace sdk {
class NotificationsKit;
}

// Connects the game to the notifications kit (kit, else the one on this object, added when there is
// none). Once the analytics back end is ready it initialises the kit, polls it every 0.1 s of game time
// until it reports itself initialised, then listens for opened local and push notifications (reported
// as "notification_click") and the push token (logged by its first 8 characters only). Becoming
// inactive drops the listeners and the ready-event registration. Main thread only.
class Notification : public engine::Component {
  ENGINE_COMPONENT(Notification)

 public:
  static constexpr float kPollSeconds = 0.1f;
  static constexpr size_t kTokenShown = 8;

  engine::Ref<sdk::NotificationsKit> kit;  // set in the scene, else found or added

  // The start check: the set-up now when the back end is ready, else on its ready event.
  void CheckInitFirebase();
  // Starts the set-up routine on this component (the ready event's handler).
  void InitNotification();

  static void OnLocalNotificationOpened(const sdk::NotificationContent& delivered);
  static void OnRemoteNotificationOpened(const sdk::RemoteNotification& delivered);
  void OnPushTokenReceived(const std::string& obj);

  // The reminder schedule; nothing in the game calls it. Cancels every pending local notification and
  // schedules one reminder per delay of ReminderHours at the device clock's local hour now.
  void SetUpNotification();
  // The delays in hours for a local hour (0 to 23): 2 from 6 to 19, 6 from 2 to 15, then 24, 48, 72,
  // 120, 168 and 336.
  static std::vector<int> ReminderHours(int localHour);
  // A reminder with a title (each of five with probability 1/5) and a body (each of three, 1/3) drawn
  // from engine::Random::Shared(), with the product's name.
  static sdk::NotificationContent PrepareRemind();

  bool isSubscribeEvent() const { return isSubscribeEvent_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  sdk::NotificationsKit* Kit();
  engine::Routine IEInitNotification();

  engine::PlayState<bool> isSubscribeEvent_;
  engine::PlayState<int> readyListener_;          // id on the ready event, 0 for none
  engine::PlayState<std::vector<int>> listeners_;  // ids on the kit's three events
};
