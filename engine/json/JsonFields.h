#pragma once
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"

// JSON reading and writing of records through their field tables (see Field.h), and by-name access to
// the plain fields of a record.
//
// Supported member types: bool, int32_t, int64_t, float, double, std::string, std::vector<X>,
// OrderedMap<K, X> with K std::string, int32_t or int64_t (a JSON object, keys as text, insertion order
// kept both ways), std::optional<X> (null when empty) and nested records with a field table.
// Records are objects keyed by field name in table order. Floats are written as the shortest text that
// reads back as the same float, whole ones with a decimal point ("1.0"), and read back with one rounding;
// a NaN or infinity is written as null. Nothing here throws on bad input.
namespace engine {

// Parses JSON text; nullopt when the text is not well-formed or nests deeper than JsonDepth::kMaxDepth.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text);

// Compact text with no spaces, e.g. {"a":1,"b":[1,2]}, numbers with their shortest digits. Write
// documents with this rather than ordered_json::dump, whose digits are now and then one too many.
// Invalid UTF-8 in a string is written as U+FFFD.
std::string DumpCompact(const nlohmann::ordered_json& json);

// The JSON form of a record (or of any supported type).
template <class T>
nlohmann::ordered_json ToJson(const T& value);

// ToJson written compactly; the text is written straight from the record, without building the JSON
// value, byte for byte as DumpCompact(ToJson(value)).
template <class T>
std::string DumpCompact(const T& value);

// Whether DumpCompact(value) would write exactly `text`; writes nothing, and stops at the first byte
// that differs.
template <class T>
bool MatchesCompact(const T& value, std::string_view text);

// Reads `json` into `out`. Members missing from the JSON keep the value they have in `out`; members the
// record does not have are ignored; nested records are read in place; lists and maps are replaced.
// A null for a text, list, map or record leaves it empty (default); a null for a bool or number, or a
// value of another type, is an error: returns false, leaves `out` unchanged and, if `error` is given,
// puts there the path and the fault, e.g. "/playerInfo/currentLevel: expected an integer, found string".
// A number with a fraction does not read as an integer; one beyond the member's range is an error.
template <class T>
bool FromJson(const nlohmann::ordered_json& json, T& out, std::string* error = nullptr);

// FromJson that keeps going past bad values: a record member that does not read (wrong type, null
// number, out of range) keeps the value it has in `out`, its fault ("/playerInventory/gold: expected an
// integer, found string") is appended to `faults`, and the rest is read. A map entry is read over the
// entry `out` already holds under its key, if any (list elements start from their default), so a bad
// member of it keeps that entry's value; a list or map with a bad plain element keeps `out`'s as a whole.
// Returns false, leaving `out` unchanged and appending that one fault, only when `json` as a whole is
// not of T's form (a record that is not an object).
template <class T>
bool FromJsonTolerant(const nlohmann::ordered_json& json, T& out, std::vector<std::string>& faults);

// The field names of a record, in table order.
template <FieldRecord T>
constexpr auto FieldNames();

// By-name access works on the plain fields of a record: bool, int32_t, int64_t, float, double and
// std::string. Other fields, and names the table does not hold, count as absent.

// The field's value as text: a text as it is, numbers in shortest decimal form, bools "true"/"false".
template <FieldRecord T>
std::optional<std::string> FieldAsString(const T& record, std::string_view name);

// Parses `text` as the field's type and stores it (a text field takes the text as it is). Numbers are
// decimal with no leading '+', bools "true" or "false"; blanks around them are ignored. Returns false,
// leaving the field unchanged, for an absent field or a text that does not parse or does not fit.
template <FieldRecord T>
bool SetFieldFromString(T& record, std::string_view name, std::string_view text);

// -1, 0 or 1 as a's field is less than, equal to or greater than b's (texts by byte, false before true).
// 0 for an absent field.
template <FieldRecord T>
int CompareField(const T& a, const T& b, std::string_view name);

namespace json_detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

template <class T>
concept PlainField = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                     std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                     std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class K>
concept MapKey = std::is_same_v<K, std::string> || std::is_same_v<K, std::int32_t> ||
                 std::is_same_v<K, std::int64_t>;

// Where a read failed: `path` is built on the way back out, one "/segment" per level. In a tolerant
// read, `tolerated` collects the faults of record members, and `location` is the path read so far.
struct ReadError {
  std::string path;
  std::string what;
  std::vector<std::string>* tolerated = nullptr;
  std::string location;
};

// Adds one segment to error.location while it lives (tolerant reads only).
class LocationSegment {
 public:
  template <class Text>
  LocationSegment(ReadError& error, const Text& segment) : error_(error), depth_(error.location.size()) {
    if (!error.tolerated) return;
    error.location += '/';
    if constexpr (std::is_integral_v<Text>) {
      error.location += std::to_string(segment);
    } else {
      error.location += segment;
    }
  }
  ~LocationSegment() { error_.location.resize(depth_); }
  LocationSegment(const LocationSegment&) = delete;
  LocationSegment& operator=(const LocationSegment&) = delete;

