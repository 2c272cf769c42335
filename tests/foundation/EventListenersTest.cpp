#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiEvent.h"
#include "foundation/helpers/EventListeners.h"

namespace {

// A scene that listens to an event living outside it, from an object that is never shown, is loaded
// twice: each load listens once, and the listener goes with its scene.
TEST(EventListenersTest, AHiddenObjectListensForItsScenesLifeAndAReloadListensOnce) {
  engine::UiEvent<int> outside;
  int heard = 0;
  engine::Engine engine;
  engine.scenes().Register(0, "Main", [&](engine::Engine& e) {
    engine::GameObject* hidden = e.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<EventListeners>()->Listen(outside, [&heard](int n) { heard += n; });
  });
  engine.scenes().LoadSceneNow(0);
  outside.Invoke(1);
  EXPECT_EQ(heard, 1);

  engine.scenes().LoadScene(0);
  engine.Step(10000);
  EXPECT_EQ(outside.listenerCount(), 1) << "the first scene's listener went with it";
  outside.Invoke(1);
  EXPECT_EQ(heard, 2);
}

TEST(EventListenersTest, ACopyListensToNothing) {
  engine::UiEvent<> outside;
  int heard = 0;
  {
    engine::Engine engine;
    engine::GameObject* original = engine.CreateTemplate("Template");
    original->AddComponent<EventListeners>()->Listen(outside, [&heard] { ++heard; });
    engine::GameObject* copy = engine.Instantiate(original);
    engine.Destroy(copy);
    engine.Step(10000);
    EXPECT_EQ(outside.listenerCount(), 1) << "the copy took nothing with it";
    outside.Invoke();
    EXPECT_EQ(heard, 1);
  }
  EXPECT_EQ(outside.listenerCount(), 0);
}

}  // namespace
