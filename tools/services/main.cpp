// knockroll-services: the local services server as a program, for trying the game's online path by hand.
// Serves on 127.0.0.1 until interrupted (Ctrl-C or SIGTERM), logging one line per request.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/services/ServicesServer.h"

namespace {

constexpr const char* kUsage =
    "usage: knockroll-services [--port N] [--db FILE] [--remote-config FILE]\n"
    "  --port N              port on 127.0.0.1 (default 8765; 0 picks a free one)\n"
    "  --db FILE             SQLite file of the realtime database (default services.db here)\n"
    "  --remote-config FILE  JSON object of the remote-config entries to serve\n";

bool ParsePort(std::string_view text, int& port) {
  const char* end = text.data() + text.size();
  auto [last, error] = std::from_chars(text.data(), end, port);
  // from_chars stops at the first character it cannot use, so "80x" fails on last == end. "70000"
  // parses and fails the range, and empty text is an error.
  return error == std::errc() && last == end && port >= 0 && port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  tools::ServicesServer::Options options;
  options.databaseFile = "services.db";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last without its value fails its branch and ends in the final else, reported
    // as incomplete.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--port" && hasValue) {
      // The increment consumes the value, so argv[i] in the message below is the text that failed.
      if (!ParsePort(argv[++i], port)) {
        std::cerr << "knockroll-services: not a port: " << argv[i] << "\n";
        return 2;
      }
    } else if (arg == "--db" && hasValue) {
      options.databaseFile = argv[++i];
    } else if (arg == "--remote-config" && hasValue) {
      options.remoteConfigFile = argv[++i];
    } else {
      std::cerr << "knockroll-services: unknown or incomplete option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  // ServicesServer takes an empty name as a database in memory, which would lose its data at exit.
  if (options.databaseFile.empty()) {
    std::cerr << "knockroll-services: --db needs a file\n";
    return 2;
  }

  // The serving threads inherit this mask, so only the sigwait below takes the stop signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    tools::ServicesServer server(options);
    std::mutex out;
    server.SetRequestLog([&out](const std::string& line) {
      // Requests are logged from serving threads, so the lock keeps lines from mixing with each
      // other and with the banner below.
      std::lock_guard lock(out);
      std::cerr << line << std::endl;
    });
    const int bound = server.Start(port);
    if (bound < 0) {
      std::cerr << "knockroll-services: cannot bind 127.0.0.1:" << port << "\n";
      return 1;
    }
    // Asked of the server rather than built from port, which is still 0 when a free port was
    // requested.
    const std::string base = server.BaseUrl();
    {
      std::lock_guard lock(out);
      std::cerr << "knockroll-services: serving on " << base << " (remote config " << base
                << "/remote-config, database " << base << "/db, analytics " << base << "/collect)" << std::endl;
    }
    int received = 0;
    // A signal that arrived since the mask was set is still pending and is taken at once.
    sigwait(&stopSignals, &received);
    // Stopped by hand rather than left to the destructor: out is destroyed before server, and the
    // log callback refers to it.
    server.Stop();
    std::cerr << "knockroll-services: stopped" << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "knockroll-services: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
