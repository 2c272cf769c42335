// The local services server, given bodies and files nested far past the JSON depth bound: each is
// refused as it refuses malformed JSON, and nothing deep is kept to be copied or written later.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/support/DeepJson.h"
#include "tools/services/ServicesServer.h"

using tools::ServicesServer;

namespace {

TEST(ServicesServerDepthTest, DeepBodiesAreRefusedAsNotJson) {
  ServicesServer server(ServicesServer::Options{});
  const int port = server.Start();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(5);

  auto put = client.Put("/db/game_level/deep.json", "{\"deep\": " + test::CrashingArrays() + ", \"next\": 1}", "application/json");
  ASSERT_TRUE(put);
  EXPECT_EQ(put->status, 400);
  EXPECT_FALSE(server.DatabaseValue("game_level/deep").has_value());

  auto post = client.Post("/collect", "[" + test::CrashingArrays() + ", {\"event\": \"next\"}]", "application/json");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 400);
  EXPECT_TRUE(server.CollectedEvents().empty());
}

TEST(ServicesServerDepthTest, ADeepRemoteConfigFileIsNotAJsonObject) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("knockroll-deep-entries-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "{\"deep\": " << test::CrashingArrays() << ", \"update_mode\": \"2\"}";
  std::string error;
  try {
    ServicesServer::ReadEntriesFile(file.string());
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  std::filesystem::remove(file);
  EXPECT_NE(error.find("is not a JSON object"), std::string::npos) << error;
}

}  // namespace
