#pragma once

namespace engine {
class Engine;
}

// The main scene (build index 1): the board (camera rig, dot grid, theme, piece templates, level
// controller, swipe detector), the HUD, the end-of-level screen, the tutorial overlay and dialog, and
// the scene root GameManager, which spawns the stored level's first stage in the scene's first frame.
// The persistent managers of the start-up scene (player data, design tables, audio, cloud client) are
// used when they exist.
void BuildMainScene(engine::Engine& engine);
