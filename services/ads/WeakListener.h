#pragma once
#include <memory>

// A listener that calls handler on the object while it lives and does nothing after: the ad managers
// subscribe to the ad network's events with these, so an event can never reach a manager that is gone.
template <class T, class Handler>
auto WeakListener(std::weak_ptr<T> weak, Handler handler) {
  return [weak = std::move(weak), handler](auto&&... args) {
    if (std::shared_ptr<T> self = weak.lock()) ((*self).*handler)(args...);
  };
}
