#pragma once
// A world for the ads tests: an in-memory preference store, the engine with the analytics back end
// ready, the toast, and a wall clock the test moves by hand. Frames are 0.01 s of game and real time.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "foundation/support/TestAnalytics.h"
#include "foundation/widgets/ToastUIScript.h"
#include "services/support/AdsFacade.h"

namespace ads_test {

class AdsWorld {
 public:
  static constexpr int64_t kFrameUs = 10000;
  static constexpr int64_t kStartSeconds = 1800000000;  // 2027-01-15

  AdsWorld() {
    engine::Log::SetStderr(false);
    engine::WallClock::Set([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    engine::GameObject* toastObject = eng.CreateObject("Toast");
    toastObject->SetActive(false);
    toast = toastObject->AddComponent<ToastUIScript>();
    toast->goHolder = eng.CreateObject("Holder", toastObject)->ref();
    toast->txtContent = eng.CreateObject("Text", toastObject)->AddComponent<engine::Text>()->ref<engine::Text>();
    toastObject->SetActive(true);
  }
  ~AdsWorld() {
    engine::WallClock::Set(nullptr);
    engine::Log::SetStderr(true);
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) eng.Step(kFrameUs);
  }
  void Seconds(double seconds) { Steps(static_cast<int>(seconds * 100 + 0.5)); }
  // The toast's text while it is shown, else "".
  std::string Toast() const { return toast->goHolder->activeSelf() ? toast->txtContent->text() : ""; }

  int64_t now = kStartSeconds;
  engine::Preferences prefs;
  engine::Engine eng;
  analytics_test::TestAnalytics analytics{eng};
  FreshRemoteConfig freshConfig;
  ToastUIScript* toast = nullptr;
};

}  // namespace ads_test
