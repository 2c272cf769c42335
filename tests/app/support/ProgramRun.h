#pragma once
// The built game run headless as its own process, in a fresh folder of the test's: its data folder, its
// services settings, its log and its output live there, and the folder goes when the test ends. With
// --frame-times the log holds a line a frame, which Frames reads back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_test {

// One frame's line of --frame-times: its real and processor time, and where it stands in the log.
struct Frame {
  int index = 0;
  long wallUs = 0;
  long cpuUs = 0;
  std::size_t line = 0;  // its line in the log, to place what the game logged among the frames
};

// The frames of a --frame-times log, in its order.
inline std::vector<Frame> Frames(const std::vector<std::string>& lines) {
  std::vector<Frame> frames;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Frame f;
    f.line = i;
    if (std::sscanf(lines[i].c_str(), "frame %d: %ld us, cpu %ld us", &f.index, &f.wallUs, &f.cpuUs) == 3)
      frames.push_back(f);
  }
  return frames;
}

class ProgramRun : public ::testing::Test {
 protected:
  // name: a word for the folder, so that a run left behind by a crash says whose it was.
  explicit ProgramRun(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("knockroll-" + name + "-" + std::to_string(::getpid()))) {}
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the game with the folder's data, services settings (services.json) and log; returns its status.
  int Run(const std::string& args) {
    const std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --headless --data-dir '" +
                                (dir / "data").string() + "' --services '" + (dir / "services.json").string() +
                                "' --log '" + (dir / "log.txt").string() + "' " + args + " >'" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> LogLines() const {
    std::ifstream in(dir / "log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
};

}  // namespace app_test
