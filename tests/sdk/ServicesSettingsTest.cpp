#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "sdk/services/ServicesSettings.h"

using sdk::ServicesSettings;

namespace {

struct AddressCase {
  const char* text;
  bool valid;
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTest, OnlyHttpAddressesOfAHostPortAndPlainPathAreTaken) {
  EXPECT_EQ(ServicesSettings::IsValidAddress(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTest,
    ::testing::Values(AddressCase{"", true}, AddressCase{"http://127.0.0.1:8080/db", true},
                      AddressCase{"https://config.example.org/remote-config", true},
                      AddressCase{"HTTP://host", true}, AddressCase{"http://[::1]:9000/x", true},
                      AddressCase{"http://host:0", false}, AddressCase{"http://host:65536", false},
                      AddressCase{"http://host:", false}, AddressCase{"ftp://host", false},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"http://", false},
                      AddressCase{"http://user@host/", false}, AddressCase{"http://host/a b", false},
                      AddressCase{"http://host/a?b=1", false}, AddressCase{"http://host/a#x", false},
                      AddressCase{"http://host/\"x", false}, AddressCase{"http://host\n/x", false},
                      AddressCase{"127.0.0.1:8080", false}, AddressCase{"http://-host", false}));

class ServicesSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }
  void TearDown() override {
    engine::Log::SetStderr(true);
    ::unsetenv(ServicesSettings::kAnalyticsVariable);
    ::unsetenv(ServicesSettings::kWebTimeVariable);
    std::filesystem::remove(file);
  }
  std::string Write(const std::string& text) {
    std::ofstream(file) << text;
    return file.string();
  }
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("services-settings-" + std::to_string(::getpid()) + ".json");
};

TEST_F(ServicesSettingsTest, AFullFileFillsEveryEntryAndKeepsTheKitSections) {
  engine::LogCapture log;
  ServicesSettings s = ServicesSettings::Load(Write(R"({
    "remote_config": "http://127.0.0.1:9000/remote-config", "database": "http://127.0.0.1:9000/db",
    "analytics": "http://127.0.0.1:9000/collect", "web_time": "http://127.0.0.1:9000",
    "ads_app_key": "key-1", "ads": {"fill": 1}, "store": {}, "colour": "blue"})"));
  EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:9000/remote-config");
  EXPECT_EQ(s.databaseUrl, "http://127.0.0.1:9000/db");
  EXPECT_EQ(s.analyticsUrl, "http://127.0.0.1:9000/collect");
  EXPECT_EQ(s.webTimeUrl, "http://127.0.0.1:9000");
  EXPECT_EQ(s.adsAppKey, "key-1");
  ASSERT_NE(s.Section("ads"), nullptr);
  EXPECT_EQ(s.Section("ads")->value("fill", 0), 1);
  EXPECT_NE(s.Section("store"), nullptr);
  EXPECT_EQ(s.Section("colour"), nullptr) << "an unknown key is ignored";
  EXPECT_TRUE(log.Contains("\"colour\" is ignored"));
}

// Any fault refuses the whole file, the good entries with it, in one error line.
TEST_F(ServicesSettingsTest, ABadFileIsRefusedWholeWithOneLineAndTheDefaultsServe) {
  const char* bad[] = {
      R"({"database": "http://127.0.0.1:9000/db", "remote_config": "ftp://x"})",
      R"({"database": "http://127.0.0.1:9000/db", "analytics": 5})",
      R"({"database": "http://127.0.0.1:9000/db", "ads": [1, 2]})",
      R"({"database": "http://127.0.0.1:9000/db", "ads_app_key": "a\nb"})",
      R"({"database": "http://127.0.0.1:9000/db",)",
      R"(["http://127.0.0.1:9000/db"])",
  };
  for (const char* text : bad) {
    engine::LogCapture log;
    ServicesSettings s = ServicesSettings::Load(Write(text));
    EXPECT_EQ(s.databaseUrl, "") << text;
    int errors = 0;
    for (const std::string& line : log.lines()) errors += line.find("is refused") != std::string::npos;
    EXPECT_EQ(errors, 1) << text;
  }
}

TEST_F(ServicesSettingsTest, AMissingNamedFileIsAnErrorAndARegisteredCheckJudgesItsSection) {
  {
    engine::LogCapture log;
    ServicesSettings s = ServicesSettings::Load((file.string() + ".missing"));
    EXPECT_EQ(s.remoteConfigUrl, "");
    EXPECT_TRUE(log.Contains("cannot read"));
  }
  ServicesSettings::RegisterSection("wallet", [](const nlohmann::json& section) {
    return section.contains("currency") ? std::string() : std::string("no currency");
  });
  std::string error;
  EXPECT_TRUE(ServicesSettings::Parse(R"({"wallet": {"currency": "coin"}})", error).has_value());
  EXPECT_FALSE(ServicesSettings::Parse(R"({"wallet": {}})", error).has_value());
  EXPECT_NE(error.find("no currency"), std::string::npos) << error;
}

TEST_F(ServicesSettingsTest, AGoodEnvironmentAddressOverridesItsEntryAndABadOneIsIgnored) {
  std::string error;
  ServicesSettings s =
      *ServicesSettings::Parse(R"({"analytics": "http://a.example/collect", "web_time": "http://t.example"})", error);
  EXPECT_EQ(s.AnalyticsAddress(), "http://a.example/collect");
  ::setenv(ServicesSettings::kAnalyticsVariable, "http://127.0.0.1:1/collect", 1);
  ::setenv(ServicesSettings::kWebTimeVariable, "not an address", 1);
  EXPECT_EQ(s.AnalyticsAddress(), "http://127.0.0.1:1/collect");
  engine::LogCapture log;
  EXPECT_EQ(s.WebTimeAddress(), "http://t.example");
  EXPECT_TRUE(log.Contains("is ignored"));
}

TEST_F(ServicesSettingsTest, TheShippedFileLoadsQuietlyAndLeavesTheGameOffline) {
  engine::LogCapture log;
  ServicesSettings s = ServicesSettings::Load();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(s.remoteConfigUrl + s.databaseUrl + s.analyticsUrl + s.webTimeUrl + s.adsAppKey, "");
}

}  // namespace
