#pragma once
#include <cstdint>

// The game's one-shot sound effects; each value indexes AudioManager::sfxClips.
enum class SoundFX : int32_t {
  PopupOpen = 0,
  PopupClose = 1,
  ButtonClick = 2,
  AddCoin = 3,
  SubtractCoin = 4,
  ClaimDailyTask = 5,
  CoinItem = 6,
  CoinPuzzle = 7,
  GameLose = 8,
  GameWin = 9,
  Knock = 10,
};

// The number of effects, so the clip list can be checked against it.
inline constexpr int kSoundFXCount = 11;
