#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/models/Map.h"

namespace OstrevStudio::Scripts {

// Computes a stage's hint sequence: a depth-first search over an abstract copy of the stage. A move
// takes every piece ahead of the player in its row or column (target balls, holes and obstacles
// alike), stops the player before the nearest, sets each piece before the next and removes the
// farthest. Moves are tried right, left, up, down at every depth, so of several solutions the first in
// that order is returned, whatever its length. Move codes: right 0, left 1, up 2, down 3.
//
// A search remembers the states it has searched to no avail (unless that memory is switched off), so
// no state is searched twice; the result is the same either way. The memory holds at most its byte
// budget: once full, later failed states are searched again when met rather than stored. A search gives
// up, with an empty result and one warning in the debug log, once it has visited more states than its
// node budget, or than its work budget divided by 1 + the number of pieces (a state costs time in
// proportion to the pieces). A stage of more pieces than a level list may hold is not searched.
// With the defaults, no stage a level list may hold (64 x 64 cells, 512 pieces) takes the search past
// 64 MB or half a second (bench/SolverBench: BM_LargestStages).
// Main thread only; a solver runs one search at a time.
class MapResolver {
 public:
  // Far above what any shipped stage needs (a few hundred states).
  static constexpr int64_t kDefaultNodeBudget = 500'000;
  // States times (1 + pieces): the node budget for up to 39 pieces, 39,000 states at 512 pieces.
  static constexpr int64_t kDefaultWorkBudget = 20'000'000;
  // Bytes of remembered states (the states and their hash table). Growth briefly holds the old block
  // with the new, so the memory peaks below 1.5 times this; the scratch stacks add under 7 MB at 512
  // pieces.
  static constexpr size_t kDefaultMemoryBudget = size_t{24} << 20;

  // The working copy: coordinates change during a search and are restored on every failed branch;
  // after a successful search it stays in its solved state. (-1, -1) marks a removed piece.
  Models::Map map;
  // Move codes of the last search, in play order once StartResolve has returned.
  std::vector<int> steps;

  MapResolver();
  explicit MapResolver(Models::Map map);

  // Searches `map`. Returns the move codes in play order, or an empty sequence when the stage is not
  // solved (including a search stopped by the budget); then runs gameOver when one is given.
  // gameOver must not start another search on this solver.
  std::vector<int> StartResolve(const std::function<void()>& gameOver);
  // Copies `stage` into `map`, then searches as above.
  std::vector<int> StartResolve(const Models::Map& stage, const std::function<void()>& gameOver);
  // Reads `stageText` (one stage record as JSON) into `map`, then searches as above; text that is not a
  // stage record gives an empty result (and runs gameOver).
  std::vector<int> StartResolve(std::string_view stageText, const std::function<void()>& gameOver);

  // The search from the current coordinates of `map`: true when it solves the stage; the codes found
  // are appended to `steps` last move first.
  bool MoveBallPlayer();
  // True when the player is on the board (x and y at least 0) and every target ball has negative x and y.
  bool CheckMapWin() const;
  // True when the player is at (-1, -1).
  bool CheckMapGameOver() const;
  // One move along x (horizontal) or y (vertical), direction +1 or -1, followed by the search from the
  // resulting position; on failure the coordinates are put back and false is returned.
  bool CheckHorizontalMove(int direction);
  bool CheckVerticalMove(int direction);

  // The player's coordinates followed by each listed piece's, as pairs (x, y).
  static std::vector<int> CapturePosition(const Models::BaseModel& player,
                                          const std::vector<Models::BaseModel*>& baseModels);
  // Puts the player and each listed piece back at coordinates taken by CapturePosition.
  static void RollBackPosition(Models::BaseModel& player, const std::vector<Models::BaseModel*>& baseModels,
                               const std::vector<int>& positions);
  // "RIGHT", "LEFT", "TOP", "BOTTOM" for codes 0 to 3, otherwise "Unknow".
  static std::string GetNameMove(int direction);
  // Does nothing; the search is silent.
  static void DebugLog(std::string_view message);

