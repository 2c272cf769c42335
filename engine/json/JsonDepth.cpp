#include "engine/json/JsonDepth.h"

#include <cstddef>

namespace engine {

// Up to the parser's first fault a text is a well-formed prefix, where this scan sees strings exactly
// as the parser does; so no text that passes here can make the parser build a value deeper than the bound.
bool JsonDepth::WithinBound(std::string_view text) {
  int depth = 0;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    switch (text[i]) {
      case '"':
        for (++i; i < size && text[i] != '"'; ++i)
          if (text[i] == '\\') ++i;  // the escaped character, a quote or a backslash among them
        break;
      case '[':
      case '{':
        if (++depth > kMaxDepth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

nlohmann::json JsonDepth::Parse(std::string_view text) {
  if (!WithinBound(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

nlohmann::ordered_json JsonDepth::ParseOrdered(std::string_view text) {
  if (!WithinBound(text)) return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  return nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

bool JsonDepth::Accept(std::string_view text) {
  return WithinBound(text) && nlohmann::json::accept(text.begin(), text.end());
}

}  // namespace engine
