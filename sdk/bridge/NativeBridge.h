#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

// Our bridge to platform classes. Platform code registers static methods by class and method name;
// the game calls them with text arguments. A platform class answers by a message addressed to a scene
// object by name, delivered on a later frame. The desktop's stand-ins (DesktopInAppReview) are
// registered from the start. Main thread only.
class NativeBridge {
 public:
  using StaticMethod = std::function<void(const std::vector<std::string>& args)>;

  // Registers className.methodName, replacing an earlier registration of the same pair.
  static void Register(const std::string& className, const std::string& methodName, StaticMethod method);
  // Removes the registration, if any.
  static void Unregister(const std::string& className, const std::string& methodName);
  // Back to the desktop's stand-ins only (tests).
  static void Reset();

  // Runs the registered method with args and returns true; false, with a warning line, when nothing is
  // registered under the pair. The method may call SendMessage, never expect its delivery at once.
  static bool CallStatic(const std::string& className, const std::string& methodName,
                         const std::vector<std::string>& args);

  // Queues methodName(argument) for the scene object named objectName on the current engine's
  // main-thread queue: at the start of the next frame every NativeMessageReceiver component of the
  // first active object of that name receives it. No such object then, or no engine now: a warning
  // line and nothing else.
  static void SendMessage(const std::string& objectName, const std::string& methodName,
                          const std::string& argument);
};

}  // namespace sdk
