#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// The outcome of one HTTP request. Either a whole reply arrived (error empty; any status, 404 and 500
// included) or the request failed (error says why; status is 0 and headers and body are empty).
struct HttpResult {
  int status = 0;
  // The reply's headers in the order received (of the final reply only, after any interim one).
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string error;

  bool ok() const { return error.empty(); }
  // The value of the first header of this name (compared without case), or null.
  const std::string* Header(std::string_view name) const;
};

}  // namespace sdk
