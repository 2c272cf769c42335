#include "metagame/badges/BadgeNoti.h"

#include "engine/core/Engine.h"

void BadgeNoti::BadgeStore(int /*coin*/) {}

void BadgeNoti::BadgeTask() {}

void BadgeNoti::BadgeTask(bool /*input*/) {}

void BadgeNoti::BadgeArchive() {}

void BadgeNoti::Awake() {
  if (BadgeNoti* existing = instance_.get(); existing && existing != this) {
    engine().Destroy(this);
    return;
  }
  instance_ = ref<BadgeNoti>();
}
