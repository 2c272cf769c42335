#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Reads a whole file named from outside the game (a command-line option) up to a bound. The size the
// file system reports is not trusted: a device (/dev/zero) or a pipe reports 0 and may never end, so
// the reader counts what it reads and stops one byte past the bound. A folder is refused, not read as
// empty. Opening a pipe waits for its writer, as any reader of a pipe does. Any thread.
class BoundedFile {
 public:
  enum class Status { Read, Unreadable, Folder, TooLarge };
  struct Result {
    Status status = Status::Unreadable;
    std::string text;   // the whole file when Read, else empty
    std::string error;  // otherwise what is wrong, to follow the file's quoted name: "is a folder"
    bool ok() const { return status == Status::Read; }
  };

  BoundedFile() = delete;

  // The file's bytes when it holds at most maxBytes.
  static Result Read(const std::string& path, std::size_t maxBytes);
  // A byte count for messages: "16 MiB", "64 KiB", or "1000 bytes".
  static std::string SizeText(std::size_t bytes);
};

}  // namespace engine
