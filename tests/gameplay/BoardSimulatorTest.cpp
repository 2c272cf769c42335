/*
 * Draws small stages as text, swipes a BoardSimulator over them and checks where the player and
 * the target balls end up, how each roll ends and when the stage is won or lost. Board() turns the
 * text into a Map, the simulator is built from that, and a Swipe both changes the simulator's
 * state and returns the rolls it caused. The tests read the result from the rolls, from the
 * board's accessors, or from both. Cells are (x, y) with (0, 0) at the bottom left.
 */
#include "gameplay/solver/BoardSimulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OstrevStudio::Models::Map;
using OstrevStudio::Scripts::BoardSimulator;
using Cell = BoardSimulator::Cell;
using End = BoardSimulator::End;
using Outcome = BoardSimulator::Outcome;

// Swipe and Play take these as plain ints, so the numbers have to agree with the simulator's own
// direction codes.
constexpr int kRight = 0, kLeft = 1, kUp = 2, kDown = 3;

// A stage six cells wide, one row a text from the top row down: '@' player, 'o' ball, 'H' hole, '#' obstacle,
// '$' coin worth 5, 'P' puzzle piece.
Map Board(const std::vector<const char*>& rows) {
  Map map;
  map.width = 6;
  map.height = static_cast<int32_t>(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    // The text runs from the top down while y grows upwards: with six rows, row 0 gets y 5 and row
    // 5 gets y 0.
    const int32_t y = static_cast<int32_t>(rows.size() - 1 - r);
    // The loop ends at the terminator and does not look at map.width, so a row should be exactly
    // six characters long.
    for (int32_t x = 0; rows[r][x] != '\0'; ++x) {
      switch (rows[r][x]) {
        case '@':
          map.player.x = x;
          map.player.y = y;
          break;
        case 'o': {
          OstrevStudio::Models::Ball b;
          b.x = x;
          b.y = y;
          // Targets are numbered in reading order, top row first and then left to right; the
          // indexes passed to target() and targetOnBoard() rely on this.
          map.ballsTarget.push_back(b);
          break;
        }
        case 'H': {
          // The list is created by the first hole only; emplacing it again would throw away the
          // holes already read.
          if (!map.holes) map.holes.emplace();
          OstrevStudio::Models::Hole h;
          h.x = x;
          h.y = y;
          map.holes->push_back(h);
          break;
        }
        case '#': {
          if (!map.obstacles) map.obstacles.emplace();
          OstrevStudio::Models::Obstacle o;
          o.x = x;
          o.y = y;
          map.obstacles->push_back(o);
          break;
        }
        case '$': {
          if (!map.coins) map.coins.emplace();
          OstrevStudio::Scripts::Entities::CoinModel c;
          c.x = x;
          c.y = y;
          c.coin = 5;
          map.coins->push_back(c);
          break;
        }
        case 'P': {
          if (!map.puzzles) map.puzzles.emplace();
          OstrevStudio::Models::Puzzle p;
          p.x = x;
          p.y = y;
          map.puzzles->push_back(p);
          break;
        }
        default:
          break;
      }
    }
  }
  return map;
}

TEST(BoardSimulatorTest, PlayerStopsBeforeTheBallWhichRollsOff) {
  BoardSimulator board(Board({"......", "..o...", "......", "......", "......", "..@..."}));
  const auto rolls = board.Swipe(kUp);
  // The assertion ends the test on a wrong count, before the indexing below could read past the
  // end.
  ASSERT_EQ(rolls.size(), 2u);
  EXPECT_EQ(rolls[0].ball, BoardSimulator::kPlayer);
  EXPECT_EQ(rolls[0].to, (Cell{2, 3}));
  EXPECT_EQ(rolls[0].end, End::Stopped);
  EXPECT_EQ(rolls[1].ball, 0);
  EXPECT_EQ(rolls[1].to, (Cell{2, 5}));  // the last cell of its line on the board
  EXPECT_EQ(rolls[1].end, End::OffBoard);
  EXPECT_EQ(board.player(), (Cell{2, 3}));
  EXPECT_FALSE(board.targetOnBoard(0));
  EXPECT_EQ(board.outcome(), Outcome::Won);
  EXPECT_TRUE(board.Swipe(kDown).empty());  // over
}

TEST(BoardSimulatorTest, ALineOfBallsMovesAsAChainAndOnlyTheLastLeaves) {
  BoardSimulator board(Board({"......", "......", "@ooo..", "......", "......", ".....o"}));
  const auto rolls = board.Swipe(kRight);
  // One roll each for the player and targets 0 to 2, including those that stay where they are;
  // target 3 on the bottom row is not in the swiped line and gets none.
  ASSERT_EQ(rolls.size(), 4u);
  EXPECT_EQ(board.player(), (Cell{0, 3}));  // touching: it does not move
  EXPECT_EQ(board.target(0), (Cell{1, 3}));
  EXPECT_EQ(board.target(1), (Cell{2, 3}));
  EXPECT_FALSE(board.targetOnBoard(2));
  EXPECT_EQ(rolls[3].end, End::OffBoard);
  EXPECT_EQ(board.targetsLeft(), 3u);
  EXPECT_EQ(board.outcome(), Outcome::Playing);
}

