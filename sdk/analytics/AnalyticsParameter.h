#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace sdk {

// One typed parameter of an analytics event: a text, a 64-bit integer or a double.
struct AnalyticsParameter {
  using Value = std::variant<std::string, int64_t, double>;

  std::string name;
  Value value;
};

}  // namespace sdk
