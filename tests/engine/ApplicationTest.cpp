/*
 * Checks the Application statics for device identity, network reachability and opening links. The
 * identity tests open Preferences stores and compare what deviceUniqueIdentifier returns with what
 * the stores hold. The link tests put a fake xdg-open on PATH, so that a launch can be read back
 * as text without starting a browser. The settings are static state shared by the whole process,
 * so the fixture puts link opening and reachability back after each test, and a link test must
 * enable opening before it can expect a launch.
 */
#include "engine/app/Application.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::NetworkReachability;
using engine::Preferences;

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    // mkdtemp overwrites the six X characters in place, which is why the path sits in a writable
    // string; each test gets a folder of its own.
    std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // These settings outlive the fixture object. Without the reset a change would leak into the
    // next test, and the reachability default checked below would depend on test order.
    Application::SetOpenUrlEnabled(false);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    engine::Log::SetStderr(true);
  }
  std::string dir_;
};

bool IsHexId(const std::string& id) {
  // Testing the length first makes an empty string fail here; the loop alone would accept it. Hex
  // digits of either case count.
  if (id.size() != 32) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

TEST_F(ApplicationTest, DeviceIdIsMadeOnceAndSurvivesReopening) {
  std::string id;
  {
    // The inner scope destroys this store before the folder is opened again, so the second store
    // starts from what is on disk.
    Preferences prefs(dir_);
    id = Application::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    EXPECT_EQ(prefs.GetString("engine.device_id"), id);
  }
  Preferences reopened(dir_);
  EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, NewDeviceIdIsSavedAtOnceWithoutTheGamesPendingChanges) {
  Preferences prefs(dir_);
  prefs.SetInt("game.coins", 50);  // not saved yet
  std::string id = Application::deviceUniqueIdentifier();
  {
    // A second store on the same folder sees only what has reached the disk: the identifier is
    // there, while the coins are still held by prefs alone.
    Preferences other(dir_);
    EXPECT_EQ(other.GetString("engine.device_id"), id);
    EXPECT_FALSE(other.HasKey("game.coins"));
  }
  prefs.DeleteKey("game.coins");
}

TEST_F(ApplicationTest, FreshStoresGetDifferentDeviceIds) {
  std::string first, second;
  {
    // Separate subfolders share no data, and the first store is closed before the second opens, so
    // each identifier is made for a store that has none.
    Preferences prefs(dir_ + "/one");
    first = Application::deviceUniqueIdentifier();
  }
  {
    Preferences prefs(dir_ + "/two");
    second = Application::deviceUniqueIdentifier();
  }
  EXPECT_TRUE(IsHexId(first));
  EXPECT_TRUE(IsHexId(second));
  EXPECT_NE(first, second);
}

TEST_F(ApplicationTest, MalformedStoredDeviceIdIsReplaced) {
  Preferences prefs;
  // The values miss the form in different ways: five characters, 32 characters that are not hex
  // digits, and 33 valid digits.
  for (const std::string& bad : {std::string("short"), std::string(32, 'g'), std::string(33, 'a')}) {
    prefs.SetString("engine.device_id", bad);
    EXPECT_TRUE(IsHexId(Application::deviceUniqueIdentifier())) << bad;
  }
  prefs.SetInt("engine.device_id", 7);
  EXPECT_TRUE(IsHexId(Application::deviceUniqueIdentifier()));
}

TEST_F(ApplicationTest, ReachabilityDefaultsToLocalNetworkAndCanBeInjected) {
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  for (NetworkReachability r :
       {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork}) {
    Application::SetInternetReachability(r);
    EXPECT_EQ(Application::internetReachability(), r);
  }
}

// A stand-in xdg-open first on PATH that reports its arguments through a FIFO.
class FakeOpener {
 public:
  explicit FakeOpener(const std::string& dir) : fifo_(dir + "/opened") {
    fs::create_directories(dir + "/bin");
    std::string script = dir + "/bin/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << fifo_ << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    ::mkfifo(fifo_.c_str(), 0600);
    // Without O_NONBLOCK this open would wait for a writer. Holding the reading end also lets the
    // script's redirection open the FIFO without blocking.
    fd_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    const char* path = std::getenv("PATH");
    // Copied because the setenv that follows may invalidate the pointer getenv returned.
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir + "/bin:" + oldPath_).c_str(), 1);
  }
  ~FakeOpener() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    ::close(fd_);
  }
  // What the next launch wrote; waits for it (with a generous limit so a fault cannot hang the run).
  std::string Next() {
    std::string got;
    // Text may arrive in pieces, so it is gathered until read returns 0, meaning the writer has
    // closed its end. A 0 with nothing gathered is only the end left by an earlier launch, so the
    // loop polls again.
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      // On a timeout or error the partial text comes back with a marker, so the caller's
      // comparison fails and shows what did arrive.
      if (::poll(&p, 1, 20000) <= 0) return got + "<timed out>";
      char buf[512];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0)
        got.append(buf, static_cast<size_t>(n));
      else if (n == 0 && !got.empty())
        return got;
    }
  }

 private:
  std::string fifo_;
  std::string oldPath_;
  int fd_ = -1;
};

