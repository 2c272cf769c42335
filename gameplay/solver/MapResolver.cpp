#include "gameplay/solver/MapResolver.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "gameplay/models/LevelListJson.h"

namespace OstrevStudio::Scripts {

namespace {

constexpr int32_t kRemoved = -1;
// Blocks larger than this are released before the next search: one hostile stage must not keep its
// memory for the rest of the scene.
constexpr size_t kKeptBytes = size_t{1} << 20;
constexpr size_t kMinSlots = 1024;

template <class V>
size_t BytesOf(const V& v) {
  return v.capacity() * sizeof(typename V::value_type);
}

template <class V>
void ReleaseIfLarge(V& v) {
  if (BytesOf(v) > kKeptBytes) V().swap(v);
}

bool IsRemoved(const Models::BaseModel& piece) { return piece.x == kRemoved && piece.y == kRemoved; }

}  // namespace

MapResolver::MapResolver() = default;

MapResolver::MapResolver(Models::Map map_) : map(std::move(map_)) {}

std::vector<int> MapResolver::StartResolve(const std::function<void()>& gameOver) {
  steps.clear();
  Prepare();
  const bool solved = Search();
  if (solved) {
    std::reverse(steps.begin(), steps.end());
  } else {
    steps.clear();
    if (refused_) {
      engine::Log::Warning("MapResolver: a stage of " + std::to_string(pieces_.size()) +
                           " pieces has more than a level list may hold; the stage gets no hint");
    } else if (stopped_) {
      engine::Log::Warning("MapResolver: search stopped after " + std::to_string(nodes_) +
                           " states without a solution; the stage gets no hint");
    }
    if (gameOver) gameOver();
  }
  return steps;
}

std::vector<int> MapResolver::StartResolve(const Models::Map& stage, const std::function<void()>& gameOver) {
  map = stage.GetNewInstance();
  return StartResolve(gameOver);
}

std::vector<int> MapResolver::StartResolve(std::string_view stageText, const std::function<void()>& gameOver) {
  std::optional<Models::Map> stage = Models::LevelListJson::ReadMap(stageText);
  if (!stage) {
    map = Models::Map();
    steps.clear();
    nodes_ = 0;
    stopped_ = false;
    if (gameOver) gameOver();
    return steps;
  }
  map = std::move(*stage);
  return StartResolve(gameOver);
}

bool MapResolver::MoveBallPlayer() {
  Prepare();
  return Search();
}

bool MapResolver::CheckHorizontalMove(int direction) { return TryOneMove(true, direction); }

bool MapResolver::CheckVerticalMove(int direction) { return TryOneMove(false, direction); }

bool MapResolver::TryOneMove(bool horizontal, int direction) {
  Prepare();
  // The move is made from level 0; the search below it starts at level 1.
  ahead_.resize(4 * pieces_.size() + 1);
  const size_t count = CollectAhead(horizontal, direction, ahead_.data());
  if (count == 0) return false;
  depth_ = 1;
  const bool solved = ApplyAndSearch(horizontal, direction, 0, count);
  depth_ = 0;
  return solved;
}

bool MapResolver::CheckMapWin() const {
  if (map.player.x < 0 || map.player.y < 0) return false;
  for (const Models::Ball& ball : map.ballsTarget) {
    if (ball.x >= 0 || ball.y >= 0) return false;
  }
  return true;
}

bool MapResolver::CheckMapGameOver() const { return IsRemoved(map.player); }

std::vector<int> MapResolver::CapturePosition(const Models::BaseModel& player,
                                              const std::vector<Models::BaseModel*>& baseModels) {
  std::vector<int> positions;
  positions.reserve(2 + 2 * baseModels.size());
  positions.push_back(player.x);
  positions.push_back(player.y);
  for (const Models::BaseModel* piece : baseModels) {
    positions.push_back(piece->x);
    positions.push_back(piece->y);
  }
  return positions;
}

void MapResolver::RollBackPosition(Models::BaseModel& player, const std::vector<Models::BaseModel*>& baseModels,
                                   const std::vector<int>& positions) {
  if (positions.size() < 2) return;
  player.x = positions[0];
  player.y = positions[1];
  for (size_t i = 0; i < baseModels.size() && 2 * i + 3 < positions.size(); ++i) {
    baseModels[i]->x = positions[2 * i + 2];
    baseModels[i]->y = positions[2 * i + 3];
  }
}

std::string MapResolver::GetNameMove(int direction) {
  switch (direction) {
    case 0: return "RIGHT";
    case 1: return "LEFT";
    case 2: return "TOP";
    case 3: return "BOTTOM";
    default: return "Unknow";
  }
}

void MapResolver::DebugLog(std::string_view) {}

size_t MapResolver::memoryBytes() const {
  return BytesOf(keyArena_) + BytesOf(slots_) + BytesOf(ahead_) + BytesOf(saved_) + BytesOf(state_) +
         BytesOf(stateMix_) + BytesOf(xs_) + BytesOf(ys_) + BytesOf(pieces_) + BytesOf(steps);
}

void MapResolver::Prepare() {
  nodes_ = 0;
  stopped_ = false;
  depth_ = 0;
  ReleaseIfLarge(keyArena_);
  ReleaseIfLarge(ahead_);
  ReleaseIfLarge(saved_);
  pieces_.clear();
  for (Models::Ball& ball : map.ballsTarget) pieces_.push_back(&ball);
  if (map.holes) {
    for (Models::Hole& hole : *map.holes) pieces_.push_back(&hole);
  }
  if (map.obstacles) {
    for (Models::Obstacle& obstacle : *map.obstacles) pieces_.push_back(&obstacle);
  }
  xs_.resize(pieces_.size());
  ys_.resize(pieces_.size());
  for (size_t i = 0; i < pieces_.size(); ++i) {
    xs_[i] = pieces_[i]->x;
    ys_[i] = pieces_[i]->y;
  }
  ahead_.clear();
  saved_.clear();
  refused_ = pieces_.size() > Models::LevelListJson::kMaxStagePieces;
  const int64_t workShare = workBudget_ / static_cast<int64_t>(1 + pieces_.size());
  nodeLimit_ = std::min(nodeBudget_, std::max<int64_t>(1, workShare));

  keyArena_.clear();
  state_.clear();
  stateMix_.clear();
  stateHash_ = 0;
  remembered_ = 0;
  maxRemembered_ = 0;
  memoFull_ = false;
  memoUsable_ = false;
  if (!rememberFailed_ || refused_) return;
  // A move only ever sets a coordinate to one held by a piece ahead, one step back toward the mover, so
  // every coordinate of the search stays inside the start's bounding box (removal's -1 included).
  // Boxes too wide to pack in 16 bits a side are searched without the memory.
  int64_t minX = kRemoved, maxX = kRemoved, minY = kRemoved, maxY = kRemoved;
  auto widen = [&](const Models::BaseModel& p) {
    minX = std::min<int64_t>(minX, p.x);
    maxX = std::max<int64_t>(maxX, p.x);
    minY = std::min<int64_t>(minY, p.y);
    maxY = std::max<int64_t>(maxY, p.y);
  };
  widen(map.player);
  for (const Models::BaseModel* piece : pieces_) widen(*piece);
  if (maxX - minX > 0xFFFF || maxY - minY > 0xFFFF) {
    engine::Log::Info("MapResolver: stage too wide to remember searched states; searching without");
    return;
  }
  memoUsable_ = true;
  originX_ = static_cast<int32_t>(minX);
  originY_ = static_cast<int32_t>(minY);
  cellWords_ = (maxX - minX <= 0xFF && maxY - minY <= 0xFF) ? 1 : 2;
  state_.assign((1 + pieces_.size()) * cellWords_, 0);
  stateMix_.assign(1 + pieces_.size(), 0);
  Pack(0, map.player.x, map.player.y);
  for (size_t i = 0; i < pieces_.size(); ++i) Pack(1 + i, pieces_[i]->x, pieces_[i]->y);
  for (uint64_t mix : stateMix_) stateHash_ += mix;
  // The table keeps a modest size from search to search (the level controller reuses one solver).
  if (slots_.size() < kMinSlots || BytesOf(slots_) > kKeptBytes) {
    std::vector<Slot>(kMinSlots).swap(slots_);
  } else {
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }
  // The table stays at most half full and doubles, so it holds at most four slots a state beyond its
  // first kMinSlots; the states themselves are reserved exactly (RememberFailure).
  const size_t perState = state_.size() * sizeof(uint16_t) + 4 * sizeof(Slot);
  const size_t fixed = kMinSlots * sizeof(Slot);
  maxRemembered_ = memoryBudget_ > fixed ? (memoryBudget_ - fixed) / perState : 0;
}

bool MapResolver::Search() {
  if (refused_) {
    stopped_ = true;
    return false;
  }
  if (++nodes_ > nodeLimit_) {
    stopped_ = true;
    return false;
  }
  if (CheckMapWin()) return true;
  if (IsRemoved(map.player)) return false;
  // Every accepted move removes a piece, so a sound stage is never searched deeper than its number of
  // pieces; only pieces placed at negative cells could make a move "remove" a removed piece again and
  // loop, and such a branch is cut here.
  if (depth_ > pieces_.size()) return false;
  // The table lookup is a likely cache miss: start the load now and collect the moves meanwhile.
  if (memoUsable_) __builtin_prefetch(&slots_[static_cast<uint32_t>(stateHash_) & (slots_.size() - 1)]);

  // The position is the same before each of the four tries (a failed try restores it), so the pieces
  // ahead are collected once for all four.
  const size_t n = pieces_.size();
  const size_t base = depth_ * 4 * n;
  if (ahead_.size() < base + 4 * n) ahead_.resize(base + 4 * n);
  size_t counts[4];
  CollectAll(ahead_.data() + base, counts);
  if (memoUsable_ && IsKnownFailure()) return false;

  static constexpr bool kHorizontal[4] = {true, true, false, false};
  static constexpr int kDirection[4] = {+1, -1, +1, -1};
  ++depth_;
  bool solved = false;
  for (int code = 0; code < 4 && !solved && !stopped_; ++code) {
    if (counts[code] == 0) continue;  // nothing ahead: the player would roll off the board
    SortNearestFirst(ahead_.data() + base + code * n, counts[code], kHorizontal[code], kDirection[code]);
    if (ApplyAndSearch(kHorizontal[code], kDirection[code], base + code * n, counts[code])) {
      steps.push_back(code);
      solved = true;
    }
  }
  --depth_;

  if (!solved && memoUsable_ && !stopped_) RememberFailure();
  return solved;
}

size_t MapResolver::CollectAhead(bool horizontal, int direction, int32_t* out) const {
  const int32_t along = horizontal ? map.player.x : map.player.y;
  const int32_t across = horizontal ? map.player.y : map.player.x;
  const std::vector<int32_t>& alongs = horizontal ? xs_ : ys_;
  const std::vector<int32_t>& acrosses = horizontal ? ys_ : xs_;
  size_t count = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (acrosses[i] == across && static_cast<int64_t>(direction) * (static_cast<int64_t>(alongs[i]) - along) > 0) {
      out[count++] = static_cast<int32_t>(i);
    }
  }
  SortNearestFirst(out, count, horizontal, direction);
  return count;
}

