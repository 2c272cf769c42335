#pragma once

// Build indexes of the game's scenes.
namespace SceneIds {
constexpr int kStartup = 0;
constexpr int kMain = 1;
}  // namespace SceneIds
