#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's options. Parse reports a bad command line through error (the program then exits
// with status 2).
struct CommandLine {
  struct Screenshot {
    uint64_t frame;
    std::string path;
  };

  bool headless = false;
  bool help = false;
  bool dev = false;
  bool frameTimes = false;  // logs each frame's real duration, to show that no frame waits
  std::optional<uint64_t> frames;
  std::optional<double> dt;  // seconds
  std::string dataDir;
  std::string inputFile;
  std::string logFile;
  std::string levelFile;
  std::string servicesFile;  // the services settings file; empty: the built-in data/services.json
  std::vector<Screenshot> screenshots;

  std::string error;  // empty when the command line is good

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};