void MapResolver::CollectAll(int32_t* out, size_t counts[4]) const {
  const size_t n = pieces_.size();
  const int32_t px = map.player.x;
  const int32_t py = map.player.y;
  int32_t* right = out;
  int32_t* left = out + n;
  int32_t* up = out + 2 * n;
  int32_t* down = out + 3 * n;
  size_t r = 0, l = 0, u = 0, d = 0;
  for (size_t i = 0; i < n; ++i) {
    const int32_t x = xs_[i];
    const int32_t y = ys_[i];
    if (y == py) {
      if (x > px) right[r++] = static_cast<int32_t>(i);
      else if (x < px) left[l++] = static_cast<int32_t>(i);
    }
    if (x == px) {
      if (y > py) up[u++] = static_cast<int32_t>(i);
      else if (y < py) down[d++] = static_cast<int32_t>(i);
    }
  }
  counts[0] = r;
  counts[1] = l;
  counts[2] = u;
  counts[3] = d;
}

void MapResolver::SortNearestFirst(int32_t* list, size_t count, bool horizontal, int direction) const {
  // Stable: pieces on one cell keep the collection order. Insertion sort for the short lists of real
  // stages; a long line (a hostile stage) would make it quadratic.
  const std::vector<int32_t>& alongs = horizontal ? xs_ : ys_;
  if (count > 16) {
    std::stable_sort(list, list + count, [&](int32_t a, int32_t b) {
      return static_cast<int64_t>(direction) * alongs[a] < static_cast<int64_t>(direction) * alongs[b];
    });
    return;
  }
  for (size_t i = 1; i < count; ++i) {
    const int32_t value = list[i];
    const int64_t d = static_cast<int64_t>(direction) * alongs[value];
    size_t j = i;
    while (j > 0 && static_cast<int64_t>(direction) * alongs[list[j - 1]] > d) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = value;
  }
}

