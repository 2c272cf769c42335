/*
 * Keeps the one installed link and hands it to gameplay.
 */
#include "gameplay/link/MetaGameLink.h"

namespace {

MetaGameLink* installed = nullptr;

}  // namespace

MetaGameLink& MetaGameLink::Get() {
  // A plain base object, so callers need no null check.
  static MetaGameLink none;
  return installed ? *installed : none;
}

void MetaGameLink::Install(MetaGameLink* link) { installed = link; }