 private:
  ReadError& error_;
  std::size_t depth_;
};

nlohmann::ordered_json FloatToJson(float value);
nlohmann::ordered_json DoubleToJson(double value);

bool ReadPlain(const nlohmann::ordered_json& json, bool& out, ReadError& error);
bool ReadPlain(const nlohmann::ordered_json& json, std::int32_t& out, ReadError& error);
bool ReadPlain(const nlohmann::ordered_json& json, std::int64_t& out, ReadError& error);
bool ReadPlain(const nlohmann::ordered_json& json, float& out, ReadError& error);
bool ReadPlain(const nlohmann::ordered_json& json, double& out, ReadError& error);
bool ReadPlain(const nlohmann::ordered_json& json, std::string& out, ReadError& error);
void SetExpected(const nlohmann::ordered_json& json, const char* expected, ReadError& error);

std::string KeyText(const std::string& key);
std::string KeyText(std::int64_t key);
bool KeyFromText(const std::string& text, std::string& out);
bool KeyFromText(const std::string& text, std::int32_t& out);
bool KeyFromText(const std::string& text, std::int64_t& out);

std::string PlainText(bool value);
std::string PlainText(std::int32_t value);
std::string PlainText(std::int64_t value);
std::string PlainText(float value);
std::string PlainText(double value);
std::string PlainText(const std::string& value);

bool ParsePlain(std::string_view text, bool& out);
bool ParsePlain(std::string_view text, std::int32_t& out);
bool ParsePlain(std::string_view text, std::int64_t& out);
bool ParsePlain(std::string_view text, float& out);
bool ParsePlain(std::string_view text, double& out);
bool ParsePlain(std::string_view text, std::string& out);

template <class T>
bool Read(const nlohmann::ordered_json& json, T& out, ReadError& error);

template <class T, class R, class M>
bool ReadMember(const nlohmann::ordered_json& json, T& out, const Field<R, M>& field, ReadError& error) {
  auto it = json.find(field.name);
  if (it == json.end()) return true;
  LocationSegment segment(error, field.name);
  if (Read(*it, out.*field.member, error)) return true;
  if (error.tolerated) {
    // A failed Read leaves the member as it was.
    error.tolerated->push_back(error.location + error.path + ": " + error.what);
    error.path.clear();
    error.what.clear();
    return true;
  }
  error.path = "/" + std::string(field.name) + error.path;
  return false;
}

template <class T>
bool Read(const nlohmann::ordered_json& json, T& out, ReadError& error) {
  if constexpr (PlainField<T>) {
    return ReadPlain(json, out, error);
  } else if constexpr (IsVector<T>::value) {
    if (json.is_null()) {
      out.clear();
      return true;
    }
    if (!json.is_array()) {
      SetExpected(json, "an array", error);
      return false;
    }
    T result;
    result.reserve(json.size());
    std::size_t index = 0;
    for (const auto& element : json) {
      typename T::value_type item{};
      LocationSegment segment(error, index);
      if (!Read(element, item, error)) {
        error.path = "/" + std::to_string(index) + error.path;
        return false;
      }
      result.push_back(std::move(item));
      ++index;
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsOrderedMap<T>::value) {
    static_assert(MapKey<typename T::key_type>, "map keys must be std::string, int32_t or int64_t");
    if (json.is_null()) {
      out.clear();
      return true;
    }
    if (!json.is_object()) {
      SetExpected(json, "an object", error);
      return false;
    }
    T result;
    for (auto it = json.begin(); it != json.end(); ++it) {
      typename T::key_type key{};
      if (!KeyFromText(it.key(), key)) {
        error.path = "/" + it.key() + error.path;
        error.what = "key is not an integer";
        return false;
      }
      typename T::mapped_type value{};
      if (error.tolerated)
        if (auto held = out.find(key); held != out.end()) value = held->second;
      LocationSegment segment(error, it.key());
      if (!Read(it.value(), value, error)) {
        error.path = "/" + it.key() + error.path;
        return false;
      }
      result[key] = std::move(value);
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    if (out) return Read(json, *out, error);
    // Not emplace(): clang 14 takes a nested record with member initializers as not default-constructible
    // when its enclosing record holds an optional of it, and refuses the call.
    out = typename T::value_type{};
    if (Read(json, *out, error)) return true;
    out.reset();  // a failed read leaves it as it was
    return false;
  } else if constexpr (FieldRecord<T>) {
    if (json.is_null()) {
      out = T{};
      return true;
    }
    if (!json.is_object()) {
      SetExpected(json, "an object", error);
      return false;
    }
    return std::apply([&](const auto&... field) { return (ReadMember(json, out, field, error) && ...); },
                      T::kFields);
  } else {
    static_assert(kAlwaysFalse<T>, "type has no JSON form: add a field table or use a supported type");
    return false;
  }
}

// Compact text, written straight from the records into a sink: AppendOut builds the text, MatchOut
// compares it with a given text as it goes.
std::string FloatText(float value);    // FloatToJson(value) written compactly
std::string DoubleText(double value);  // DoubleToJson(value) written compactly
// A JSON string literal as DumpCompact writes one: plain printable ASCII as it is, anything else
// through the JSON library's own escaping.
bool IsPlainText(std::string_view text);
std::string EscapedText(const std::string& text);

struct AppendOut {
  std::string& text;
  bool open() const { return true; }
  void Put(char c) { text += c; }
  void Put(std::string_view part) { text.append(part); }
};

struct MatchOut {
  std::string_view text;
  std::size_t at = 0;
  bool same = true;
  bool open() const { return same; }
  void Put(char c) {
    if (same && at < text.size() && text[at] == c) {
      ++at;
    } else {
      same = false;
    }
  }
  void Put(std::string_view part) {
    if (same && text.substr(at, part.size()) == part) {
      at += part.size();
    } else {
      same = false;
    }
  }
};

template <class Out>
void WriteString(Out& out, const std::string& text) {
  if (IsPlainText(text)) {
    out.Put('"');
    out.Put(std::string_view(text));
    out.Put('"');
  } else {
    out.Put(std::string_view(EscapedText(text)));
  }
}

template <class Out, class T>
void Write(Out& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.Put(std::string_view(value ? "true" : "false"));
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.Put(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  } else if constexpr (std::is_same_v<T, float>) {
    out.Put(std::string_view(FloatText(value)));
  } else if constexpr (std::is_same_v<T, double>) {
    out.Put(std::string_view(DoubleText(value)));
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteString(out, value);
  } else if constexpr (IsVector<T>::value) {
    out.Put('[');
    bool first = true;
    for (const auto& element : value) {
      if (!out.open()) return;
      if (!first) out.Put(',');
      first = false;
      Write<Out, typename T::value_type>(out, element);
    }
    out.Put(']');
  } else if constexpr (IsOrderedMap<T>::value) {
    static_assert(MapKey<typename T::key_type>, "map keys must be std::string, int32_t or int64_t");
    out.Put('{');
    bool first = true;
    for (const auto& [key, element] : value) {
      if (!out.open()) return;
      if (!first) out.Put(',');
      first = false;
      WriteString(out, KeyText(key));
      out.Put(':');
      Write(out, element);
    }
    out.Put('}');
  } else if constexpr (IsOptional<T>::value) {
    if (!value) {
      out.Put(std::string_view("null"));
    } else {
      Write(out, *value);
    }
  } else if constexpr (FieldRecord<T>) {
    out.Put('{');
    bool first = true;
    auto member = [&](const auto& field) {
      if (!first) out.Put(',');
      first = false;
      WriteString(out, std::string(field.name));
      out.Put(':');
      Write(out, value.*field.member);
    };
    std::apply([&](const auto&... field) { (member(field), ...); }, T::kFields);
    out.Put('}');
  } else {
    static_assert(kAlwaysFalse<T>, "type has no JSON form: add a field table or use a supported type");
  }
}

// Calls fn(member) with the first field named `name`; false when the table has none.
template <class T, class Fn>
bool VisitField(T& record, std::string_view name, Fn&& fn) {
  bool found = false;
  auto visit = [&](const auto& field) {
    if (found || field.name != name) return;
    found = true;
    fn(record.*field.member);
  };
  std::apply([&](const auto&... field) { (visit(field), ...); }, std::remove_cvref_t<T>::kFields);
  return found;
}

}  // namespace json_detail

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, float>) {
    return FloatToJson(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return DoubleToJson(value);
  } else if constexpr (PlainField<T>) {
    return nlohmann::ordered_json(value);
  } else if constexpr (IsVector<T>::value) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& element : value) array.push_back(ToJson(element));
    return array;
  } else if constexpr (IsOrderedMap<T>::value) {
    static_assert(MapKey<typename T::key_type>, "map keys must be std::string, int32_t or int64_t");
    // The map's keys are unique already: appended, not looked up.
    auto object = nlohmann::ordered_json::object();
    auto& members = object.template get_ref<nlohmann::ordered_json::object_t&>();
    members.reserve(value.size());
    for (const auto& [key, element] : value) members.emplace_back(KeyText(key), ToJson(element));
    return object;
  } else if constexpr (IsOptional<T>::value) {
    if (!value) return nlohmann::ordered_json(nullptr);
    return ToJson(*value);
  } else if constexpr (FieldRecord<T>) {
    auto object = nlohmann::ordered_json::object();
    auto& members = object.template get_ref<nlohmann::ordered_json::object_t&>();
    std::apply(
        [&](const auto&... field) {
          (members.emplace_back(std::string(field.name), ToJson(value.*field.member)), ...);
        },
        T::kFields);
    return object;
  } else {
    static_assert(kAlwaysFalse<T>, "type has no JSON form: add a field table or use a supported type");
    return {};
  }
}