bool MapResolver::ApplyAndSearch(bool horizontal, int direction, size_t ahead, size_t count) {
  // Capture, then apply: the player stops before the nearest piece, each piece before the next one's
  // old place, and the farthest is removed. The search below may grow the scratch stacks and move
  // them, so they are indexed, never pointed into.
  const size_t savedBase = saved_.size();
  saved_.push_back(map.player.x);
  saved_.push_back(map.player.y);
  for (size_t i = 0; i < count; ++i) {
    const size_t index = ahead_[ahead + i];
    saved_.push_back(xs_[index]);
    saved_.push_back(ys_[index]);
  }
  const std::vector<int32_t>& alongs = horizontal ? xs_ : ys_;
  SetAlong(0, horizontal, alongs[ahead_[ahead]] - direction);
  for (size_t i = 0; i + 1 < count; ++i) {
    SetAlong(1 + ahead_[ahead + i], horizontal, alongs[ahead_[ahead + i + 1]] - direction);
  }
  SetCell(1 + ahead_[ahead + count - 1], kRemoved, kRemoved);

  if (Search()) {
    saved_.resize(savedBase);
    return true;
  }

  SetCell(0, saved_[savedBase], saved_[savedBase + 1]);
  for (size_t i = 0; i < count; ++i) {
    SetCell(1 + ahead_[ahead + i], saved_[savedBase + 2 + 2 * i], saved_[savedBase + 3 + 2 * i]);
  }
  saved_.resize(savedBase);
  return false;
}

