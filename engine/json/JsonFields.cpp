/*
 * Converts plain values to and from JSON and bare text. On the way in, ParseJson applies the depth
 * bound, and the ReadPlain overloads check kind and range; a refusal fills the ReadError and
 * leaves the output untouched. On the way out, FloatToJson and DoubleToJson make a JSON number and
 * DumpCompact writes it with the shortest digits. PlainText and ParsePlain handle bare text with
 * no JSON quoting, and the key functions do the same for object keys.
 */
#include "engine/json/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/json/JsonDepth.h"

namespace engine {

using nlohmann::ordered_json;

std::optional<ordered_json> ParseJson(std::string_view text) {
  ordered_json json = JsonDepth::ParseOrdered(text);
  // Only malformed or too deeply nested text gives nullopt. The text "null" is valid and gives an
  // optional that holds a JSON null.
  if (json.is_discarded()) return std::nullopt;
  return json;
}

namespace {

// A finite double in the JSON library's layout ("1.0", "0.001", "1e+20", "1.5e-05") but with the
// exactly shortest digits: the library's own digit generator is sometimes a digit or two longer.
void AppendNumber(std::string& out, double value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
  // the conversion cannot run out of room. The value must be finite, since the code below relies
  // on finding an 'e'.
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));  // "-d.ddde+XX"
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const auto e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  std::string_view exponentText = text.substr(e + 1);
  // std::from_chars accepts a minus sign but no plus.
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  // The value is 0.digits * 10^point.
  const int count = static_cast<int>(digits.size());
  // For 1.5e-05 the digits are "15" and the exponent is -5, so point is -4. That is not above
  // kMinPoint, so the last branch writes the exponent form.
  const int point = exponent + 1;
  constexpr int kMinPoint = -4;
  constexpr int kMaxPoint = std::numeric_limits<double>::digits10;
  // Whole numbers: 1500 has digits "15" and point 4, so two zeros are added, giving "1500.0". The
  // ".0" makes it read back as a float rather than an integer. Zero comes here too, as "0.0".
  if (count <= point && point <= kMaxPoint) {
    out += digits;
    out.append(static_cast<std::size_t>(point - count), '0');
    out += ".0";
  } else if (0 < point && point <= kMaxPoint) {
    // The decimal point falls inside the digits: 12.5 has "125" and point 2.
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += '.';
    out.append(digits, static_cast<std::size_t>(point));
  } else if (kMinPoint < point && point <= 0) {
    // 0.001 has digits "1" and point -2, so two zeros go between "0." and the digit.
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    const int shown = point - 1;
    out += shown < 0 ? "e-" : "e+";
    // Pads the exponent to two digits, as in "1e+20" and "1.5e-05".
    if (std::abs(shown) < 10) out += '0';
    out += std::to_string(std::abs(shown));
  }
}

// Walks objects and arrays itself so that floats at every level reach AppendNumber; other values
// keep the library's own text. The recursion is as deep as the value is nested.
void AppendCompact(std::string& out, const ordered_json& json) {
  switch (json.type()) {
    case ordered_json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) out += ',';
        first = false;
        // Dumping the key as a JSON string adds the quotes and escapes. The replace handler
        // substitutes invalid UTF-8, where the default one would throw.
        out += ordered_json(it.key()).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        out += ':';
        AppendCompact(out, it.value());
      }
      out += '}';
      return;
    }
    case ordered_json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& element : json) {
        if (!first) out += ',';
        first = false;
        AppendCompact(out, element);
      }
      out += ']';
      return;
    }
    case ordered_json::value_t::number_float: {
      double value = json.get<double>();
      if (std::isfinite(value)) {
        AppendNumber(out, value);
      } else {
        // JSON has no way to write infinity or NaN.
        out += "null";
      }
      return;
    }
    default:
      out += json.dump(-1, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace);
      return;
  }
}

}  // namespace

std::string DumpCompact(const ordered_json& json) {
  std::string out;
  AppendCompact(out, json);
  return out;
}

