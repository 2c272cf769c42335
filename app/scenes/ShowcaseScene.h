#pragma once

namespace engine {
class Engine;
}

// An engine test scene: a few sprites, a text label and a button that counts its clicks.
void BuildShowcaseScene(engine::Engine& engine);
