/*
 * Walks one folder through an open directory stream and reads, moves or removes its entries
 * relative to that stream's descriptor. Open decides whether the stream kept from last time still
 * belongs to the folder at the path, and NextName advances it until the pass ends. ReadFile,
 * MoveInto and Remove share the stream's descriptor, so they need an earlier Open that returned
 * Ready. With no stream they report the entry as gone or do nothing.
 */
#include "sdk/notifications/InboxFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sdk {

// The device and inode together identify the folder, so Open can tell the same folder from another
// one put at the same path.
struct InboxFolder::Listing {
  DIR* dir = nullptr;
  dev_t device = 0;
  ino_t inode = 0;
  bool ended = false;
};

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

}  // namespace

InboxFolder::~InboxFolder() { Close(); }

void InboxFolder::Close() {
  if (!listing_) return;
  ::closedir(listing_->dir);
  delete listing_;
  listing_ = nullptr;
}

InboxFolder::Opened InboxFolder::Open(const std::string& path) {
  // O_NOFOLLOW refuses a link in the folder's place; what is then read is the folder opened here.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Kept before Close and lstat, either of which may change errno.
    const int error = errno;
    Close();
    struct stat st {};
    // The open error alone does not tell a link from a plain file, so the path is looked at again,
    // without following it.
    if (::lstat(path.c_str(), &st) != 0) return error == ENOENT ? Opened::Missing : Opened::Unreadable;
    if (S_ISLNK(st.st_mode)) return Opened::Link;
    if (!S_ISDIR(st.st_mode)) return Opened::NotAFolder;
    return Opened::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    Close();
    return Opened::Unreadable;
  }
  // The stream is kept only in mid-pass. An ended one is replaced even for the same folder, which
  // is how a new pass starts.
  if (listing_ && !listing_->ended && listing_->device == st.st_dev && listing_->inode == st.st_ino) {
    ::close(fd);
    return Opened::Ready;
  }
  Close();
  // On success the stream owns fd and closedir closes it; on failure fd is still ours to close.
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return Opened::Unreadable;
  }
  listing_ = new Listing{dir, st.st_dev, st.st_ino, false};
  return Opened::Ready;
}

std::optional<std::string> InboxFolder::NextName(bool& maybeFile) {
  if (!listing_ || listing_->ended) return std::nullopt;
  while (const dirent* entry = ::readdir(listing_->dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    // Some file systems give no entry type, so an unknown one counts as a possible file and
    // ReadFile's own check decides.
    maybeFile = entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN;
    return std::string(entry->d_name);
  }
  // The stream stays open at its end, because the other methods still need its descriptor.
  listing_->ended = true;
  return std::nullopt;
}

InboxFolder::Read InboxFolder::ReadFile(const std::string& name, uintmax_t maxBytes, std::string& text) {
  if (!listing_) return Read::Gone;
  const int folder = ::dirfd(listing_->dir);
  // Looked at before it is opened, so that opening cannot touch a device or wait on a pipe.
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Read::Gone : Read::Unreadable;
  if (!S_ISREG(st.st_mode)) return Read::NotAFile;
  const Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) {
    if (errno == ENOENT) return Read::Gone;
    return errno == ELOOP ? Read::NotAFile : Read::Unreadable;
  }
  if (::fstat(file.fd, &st) != 0) return Read::Unreadable;
  if (!S_ISREG(st.st_mode)) return Read::NotAFile;  // swapped in between
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return Read::TooLarge;
  // Room for one byte more than it holds, growing up to one past the bound, so a file that grows
  // meanwhile is still caught.
  const size_t limit = static_cast<size_t>(maxBytes) + 1;
  // With maxBytes 65536 the limit is 65537. A 10-byte file gets 11 bytes of room: one read fills
  // 10, the next returns 0 and the text is cut to 10. If all 11 fill, the room doubles to 22.
  text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() >= limit) break;
      text.resize(std::min(limit, text.size() * 2));
    }
    const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Read::Unreadable;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return Read::TooLarge;
  text.resize(got);
  return Read::Text;
}

InboxFolder::Moved InboxFolder::MoveInto(const std::string& name, const std::string& subfolder, std::string& why) {
  if (!listing_) return Moved::Gone;
  const int folder = ::dirfd(listing_->dir);
  // An existing entry is accepted here whatever it is; the openat below is what insists on a real
  // folder.
  if (::mkdirat(folder, subfolder.c_str(), 0755) != 0 && errno != EEXIST) {
    why = "cannot make " + subfolder + "/: " + std::strerror(errno);
    return Moved::Failed;
  }
  const Descriptor target(::openat(folder, subfolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (target.fd < 0) {
    const int error = errno;
    why = error == ENOTDIR || error == ELOOP ? subfolder + " is not a folder"
                                             : "cannot open " + subfolder + "/: " + std::strerror(error);
    return Moved::Failed;
  }
  // The name is kept, and a file already using it in the subfolder is replaced.
  if (::renameat(folder, name.c_str(), target.fd, name.c_str()) != 0) {
    if (errno == ENOENT) return Moved::Gone;
    why = std::strerror(errno);
    return Moved::Failed;
  }
  return Moved::Done;
}

void InboxFolder::Remove(const std::string& name) {
  if (listing_) ::unlinkat(::dirfd(listing_->dir), name.c_str(), 0);
}

}  // namespace sdk