TEST_F(ApplicationTest, OpenUrlLogsAndLaunchesNothingWhileDisabled) {
  FakeOpener opener(dir_);
  engine::LogCapture log;
  EXPECT_FALSE(Application::OpenURL("https://example.com/disabled"));
  EXPECT_EQ(log.Count("OpenURL: https://example.com/disabled"), 1);
  // The only launch the opener sees is the one made once enabled.
  Application::SetOpenUrlEnabled(true);
  EXPECT_TRUE(Application::OpenURL("https://example.com/enabled"));
  EXPECT_EQ(opener.Next(), "1|https://example.com/enabled");
}

TEST_F(ApplicationTest, OpenUrlHandsTheUrlOverAsOneArgumentWithoutAShell) {
  FakeOpener opener(dir_);
  Application::SetOpenUrlEnabled(true);
  // A shell would split this at the space and act on the semicolon, quotes, backticks and $( )
  // part. The test expects it back unchanged as a single argument.
  const std::string url = "https://example.com/a b?x=$(touch " + dir_ + "/pwned)&y='q';z=\"w\"`id`";
  engine::LogCapture log;
  EXPECT_TRUE(Application::OpenURL(url));
  EXPECT_EQ(opener.Next(), "1|" + url);
  EXPECT_EQ(log.Count("OpenURL: " + url), 1);
  EXPECT_FALSE(fs::exists(dir_ + "/pwned"));
}

TEST_F(ApplicationTest, OpenUrlRefusesLinksThatCouldStartLocalPrograms) {
  FakeOpener opener(dir_);
  Application::SetOpenUrlEnabled(true);
  for (const char* url : {"file:///etc/passwd", "--help", "/usr/bin/xterm", "javascript:alert(1)",
                          "https://example.com/\nsecond"})
    EXPECT_FALSE(Application::OpenURL(url)) << url;
  // The upper-case scheme is accepted and passed on as written. Being the first text read from the
  // FIFO, it also shows that the refused links launched nothing.
  EXPECT_TRUE(Application::OpenURL("MAILTO:help@example.com"));
  EXPECT_EQ(opener.Next(), "1|MAILTO:help@example.com");
}

TEST_F(ApplicationTest, OpenUrlRefusesMailLinksThatAskForAnAttachment) {
  FakeOpener opener(dir_);
  Application::SetOpenUrlEnabled(true);
  // The key must be caught in either case, as a longer word beginning with attach, with its first
  // letter written as %61, after a semicolon as well as an ampersand, and without a value.
  for (const char* url : {"mailto:help@example.com?attach=/etc/passwd",
                          "mailto:help@example.com?subject=Hi&ATTACH=~/.ssh/id_rsa",
                          "MAILTO:?Attachment=file:///home/player/.local",
                          "mailto:help@example.com?%61ttach=/etc/shadow",
                          "mailto:help@example.com?body=hi;attach=/etc/passwd",
                          "mailto:help@example.com?subject=a&attach"})
    EXPECT_FALSE(Application::OpenURL(url)) << url;
  // The word elsewhere is harmless: in a value, in the address, after the query.
  for (const char* url : {"mailto:help@example.com?subject=attach%20this&body=attach=",
                          "mailto:attach@example.com", "mailto:help@example.com?subject=x#attach=1"}) {
    EXPECT_TRUE(Application::OpenURL(url)) << url;
    // Reading after each launch keeps the messages apart; two unread ones could run together in
    // the FIFO.
    EXPECT_EQ(opener.Next(), std::string("1|") + url);
  }
}

// A program called xdg-open in the current folder, and one under a relative PATH entry.
TEST_F(ApplicationTest, OpenUrlLooksForTheOpenerInAbsolutePathFoldersOnly) {
  for (std::string script : {dir_ + "/xdg-open", dir_ + "/bin/xdg-open"}) {
    fs::create_directories(fs::path(script).parent_path());
    std::ofstream(script) << "#!/bin/sh\ntouch '" << dir_ << "/ran'\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  const char* oldPath = std::getenv("PATH");
  const std::string restorePath = oldPath ? oldPath : "";
  const fs::path oldFolder = fs::current_path();
  // From here the empty and relative PATH entries below would lead to the two scripts just
  // written.
  fs::current_path(dir_);
  Application::SetOpenUrlEnabled(true);
  // An empty PATH entry traditionally means the current folder, so the empty string, the lone
  // colon and the trailing colon all test that; the others name . or bin relative to it.
  for (const char* path : {"", ":", "/no/such/folder:", ".:/no/such/folder", "bin", "./bin:bin/"}) {
    ::setenv("PATH", path, 1);
    engine::LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com/")) << "PATH='" << path << "'";
    EXPECT_TRUE(log.Contains("xdg-open not found")) << "PATH='" << path << "'";
  }
  ::setenv("PATH", restorePath.c_str(), 1);
  // The process must leave dir_ before TearDown deletes it. The loop uses EXPECT, which does not
  // return early, so this is reached after a failed check too.
  fs::current_path(oldFolder);
  EXPECT_FALSE(fs::exists(dir_ + "/ran"));
}

}  // namespace
