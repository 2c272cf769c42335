/*
 * Reads and swaps whole files, reporting failure by return value and error code; a replacement
 * that fails leaves the old file and tries to remove its side file.
 */
#include "sdk/files/DataFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sdk {

namespace fs = std::filesystem;

std::optional<std::string> DataFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return text;
}

bool DataFile::Replace(const std::string& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Beside the target, so the rename stays within one filesystem.
  const std::string side = path + ".new";
  {
    std::ofstream out(side, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered bytes out now, so a full disk shows in the stream's state before the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + side;
      fs::remove(side, ec);
      return false;
    }
  }
  fs::rename(side, target, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    fs::remove(side, ec);
    return false;
  }
  return true;
}

void DataFile::Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace sdk
