#include "metagame/badges/BadgeNoti.h"

void BadgeNoti::BadgeStore(int /*coin*/) {}

void BadgeNoti::BadgeTask() {}

void BadgeNoti::BadgeTask(bool /*input*/) {}

void BadgeNoti::BadgeArchive() {}
