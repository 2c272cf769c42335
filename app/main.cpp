#include "engine/core/Engine.h"

int main() {
  engine::Engine engine;
  engine.Step(16667);
  return 0;
}
