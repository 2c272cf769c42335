#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OstrevStudio::Scripts {

// The progress record uploaded by the sync button: "level<N>" (the 1-based level number) -> the coin
// balance when that entry was last written, in the order the keys were added. Its JSON text is one
// compact object with the single member "levels", an object with one integer member per key.
struct DataUserLevel {
  std::vector<std::pair<std::string, int32_t>> levels;

  // Adds the key when absent, replaces its value when present (its place is kept).
  void Set(const std::string& key, int32_t value);
  std::string ToJson() const;
  // The record of a text; none when it is not such an object with whole 32-bit values.
  static std::optional<DataUserLevel> FromJson(std::string_view text);
};

}  // namespace OstrevStudio::Scripts