TEST(BoardSimulatorTest, GapsCloseUpBeforeTheNextBall) {
  // The line packs towards the edge: the ball at x 5 leaves, the one at x 2 stops at 4, and the
  // player stops behind the old place of that ball, at 1.
  BoardSimulator board(Board({"......", "......", "@.o..o", "......", "......", "......"}));
  board.Swipe(kRight);
  EXPECT_EQ(board.player(), (Cell{1, 3}));
  EXPECT_EQ(board.target(0), (Cell{4, 3}));
  EXPECT_FALSE(board.targetOnBoard(1));
}

TEST(BoardSimulatorTest, ABallMeetingAHoleFallsInAndTheHoleStays) {
  // The ball on the bottom row keeps the stage from being won by the first swipe, so that the
  // second one is still played.
  BoardSimulator board(Board({"......", "......", "@.o.H.", "......", "......", "...o.."}));
  const auto rolls = board.Swipe(kRight);
  ASSERT_EQ(rolls.size(), 2u);
  // The roll names the last cell before the hole at (4, 3), not the hole's own cell.
  EXPECT_EQ(rolls[1].to, (Cell{3, 3}));
  EXPECT_EQ(rolls[1].end, End::InHole);
  EXPECT_FALSE(board.targetOnBoard(0));
  // The hole is still there: the player now rolls into it and the stage is lost.
  board.Swipe(kRight);
  EXPECT_FALSE(board.playerOnBoard());
  EXPECT_EQ(board.outcome(), Outcome::Lost);
}

TEST(BoardSimulatorTest, AnObstacleStopsABallAndNothingIsPushed) {
  BoardSimulator board(Board({"......", "......", "@.o.#.", "......", "......", "......"}));
  board.Swipe(kRight);
  EXPECT_EQ(board.player(), (Cell{1, 3}));
  EXPECT_EQ(board.target(0), (Cell{3, 3}));
  EXPECT_TRUE(board.targetOnBoard(0));
  // The player against the obstacle's line stops before the ball; an obstacle alone stops the player.
  BoardSimulator alone(Board({"......", "......", "@...#.", "......", "......", "o....."}));
  alone.Swipe(kRight);
  EXPECT_EQ(alone.player(), (Cell{3, 3}));
  EXPECT_EQ(alone.outcome(), Outcome::Playing);
}

TEST(BoardSimulatorTest, ThePlayerRollingOffLosesWhileBallsRemain) {
  BoardSimulator board(Board({"......", "......", "..@...", "......", "......", "o....."}));
  const auto rolls = board.Swipe(kLeft);
  // The remaining ball is on row 0, outside the swiped row, so the player's roll is the only one.
  ASSERT_EQ(rolls.size(), 1u);
  EXPECT_EQ(rolls[0].end, End::OffBoard);
  EXPECT_EQ(board.outcome(), Outcome::Lost);
}

TEST(BoardSimulatorTest, OnlyThePlayerPicksUpCoinsAndPuzzlePieces) {
  // The second coin, at (3, 0), lies off the player's path: a total of 5 rather than 10 shows that
  // only the crossed coin counts.
  BoardSimulator board(Board({"......", "..o...", "..P...", "..$...", "......", "..@$.o"}));
  board.Swipe(kUp);  // over the coin, stopping on the puzzle piece; the ball rolls off
  EXPECT_EQ(board.coinsPicked(), 5);
  EXPECT_EQ(board.puzzlesPicked(), 1);
  // A ball rolling over a coin leaves it: the coin at (3, 0) stays for the player.
  BoardSimulator ballOver(Board({"......", "......", "......", "......", "......", "@o$..."}));
  // The ball touches the player, who therefore stays at (0, 0); only the ball crosses the coin at
  // (2, 0) on its way off.
  ballOver.Swipe(kRight);
  EXPECT_EQ(ballOver.coinsPicked(), 0);
  EXPECT_EQ(ballOver.outcome(), Outcome::Won);
}

TEST(BoardSimulatorTest, PlayRunsASequenceUntilTheStageIsOver) {
  const Map stage = Board({"o.....", ".....o", "......", "......", "......", "@....."});
  BoardSimulator board(stage);
  EXPECT_EQ(board.Play({kRight, kUp}), Outcome::Lost);  // an empty row: the player rolls off
  // The player's position stays at the last cell it had on the board, and the kUp after the loss
  // does not change it.
  EXPECT_EQ(board.player(), (Cell{5, 0}));
  BoardSimulator other(stage);
  // Up takes the player to (0, 4) and the ball at (0, 5) off; right takes the player to (4, 4) and
  // the ball at (5, 4) off.
  EXPECT_EQ(other.Play({kUp, kRight, kDown}), Outcome::Won);  // the third swipe comes after the win
  EXPECT_EQ(other.player(), (Cell{4, 4}));
}

TEST(BoardSimulatorTest, CodesThatAreNoDirectionDoNothing) {
  // From this corner a swipe in any real direction would end the stage: right wins it, the other
  // three roll the player off.
  BoardSimulator board(Board({"......", "......", "......", "......", "......", "@....o"}));
  EXPECT_TRUE(board.Swipe(4).empty());
  EXPECT_TRUE(board.Swipe(-1).empty());
  EXPECT_EQ(board.outcome(), Outcome::Playing);
  EXPECT_EQ(board.player(), (Cell{0, 0}));
}

}  // namespace
