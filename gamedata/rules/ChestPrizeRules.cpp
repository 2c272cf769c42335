/*
 * Turns a chest and draw number into a prize description, computes coin amounts and finds item
 * rows not yet owned. Draws sets which draw numbers PrizeOf accepts. Nothing is stored here: the
 * owned ids and the random value come in as arguments.
 */
#include "gamedata/rules/ChestPrizeRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemConfigRecord.h"
#include "gamedata/tables/ItemTypeId.h"

namespace {
constexpr const char* kBox2 = "Box 2";
constexpr const char* kBox3 = "Box 3";
constexpr int Type(ItemTypeId id) { return static_cast<int>(id); }
}  // namespace

int ChestPrizeRules::Draws(int chest) {
  switch (chest) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 5;
    default: return 0;
  }
}

std::optional<ChestPrizeRules::Prize> ChestPrizeRules::PrizeOf(int chest, int draw) {
  // Draws gives 0 for an unknown chest, so past this line chest is 1, 2 or 3.
  if (draw < 0 || draw >= Draws(chest)) return std::nullopt;
  // The later chests pay more; chest 3's fallbacks use 1.1, not its own 1.2.
  const float own = chest == 1 ? 1.0f : chest == 2 ? 1.1f : 1.2f;
  const float fallback = chest == 1 ? 1.0f : 1.1f;
  // Chest 1 gets Box 3 here without effect, since its two draws are coins and a piece.
  const char* method = chest == 2 ? kBox2 : kBox3;
  switch (draw) {
    case 0: return Prize{Kind::Coins, own, 0, "", own};
    case 1: return Prize{Kind::Piece, fallback, 0, "", fallback};
    case 2: return Prize{Kind::Item, fallback, Type(ItemTypeId::Obstacle), method, fallback};
    case 3: return Prize{Kind::Item, fallback, Type(ItemTypeId::Ball), method, fallback};
    default: return Prize{Kind::Item, fallback, Type(ItemTypeId::Hole), method, fallback};
  }
}

// Level 3 with f 1 and r 0.5: log2(4) is 2, t is 60, a is 90, and the result is 91.
int ChestPrizeRules::Coins(int level, float f, float r) {
  const float next = static_cast<float>(static_cast<int64_t>(level) + 1);
  const float g = static_cast<float>(std::log2(static_cast<double>(next)));
  float t = g * 10.0f;
  t = t * 3.0f;
  const float m = r + f;
  const float a = m * t;
  const double rounded = std::nearbyint(static_cast<double>(a));  // halves to even
  // The negated test sends NaN to the cap too, and leaves room for the + 1 below.
  if (!(rounded < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
  return static_cast<int>(rounded) + 1;
}

// The earliest matching row in table order wins; null when every match is owned.
const ItemConfigRecord* ChestPrizeRules::FirstUnowned(const ItemConfig* table, const std::vector<int>& owned,
                                                      const std::function<bool(const ItemConfigRecord&)>& matches) {
  if (!table) return nullptr;
  for (const ItemConfigRecord& row : table->GetAllRecord())
    if (matches(row) && std::find(owned.begin(), owned.end(), row.Id()) == owned.end()) return &row;
  return nullptr;
}
