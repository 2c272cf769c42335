#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

// The notifications inbox as the kit reads it. The folder is opened without following a link in its
// place, and its entries are then reached through the open folder only, never by path and never
// through a link, so a link (or a folder swapped in meanwhile) cannot send a read, a move or a removal
// anywhere else. The listing carries on from one call to the next, so a poll can stop after a few
// names and the next one go on from there; every entry present for a whole pass is listed once a pass.
// Main thread only.
class InboxFolder {
 public:
  enum class Opened { Ready, Missing, Link, NotAFolder, Unreadable };
  enum class Read { Text, TooLarge, NotAFile, Unreadable, Gone };
  enum class Moved { Done, Gone, Failed };

  InboxFolder() = default;
  InboxFolder(const InboxFolder&) = delete;
  InboxFolder& operator=(const InboxFolder&) = delete;
  ~InboxFolder();

  // Opens the folder at path. While the same folder is still there its listing goes on where it
  // stopped; another folder starts a new one. Anything but Ready closes the listing.
  Opened Open(const std::string& path);
  // The next name of the listing; maybeFile is false for what is surely no regular file (a folder, a
  // link). None at the end of a pass: the next Open starts a new one.
  std::optional<std::string> NextName(bool& maybeFile);

  // These act on the folder last opened, whether its listing is at its end or not.
  // The named entry's bytes when it is a regular file (not a link) of at most maxBytes.
  Read ReadFile(const std::string& name, uintmax_t maxBytes, std::string& text);
  // Moves the entry into the subfolder, which is made when missing; a subfolder that is a link or no
  // folder at all fails (why says how).
  Moved MoveInto(const std::string& name, const std::string& subfolder, std::string& why);
  void Remove(const std::string& name);

 private:
  struct Listing;
  void Close();

  Listing* listing_ = nullptr;
};

}  // namespace sdk
