// levelgen: makes and checks the built-in level list.
//   levelgen [--seed N] [--levels N] [--out FILE]   build a list, check it, write it (default
//                                                    data/Levels/levels.json)
//   levelgen --check FILE                            check a list file; exit status 1 on any fault
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tools/levelgen/LevelFile.h"
#include "tools/levelgen/LevelListMaker.h"
#include "gameplay/models/LevelListJson.h"
#include "tools/levelgen/ListCheck.h"

namespace {

int Usage() {
  std::cerr << "usage: levelgen [--seed N] [--levels N] [--out FILE]\n"
               "       levelgen --check FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 20240611;
  int levelCount = 150;
  std::string out = std::string(KNOCKROLL_DATA_DIR) + "/Levels/levels.json";
  std::string check;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--seed") {
      seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (arg == "--levels") {
      levelCount = std::atoi(value.c_str());
    } else if (arg == "--out") {
      out = value;
    } else if (arg == "--check") {
      check = value;
    } else {
      return Usage();
    }
  }
  engine::Log::SetStderr(false);

  if (!check.empty()) {
    const auto levels = levelgen::LevelFile::Load(check);
    if (!levels) {
      std::cerr << "levelgen: " << check << " is missing or not a level list\n";
      return 1;
    }
    const bool ok = levelgen::ListCheck::Run(*levels, std::cout);
    std::cout << (ok ? "ok\n" : "FAULTS\n");
    return ok ? 0 : 1;
  }

  std::vector<OstrevStudio::Models::Level> levels;
  levelgen::LevelListMaker maker(seed, levelCount);
  if (!maker.Make(&levels)) return 1;
  // What is written is what is checked: the text read back, not the records in memory.
  const std::string text = levelgen::LevelFile::Format(levels);
  const auto reread = OstrevStudio::Models::LevelListJson::Read(text);
  if (!reread || *reread != levels) {
    std::cerr << "levelgen: the written text does not read back as the same list\n";
    return 1;
  }
  if (!levelgen::ListCheck::Run(*reread, std::cout)) {
    std::cout << "FAULTS; nothing written\n";
    return 1;
  }
  if (!levelgen::LevelFile::Save(out, levels)) return 1;
  std::cout << "wrote " << out << "\n";
  return 0;
}
