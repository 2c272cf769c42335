#pragma once

// The item type ids that the game's operations test: values of ItemConfigRecord::Type() and ids of
// ItemTypeConfig rows. Id 2 exists in the table but nothing tests it.
enum class ItemTypeId : int {
  Ball = 1,  // dresses the player ball and the target balls
  Map = 3,   // board theme
  Obstacle = 4,
  Hole = 5,  // called the trap in analytics and the store's sub-dots
};
