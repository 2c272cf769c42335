/*
 * Runs the services program as a child process and checks it from outside, by its HTTP replies,
 * its standard error and its exit status. Program spawns the child and holds the read end of a
 * pipe; Port and ReadUntil block on that pipe, and Wait reaps the child. A child not yet waited
 * for is killed by the destructor, so a failed assertion leaves no process behind.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace {

const std::string kProgram = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll-services";

// The program on a free port, its standard error read through a pipe.
class Program {
 public:
  explicit Program(std::vector<std::string> args) {
    // Inserted before the pointers are taken, since argv points into these strings and an
    // insertion could move them.
    args.insert(args.begin(), kProgram);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    EXPECT_EQ(::posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now, so reading ends when the child exits instead of
    // blocking for good.
    out_ = fds[0];
  }
  ~Program() {
    // Wait sets pid_ to -1, so a child already reaped is not signalled again.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    ::close(out_);
  }

  // Standard error up to and including the line holding text, or up to its end.
  std::string ReadUntil(const std::string& text) {
    // Searches all text read since the start, so a line already seen returns at once. Waiting for
    // the newline as well keeps Port from parsing half a number.
    for (char c;;) {
      const auto at = read_.find(text);
      if (at != std::string::npos && read_.find('\n', at) != std::string::npos) break;
      if (::read(out_, &c, 1) != 1) break;
      read_ += c;
    }
    return read_;
  }
  int Port() {
    const std::string marker = "serving on http://127.0.0.1:";
    const std::string text = ReadUntil(marker);
    const auto at = text.find(marker);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + marker.size()));
  }
  // The exit status, or -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Call before Wait: afterwards pid_ is -1, which kill takes to mean every process it may signal.
  void Terminate() { ::kill(pid_, SIGTERM); }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string read_;
};

TEST(ServicesProgramTest, ServesLogsStopsOnTermAndKeepsItsDatabase) {
  // mkdtemp writes the final name over the X's, hence a string that can be modified.
  std::string pattern = (std::filesystem::temp_directory_path() / "knockroll-services-XXXXXX").string();
  const std::filesystem::path dir = ::mkdtemp(pattern.data());
  const std::string db = (dir / "services.db").string();
  {
    Program program({"--port", "0", "--db", db});
    const int port = program.Port();
    ASSERT_GT(port, 0);
    auto res = httplib::Client("127.0.0.1", port).Put("/db/players/p1.json", "{\"coins\":5}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(program.ReadUntil("PUT /db/players/p1.json 200").find("PUT /db/players/p1.json 200"), std::string::npos);
    program.Terminate();
    EXPECT_EQ(program.Wait(), 0);
  }
  {
    // A new process on the same file, so the value read back must come from disk. The options are
    // swapped to show that their order is free.
    Program program({"--db", db, "--port", "0"});
    const int port = program.Port();
    ASSERT_GT(port, 0);
    auto res = httplib::Client("127.0.0.1", port).Get("/db/players/p1.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "{\"coins\":5}");
    program.Terminate();
    EXPECT_EQ(program.Wait(), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(ServicesProgramTest, RefusesBadOptionsAndAnUnreadableConfig) {
  // 70000 is a number but exceeds the highest port, 65535.
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "x"}, {"--port", "70000"}, {"--port"}, {"--bogus"}, {"--db", ""}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    Program program(args);
    EXPECT_EQ(program.Wait(), 2);
  }
  // These options parse, so the failure comes later, at the config file, and exits with 1 rather
  // than 2.
  Program program({"--port", "0", "--db", ":memory:", "--remote-config", "/nonexistent/config.json"});
  EXPECT_NE(program.ReadUntil("remote-config file").find("cannot read"), std::string::npos);
  EXPECT_EQ(program.Wait(), 1);
}

}  // namespace
