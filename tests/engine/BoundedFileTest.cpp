/*
 * Checks that BoundedFile::Read returns the whole of a file up to a given number of bytes and
 * refuses a longer one, and how SizeText words a size. The fixture gives each test a fresh
 * temporary folder to make its files and pipes in. Regular files, a device, a pipe, a folder and a
 * missing path all go through the same Read call, and the tests compare the status, text and error
 * of its Result.
 */
#include "engine/assets/BoundedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using engine::BoundedFile;
using Status = engine::BoundedFile::Status;

namespace {

// Not a whole number of KiB (97 KiB is 99328), so the refusal names it in plain bytes.
constexpr std::size_t kBound = 100000;

class BoundedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "bounded-file-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failure here instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string dir_;
};

TEST_F(BoundedFileTest, AFileUpToTheBoundIsReadWholeAndOneByteMoreIsRefused) {
  const struct {
    const char* name;
    std::size_t size;
    Status status;
  } table[] = {
      {"empty", 0, Status::Read},
      {"small", 10, Status::Read},
      {"at the bound", kBound, Status::Read},
      {"a byte over", kBound + 1, Status::TooLarge},
      {"far over", 10 * kBound, Status::TooLarge},
  };
  for (const auto& row : table) {
    std::string text(row.size, 'a');
    // A different last byte shows that the end really arrived. back() must not be called on an
    // empty string.
    if (!text.empty()) text.back() = 'z';
    BoundedFile::Result result = BoundedFile::Read(Write("file", text), kBound);
    EXPECT_EQ(result.status, row.status) << row.name;
    if (row.status == Status::Read) {
      EXPECT_EQ(result.text, text) << row.name;
      EXPECT_TRUE(result.ok());
    } else {
      EXPECT_TRUE(result.text.empty()) << row.name;
      EXPECT_EQ(result.error, "is larger than 100000 bytes") << row.name;
    }
  }
}

TEST_F(BoundedFileTest, ADeviceThatReportsNoSizeAndNeverEndsIsStoppedAtTheBound) {
  struct stat info {};
  ASSERT_EQ(::stat("/dev/zero", &info), 0);
  ASSERT_EQ(info.st_size, 0) << "the size the reader must not trust";
  BoundedFile::Result result = BoundedFile::Read("/dev/zero", 1024 * 1024);
  EXPECT_EQ(result.status, Status::TooLarge);
  EXPECT_EQ(result.error, "is larger than 1 MiB");
}

TEST_F(BoundedFileTest, APipeIsReadUpToTheBoundWhateverItsWriterSends) {
  ::signal(SIGPIPE, SIG_IGN);  // the writer of a pipe the reader has left gets EPIPE instead
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (std::size_t sent : {kBound, 3 * kBound}) {
    // The writer needs its own thread, because opening a FIFO for writing blocks until a reader
    // opens it too.
    std::thread writer([&fifo, sent] {
      int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return;
      const std::string chunk(1000, 'p');
      for (std::size_t done = 0; done < sent;)
        if (ssize_t n = ::write(fd, chunk.data(), std::min(chunk.size(), sent - done)); n > 0)
          done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
          break;
      ::close(fd);
    });
    BoundedFile::Result result = BoundedFile::Read(fifo, kBound);
    writer.join();
    if (sent == kBound) {
      EXPECT_EQ(result.status, Status::Read);
      EXPECT_EQ(result.text, std::string(kBound, 'p'));
    } else {
      EXPECT_EQ(result.status, Status::TooLarge);
    }
  }
}

TEST_F(BoundedFileTest, AFolderOrAMissingFileIsRefusedWithWhatIsWrong) {
  BoundedFile::Result folder = BoundedFile::Read(dir_, kBound);
  EXPECT_EQ(folder.status, Status::Folder);
  EXPECT_EQ(folder.error, "is a folder, not a file");
  BoundedFile::Result missing = BoundedFile::Read(dir_ + "/none", kBound);
  EXPECT_EQ(missing.status, Status::Unreadable);
  EXPECT_EQ(missing.error, "cannot be read (No such file or directory)");
  EXPECT_FALSE(missing.ok());
}

TEST(BoundedFileSizeTest, NamesWholeMebibytesAndKibibytes) {
  EXPECT_EQ(BoundedFile::SizeText(16 * 1024 * 1024), "16 MiB");
  EXPECT_EQ(BoundedFile::SizeText(64 * 1024), "64 KiB");
  // One byte over 1 MiB is not a whole number of KiB either, so it falls through to bytes.
  EXPECT_EQ(BoundedFile::SizeText(1024 * 1024 + 1), "1048577 bytes");
  EXPECT_EQ(BoundedFile::SizeText(0), "0 bytes");
}

}  // namespace
