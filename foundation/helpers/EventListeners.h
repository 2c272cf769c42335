#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

// Holds listeners on events that outlive the scene (the player data's, for one) for as long as this
// component exists, whether its object was ever active or not: each is removed when the component
// goes with its object, so a scene loaded again listens once. A copy listens to nothing. Main thread
// only.
class EventListeners : public engine::Component {
  ENGINE_COMPONENT(EventListeners)

 public:
  EventListeners() = default;
  EventListeners(const EventListeners&) = default;
  ~EventListeners() override;

  template <class... Args>
  void Listen(engine::UiEvent<Args...>& event, typename engine::UiEvent<Args...>::Listener listener) {
    const int id = event.AddListener(std::move(listener));
    removers_.push_back([&event, id] { event.RemoveListener(id); });
  }

 private:
  engine::PlayState<std::vector<std::function<void()>>> removers_;
};
