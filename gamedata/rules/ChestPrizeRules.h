#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ItemConfig;
class ItemConfigRecord;

// The milestone chests' prize table and coin amount, and the item pick the chests and the calendar's
// chest share. Values in, values out: nothing here is stored or saved.
class ChestPrizeRules {
 public:
  enum class Kind { Coins, Piece, Item };
  // One cell of the prize table: what a draw gives, and the coin factor paid instead when nothing of
  // that kind is left (a piece or an item).
  struct Prize {
    Kind kind = Kind::Coins;
    float factor = 1.0f;
    int itemType = 0;
    std::string method;
    float fallbackFactor = 1.0f;
  };

  // The number of columns drawn from for a chest (1: 2, 2: 3, 3: 5); 0 for any other chest number.
  static int Draws(int chest);
  // The prize of a draw (0 .. Draws(chest) - 1) of the chest; none outside the table.
  static std::optional<Prize> PrizeOf(int chest, int draw);
  // Coins for level index level, factor f and a draw r in [0, 1]: log2(level + 1) x 10 x 3 x (r + f),
  // in single precision step by step, rounded half to even, plus 1. At least 1; exactly 1 at level 0.
  static int Coins(int level, float f, float r);
  // The first row of the table (lowest id first) that matches and whose id is not owned; null when none.
  static const ItemConfigRecord* FirstUnowned(const ItemConfig* table, const std::vector<int>& owned,
                                              const std::function<bool(const ItemConfigRecord&)>& matches);
};
