/*
 * Runs the stored removers on destruction, so the events they refer to must still exist then.
 */
#include "foundation/helpers/EventListeners.h"

EventListeners::~EventListeners() {
  for (const std::function<void()>& remove : removers_) remove();
}
