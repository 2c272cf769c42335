/*
 * Answers a review request through the bridge: Register puts the handler in the registry, and the
 * handler sends its fixed reply to the object and method the caller named, to arrive later through
 * the main thread's queue.
 */
#include "sdk/bridge/DesktopInAppReview.h"

#include "engine/log/Log.h"
#include "sdk/bridge/NativeBridge.h"

namespace sdk {

void DesktopInAppReview::Register() { NativeBridge::Register(kClassName, kRequestMethod, RequestStoreReview); }

void DesktopInAppReview::RequestStoreReview(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    engine::Log::Warning("in-app review: the request needs a receiver and a callback name");
    return;
  }
  engine::Log::Info("in-app review: requested; the desktop has no review sheet");
  NativeBridge::SendMessage(args[0], args[1], kNoReview);
}

}  // namespace sdk
