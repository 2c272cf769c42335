/*
 * Turns plain structs of cells and coins into the JSON text of a level list. ListJson joins the
 * levels, each level joins its stages, and each stage writes its own pieces. The text is
 * concatenated by hand with no range or overlap check, so a test can also write boards that break
 * the rules.
 */
#pragma once
// Level list texts for the level tests, written out from cells.
#include <string>
#include <utility>
#include <vector>

namespace level_test {

struct Cell {
  int x, y;
};
struct CoinCell {
  int x, y, coin;
};

struct StageText {
  int width = 5, height = 7;
  Cell player{0, 0};
  std::vector<Cell> targets{}, holes{}, obstacles{}, puzzles{};
  std::vector<CoinCell> coins{};

  // Size, targets and player are written even when left at their defaults, with no targets as [];
  // the other piece lists are left out when empty. One target at (2, 3) gives
  // "ballsTarget":[{"x":2,"y":3}].
  std::string Json() const {
    auto cells = [](const std::vector<Cell>& list) {
      std::string out = "[";
      for (size_t i = 0; i < list.size(); ++i)
        out += (i ? "," : "") + std::string("{\"x\":") + std::to_string(list[i].x) +
               ",\"y\":" + std::to_string(list[i].y) + "}";
      return out + "]";
    };
    std::string out = "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                      ",\"ballsTarget\":" + cells(targets) +
                      ",\"player\":{\"x\":" + std::to_string(player.x) +
                      ",\"y\":" + std::to_string(player.y) + "}";
    if (!holes.empty()) out += ",\"holes\":" + cells(holes);
    if (!obstacles.empty()) out += ",\"obstacles\":" + cells(obstacles);
    if (!puzzles.empty()) out += ",\"puzzles\":" + cells(puzzles);
    if (!coins.empty()) {
      out += ",\"coins\":[";
      for (size_t i = 0; i < coins.size(); ++i)
        out += (i ? "," : "") + std::string("{\"x\":") + std::to_string(coins[i].x) +
               ",\"y\":" + std::to_string(coins[i].y) + ",\"coin\":" + std::to_string(coins[i].coin) + "}";
      out += "]";
    }
    return out + "}";
  }
};

struct LevelText {
  std::vector<StageText> stages;
  int coin = 0;

  std::string Json() const {
    std::string out = "{\"maps\":[";
    for (size_t i = 0; i < stages.size(); ++i) out += (i ? "," : "") + stages[i].Json();
    return out + "],\"coin\":" + std::to_string(coin) + "}";
  }
};

inline std::string ListJson(const std::vector<LevelText>& levels) {
  std::string out = "[";
  for (size_t i = 0; i < levels.size(); ++i) out += (i ? "," : "") + levels[i].Json();
  return out + "]";
}

}  // namespace level_test
