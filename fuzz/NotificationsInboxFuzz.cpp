// A file dropped into the notifications inbox: any file is either delivered as one opened notification
// and removed, or moved aside into the rejected folder unchanged; the inbox is empty afterwards.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/DataFolder.h"
#include "fuzz/FuzzCheck.h"
#include "sdk/files/DataFile.h"
#include "sdk/notifications/NotificationsKit.h"

namespace fs = std::filesystem;
using sdk::NotificationsKit;

namespace {

// An engine with one NotificationsKit and a temporary folder. The listeners count the deliveries
// and rebuild the last one as JSON with the file's own keys, so the two can be compared directly.
struct World {
  World() {
    // mkdtemp writes the chosen name over the X's, so it needs a modifiable string.
    std::string pattern = (fs::temp_directory_path() / "notifications-fuzz-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    engine::DataFolder::SetOverride(folder);
    kit = eng.CreateObject("Notifications")->AddComponent<NotificationsKit>();
    kit->localNotificationOpened.AddListener([this](const sdk::NotificationContent& c) {
      ++opened;
      last = {{"type", "local"}, {"title", c.title}, {"body", c.body}};
    });
    kit->remoteNotificationOpened.AddListener([this](const sdk::RemoteNotification& r) {
      ++opened;
      // data starts as an empty object, not null, so a delivery without pairs still equals a
      // file's {}.
      last = {{"type", "remote"}, {"data", nlohmann::json::object()}};
      for (const auto& [key, value] : r.data) last["data"][key] = value;
    });
  }
  ~World() {
    std::error_code ec;
    // The error_code form reports a failed removal instead of throwing out of a destructor.
    fs::remove_all(folder, ec);
  }
  std::string folder;
  engine::Engine eng;
  NotificationsKit* kit = nullptr;
  int opened = 0;
  nlohmann::json last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // Built at the first input and shared by the later ones, so each run must reset the count and
  // clear what it leaves on disk.
  static World world;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const fs::path inbox = NotificationsKit::InboxPath();
  const fs::path rejected = inbox / NotificationsKit::kRejectedFolder;
  fs::create_directories(inbox);
  // The temporary stream closes at the end of this statement, so the whole text is in the file
  // before ReadInbox runs.
  std::ofstream(inbox / "opened.json", std::ios::binary | std::ios::trunc) << text;

  world.opened = 0;
  world.kit->ReadInbox();

  FUZZ_CHECK(!fs::exists(inbox / "opened.json"));
  const auto aside = sdk::DataFile::Read((rejected / "opened.json").string());
  // Delivered gives 1 + 0 and set aside gives 0 + 1; a lost file gives 0, and one both delivered
  // and kept gives 2.
  FUZZ_CHECK(world.opened + (aside ? 1 : 0) == 1);
  if (aside) {
    FUZZ_CHECK(*aside == text);
    // Left in place, it would be counted again with a later input that is delivered.
    fs::remove(rejected / "opened.json");
    return 0;
  }
  // Only delivered files get this far, so a larger one must have been set aside.
  FUZZ_CHECK(size <= NotificationsKit::kMaxInboxBytes);
  // What was delivered is what the file says, field for field.
  const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
  // Text that is not JSON parses to a discarded value rather than throwing, and is_object() is
  // false for it.
  FUZZ_CHECK(file.is_object() && file["type"] == world.last["type"]);
  if (world.last["type"] == "local")
    FUZZ_CHECK(file["title"] == world.last["title"] && file["body"] == world.last["body"]);
  else
    FUZZ_CHECK(file["data"] == world.last["data"]);
  return 0;
}
