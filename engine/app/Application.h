#pragma once
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the running program and the few calls it makes to the desktop.
class Application {
 public:
  Application() = delete;

  static std::string productName();  // "Knock Roll"
  static std::string identifier();   // "com.ostrev.knockroll"
  static std::string version();      // the build's version
  static std::string platform();     // "desktop"

  // A random 32-hex-digit id made once per install and kept in Preferences::Current() under
  // "engine.device_id"; a new id is committed at once, on its own (other pending changes stay
  // pending). Never derived from the hardware. Main thread only.
  static std::string deviceUniqueIdentifier();

  // ReachableViaLocalAreaNetwork unless set otherwise (tests, the program's options). Any thread.
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Logs "OpenURL: <url>". When enabled, hands an http, https or mailto URL to xdg-open as its single
  // argument (no shell) and returns true once it is started; the launch runs detached. Off by default.
  // A mailto whose query has an attach field (any case, escaped or not) is refused; xdg-open is looked
  // for in the absolute folders of PATH only.
  static bool OpenURL(const std::string& url);
  static void SetOpenUrlEnabled(bool enabled);
  static bool openUrlEnabled();
};

}  // namespace engine
