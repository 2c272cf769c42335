/*
 * Checks scene loading, the engine clocks and the queue that brings work to the main thread, by
 * stepping an engine and looking at its state between steps. The fixture registers two scene
 * builders: scene 0 makes one persistent and one ordinary object, scene 1 an object whose hooks
 * write to the journal. LoadSceneNow takes effect at once, while the other loads need engine.Step
 * to finish.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "support/Recorder.h"

using engine::Engine;
using engine::GameObject;

namespace {

class SceneTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose teardown still runs hooks
  Engine engine;

  void SetUp() override {
    engine.scenes().Register(0, "Startup", [](Engine& e) {
      GameObject* manager = e.CreateObject("Manager");
      e.DontDestroyOnLoad(manager);
      e.CreateObject("StartupOnly");
    });
    engine.scenes().Register(1, "Main", [this](Engine& e) {
      GameObject* board = e.CreateObject("Board");
      board->SetActive(false);  // builders wire inactive objects, then activate them
      board->AddComponent<test::Recorder>(&journal, "board");
      board->SetActive(true);
    });
  }
};

TEST_F(SceneTest, LoadKeepsPersistentObjectsAndDestroysTheRest) {
  engine.scenes().LoadSceneNow(0);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
  // step.
  engine::Ref<GameObject> startupOnly = engine.Find("StartupOnly")->ref();
  engine.scenes().LoadScene(1);
  EXPECT_NE(engine.Find("StartupOnly"), nullptr) << "a load waits for the end of the frame";
  engine.Step(10000);
  EXPECT_FALSE(startupOnly);
  EXPECT_NE(engine.Find("Manager"), nullptr);
  EXPECT_NE(engine.Find("Board"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"board:Awake", "board:OnEnable"}));
}

TEST_F(SceneTest, AsyncLoadReportsProgressHoldsActivationAndIsDoneOnlyWhenActive) {
  engine.scenes().LoadSceneNow(0);
  auto op = engine.scenes().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  // Set before the first step, so the load stops at 0.9 with no object of the new scene built.
  // Once allowed, a single step finishes it.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress, 0);
  engine.Step(10000);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  for (int i = 0; i < 5; ++i) engine.Step(10000);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.Find("Board"), nullptr) << "held";
  op->allowSceneActivation = true;
  engine.Step(10000);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1);
  EXPECT_NE(engine.Find("Board"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  EXPECT_EQ(engine.scenes().LoadSceneAsync(7), nullptr);
  engine.scenes().LoadScene(7);
  engine.Step(10000);
  // No scene was loaded in this test, so -1 is the index from before any load, left as it was by
  // the refused one.
  EXPECT_EQ(engine.scenes().activeSceneIndex(), -1);
}

TEST(TimeTest, ClocksAreExactIntegerMicroseconds) {
  Engine engine;
  for (int i = 0; i < 300; ++i) engine.Step(10000);
  EXPECT_EQ(engine.time().timeUs(), 3000000);
  EXPECT_EQ(engine.time().frameCount(), 300u);
  engine.time().SetTimeScale(0.5f);
  engine.Step(10000);
  EXPECT_EQ(engine.time().deltaUs(), 5000);
  EXPECT_EQ(engine.time().unscaledDeltaUs(), 10000);
  EXPECT_EQ(engine.time().timeUs(), 3005000);
  EXPECT_EQ(engine.time().realtimeUs(), 3010000);
}

TEST(MainThreadQueueTest, WorkerResultsRunOnALaterFrameOnTheMainThread) {
  Engine engine;
  std::thread::id mainId = std::this_thread::get_id();
  // A default id stands for no thread, so it can equal mainId only if the posted task ran.
  std::thread::id ranOn;
  int ranInFrame = -1;
  std::thread worker([&] {
    engine.mainThread().Post([&] {
      ranOn = std::this_thread::get_id();
      ranInFrame = static_cast<int>(engine.time().frameCount());
      // Posted while draining: must wait for the next frame.
      engine.mainThread().Post([&] { ranInFrame = 100; });
    });
  });
  // Joining first makes sure that the task is queued before the step and that the reads below do
  // not race with the worker.
  worker.join();
  EXPECT_EQ(ranInFrame, -1) << "nothing runs inside Post";
  engine.Step(10000);
  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(ranInFrame, 1);
  engine.Step(10000);
  EXPECT_EQ(ranInFrame, 100);
}

}  // namespace
