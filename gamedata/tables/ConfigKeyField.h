#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/json/Field.h"

// By-index access to a row's key field through its field table, shared by the key comparers.
namespace config_key {

template <class M>
inline constexpr bool kPlain =
    std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::int64_t> ||
    std::is_same_v<M, float> || std::is_same_v<M, double> || std::is_same_v<M, std::string>;

template <class M>
struct OptionalPlain : std::false_type {};
template <class P>
struct OptionalPlain<std::optional<P>> : std::bool_constant<kPlain<P>> {};

// Plain fields compare naturally; optional plain fields may be null (the comparer decides what null means).
template <class M>
inline constexpr bool kComparable = kPlain<M> || OptionalPlain<M>::value;

// The position of the field named `name` in T's table, or -1.
template <engine::FieldRecord T>
int FieldIndex(std::string_view name) {
  int index = -1;
  int at = 0;
  std::apply(
      [&](const auto&... field) { ((index = (index < 0 && field.name == name) ? at : index, ++at), ...); },
      T::kFields);
  return index;
}

// Calls fn(member) with the member at `index` of T's table (nothing for an index out of range).
template <engine::FieldRecord T, class Row, class Fn>
void VisitAt(Row& row, int index, Fn&& fn) {
  int at = 0;
  std::apply([&](const auto&... field) { ((at++ == index ? fn(row.*field.member) : void()), ...); },
             T::kFields);
}

// Whether the field at `index` has a natural comparison.
template <engine::FieldRecord T>
bool IsComparable(int index) {
  bool comparable = false;
  T probe{};
  VisitAt<T>(probe, index,
             [&](const auto& member) { comparable = kComparable<std::remove_cvref_t<decltype(member)>>; });
  return comparable;
}

template <class P>
int Natural(const P& x, const P& y) {
  return x < y ? -1 : (y < x ? 1 : 0);
}

// Stores a key into a plain member: the same type, or any integer that fits an integer member, or any
// text form for a text member. False when it does not fit.
template <class P>
bool AssignPlain(P& member, const std::any& key) {
  if (const P* same = std::any_cast<P>(&key)) {
    member = *same;
    return true;
  }
  if constexpr (std::is_integral_v<P> && !std::is_same_v<P, bool>) {
    std::optional<std::int64_t> wide;
    if (const auto* v = std::any_cast<std::int32_t>(&key)) wide = *v;
    if (const auto* v = std::any_cast<std::int64_t>(&key)) wide = *v;
    if (const auto* v = std::any_cast<std::int16_t>(&key)) wide = *v;
    if (!wide || *wide < std::numeric_limits<P>::min() || *wide > std::numeric_limits<P>::max()) return false;
    member = static_cast<P>(*wide);
    return true;
  } else if constexpr (std::is_same_v<P, std::string>) {
    if (const auto* v = std::any_cast<const char*>(&key)) {
      member = *v;
      return true;
    }
    if (const auto* v = std::any_cast<std::string_view>(&key)) {
      member = std::string(*v);
      return true;
    }
    return false;
  } else {
    return false;
  }
}

// As AssignPlain for the member at `index`; an optional member also takes an empty key as null.
template <engine::FieldRecord T>
bool AssignAt(T& row, int index, const std::any& key) {
  bool stored = false;
  VisitAt<T>(row, index, [&](auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (kPlain<M>) {
      stored = AssignPlain(member, key);
    } else if constexpr (OptionalPlain<M>::value) {
      if (!key.has_value()) {
        member.reset();
        stored = true;
        return;
      }
      typename M::value_type value{};
      if (AssignPlain(value, key)) {
        member = std::move(value);
        stored = true;
      }
    }
  });
  return stored;
}

}  // namespace config_key
