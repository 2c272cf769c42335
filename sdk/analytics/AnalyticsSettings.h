#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace sdk {

// Where the analytics client keeps and sends its events.
struct AnalyticsSettings {
  // The folder of the event file "analytics.jsonl" (the game's data folder).
  std::string folder;
  // The collector's address, http(s)://host[:port][/path]; empty for none.
  std::string collectorUrl;
  // The event file is rolled to "analytics.1.jsonl" before it would grow past this.
  std::uintmax_t rollBytes = 8u * 1024 * 1024;
  // Unsent batches kept for the collector, counted in events; the oldest go first past it.
  std::size_t keptEventLimit = 1000;
};

}  // namespace sdk
