#pragma once
// Design tables built in code from short authoring texts, for the player-data and rule tests.
#include <memory>
#include <string>
#include <vector>

namespace player_test {

// Authoring texts of the five tables (tab-separated, one header line).
struct TableTexts {
  std::string dailyTask =
      "id\tname\tinput\tclaim\ttype\n"
      "1\tKnock out 10 balls\t10\t50\t1\n"
      "2\tKnock out 20 balls\t20\t80\t1\n"
      "3\tWin 1 level\t1\t30\t2\n"
      "4\tFind 1 puzzle piece\t1\t40\t3\n"
      "5\tEarn 100 coins\t100\t50\t4\n"
      "6\tGet 1 item\t1\t60\t5\n"
      "7\tClaim 1 puzzle\t1\t100\t6\n";
  std::string taskType =
      "id\ttype\tscore\tminLevel\tduplicate\n"
      "1\tTargetBalls\t1\t0\tYes\n"
      "2\tLevelsWon\t1\t0\tYes\n"
      "3\tPuzzlePieces\t2\t0\tNo\n"
      "4\tCoinsEarned\t1\t0\tYes\n"
      "5\tItemsObtained\t1\t0\tNo\n"
      "6\tPuzzlesClaimed\t1\t3\tNo\n";
  std::string item =
      "id\tname\tprice\ttype\tmethod\n"
      "1\tBall 0\t0\t1\tCoin\n"
      "2\tBall 1\t300\t1\tCoin\n"
      "3\tBall 2\t500\t1\tSpin\n"
      "10\tObstacle 0\t0\t4\tCoin\n"
      "11\tObstacle 1\t300\t4\tCoin\n"
      "17\tHole 0\t0\t5\tCoin\n"
      "18\tHole 1\t300\t5\tCoin\n"
      "24\tMap 0\t0\t3\tCoin\n"
      "25\tMap 1\t300\t3\tCoin\n";
  std::string itemType = "id\ttype\n1\tBall\n3\tMap\n4\tObstacle\n5\tHole\n";
  std::string puzzle =
      "id\tname\treward\tpuzzle\n"
      "1\tBeach\t200\t4\n"
      "2\tCastle\t500\t2\n";
};

template <class Table>
std::shared_ptr<Table> MakeTable(const std::string& text) {
  auto table = std::make_shared<Table>();
  table->OnLoad();
  table->ImportData(text);
  return table;
}

// The rows of a table built from an authoring text (header line first), in the table's key order.
template <class Table>
auto RowsOf(const std::string& text) {
  return MakeTable<Table>(text)->GetAllRecord();
}

}  // namespace player_test
