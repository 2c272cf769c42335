/*
 * Tests the static bridge that calls native methods by class and method name and carries messages
 * back to named objects. Registrations are static and outlast a test's engine, so the fixture
 * resets them when it ends. Replies are observed through a component that records what it
 * receives, and a test must step the engine before looking, because a message is delivered in the
 * next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "sdk/bridge/DesktopInAppReview.h"
#include "sdk/bridge/NativeBridge.h"
#include "sdk/bridge/NativeMessageReceiver.h"

using sdk::NativeBridge;

namespace {

constexpr int64_t kFrame = 10000;

class Inbox : public engine::Component, public sdk::NativeMessageReceiver {
  ENGINE_COMPONENT(Inbox)

 public:
  void OnNativeMessage(const std::string& methodName, const std::string& argument) override {
    received.emplace_back(methodName, argument);
  }
  std::vector<std::pair<std::string, std::string>> received;
};

class NativeBridgeTest : public ::testing::Test {
 protected:
  NativeBridgeTest() { engine::Log::SetStderr(false); }
  // The body runs before the member eng is destroyed, so the bridge is reset while the engine
  // still exists.
  ~NativeBridgeTest() override {
    NativeBridge::Reset();
    engine::Log::SetStderr(true);
  }
  engine::Engine eng;
};

TEST_F(NativeBridgeTest, AStaticMethodIsFoundByClassAndMethodNameOnly) {
  std::vector<std::string> seen;
  // The handler refers to the local seen, so it must be gone before the test returns; Unregister
  // below removes it.
  NativeBridge::Register("a.B", "Run", [&seen](const std::vector<std::string>& args) { seen = args; });
  EXPECT_TRUE(NativeBridge::CallStatic("a.B", "Run", {"x", "y"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));

  engine::LogCapture log;
  // Each half of the key is wrong in turn: a known class with an unknown method, then the reverse.
  EXPECT_FALSE(NativeBridge::CallStatic("a.B", "Walk", {}));
  EXPECT_FALSE(NativeBridge::CallStatic("a.C", "Run", {}));
  EXPECT_TRUE(log.Contains("native bridge: no method a.C.Run"));
  NativeBridge::Unregister("a.B", "Run");
  EXPECT_FALSE(NativeBridge::CallStatic("a.B", "Run", {}));
}

TEST_F(NativeBridgeTest, AMessageReachesTheNamedObjectOnTheNextFrameNeverAtOnce) {
  auto* inbox = eng.CreateObject("Receiver")->AddComponent<Inbox>();
  auto* other = eng.CreateObject("Other")->AddComponent<Inbox>();
  NativeBridge::SendMessage("Receiver", "Answer", "done");
  EXPECT_TRUE(inbox->received.empty()) << "not inside the call";
  eng.Step(kFrame);
  ASSERT_EQ(inbox->received.size(), 1u);
  EXPECT_EQ(inbox->received[0], (std::pair<std::string, std::string>{"Answer", "done"}));
  EXPECT_TRUE(other->received.empty());
  eng.Step(kFrame);
  EXPECT_EQ(inbox->received.size(), 1u) << "delivered once";
}

TEST_F(NativeBridgeTest, AMessageForAMissingObjectIsLoggedAndDropped) {
  engine::GameObject* gone = eng.CreateObject("Receiver");
  auto* inbox = gone->AddComponent<Inbox>();
  NativeBridge::SendMessage("Receiver", "Answer", "late");
  // Switched off after the send but before the step: the object is looked up at delivery, and an
  // inactive one counts as missing.
  gone->SetActive(false);
  engine::LogCapture log;
  eng.Step(kFrame);
  EXPECT_TRUE(inbox->received.empty());
  EXPECT_TRUE(log.Contains("native bridge: no object Receiver for Answer"));
}

TEST_F(NativeBridgeTest, TheDesktopReviewAnswersItsCallerThroughTheCallbackItNamed) {
  auto* inbox = eng.CreateObject("RateMeDialog")->AddComponent<Inbox>();
  // If this empty handler survived Reset, CallStatic would still return true but the inbox would
  // stay empty.
  NativeBridge::Register(sdk::DesktopInAppReview::kClassName, sdk::DesktopInAppReview::kRequestMethod,
                         [](const std::vector<std::string>&) {});
  NativeBridge::Reset();  // the stand-in comes back with the defaults
  ASSERT_TRUE(NativeBridge::CallStatic("com.ostrev.utils.appreview.OstrevInappReview", "RequestStoreReview",
                                       {"RateMeDialog", "OnAndroidRatingDialogCallback"}));
  eng.Step(kFrame);
  ASSERT_EQ(inbox->received.size(), 1u);
  EXPECT_EQ(inbox->received[0].first, "OnAndroidRatingDialogCallback");

  engine::LogCapture log;
  // The result only says that a method was found, so a call with too few arguments still returns
  // true and its complaint goes to the log.
  EXPECT_TRUE(NativeBridge::CallStatic(sdk::DesktopInAppReview::kClassName, "RequestStoreReview", {"only one"}));
  eng.Step(kFrame);
  EXPECT_EQ(inbox->received.size(), 1u);
  EXPECT_TRUE(log.Contains("in-app review: the request needs a receiver and a callback name"));
}

}  // namespace
