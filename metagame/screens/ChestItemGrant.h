#pragma once

namespace engine {
class Image;
}
class ItemConfigRecord;

// The item grant of the reward chests (the calendar's and the milestone chests): the row's id joins
// the owned items, the icon shows the row's sprite and the "items obtained" tasks advance (capping, with
// the task dot). The owned list is saved as well, as the task step saves nothing when no task list is
// stored. Run inside the claim's ProgressCommit, this is one commit with the claim.
class ChestItemGrant {
 public:
  static void Grant(const ItemConfigRecord& row, engine::Image* icon);
};
