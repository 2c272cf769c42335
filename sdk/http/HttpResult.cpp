/*
 * Finds reply headers by scanning them in order, ignoring case, so "content-type" matches
 * "Content-Type".
 */
#include "sdk/http/HttpResult.h"

#include <algorithm>
#include <cctype>

namespace sdk {

// The pointer refers into headers and dangles once that vector changes.
const std::string* HttpResult::Header(std::string_view name) const {
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (const auto& [key, value] : headers)
    if (std::equal(key.begin(), key.end(), name.begin(), name.end(), same)) return &value;
  return nullptr;
}

}  // namespace sdk
