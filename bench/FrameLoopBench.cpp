/*
 * Times one engine step over a crowd of components that each do a little work per frame and also
 * keep a routine waiting.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// A typical busy component: some work each frame and a routine waiting in game time.
class Spinner : public engine::Component {
  ENGINE_COMPONENT(Spinner)
 public:
  float angle = 0;

 protected:
  void Start() override { StartRoutine(Tick(this)); }
  void Update() override { angle += engine().time().deltaTime() * 90.0f; }

 private:
  static engine::Routine Tick(Spinner* self) {
    for (;;) {
      // At 16,667 µs a step, 0.05 s is about three steps, so roughly every third step also resumes
      // the routines.
      co_await engine::WaitSeconds{0.05f};
      self->angle = 0;
    }
  }
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.CreateObject("spinner")->AddComponent<Spinner>();
  // Runs one step before timing, which keeps the one-off Start calls out of the result.
  engine.Step(16667);
  for (auto _ : state) {
    engine.Step(16667);
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = count;
}
BENCHMARK(BM_FrameWithThousandObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
