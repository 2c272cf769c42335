#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The nesting bound of every JSON text the game reads from outside or from storage. The JSON library
// copies, compares and writes its values recursively (an ordered object copies its earlier members when
// it grows), so a text of some 70,000 nested arrays overflows the stack the first time its value is
// copied. The deepest document the game itself writes or ships nests 6 levels; a text nested deeper
// than kMaxDepth is refused as malformed before any value of it is built. Use these in place of the
// library's own parse and accept for any text that did not come from this run's own code.
class JsonDepth {
 public:
  static constexpr int kMaxDepth = 128;

  // True when no array or object in `text` opens more than kMaxDepth levels deep ("[]" is one level,
  // "[[]]" two). Brackets inside strings, escaped quotes included, do not count. Says nothing of whether
  // the text is well-formed; one pass over the bytes, no allocation.
  static bool WithinBound(std::string_view text);

  // The value of `text`, or a discarded value (is_discarded()) when the text is not well-formed JSON or
  // nests deeper than kMaxDepth. Never throws.
  static nlohmann::json Parse(std::string_view text);
  static nlohmann::ordered_json ParseOrdered(std::string_view text);

  // Whether Parse would give a value; builds none.
  static bool Accept(std::string_view text);
};

}  // namespace engine
