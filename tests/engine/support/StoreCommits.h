#pragma once
// Counts the commits made to a preference store's file, for tests and benchmarks.
#include <cstdint>
#include <fstream>
#include <string>

namespace test {

// The file-change counter of the store's SQLite file in folder: one more for every committed write.
inline uint32_t CommitCount(const std::string& folder) {
  std::ifstream file(folder + "/prefs.db", std::ios::binary);
  unsigned char header[28] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  return (uint32_t{header[24]} << 24) | (uint32_t{header[25]} << 16) | (uint32_t{header[26]} << 8) |
         uint32_t{header[27]};
}

}  // namespace test