namespace json_detail {

namespace {

// Whole numbers within the range of I only.
template <class I>
bool ReadInteger(const ordered_json& json, I& out, ReadError& error) {
  constexpr auto lo = std::numeric_limits<I>::min();
  constexpr auto hi = std::numeric_limits<I>::max();
  // Must come before the signed test, because is_number_integer is also true for unsigned values,
  // and one above the int64 range would turn negative when read as signed.
  if (json.is_number_unsigned()) {
    auto v = json.get<std::uint64_t>();
    // Compared as unsigned 64-bit, so nothing wraps: 3000000000 is above the 32-bit limit
    // 2147483647 and is refused.
    if (v > static_cast<std::uint64_t>(hi)) {
      error.what = "integer out of range: " + json.dump();
      return false;
    }
    out = static_cast<I>(v);
    return true;
  }
  if (json.is_number_integer()) {
    auto v = json.get<std::int64_t>();
    if (v < lo || v > hi) {
      error.what = "integer out of range: " + json.dump();
      return false;
    }
    out = static_cast<I>(v);
    return true;
  }
  if (json.is_number_float()) {
    // A whole number written with a decimal point ("3.0") still reads as an integer.
    // lo is -2^31 or -2^63, exact as a double, and -lo is just past hi.
    double v = json.get<double>();
    // NaN fails the first comparison and the infinities fail the bounds. The upper bound is -lo
    // because the 64-bit hi would round up to 2^63 as a double and could not serve as an exact
    // limit. For 32 bits, 2147483647.0 passes and 2147483648.0 does not.
    if (std::trunc(v) != v || v < static_cast<double>(lo) || v >= -static_cast<double>(lo)) {
      error.what = "expected an integer, found " + json.dump();
      return false;
    }
    out = static_cast<I>(v);
    return true;
  }
  SetExpected(json, "an integer", error);
  return false;
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  // Text of nothing but blanks becomes empty, which the number and boolean parsers refuse.
  auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The whole text must be the number: "12x" stops at the x and fails, as do empty text, a leading
// plus and a value out of range. The result goes through a local, so out changes only on success.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
  N value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<N>) {
    if (!std::isfinite(value)) return false;  // "inf" and "nan" are not JSON numbers
  }
  out = value;
  return true;
}

// The shortest digits that read back as the same value of type N. Whole floats get no decimal
// point: 1.0f gives "1", where DumpCompact writes "1.0".
template <class N>
std::string ShortestText(N value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

}  // namespace

// Gives messages such as "expected a boolean, found string".
void SetExpected(const ordered_json& json, const char* expected, ReadError& error) {
  error.what = std::string("expected ") + expected + ", found " + json.type_name();
}

ordered_json FloatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // JSON numbers are doubles here. Widening 0.1f would write 0.10000000149011612, so go through the
  // float's shortest text: the double nearest to it writes back as that same text.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double wide = 0;
  std::from_chars(buffer, end, wide);
  return wide;
}

