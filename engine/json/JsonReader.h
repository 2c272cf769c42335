#pragma once
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/json/JsonFields.h"

namespace engine {

// Reads JSON text straight into a record, without building the JSON value first: a list of 10,000
// levels or a player document of thousands of puzzles reads several times faster and in a fraction of
// the memory. It takes only the plain form the game itself writes (no escapes or bytes past ASCII in
// strings, no repeated members or keys, numbers within 64 bits, shallow unknown members) and gives up on
// anything else, leaving `out` as it was: the caller then reads the text the ordinary way
// (ParseJson and FromJson), which decides and reports. When it succeeds, `out` is what FromJson (or,
// with `tolerant`, a FromJsonTolerant without faults) would have made of the same text.
// `seen(record, present)` is called with every record read, `present` holding bit i for each member i
// of its table that the text gives and does not give as null; returning false gives up.
class JsonReader {
 public:
  template <class T, class Seen>
  static bool Read(std::string_view text, T& out, bool tolerant, Seen&& seen) {
    JsonReader reader(text, tolerant);
    T result = out;
    if (!reader.Value(result, seen)) return false;
    reader.Blanks();
    if (reader.at_ != text.size()) return false;
    out = std::move(result);
    return true;
  }
  template <class T>
  static bool Read(std::string_view text, T& out, bool tolerant = false) {
    return Read(text, out, tolerant, [](const auto&, std::uint64_t) { return true; });
  }

 private:
  static constexpr int kMaxSkipDepth = 32;

  JsonReader(std::string_view text, bool tolerant) : text_(text), tolerant_(tolerant) {}

  void Blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Next(char c) {
    Blanks();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool Word(std::string_view word) {
    Blanks();
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  // A string of plain printable ASCII, without its quotes.
  bool String(std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t start = at_;
    for (; at_ < text_.size(); ++at_) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        out = text_.substr(start, at_ - start);
        ++at_;
        return true;
      }
      if (c < 0x20 || c >= 0x7f || c == '\\') return false;
    }
    return false;
  }
  // A number as the JSON library would hold it: a whole number as a signed or unsigned integer, any
  // other as a double.
  bool Number(nlohmann::ordered_json& out) {
    Blanks();
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    if (at_ >= text_.size()) return false;
    if (text_[at_] == '0') {
      ++at_;
    } else if (text_[at_] >= '1' && text_[at_] <= '9') {
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    } else {
      return false;
    }
    bool whole = true;
    if (at_ < text_.size() && text_[at_] == '.') {
      whole = false;
      ++at_;
      const std::size_t digits = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      if (at_ == digits) return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      whole = false;
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      const std::size_t digits = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      if (at_ == digits) return false;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (whole && *first == '-') {
      std::int64_t value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      if (ec != std::errc{} || end != last) return false;
      out = value;
    } else if (whole) {
      std::uint64_t value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      if (ec != std::errc{} || end != last) return false;
      out = value;
    } else {
      double value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      if (ec != std::errc{} || end != last) return false;
      out = value;
    }
    return true;
  }
  // Passes over any value; strings and nesting as String and kMaxSkipDepth allow.
  bool Skip(int depth = 0) {
    if (depth > kMaxSkipDepth) return false;
    Blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '"') {
      std::string_view ignored;
      return String(ignored);
    }
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++at_;
      if (Take(close)) return true;
      do {
        if (c == '{') {
          std::string_view ignored;
          if (!String(ignored) || !Take(':')) return false;
        }
        if (!Skip(depth + 1)) return false;
      } while (Take(','));
      return Take(close);
    }
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    nlohmann::ordered_json ignored;
    return Number(ignored);
  }

  template <class T>
  bool Plain(T& out) {
    nlohmann::ordered_json value;
    Blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == 't' || c == 'f') {
      const bool flag = c == 't';
      if (!Word(flag ? "true" : "false")) return false;
      value = flag;
    } else if (c == '"') {
      std::string_view text;
      if (!String(text)) return false;
      value = std::string(text);
    } else if (!Number(value)) {
      return false;  // a null for a bool or a number is a fault; the ordinary read reports it
    }
    json_detail::ReadError error;
    return json_detail::ReadPlain(value, out, error);
  }

  template <class T, class Seen>
  bool Value(T& out, Seen& seen) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, std::string>) {
      if (Word("null")) {
        out.clear();
        return true;
      }
      std::string_view text;
      if (!String(text)) return false;
      out.assign(text);
      return true;
    } else if constexpr (PlainField<T>) {
      return Plain(out);
    } else if constexpr (IsVector<T>::value) {
      if (Word("null")) {
        out.clear();
        return true;
      }
      if (!Take('[')) return false;
      T result;
      if (!Take(']')) {
        do {
          typename T::value_type item{};
          if (!Value(item, seen)) return false;
          result.push_back(std::move(item));
        } while (Take(','));
        if (!Take(']')) return false;
      }
      out = std::move(result);
      return true;
    } else if constexpr (IsOrderedMap<T>::value) {
      if (Word("null")) {
        out.clear();
        return true;
      }
      if (!Take('{')) return false;
      T result;
      if (!Take('}')) {
        do {
          std::string_view keyText;
          if (!String(keyText) || !Take(':')) return false;
          typename T::key_type key{};
          if (!KeyFromText(std::string(keyText), key) || result.contains(key)) return false;
          typename T::mapped_type value{};
          if (tolerant_)
            if (auto held = out.find(key); held != out.end()) value = held->second;
          if (!Value(value, seen)) return false;
          result[key] = std::move(value);
        } while (Take(','));
        if (!Take('}')) return false;
      }
      out = std::move(result);
      return true;
    } else if constexpr (IsOptional<T>::value) {
      if (Word("null")) {
        out.reset();
        return true;
      }
      if (out) return Value(*out, seen);
      out = typename T::value_type{};
      if (Value(*out, seen)) return true;
      out.reset();
      return false;
    } else if constexpr (FieldRecord<T>) {
      if (Word("null")) {
        out = T{};
        return seen(out, std::uint64_t{0});
      }
      if (!Take('{')) return false;
      constexpr std::size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(T::kFields)>>;
      static_assert(kCount <= 64, "a record of more than 64 fields");
      std::uint64_t given = 0;
      std::uint64_t present = 0;
      if (!Take('}')) {
        do {
          std::string_view name;
          if (!String(name) || !Take(':')) return false;
          bool found = false;
          bool ok = true;
          std::size_t index = 0;
          auto member = [&](const auto& field) {
            const std::size_t i = index++;
            if (found || field.name != name) return;
            found = true;
            if (given & (std::uint64_t{1} << i)) {
              ok = false;  // a repeated member
              return;
            }
            given |= std::uint64_t{1} << i;
            if (!Next('n')) present |= std::uint64_t{1} << i;
            ok = Value(out.*field.member, seen);
          };
          std::apply([&](const auto&... field) { (member(field), ...); }, T::kFields);
          if (!found) ok = Skip();
          if (!ok) return false;
        } while (Take(','));
        if (!Take('}')) return false;
      }
      return seen(out, present);
    } else {
      static_assert(kAlwaysFalse<T>, "type has no JSON form: add a field table or use a supported type");
      return false;
    }
  }

  std::string_view text_;
  bool tolerant_;
  std::size_t at_ = 0;
};

}  // namespace engine