template <class T>
std::string DumpCompact(const T& value) {
  std::string text;
  json_detail::AppendOut out{text};
  json_detail::Write(out, value);
  return text;
}

template <class T>
bool MatchesCompact(const T& value, std::string_view text) {
  json_detail::MatchOut out{text};
  json_detail::Write(out, value);
  return out.same && out.at == text.size();
}

template <class T>
bool FromJson(const nlohmann::ordered_json& json, T& out, std::string* error) {
  T result = out;
  json_detail::ReadError failure;
  if (!json_detail::Read(json, result, failure)) {
    if (error) *error = failure.path.empty() ? failure.what : failure.path + ": " + failure.what;
    return false;
  }
  out = std::move(result);
  return true;
}

template <class T>
bool FromJsonTolerant(const nlohmann::ordered_json& json, T& out, std::vector<std::string>& faults) {
  T result = out;
  json_detail::ReadError failure;
  std::vector<std::string> found;
  failure.tolerated = &found;
  if (!json_detail::Read(json, result, failure)) {
    faults.push_back(failure.path.empty() ? failure.what : failure.path + ": " + failure.what);
    return false;
  }
  out = std::move(result);
  faults.insert(faults.end(), found.begin(), found.end());
  return true;
}

template <FieldRecord T>
constexpr auto FieldNames() {
  return std::apply(
      [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; },
      T::kFields);
}

