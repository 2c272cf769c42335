#pragma once
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// The initial value is made by calling the one function given.
template <class T, auto... Initial>
inline constexpr bool kInitialByFunction =
    sizeof...(Initial) == 1 && (std::is_invocable_r_v<T, decltype(Initial)> && ...);
// Class types become a base of PlayState, so their members read as before; scalars and final classes
// are Held.
template <class T>
inline constexpr bool kPlayStateDerives = std::is_class_v<T> && !std::is_final_v<T>;
// Holds a scalar (or a final class) for PlayState and reads as it: it converts to T& and takes the
// compound assignments, ++ and --, and -> for a pointer.
template <class T>
struct Held {
  Held() : value() {}
  explicit Held(T initial) : value(std::move(initial)) {}

  operator T&() { return value; }
  operator const T&() const { return value; }
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return value;
  }
  template <class U>
  T& operator+=(const U& v) {
    return value += v;
  }
  template <class U>
  T& operator-=(const U& v) {
    return value -= v;
  }
  template <class U>
  T& operator*=(const U& v) {
    return value *= v;
  }
  template <class U>
  T& operator/=(const U& v) {
    return value /= v;
  }
  T& operator++() { return ++value; }
  T& operator--() { return --value; }
  T operator++(int) { return value++; }
  T operator--(int) { return value--; }

  T value;
};
template <class T>
using PlayStateBase = std::conditional_t<kPlayStateDerives<T>, T, Held<T>>;

// The element type of a container that takes a braced list, else NoElement.
struct NoElement {};
template <class T>
struct ElementOf {
  using type = NoElement;
};
template <class T>
  requires requires { typename T::value_type; } &&
           std::is_assignable_v<T&, std::initializer_list<typename T::value_type>>
struct ElementOf<T> {
  using type = typename T::value_type;
};
}  // namespace detail

// While a FreshCopy is alive on this thread, PlayState members copied start afresh. Component::Clone
// (and so Engine::Instantiate) holds one around the copy of a component; nothing else needs to.
class FreshCopy {
 public:
  FreshCopy() { ++depth_; }
  FreshCopy(const FreshCopy&) = delete;
  FreshCopy& operator=(const FreshCopy&) = delete;
  ~FreshCopy() { --depth_; }
  static bool active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

// A member that belongs to one live instance: what the component is doing now (timers, counters,
// spawned objects, listeners, running tweens and routines, caches, handles to a physics body or a
// worker), as opposed to its settings. When its component is copied (a template instantiated), it is
// not copied: the copy starts at the initial value. So a component made of settings and PlayState
// members copies correctly with the compiler's own copy constructor, and a play-state field added
// later cannot be copied by mistake. Members that cannot be copied at all (a mutex, a thread) are
// wrapped the same way; a copy of those always starts afresh.
//
// The initial value is T() (value-initialised: 0, false, null, empty), or made from the template
// arguments: PlayState<int, -1> starts at -1, and PlayState<T, &MakeT> at MakeT(), called for every new
// instance (a fresh shared buffer, the time now). It cannot be given by an initialiser, which a copy
// would not repeat: PlayState<int> x{5} does not compile.
//
// A PlayState<T> reads and writes as a T: a class type is its base (members, operators and
// conversions to T& as they are), a scalar converts to T& and takes assignment, the compound
// assignments, ++ and --, and -> for a pointer (see Held). Any copy other than a component's (a
// local, a captured value, an element of a container) copies the value, and a move always carries
// it. A PlayState of a callback is not callable itself (see operator() below).
template <class T, auto... Initial>
class PlayState : public detail::PlayStateBase<T> {
  using Base = detail::PlayStateBase<T>;

 public:
  PlayState()
    requires(!detail::kInitialByFunction<T, Initial...>)
      : Base(Initial...) {}
  PlayState()
    requires detail::kInitialByFunction<T, Initial...>
      : Base((Initial(), ...)) {}
  PlayState(const PlayState& other) : PlayState(std::bool_constant<std::is_copy_constructible_v<T>>(), other) {}
  PlayState(PlayState&&) = default;
  PlayState& operator=(const PlayState& other) {
    Value() = FreshCopy::active() ? Fresh() : other.Value();
    return *this;
  }
  PlayState& operator=(PlayState&&) = default;

  // Assigns anything T takes; `member = {}` puts it back to its initial value.
  template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, PlayState>) && std::is_assignable_v<T&, U&&>
  PlayState& operator=(U&& value) {
    Value() = std::forward<U>(value);
    return *this;
  }
  PlayState& operator=(std::initializer_list<typename detail::ElementOf<T>::type> list)
    requires(!std::is_same_v<typename detail::ElementOf<T>::type, detail::NoElement>)
  {
    Value() = list;
    return *this;
  }

  // Not callable itself, so that std::function copies the function held here instead of wrapping the
  // PlayState: take the callback out as a T (std::function<void()> f = member;) and call that.
  template <class... Args>
  void operator()(Args&&...) = delete;

 private:
  PlayState(std::true_type, const PlayState& other) : Base(FreshCopy::active() ? Fresh() : other.Value()) {}
  PlayState(std::false_type, const PlayState&) : PlayState() {}

  T& Value() {
    if constexpr (detail::kPlayStateDerives<T>)
      return *this;
    else
      return this->value;
  }
  const T& Value() const {
    if constexpr (detail::kPlayStateDerives<T>)
      return *this;
    else
      return this->value;
  }
  // The initial value as a plain T (a PlayState itself would be taken as a callable by std::function).
  static T Fresh() {
    PlayState fresh;
    return std::move(fresh.Value());
  }
};

}  // namespace engine
