/*
 * Feeds a GUILog component through the static Log and checks its queue, its joined text and the
 * label that shows it. The fixture builds a fresh engine and component for each test, so the queue
 * starts from the same state each time. Lines arrive at once through Log::Info and Log::Error,
 * while the label is read only after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "foundation/debug/GUILog.h"

using engine::Engine;
using engine::Log;

namespace {

class GUILogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }

  Engine engine;
  // Adding the component is enough to queue the start line: the first test finds it there without
  // stepping a frame. This initialiser uses engine, which must therefore stay declared above it.
  GUILog* guiLog = engine.CreateObject("Log")->AddComponent<GUILog>();
};

TEST_F(GUILogTest, KeepsTheLatest21InfoAndErrorLinesAndIgnoresWarnings) {
  ASSERT_EQ(guiLog->myLogQueue().size(), 1u);
  EXPECT_EQ(guiLog->myLogQueue().front(), GUILog::kStartLine);

  Log::Warning("a warning");
  Log::Error("line 1");
  for (int i = 2; i <= 20; ++i) Log::Info("line " + std::to_string(i));
  auto queue = guiLog->myLogQueue();
  ASSERT_EQ(queue.size(), 21u);  // the start line and 20 more: nothing dropped yet
  EXPECT_EQ(queue.front(), GUILog::kStartLine);
  EXPECT_EQ(queue[1], "line 1");

  Log::Info("line 21");  // the 22nd drops the first
  queue = guiLog->myLogQueue();
  ASSERT_EQ(queue.size(), 21u);
  EXPECT_EQ(queue.front(), "line 1");
  EXPECT_EQ(queue.back(), "line 21");

  std::string expected;
  for (int i = 1; i <= 21; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(guiLog->myLog(), expected);
}

TEST_F(GUILogTest, StopsListeningWhenDisabledAndShowsTheTextMeanwhile) {
  Log::Info("shown");
  engine.Step(10000);
  auto* label = guiLog->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), std::string(GUILog::kStartLine) + "\nshown\n");
  EXPECT_EQ(label->alignment(), engine::Text::Alignment::UpperRight);
  EXPECT_EQ(label->fontSize(), GUILog::FontSizeFor(1920));

  guiLog->SetEnabled(false);  // its end line and everything after are not queued
  Log::Info("after");
  // The two entries are the start line and "shown".
  EXPECT_EQ(guiLog->myLogQueue().size(), 2u);
  EXPECT_FALSE(label->enabled());
}

TEST(GUILogFontTest, FontIsTwo120thsOfTheScreenHeight) {
  // 1080 * 2 / 120 = 18, and likewise 1920 * 2 / 120 = 32.
  EXPECT_EQ(GUILog::FontSizeFor(1080), 18);
  EXPECT_EQ(GUILog::FontSizeFor(1920), 32);
}

}  // namespace