template <FieldRecord T>
std::optional<std::string> FieldAsString(const T& record, std::string_view name) {
  std::optional<std::string> text;
  json_detail::VisitField(record, name, [&](const auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (json_detail::PlainField<M>) text = json_detail::PlainText(member);
  });
  return text;
}

template <FieldRecord T>
bool SetFieldFromString(T& record, std::string_view name, std::string_view text) {
  bool stored = false;
  json_detail::VisitField(record, name, [&](auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (json_detail::PlainField<M>) {
      M value{};
      if (!json_detail::ParsePlain(text, value)) return;
      member = std::move(value);
      stored = true;
    }
  });
  return stored;
}

template <FieldRecord T>
int CompareField(const T& a, const T& b, std::string_view name) {
  int result = 0;
  bool found = false;
  auto visit = [&](const auto& field) {
    if (found || field.name != name) return;
    found = true;
    using M = std::remove_cvref_t<decltype(a.*field.member)>;
    if constexpr (json_detail::PlainField<M>) {
      const M& x = a.*field.member;
      const M& y = b.*field.member;
      result = x < y ? -1 : (y < x ? 1 : 0);
    }
  };
  std::apply([&](const auto&... field) { (visit(field), ...); }, T::kFields);
  return result;
}

}  // namespace engine