  // Whether searches remember failed states (on by default). Off gives the plain exhaustive search.
  void SetRememberFailedStates(bool on) { rememberFailed_ = on; }
  bool remembersFailedStates() const { return rememberFailed_; }
  // Search states a search may visit before it gives up; at least 1.
  void SetNodeBudget(int64_t nodes) { nodeBudget_ = nodes < 1 ? 1 : nodes; }
  int64_t nodeBudget() const { return nodeBudget_; }
  // Budget of states times (1 + pieces); at least 1.
  void SetWorkBudget(int64_t work) { workBudget_ = work < 1 ? 1 : work; }
  int64_t workBudget() const { return workBudget_; }
  // Bytes the memory of failed states may hold.
  void SetMemoryBudget(size_t bytes) { memoryBudget_ = bytes; }
  size_t memoryBudget() const { return memoryBudget_; }
  // Search states visited by the last search (each entry into a search level counts once).
  int64_t lastNodeCount() const { return nodes_; }
  // Whether the last search gave up: at the node or work budget, or on a stage of too many pieces.
  bool lastSearchStopped() const { return stopped_; }
  // Failed states the last search stored, and whether it met the memory budget.
  size_t lastRememberedStates() const { return remembered_; }
  bool lastMemoryFull() const { return memoFull_; }
  // Bytes the solver holds for its memory and scratch stacks (their capacities). They only grow within
  // a search, so after one this is its peak, growth steps aside; a later search releases large blocks.
  size_t memoryBytes() const;

 private:
  void Prepare();
  bool Search();
  bool TryOneMove(bool horizontal, int direction);
  // Collects the pieces ahead of the player along one axis and direction into `out`, stably sorted
  // nearest first; returns how many.
  size_t CollectAhead(bool horizontal, int direction, int32_t* out) const;
  // The same for all four directions in one pass; out holds four lists of pieces_.size() entries.
  void CollectAll(int32_t* out, size_t counts[4]) const;
  void SortNearestFirst(int32_t* list, size_t count, bool horizontal, int direction) const;
  // Applies the move over the `count` pieces at `ahead`, searches on, and restores on failure.
  bool ApplyAndSearch(bool horizontal, int direction, size_t ahead, size_t count);
  // Moves the player (slot 0) or piece slot - 1, keeping the mirrors and the state's hash up to date.
  void SetAlong(size_t slot, bool horizontal, int32_t value);
  void SetCell(size_t slot, int32_t x, int32_t y);
  void Pack(size_t slot, int32_t x, int32_t y);
  static uint64_t Mix(size_t slot, uint32_t cell);
  bool IsKnownFailure() const;
  void RememberFailure();

  bool rememberFailed_ = true;
  int64_t nodeBudget_ = kDefaultNodeBudget;
  int64_t workBudget_ = kDefaultWorkBudget;
  size_t memoryBudget_ = kDefaultMemoryBudget;
  int64_t nodeLimit_ = kDefaultNodeBudget;  // of this search: the node budget and the work budget's share
  int64_t nodes_ = 0;
  bool stopped_ = false;
  size_t depth_ = 0;

  // Pieces of `map` in the order a move collects them: target balls, then holes, then obstacles.
  std::vector<Models::BaseModel*> pieces_;
  // Their coordinates, mirrored here so the hot loops read contiguous arrays.
  std::vector<int32_t> xs_;
  std::vector<int32_t> ys_;
  // Scratch: indices of the pieces ahead (four direction lists per search level, by depth) and, as a
  // stack, the coordinates saved by each move.
  std::vector<int32_t> ahead_;
  std::vector<int32_t> saved_;

  // Memory of failed states. A state is the cells of the player (slot 0) and of every piece, packed
  // relative to the start's bounding box (one 16-bit word a cell when the box is at most 256 cells a
  // side, else two), kept up to date as pieces move, with a hash updated per moved piece. Remembered
  // states are stored whole and compared in full, so a hash collision never passes one state off as
  // another.
  bool memoUsable_ = false;
  int32_t originX_ = 0;
  int32_t originY_ = 0;
  size_t cellWords_ = 1;
  std::vector<uint16_t> state_;
  std::vector<uint64_t> stateMix_;  // each slot's share of the hash
  uint64_t stateHash_ = 0;
  std::vector<uint16_t> keyArena_;  // remembered states, state_.size() words each
  struct Slot {
    uint32_t tag = 0;    // low half of the state's hash; its low bits place it in the table
    uint32_t entry = 0;  // 1 + index of the state in keyArena_, 0 when empty
  };
  std::vector<Slot> slots_;
  size_t remembered_ = 0;
  size_t maxRemembered_ = 0;  // states that fit the memory budget
  bool memoFull_ = false;
  bool refused_ = false;  // the stage has more pieces than a level list may hold
};

}  // namespace OstrevStudio::Scripts
