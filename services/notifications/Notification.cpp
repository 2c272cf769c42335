/*
 * Sets up the notifications kit once the analytics back end is ready, reports opened notifications
 * as click events, and can build a schedule of reminders. Enabling the component leads, at once or
 * through the ready event, to a routine that initialises the kit, waits for it and then registers
 * three handlers. Disabling removes those registrations by the ids kept from AddListener, so both
 * id fields must stay in step with what is registered. The reminder part shares only the kit
 * lookup with this path.
 */
#include "services/notifications/Notification.h"

#include <chrono>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/analytics/GeneralGameEventTracker.h"
#include "sdk/notifications/NotificationsKit.h"

using OstrevEventTracker::GeneralGameEventTracker;

// Tries the held reference, then a kit on this object, then adds one. The result is stored because
// the set-up routine and OnDisable read kit directly and must see the same one.
sdk::NotificationsKit* Notification::Kit() {
  if (sdk::NotificationsKit* k = kit.get()) return k;
  sdk::NotificationsKit* k = gameObject()->GetComponent<sdk::NotificationsKit>();
  if (!k) k = gameObject()->AddComponent<sdk::NotificationsKit>();
  kit = k->ref<sdk::NotificationsKit>();
  return k;
}

void Notification::OnEnable() { CheckInitFirebase(); }

void Notification::CheckInitFirebase() {
  FirebaseManager& backEnd = FirebaseManager::Instance();
  if (backEnd.IsInitSuccessful()) {
    InitNotification();
    return;
  }
  // A held id means the ready event is already being listened to; registering again would
  // overwrite that id and leave the first listener impossible to remove.
  if (readyListener_ != 0) return;
  readyListener_ = backEnd.eventInitSuccessful.AddListener([self = ref<Notification>()] {
    if (Notification* n = self.get()) n->InitNotification();
  });
}

void Notification::InitNotification() { StartRoutine(IEInitNotification()); }

engine::Routine Notification::IEInitNotification() {
  engine::Log::Info("ostlog event Notification init EVENT");
  sdk::NotificationsKit* k = Kit();
  k->Initialize();
  while (!k->IsInitialized()) {
    co_await engine::WaitSeconds{kPollSeconds};
    // The kit may go away during the wait, so the pointer is fetched again after each pause;
    // without a kit the set-up ends with nothing registered.
    k = kit.get();
    if (!k) co_return;
  }
  if (!listeners_.empty()) co_return;  // a second set-up finds the handlers already there
  // The order of these ids matters: OnDisable removes entries 0, 1 and 2 from the local, remote
  // and token events.
  listeners_ = {
      k->localNotificationOpened.AddListener(&Notification::OnLocalNotificationOpened),
      k->remoteNotificationOpened.AddListener(&Notification::OnRemoteNotificationOpened),
      k->pushTokenReceived.AddListener([self = ref<Notification>()](const std::string& token) {
        if (Notification* n = self.get()) n->OnPushTokenReceived(token);
      }),
  };
  isSubscribeEvent_ = true;
}

void Notification::OnDisable() {
  // The list is empty until the set-up has finished, so the size test keeps the indexing below in
  // range.
  if (sdk::NotificationsKit* k = kit.get(); k && listeners_.size() == 3) {
    k->localNotificationOpened.RemoveListener(listeners_[0]);
    k->remoteNotificationOpened.RemoveListener(listeners_[1]);
    k->pushTokenReceived.RemoveListener(listeners_[2]);
  }
  listeners_.clear();
  if (readyListener_ != 0) FirebaseManager::Instance().eventInitSuccessful.RemoveListener(readyListener_);
  readyListener_ = 0;
}

void Notification::OnLocalNotificationOpened(const sdk::NotificationContent& delivered) {
  GeneralGameEventTracker::LogNotificationLocalClick(delivered.title, delivered.body);
  // The texts come from outside: the log line writes them through ForLog, the event as they are.
  engine::Log::Info("ostrevnotificationclick : " + sdk::NotificationsKit::ForLog(delivered.title) +
                    sdk::NotificationsKit::ForLog(delivered.body));
}

// Each data pair makes its own event: a push with three pairs reports three clicks, one without
// data reports none.
void Notification::OnRemoteNotificationOpened(const sdk::RemoteNotification& delivered) {
  for (const auto& [key, value] : delivered.data) {
    engine::Log::Info("ostrevnotificationclick remote data: " + sdk::NotificationsKit::ForLog(key) + " - " +
                      sdk::NotificationsKit::ForLog(value));
    GeneralGameEventTracker::LogNotificationRemoteClick(key, value);
  }
}

void Notification::OnPushTokenReceived(const std::string& obj) {
  // The token addresses this install: only its start goes to the log.
  engine::Log::Info("ostlog registration token received : " + obj.substr(0, kTokenShown));
}

std::vector<int> Notification::ReminderHours(int localHour) {
  std::vector<int> hours;
  // Both windows make the short delays land between 8 and 21 o'clock: 6 + 2 and 2 + 6 give 8, 19 +
  // 2 and 15 + 6 give 21. At 17 only the 2-hour delay is added, at 23 neither.
  if (localHour >= 6 && localHour <= 19) hours.push_back(2);
  if (localHour >= 2 && localHour <= 15) hours.push_back(6);
  for (int h : {24, 48, 72, 120, 168, 336}) hours.push_back(h);
  return hours;
}

sdk::NotificationContent Notification::PrepareRemind() {
  const std::string product = engine::Application::productName();
  const std::string titles[] = {product + " is waiting for you!", "Come back to " + product,
                                "\U0001F389IMMEDIATELY", "COME ON\U0001F64C ", "Let's have fun\U0001F604"};
  const std::string bodies[] = {product + " is calling!\U0001F4DE", "\U0001F525Hurry up!!!",
                                "Join the race now\U0001F3C3"};
  engine::Random& random = engine::Random::Shared();
  // The upper bounds are exclusive and equal the array lengths, so adding or removing a text means
  // changing its bound too.
  const int title = random.Range(0, 5);
  const int body = random.Range(0, 3);
  return {titles[title], bodies[body]};
}

void Notification::SetUpNotification() {
  sdk::NotificationsKit* k = Kit();
  // Cancelling first keeps repeated calls from piling up a second set of reminders.
  k->CancelAllPendingLocalNotifications();
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  // Texts are drawn anew for each delay, which is passed in seconds: 2 hours become 7200.
  for (int hours : ReminderHours(local.tm_hour)) k->ScheduleLocalNotification(PrepareRemind(), hours * 3600LL);
}
