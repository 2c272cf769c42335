#pragma once

namespace OstrevEventTracker {

// How a game ended, sent by member name.
enum class GameResult {
  Win = 0,
  Lose = 1,
  Skip = 2,
};

// The member's name, as the analytics events send it ("" for a value outside the enum).
inline const char* MemberName(GameResult value) {
  switch (value) {
    case GameResult::Win: return "Win";
    case GameResult::Lose: return "Lose";
    case GameResult::Skip: return "Skip";
  }
  return "";
}

}  // namespace OstrevEventTracker
