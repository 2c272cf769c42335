#pragma once
#include "foundation/helpers/Singleton.h"

// The main scene's holder of the badge dots. Belongs to the main scene: Instance() is the live holder,
// none when no main scene is loaded; a later holder removes itself (the component only). The dot rules
// are not built yet: the refreshes change nothing.
class BadgeNoti : public Singleton<BadgeNoti, SingletonPersistence::None, SingletonLaterCopy::Component> {
  ENGINE_COMPONENT(BadgeNoti)

 public:
  // Refreshes the store dots for the coin amount `coin` (the caller's new balance).
  virtual void BadgeStore(int coin);
  // Sets the daily-tasks dot from the task and chest state.
  virtual void BadgeTask();
  // Shows (true) or hides (false) the daily-tasks dot.
  virtual void BadgeTask(bool input);
  // Refreshes the puzzle-collection dot from the stored badge flag.
  virtual void BadgeArchive();
};
