#pragma once
#include "gamedata/player/ProgressCommit.h"

class DataAPIController;
class ItemConfigRecord;

// The prize machine's play over the player data: its price, the check and the payment, and which
// prize the reward window grants for a draw (SpinPrizeRules's table, with the owned items and the
// level). The object is the play's one commit: the payment, and the prize granted inside it, are
// stored together when it goes, or not at all. On the live controller; with none the checks answer
// false or 0 and the payment does nothing. Main thread only.
class PrizeMachineRules {
 public:
  enum class Kind { Coins, Piece, Item };
  struct Prize {
    Kind kind = Kind::Coins;
    const ItemConfigRecord* item = nullptr;  // the item granted, for Kind::Item
  };

  PrizeMachineRules();

  // The price of a play at the stored level.
  static int Price();
  // Whether the balance pays the price (a balance equal to it does).
  static bool Affordable(int price);
  // The coins of a coin prize at the stored level: log2(level + 1) x 10 x 4, rounded half to even.
  static int PrizeCoins();
  // The prize of a draw value in [0, 1]: a piece, the lowest-id item of the drawn type sold by "Spin"
  // that the player lacks, or coins (drawn, or in place of an item when none is left).
  static Prize PrizeFor(float value);

  // Takes the price from the balance (never below 0).
  void Pay(int price);

 private:
  ProgressCommit commit_;
  DataAPIController* data_;
};