void MapResolver::SetAlong(size_t slot, bool horizontal, int32_t value) {
  if (slot == 0) {
    SetCell(0, horizontal ? value : map.player.x, horizontal ? map.player.y : value);
  } else {
    SetCell(slot, horizontal ? value : xs_[slot - 1], horizontal ? ys_[slot - 1] : value);
  }
}

void MapResolver::SetCell(size_t slot, int32_t x, int32_t y) {
  if (slot == 0) {
    map.player.x = x;
    map.player.y = y;
  } else {
    Models::BaseModel& piece = *pieces_[slot - 1];
    piece.x = x;
    piece.y = y;
    xs_[slot - 1] = x;
    ys_[slot - 1] = y;
  }
  if (!memoUsable_) return;
  const uint64_t before = stateMix_[slot];
  Pack(slot, x, y);
  stateHash_ += stateMix_[slot] - before;
}

void MapResolver::Pack(size_t slot, int32_t x, int32_t y) {
  const uint32_t dx = static_cast<uint32_t>(x - originX_);
  const uint32_t dy = static_cast<uint32_t>(y - originY_);
  uint32_t cell;
  if (cellWords_ == 1) {
    cell = dx << 8 | dy;
    state_[slot] = static_cast<uint16_t>(cell);
  } else {
    cell = dx << 16 | dy;
    state_[2 * slot] = static_cast<uint16_t>(dx);
    state_[2 * slot + 1] = static_cast<uint16_t>(dy);
  }
  stateMix_[slot] = Mix(slot, cell);
}

uint64_t MapResolver::Mix(size_t slot, uint32_t cell) {
  // A strong 64-bit finaliser of (slot, cell); the state's hash is the sum over its slots, so one moved
  // piece updates it in constant time.
  uint64_t h = (static_cast<uint64_t>(slot) << 32 | cell) + 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

bool MapResolver::IsKnownFailure() const {
  const size_t mask = slots_.size() - 1;
  const size_t length = state_.size();
  const uint32_t tag = static_cast<uint32_t>(stateHash_);
  for (size_t slot = tag & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.entry == 0) return false;
    if (s.tag == tag &&
        std::memcmp(keyArena_.data() + (s.entry - 1) * length, state_.data(), length * sizeof(uint16_t)) == 0) {
      return true;
    }
  }
}

void MapResolver::RememberFailure() {
  if (remembered_ >= maxRemembered_) {
    memoFull_ = true;
    return;
  }
  const size_t length = state_.size();
  if (keyArena_.size() + length > keyArena_.capacity()) {
    // Doubling, but never past what the budget allows.
    const size_t wanted = std::max(2 * keyArena_.capacity(), keyArena_.size() + length);
    keyArena_.reserve(std::min(wanted, maxRemembered_ * length));
  }
  if (2 * (remembered_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.entry == 0) continue;
      size_t slot = s.tag & mask;
      while (slots_[slot].entry != 0) slot = (slot + 1) & mask;
      slots_[slot] = s;
    }
  }
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = static_cast<uint32_t>(stateHash_);
  size_t slot = tag & mask;
  while (slots_[slot].entry != 0) slot = (slot + 1) & mask;
  keyArena_.insert(keyArena_.end(), state_.begin(), state_.end());
  ++remembered_;
  slots_[slot] = Slot{tag, static_cast<uint32_t>(remembered_)};
}

}  // namespace OstrevStudio::Scripts