ordered_json DoubleToJson(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

bool ReadPlain(const ordered_json& json, bool& out, ReadError& error) {
  if (!json.is_boolean()) {
    SetExpected(json, "a boolean", error);
    return false;
  }
  out = json.get<bool>();
  return true;
}

bool ReadPlain(const ordered_json& json, std::int32_t& out, ReadError& error) {
  return ReadInteger(json, out, error);
}

bool ReadPlain(const ordered_json& json, std::int64_t& out, ReadError& error) {
  return ReadInteger(json, out, error);
}

bool ReadPlain(const ordered_json& json, float& out, ReadError& error) {
  // Every 64-bit integer lies within float range, so no bound is checked here, but large values
  // round: 16777217 becomes 16777216.
  if (json.is_number_unsigned()) {
    out = static_cast<float>(json.get<std::uint64_t>());
    return true;
  }
  if (json.is_number_integer()) {
    out = static_cast<float>(json.get<std::int64_t>());
    return true;
  }
  if (json.is_number_float()) {
    // Below this bound a double rounds to a finite float; at it and above it would round to infinity.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    double v = json.get<double>();
    if (std::fabs(v) >= kFloatOverflow) {
      error.what = "number out of range for a float: " + json.dump();
      return false;
    }
    // Text -> double -> float can round twice (7.038531e-26 lands on the wrong float). The double's
    // shortest text has the value of the written text whenever that had at most 15 digits, and
    // reading it as a float rounds once.
    char buffer[40];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
    float once = 0;
    auto read = std::from_chars(buffer, written.ptr, once);
    out = read.ec == std::errc{} ? once : static_cast<float>(v);  // below the smallest float: plain cast
    return true;
  }
  SetExpected(json, "a number", error);
  return false;
}

bool ReadPlain(const ordered_json& json, double& out, ReadError& error) {
  // is_number covers integers as well, so 3 reads as 3.0. Integers beyond 2^53 may round.
  if (!json.is_number()) {
    SetExpected(json, "a number", error);
    return false;
  }
  out = json.get<double>();
  return true;
}

bool ReadPlain(const ordered_json& json, std::string& out, ReadError& error) {
  // Null counts as an empty string here, while the other overloads refuse it.
  if (json.is_null()) {
    out.clear();
    return true;
  }
  if (!json.is_string()) {
    SetExpected(json, "a string", error);
    return false;
  }
  out = json.get_ref<const std::string&>();
  return true;
}

// Going through JSON gives "1.0" for 1 and "null" for a value that is not finite.
std::string FloatText(float value) { return DumpCompact(FloatToJson(value)); }
std::string DoubleText(double value) { return DumpCompact(DoubleToJson(value)); }

// True when the text can stand between JSON quotes unchanged: printable ASCII with no quote or
// backslash. Empty text qualifies. Any byte from 0x7f up gives false, even in valid UTF-8.
bool IsPlainText(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return false;
  }
  return true;
}

// The result includes the surrounding quotes. Non-ASCII characters stay as they are, and invalid
// UTF-8 is replaced instead of throwing.
std::string EscapedText(const std::string& text) {
  return ordered_json(text).dump(-1, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace);
}

std::string KeyText(const std::string& key) { return key; }
std::string KeyText(std::int64_t key) { return std::to_string(key); }

bool KeyFromText(const std::string& text, std::string& out) {
  out = text;
  return true;
}
// Keys are not trimmed: " 7" fails here, while ParsePlain reads it as 7.
bool KeyFromText(const std::string& text, std::int32_t& out) { return ParseNumber(text, out); }
bool KeyFromText(const std::string& text, std::int64_t& out) { return ParseNumber(text, out); }

std::string PlainText(bool value) { return value ? "true" : "false"; }
std::string PlainText(std::int32_t value) { return std::to_string(value); }
std::string PlainText(std::int64_t value) { return std::to_string(value); }
std::string PlainText(float value) { return ShortestText(value); }
std::string PlainText(double value) { return ShortestText(value); }
std::string PlainText(const std::string& value) { return value; }

bool ParsePlain(std::string_view text, bool& out) {
  text = TrimBlanks(text);
  // Exact lower-case words only; "True" and "1" are refused and leave out as it was.
  if (text == "true") {
    out = true;
  } else if (text == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}
bool ParsePlain(std::string_view text, std::int32_t& out) { return ParseNumber(TrimBlanks(text), out); }
bool ParsePlain(std::string_view text, std::int64_t& out) { return ParseNumber(TrimBlanks(text), out); }
bool ParsePlain(std::string_view text, float& out) { return ParseNumber(TrimBlanks(text), out); }
bool ParsePlain(std::string_view text, double& out) { return ParseNumber(TrimBlanks(text), out); }
// Strings are taken whole, surrounding blanks included, so text from PlainText comes back
// unchanged.
bool ParsePlain(std::string_view text, std::string& out) {
  out = std::string(text);
  return true;
}

}  // namespace json_detail
}  // namespace engine
