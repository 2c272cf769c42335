/*
 * Checks which source decides DataFolder::DefaultFolder: the override, then XDG_DATA_HOME, then
 * HOME, then a folder relative to the working directory. Each case sets up all three sources, so
 * the environment of the test run has no say in the result.
 */
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::DataFolder;

// Sets or unsets an environment variable for one test, restoring it afterwards.
class EnvVar {
 public:
  // The old value is copied at once, because the pointer from getenv may not survive the setenv
  // below. Only the pointer to the name is kept, so the name must outlive this object, as a
  // literal does.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // No old value means that the variable was unset before, so it is removed again rather than left
  // empty.
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  // Becomes part of the test's name, so it must be unique and free of spaces.
  const char* name;
  std::optional<std::string> override;
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::string expected;
};

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, PicksTheFirstSourceThatIsSet) {
  const FolderCase& c = GetParam();
  EnvVar xdg("XDG_DATA_HOME", c.xdg);
  EnvVar home("HOME", c.home);
  DataFolder::SetOverride(c.override.value_or(""));
  EXPECT_EQ(DataFolder::DefaultFolder(), c.expected);
  // The override is shared by the whole process and would otherwise carry over into later tests.
  DataFolder::SetOverride("");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderTest,
    ::testing::Values(
        FolderCase{"OverrideWins", "/games/save", "/xdg", "/home/p", "/games/save"},
        FolderCase{"XdgDataHome", std::nullopt, "/xdg", "/home/p", "/xdg/knockroll"},
        FolderCase{"EmptyXdgIsUnset", std::nullopt, "", "/home/p", "/home/p/.local/share/knockroll"},
        FolderCase{"RelativeXdgIsIgnored", std::nullopt, "rel", "/home/p", "/home/p/.local/share/knockroll"},
        FolderCase{"Home", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/knockroll"},
        FolderCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, "./knockroll-data"},
        FolderCase{"EmptyHome", std::nullopt, std::nullopt, "", "./knockroll-data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
