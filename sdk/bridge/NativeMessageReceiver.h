#pragma once
#include <string>

namespace sdk {

// What a component implements to receive the platform's messages sent to its object by name
// (NativeBridge::SendMessage). Runs on the main thread at the start of a frame.
class NativeMessageReceiver {
 public:
  virtual ~NativeMessageReceiver() = default;
  // One message; a receiver ignores method names it does not know.
  virtual void OnNativeMessage(const std::string& methodName, const std::string& argument) = 0;
};

}  // namespace sdk
