/*
 * Checks how Assets turns a path without an extension into a file under its data root and reads
 * it. Each test writes small files with Write, then asks LoadText or ResolvePath for them; a
 * missing or refused asset shows as no value or an empty path. The root is static state, so SetUp
 * points it at a fresh folder and TearDown clears it again.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

namespace fs = std::filesystem;
using engine::Assets;

namespace {

// A temporary folder holding a data root and, beside it, a file the root must not reach.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    std::string pattern = (fs::temp_directory_path() / "assets-test-XXXXXX").string();
    base_ = ::mkdtemp(pattern.data());
    root_ = base_ + "/data";
    // Placed one level above the root, so that "../secret" names a file that really exists and a
    // refusal cannot be mistaken for a missing file.
    Write("secret.txt", "outside", base_);
    Assets::SetRoot(root_);
  }
  void TearDown() override {
    Assets::SetRoot("");
    std::error_code ec;
    fs::remove_all(base_, ec);
    engine::Log::SetStderr(true);
  }
  // An empty under means the data root. Binary mode keeps line endings as given, which the
  // byte-for-byte test depends on.
  void Write(const std::string& path, const std::string& text, const std::string& under = "") {
    fs::path file = fs::path(under.empty() ? root_ : under) / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::string base_;
  std::string root_;
};

TEST_F(AssetsTest, FindsTheFirstExtensionThatExists) {
  Write("DataTable/ItemConfig.tsv", "id\tname\n");
  Write("Order/A.json", "json");
  Write("Order/A.txt", "txt");
  Write("Order/A.tab", "tab");
  Write("Exact/B", "bare");
  Write("Exact/B.txt", "txt");
  Write("Dir/C/inside.txt", "x");  // a folder named C does not count as the asset C
  Write("Dir/C.tab", "tab");
  Write("Named/table.json", "given");
  Write("Dots/my..file.txt", "dots in a name are fine");
  struct Case {
    const char* path;
    const char* text;
  };
  // Order/A exists as json, txt and tab, and txt wins; a bare file wins over its txt neighbour. A
  // path that already names its extension is found as given.
  for (const Case& c : {Case{"DataTable/ItemConfig", "id\tname\n"}, Case{"Order/A", "txt"},
                        Case{"Exact/B", "bare"}, Case{"Dir/C", "tab"}, Case{"Named/table.json", "given"},
                        Case{"./Order/A", "txt"}, Case{"Dots/my..file", "dots in a name are fine"}}) {
    SCOPED_TRACE(c.path);
    std::optional<std::string> text = Assets::LoadText(c.path);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
  }
  EXPECT_EQ(Assets::ResolvePath("Order/A"), root_ + "/Order/A.txt");
}

TEST_F(AssetsTest, ReadsBytesAsTheyAreIncludingAnEmptyFile) {
  // The explicit length of 6 keeps the zero byte in the middle, where a plain C string would end
  // after three characters.
  const std::string bytes("a\r\n\0b\xff", 6);
  Write("raw.txt", bytes);
  Write("empty.txt", "");
  EXPECT_EQ(Assets::LoadText("raw"), bytes);
  // An empty file is still found: the result holds an empty string, unlike the missing assets in
  // the next test.
  EXPECT_EQ(Assets::LoadText("empty"), std::string());
}

TEST_F(AssetsTest, MissingAssetHasNoValue) {
  Write("Present.txt", "x");
  EXPECT_FALSE(Assets::LoadText("Absent").has_value());
  EXPECT_FALSE(Assets::LoadText("Present.csv").has_value());
  EXPECT_FALSE(Assets::LoadText("").has_value());
  EXPECT_EQ(Assets::ResolvePath("Absent"), "");
}

TEST_F(AssetsTest, PathsLeavingTheRootAreRefusedAndLogged) {
  Write("sub/file.txt", "inside");
  // Some of these name existing files, and "sub/.." leads back to the root itself, yet all must be
  // refused. The last has an embedded zero byte; cut off there, it would become sub/file, which
  // does exist.
  for (const std::string& path :
       {std::string("../secret"), std::string("../secret.txt"), std::string("sub/../../secret"),
        std::string(".."), std::string("sub/.."), base_ + "/secret.txt", std::string("/etc/hostname"),
        std::string("sub/file\0../x", 14)}) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    EXPECT_FALSE(Assets::LoadText(path).has_value());
    EXPECT_EQ(Assets::ResolvePath(path), "");
    EXPECT_TRUE(log.Contains("refused"));
  }
}

TEST_F(AssetsTest, RootComesFromSetRootThenEnvironmentThenBuild) {
  Write("which.txt", "set root");
  Write("env/which.txt", "environment", base_);
  const char* old = std::getenv("KNOCKROLL_ASSETS");
  // The text is saved before setenv, which may invalidate the pointer. Afterwards old serves only
  // to tell whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("KNOCKROLL_ASSETS", (base_ + "/env").c_str(), 1);
  EXPECT_EQ(Assets::LoadText("which"), "set root");
  // An empty root removes the override, so the environment variable set above now decides.
  Assets::SetRoot("");
  EXPECT_EQ(Assets::root(), base_ + "/env");
  EXPECT_EQ(Assets::LoadText("which"), "environment");
  ::unsetenv("KNOCKROLL_ASSETS");
  EXPECT_EQ(Assets::root(), KNOCKROLL_DATA_DIR);
  if (old) ::setenv("KNOCKROLL_ASSETS", saved.c_str(), 1);
}

}  // namespace
