#pragma once

namespace engine {
class Engine;
}

// The start-up scene (build index 0): the loader with the persistent managers' templates (loading
// screen, configuration with the built-in level text, player data, web clock, audio with the game's
// clips, toast and the online services' managers), the start-up driver with its failure panel, a camera
// and the first-launch stamp. The driver then moves on to the main scene (build index 1).
void BuildStartupScene(engine::Engine& engine);
