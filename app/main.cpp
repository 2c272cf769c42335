/*
 * Prepares a run and hands it to Program, whose result becomes the exit status. Bad options, an
 * unusable input script or a log file that cannot be written end it earlier with status 2 and a
 * message on standard error.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/Program.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options = CommandLine::Parse(args);
  // Tested before help, so "--help --bogus" reports the error and returns 2.
  if (!options.error.empty()) {
    std::cerr << "knockroll: " << options.error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  InputScript script;
  if (!options.inputFile.empty()) {
    std::string error;
    if (!script.Load(options.inputFile, error)) {
      std::cerr << "knockroll: " << error << "\n";
      return 2;
    }
  }
  if (!options.logFile.empty()) {
    engine::Log::SetEnabled(true);
    if (!engine::Log::SetFile(options.logFile)) {
      std::cerr << "knockroll: cannot write the log file '" << options.logFile << "'\n";
      return 2;
    }
  }
  return Program(std::move(options), std::move(script)).Run();
}
