#pragma once
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

// One entry of a record's field table: the member's name (its JSON key and its by-name handle) and a
// pointer to the member. A record lists its fields in declaration order, publicly:
//   static constexpr auto kFields = std::make_tuple(engine::Field("gold", &Gold::gold), ...);
// An inherited member gives a Field of the base class; such entries work on the derived record too.
template <class R, class M>
struct Field {
  std::string_view name;
  M R::*member;

  constexpr Field(std::string_view name_, M R::*member_) : name(name_), member(member_) {}
};

// A type that carries a field table.
template <class T>
concept FieldRecord = requires { std::tuple_size<std::remove_cvref_t<decltype(T::kFields)>>::value; };

}  // namespace engine
