/*
 * Checks a key-value store kept in SQLite: typed reads, what reaches the disk and when, recovery
 * from damaged files, waiting for a held store, and survival of a kill in the middle of a save.
 * Tests work in a fresh temporary folder and reopen it with a second store object, since only a
 * reopened store shows what was really saved. Parameterised cases spoil the database file in
 * different ways before opening it. The last test forks a saver whose SQLite file layer can stop
 * at a chosen disk step, kills it there, and lets the parent check that one whole save is left.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "support/HeldStore.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

// Owns a new folder for one test and deletes it with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X characters inside the buffer it is given, so pattern has to be a
    // writable string and the result is copied from it.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Error lines written while it lives.
class ErrorLines {
 public:
  // The sink captures this, so the object must stay at one address while registered, and the
  // destructor has to remove the sink before lines_ goes away.
  ErrorLines() {
    id_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) lines_.push_back(line);
    });
  }
  ~ErrorLines() { engine::Log::RemoveSink(id_); }
  // Both fragments must occur in the same line; two lines holding one each do not count.
  bool Contains(const std::string& a, const std::string& b = "") const {
    for (const std::string& l : lines_)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
  size_t size() const { return lines_.size(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

// Stores made inside a test body are destroyed before the fixture, so a save from a store's
// destructor still finds dir_ on the disk.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }
  TempDir dir_;
};

TEST_F(PreferencesTest, EachKindReadsBackAndOtherKindsGetTheirDefault) {
  Preferences prefs;
  prefs.SetString("s", "text");
  prefs.SetInt("i", -7);
  prefs.SetFloat("f", 0.1f);

  EXPECT_EQ(prefs.GetString("s"), "text");
  EXPECT_EQ(prefs.GetInt("i"), -7);
  EXPECT_EQ(prefs.GetFloat("f"), 0.1f);
  // A getter of another kind, or a missing key, gives the default passed in.
  EXPECT_EQ(prefs.GetInt("s", 5), 5);
  EXPECT_EQ(prefs.GetFloat("s", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("i", 3.f), 3.f);
  EXPECT_EQ(prefs.GetInt("f", 9), 9);
  EXPECT_EQ(prefs.GetString("f"), "");
  EXPECT_EQ(prefs.GetInt("missing", 4), 4);
  EXPECT_EQ(prefs.GetString("missing", "x"), "x");
  // Setting a key with another kind replaces its kind.
  prefs.SetInt("s", 1);
  EXPECT_EQ(prefs.GetInt("s"), 1);
  EXPECT_EQ(prefs.GetString("s", "gone"), "gone");
}

TEST_F(PreferencesTest, HasKeyAndDeleteKeyAndDeleteAll) {
  Preferences prefs;
  EXPECT_FALSE(prefs.HasKey("a"));
  prefs.SetInt("a", 0);
  // Zero and the empty string are values like others: HasKey must tell them from a missing key.
  prefs.SetString("b", "");
  EXPECT_TRUE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 3), 3);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PreferencesTest, ChangesReachOtherStoresOnlyAfterSave) {
  Preferences writer(dir_.path());
  EXPECT_EQ(writer.path(), dir_.path() + "/prefs.db");
  writer.SetInt("coins", 10);
  {
    Preferences reader(dir_.path());
    EXPECT_FALSE(reader.HasKey("coins"));
  }
  ASSERT_TRUE(writer.Save());
  // The writer stays open with 20 unsaved, so the second reader must still see the 10 from the
  // save before it.
  writer.SetInt("coins", 20);  // pending again
  writer.DeleteKey("never");
  {
    Preferences reader(dir_.path());
    EXPECT_EQ(reader.GetInt("coins"), 10);
  }
}

TEST_F(PreferencesTest, ReopenAfterSaveKeepsEveryValueExactly) {
  // The explicit length keeps the zero byte and what follows it; building from the bare literal
  // would stop at that zero. Used as key and as value, it fails if either is pasted into SQL text
  // or handled as a C string.
  const std::string tricky = std::string("quote ' \" ; DROP TABLE prefs; --\0tail", 36);
  const std::string unicode = "caf\xc3\xa9 \xf0\x9f\x8e\xb1";
  {
    Preferences prefs(dir_.path() + "/nested/folder");  // created on demand
    prefs.SetString("text", "hello");
    prefs.SetString(tricky, tricky);
    prefs.SetString("unicode", unicode);
    prefs.SetString("empty", "");
    prefs.SetInt("max", INT_MAX);
    prefs.SetInt("min", INT_MIN);
    prefs.SetFloat("third", 1.f / 3.f);
    prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a real as NULL, so a store that simply binds its floats would
    // lose this entry. NaN is also unequal to itself, hence the isnan check after reopening.
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetInt("deleted", 1);
    ASSERT_TRUE(prefs.Save());
    // The key is already in the file by now, so the second save has to remove a stored row and not
    // just skip a pending one.
    prefs.DeleteKey("deleted");
    ASSERT_TRUE(prefs.Save());
  }
  Preferences prefs(dir_.path() + "/nested/folder");
  EXPECT_EQ(prefs.GetString("text"), "hello");
  EXPECT_EQ(prefs.GetString(tricky), tricky);
  EXPECT_EQ(prefs.GetString("unicode"), unicode);
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
  EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
  EXPECT_EQ(prefs.GetFloat("third"), 1.f / 3.f);
  EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // The default is a plain 0, so a lost entry would fail here.
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0.f)));
  EXPECT_EQ(prefs.GetInt("third", -1), -1);  // kinds survive the file too
  EXPECT_FALSE(prefs.HasKey("deleted"));
}

TEST_F(PreferencesTest, DeleteAllClearsTheFileIncludingKeysSavedElsewhere) {
  {
    Preferences other(dir_.path());
    other.SetInt("old", 1);
    ASSERT_TRUE(other.Save());
  }
  Preferences prefs(dir_.path());
  {
    // This key is saved after prefs was opened, so prefs has not read it. DeleteAll must therefore
    // clear the stored table itself, not only the keys prefs knows, and still keep the value set
    // after it.
    Preferences other(dir_.path());
    other.SetInt("later", 2);
    ASSERT_TRUE(other.Save());
  }
  prefs.DeleteAll();
  prefs.SetInt("kept", 3);
  ASSERT_TRUE(prefs.Save());
  Preferences reopened(dir_.path());
  EXPECT_FALSE(reopened.HasKey("old"));
  EXPECT_FALSE(reopened.HasKey("later"));
  EXPECT_EQ(reopened.GetInt("kept"), 3);
}

// The temporary is destroyed at the end of its own statement, with no call to Save, so the value
// can only arrive through the destructor.
TEST_F(PreferencesTest, DestructorSavesPendingChanges) {
  { Preferences(dir_.path()).SetInt("x", 5); }
  Preferences prefs(dir_.path());
  EXPECT_EQ(prefs.GetInt("x"), 5);
}

TEST_F(PreferencesTest, CurrentIsTheNewestLiveStoreElseAProcessWideMemoryStore) {
  // No other store may be alive at this point, or Current would return that one instead of the
  // fallback.
  Preferences& fallback = Preferences::Current();
  EXPECT_EQ(fallback.path(), "");
  EXPECT_EQ(&Preferences::Current(), &fallback);
  {
    auto a = std::make_unique<Preferences>(dir_.path());
    EXPECT_EQ(&Preferences::Current(), a.get());
    auto b = std::make_unique<Preferences>();
    EXPECT_EQ(&Preferences::Current(), b.get());
    auto c = std::make_unique<Preferences>();
    // Destroying a store that is neither the newest nor the oldest must leave c current, and once
    // c is gone the choice must skip the dead b and return to a.
    b.reset();
    EXPECT_EQ(&Preferences::Current(), c.get());
    c.reset();
    EXPECT_EQ(&Preferences::Current(), a.get());
  }
  EXPECT_EQ(&Preferences::Current(), &fallback);
}

// Writes a database file that is not a store of ours.
using Spoiler = void (*)(const std::string& file);

// The bytes are the same on each run: 7, then 138, then 13, and so on. As 131 is odd, each run of
// 256 bytes holds every byte value once, and the first is not the letter an SQLite header starts
// with.
void WriteGarbage(const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 131 + 7) & 0xff));
}
// Shorter than the 100-byte header of an SQLite database.
void WriteShortText(const std::string& file) { std::ofstream(file) << "not a database"; }
// A valid database whose prefs table has other columns, so SQLite opens it without complaint and
// the mismatch shows only when the table is examined or queried. An ASSERT in these helpers
// returns from the helper alone, so the caller has to check for fatal failures.
void WriteForeignSchema(const std::string& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}
// Nothing keeps a key from having two rows here. Reading such a table can work, so the flaw has to
// be noticed by other means than a failed read.
void WriteTableWithoutUniqueKey(const std::string& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (key TEXT, kind INTEGER, value)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}
void MakeDirectory(const std::string& file) { fs::create_directory(file); }
// Fills the store with 400 values of 200 characters, 80,000 in all, so the table needs many pages.
// The inner block closes the store before its file is overwritten.
void CorruptAPage(const std::string& file) {
  {
    Preferences prefs(fs::path(file).parent_path().string());
    for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(prefs.Save());
  }
  // Opening with both in and out keeps the existing contents; out alone would truncate the file.
  // The first 4096 bytes stay intact, so the file still looks like a database and the damage lies
  // further in.
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(4096);  // the table's root page
  for (int i = 0; i < 4096; ++i) io.put(static_cast<char>(0xA5));
}

struct SpoilCase {
  const char* name;
  Spoiler spoil;
};

// Takes the folder from PreferencesTest and the way of spoiling from its parameter; the name in
// each SpoilCase becomes the end of the test's name.
class CorruptStoreTest : public PreferencesTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(CorruptStoreTest, IsMovedAsideAndAFreshStoreWorks) {
  const std::string file = dir_.path() + "/prefs.db";
  GetParam().spoil(file);
  // Stops here if the helper could not build its file, since its own ASSERT did not end this test.
  ASSERT_FALSE(HasFatalFailure());
  ErrorLines errors;
  {
    Preferences prefs(dir_.path());
    // CorruptAPage did save key0, so this also shows that nothing from the spoiled file is carried
    // over.
    EXPECT_FALSE(prefs.HasKey("key0"));
    prefs.SetInt("fresh", 1);
    EXPECT_TRUE(prefs.Save());
  }
  std::vector<std::string> aside;
  // Names with the corrupt prefix are counted, but a journal moved along with its database is left
  // out, so the count is of databases.
  for (auto& entry : fs::directory_iterator(dir_.path()))
    if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
        entry.path().string().find("-journal") == std::string::npos)
      aside.push_back(entry.path().string());
  ASSERT_EQ(aside.size(), 1u);
  // One error line has to name both the original file and where it went, so that a user can find
  // the old data.
  EXPECT_TRUE(errors.Contains(file, aside[0]));
  Preferences reopened(dir_.path());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Spoiled, CorruptStoreTest,
                         ::testing::Values(SpoilCase{"Garbage", WriteGarbage},
                                           SpoilCase{"ShortText", WriteShortText},
                                           SpoilCase{"ForeignSchema", WriteForeignSchema},
                                           SpoilCase{"NoUniqueKey", WriteTableWithoutUniqueKey},
                                           SpoilCase{"Directory", MakeDirectory},
                                           SpoilCase{"CorruptPage", CorruptAPage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, SecondCorruptionOnTheSameSecondGetsItsOwnName) {
  const std::string file = dir_.path() + "/prefs.db";
  // The first round leaves a good store behind, saved by the destructor; the second overwrites it
  // with garbage. Both rounds usually fall within one second, so a name built from the time alone
  // would collide and one file would be lost.
  for (int i = 0; i < 2; ++i) {
    WriteGarbage(file);
    Preferences prefs(dir_.path());
    prefs.SetInt("n", i);
  }
  int aside = 0;
  for (auto& entry : fs::directory_iterator(dir_.path()))
    aside += entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
  EXPECT_EQ(aside, 2);
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndKeepsChangesPending) {
  Preferences prefs(dir_.path());
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  // The changes to one key must collapse to the last: 2, then deleted, then 3 has to end as 3 when
  // the save finally works.
  prefs.SetInt("a", 2);
  prefs.SetString("b", "two");
  prefs.DeleteKey("a");
  prefs.SetInt("a", 3);
  // The rollback journal cannot be created while a directory has its name.
  const std::string journal = prefs.path() + "-journal";
  fs::create_directory(journal);
  EXPECT_FALSE(prefs.anySaveFailed());
  {
    ErrorLines errors;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(errors.Contains("Preferences", prefs.path()));
  }
  EXPECT_TRUE(prefs.anySaveFailed());
  EXPECT_FALSE(prefs.lastError().empty());
  fs::remove(journal);
  {
    // The failed save must leave the file as it was, with a still 1 and no b, rather than partly
    // updated.
    Preferences other(dir_.path());
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_FALSE(other.HasKey("b"));
  }
  EXPECT_TRUE(prefs.Save());
  Preferences other(dir_.path());
  EXPECT_EQ(other.GetInt("a"), 3);
  EXPECT_EQ(other.GetString("b"), "two");
}

TEST_F(PreferencesTest, FolderThatCannotBeMadeGivesAWorkingMemoryStoreWhoseSaveFails) {
  const std::string file = dir_.path() + "/plain-file";
  std::ofstream(file) << "x";
  ErrorLines errors;
  // A folder cannot be made below a regular file, so the store opens without its database, reports
  // that, and keeps values in memory.
  Preferences prefs(file + "/sub");
  EXPECT_TRUE(errors.Contains(file));
  prefs.SetInt("a", 4);
  EXPECT_EQ(prefs.GetInt("a"), 4);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("a"), 4);
  prefs.DeleteKey("a");  // leaves nothing for the destructor to fail on
  fs::remove(file);
  EXPECT_TRUE(prefs.Save());  // the folder can be made now
}

using test::ExclusiveHolder;
using test::FakeClock;
using test::FileBytes;

TEST_F(PreferencesTest, AStoreHeldByAnotherConnectionIsWaitedForAndReadOnceLetGo) {
  {
    Preferences first(dir_.path());
    first.SetInt("coins", 10);
    ASSERT_TRUE(first.Save());
  }
  ExclusiveHolder holder(dir_.path() + "/prefs.db");
  ASSERT_TRUE(holder.holding());
  FakeClock clock;
  // Frees the store once 2.5 s of waiting are counted, half of the 5 s after which the next test
  // expects the store to give up. The upper bound of 2.7 s below then limits how long it may sleep
  // between tries.
  clock.onSleep = [&] {
    if (clock.slept >= std::chrono::milliseconds(2500)) holder.Release();
  };
  // The waiting happens inside the constructor, so the values are available as soon as it returns.
  Preferences prefs(dir_.path(), clock.Wait());
  EXPECT_FALSE(prefs.readFailed());
  EXPECT_EQ(prefs.GetInt("coins"), 10);
  EXPECT_GE(clock.slept, std::chrono::milliseconds(2500));
  EXPECT_LT(clock.slept, std::chrono::milliseconds(2700)) << "tried again soon after it was let go";
  prefs.SetInt("coins", 11);
  EXPECT_TRUE(prefs.Save());

  FakeClock idle;
  // prefs is still open here, so this also shows that an open store does not keep the file locked
  // between saves.
  Preferences free(dir_.path(), idle.Wait());
  EXPECT_EQ(free.GetInt("coins"), 11);
  EXPECT_EQ(idle.slept, std::chrono::milliseconds(0)) << "a store nobody holds is not waited for";
}

// A store that could not read its file does not know what is in it. Here it sees no coins, so a
// game would start again from 0, and saving that would destroy the stored 10. Refusal therefore
// lasts for the object's whole life, through Save and the destructor alike.
TEST_F(PreferencesTest, AStoreHeldPastTheWaitIsNeverWritten) {
  const std::string file = dir_.path() + "/prefs.db";
  {
    Preferences first(dir_.path());
    first.SetInt("coins", 10);
    ASSERT_TRUE(first.Save());
  }
  const std::string before = FileBytes(file);
  ExclusiveHolder holder(file);
  ASSERT_TRUE(holder.holding());
  FakeClock clock;
  ErrorLines errors;
  {
    Preferences prefs(dir_.path(), clock.Wait());
    EXPECT_EQ(clock.slept, std::chrono::milliseconds(5000));
    EXPECT_TRUE(prefs.readFailed());
    EXPECT_NE(prefs.readError().find("locked"), std::string::npos) << prefs.readError();
    EXPECT_TRUE(errors.Contains(file, "cannot be read"));
    EXPECT_FALSE(prefs.HasKey("coins"));
    prefs.SetInt("coins", 0);
    holder.Release();
    EXPECT_FALSE(prefs.Save()) << "not even once it is free: what it holds was never read";
    EXPECT_TRUE(prefs.anySaveFailed());
  }  // nor when it closes
  // Compared after the inner block, so a write by the destructor would show as well.
  EXPECT_EQ(FileBytes(file), before);
  Preferences reopened(dir_.path());
  EXPECT_EQ(reopened.GetInt("coins"), 10);
}

TEST_F(PreferencesTest, AnEntryThatReadsAsNoKindKeepsItsBytesUntilTheKeyIsSetOrDeleted) {
  {
    Preferences create(dir_.path());
    create.SetInt("other", 1);
    ASSERT_TRUE(create.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() + "/prefs.db").c_str(), &db), SQLITE_OK);
  // Three rows that cannot be read as a value: a blob, a kind number the store does not know, and
  // 4294967296, which is 2 to the 32nd and would become 0 if cut to 32 bits.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('blob', 1, X'7B00FF7D'), ('future', 9, 'x'), "
                         "('big', 2, 4294967296)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  Preferences prefs(dir_.path());
  EXPECT_EQ(prefs.GetInt("other"), 1);
  for (const char* key : {"blob", "future", "big"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  // The length of 4 is needed because the second byte is zero. The integer below comes back as its
  // decimal text.
  EXPECT_EQ(prefs.UnreadableBytes("blob"), std::string("{\0\xff}", 4));
  EXPECT_EQ(prefs.UnreadableBytes("future"), "x");
  EXPECT_EQ(prefs.UnreadableBytes("big"), "4294967296");
  EXPECT_EQ(prefs.UnreadableBytes("other"), std::nullopt);
  EXPECT_EQ(prefs.UnreadableBytes("missing"), std::nullopt);
  prefs.SetString("blob", "text");
  prefs.DeleteKey("future");
  EXPECT_EQ(prefs.UnreadableBytes("blob"), std::nullopt);
  EXPECT_EQ(prefs.UnreadableBytes("future"), std::nullopt);
  // Must write just the changed keys; rewriting the table from the readable values would drop the
  // row for big.
  ASSERT_TRUE(prefs.Save());
  Preferences reopened(dir_.path());
  EXPECT_EQ(reopened.GetString("blob"), "text");
  EXPECT_EQ(reopened.UnreadableBytes("future"), std::nullopt);
  EXPECT_EQ(reopened.UnreadableBytes("big"), "4294967296") << "left alone";
}

// Without a folder there is nothing to write, and Save counts that as success.
TEST_F(PreferencesTest, MemoryStoreSaveSucceedsAndTouchesNoFile) {
  Preferences prefs;
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.path(), "");
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

// Every key one save writes, derived from its counter, so a half-applied save shows.
constexpr int kSlots = 8;  // big enough to span several pages

// Counter 7 gives the text "generation 7", half 3.5, slots filled with 'h', "odd" set to 7 and
// "even" deleted. The slots run from 600 to 3400 characters, 16,000 together, and since parity
// alternates, each save after the first also removes a row the one before it wrote.
void WriteGeneration(Preferences& prefs, int counter) {
  prefs.SetInt("counter", counter);
  prefs.SetString("text", "generation " + std::to_string(counter));
  prefs.SetFloat("half", static_cast<float>(counter) * 0.5f);
  for (int slot = 0; slot < kSlots; ++slot)
    prefs.SetString("slot" + std::to_string(slot),
                    std::string(600 + slot * 400, static_cast<char>('a' + counter % 26)));
  prefs.DeleteKey(counter % 2 ? "even" : "odd");
  prefs.SetInt(counter % 2 ? "odd" : "even", counter);
}

// Compares everything but the counter itself, which the caller reads and passes in. Finding 8 as
// the counter with slots of 'h', or with "odd" still present, would mean that parts of two saves
// were mixed.
void ExpectGeneration(const Preferences& prefs, int counter) {
  EXPECT_EQ(prefs.GetString("text"), "generation " + std::to_string(counter));
  EXPECT_EQ(prefs.GetFloat("half"), static_cast<float>(counter) * 0.5f);
  for (int slot = 0; slot < kSlots; ++slot)
    EXPECT_EQ(prefs.GetString("slot" + std::to_string(slot)),
              std::string(600 + slot * 400, static_cast<char>('a' + counter % 26)));
  EXPECT_EQ(prefs.GetInt(counter % 2 ? "odd" : "even", -1), counter);
  EXPECT_FALSE(prefs.HasKey(counter % 2 ? "even" : "odd"));
}

// Crash points: a file system layer under SQLite that, once armed, counts every step that changes the
// disk (opening, writing, syncing, truncating, deleting a file) and stops the process dead before the
// step numbered pauseAt, so a kill can land between any two of them. Used in the forked saver only.
namespace crash {

int gReportFd = -1;
bool gArmed = false;
int gSteps = 0;
int gPauseAt = 0;
// Travels down the same pipe as the saved counters, which are positive, so it cannot be taken for
// one.
constexpr int kPaused = -1;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// SQLite allocates szOsFile bytes and sees only the base, so base must come first for the casts to
// hold. The real layer's own file object lies directly behind this struct in the same allocation.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

// Counts only while armed. With gPauseAt 3, two steps go through and the third is announced but
// not carried out. The process then waits to be killed, in a loop because pause returns after a
// handled signal, and no cleanup gets a chance to run.
void Step() {
  if (!gArmed || ++gSteps != gPauseAt) return;
  int paused = kPaused;
  if (::write(gReportFd, &paused, sizeof paused) != sizeof paused) ::_exit(5);
  for (;;) ::pause();
}

// Must run before the store is opened, because a connection keeps the file layer it was opened
// with. Each wrapper passes the real layer's own object on, and those that change the disk call
// Step first.
void Install(int reportFd) {
  gReportFd = reportFd;
  gReal = sqlite3_vfs_find(nullptr);
  // Fields not replaced below, such as the version and the path length limit, keep the real
  // layer's values.
  gVfs = *gReal;
  gVfs.zName = "crash-points";
  gVfs.pNext = nullptr;
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
  gVfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    File* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Opening the main database is not counted, nor is a temporary file without a name; opening
    // the rollback journal is.
    if (name && !(flags & SQLITE_OPEN_MAIN_DB)) Step();
    int rc = gReal->xOpen(gReal, name, f->real, flags, out);
    // SQLite calls xClose even after a failed open if pMethods is set, so it is set exactly when
    // the real file's is.
    f->base.pMethods = f->real->pMethods ? &gMethods : nullptr;
    return rc;
  };
  // With a rollback journal that is deleted at the end, this deletion is the moment the save takes
  // effect, so stopping before it must bring the old values back.
  gVfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
    Step();
    return gReal->xDelete(gReal, name, syncDir);
  };
  gVfs.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* out) {
    return gReal->xAccess(gReal, n, fl, out);
  };
  gVfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
    return gReal->xFullPathname(gReal, n, size, out);
  };
  gVfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); };
  gVfs.xSleep = [](sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); };
  gVfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return gReal->xCurrentTime(gReal, t); };
  gVfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); };
  gVfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return gReal->xCurrentTimeInt64(gReal, t); };
  gVfs.xSetSystemCall = nullptr;
  gVfs.xGetSystemCall = nullptr;
  gVfs.xNextSystemCall = nullptr;

  gMethods = {};
  // Version 3 tells SQLite that the shared memory and fetch methods exist, so the real layer has
  // to offer them too, as each wrapper forwards without checking.
  gMethods.iVersion = 3;
  gMethods.xClose = [](sqlite3_file* f) { return M(f)->xClose(Real(f)); };
  gMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return M(f)->xRead(Real(f), b, n, o);
  };
  gMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    Step();
    return M(f)->xWrite(Real(f), b, n, o);
  };
  gMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    Step();
    return M(f)->xTruncate(Real(f), size);
  };
  gMethods.xSync = [](sqlite3_file* f, int flags) {
    Step();
    return M(f)->xSync(Real(f), flags);
  };
  gMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); };
  gMethods.xLock = [](sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); };
  gMethods.xUnlock = [](sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); };
  gMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return M(f)->xCheckReservedLock(Real(f), out);
  };
  gMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return M(f)->xFileControl(Real(f), op, arg);
  };
  gMethods.xSectorSize = [](sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); };
  gMethods.xDeviceCharacteristics = [](sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); };
  gMethods.xShmMap = [](sqlite3_file* f, int pg, int size, int extend, void volatile** out) {
    return M(f)->xShmMap(Real(f), pg, size, extend, out);
  };
  gMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return M(f)->xShmLock(Real(f), o, n, fl); };
  gMethods.xShmBarrier = [](sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); };
  gMethods.xShmUnmap = [](sqlite3_file* f, int del) { return M(f)->xShmUnmap(Real(f), del); };
  gMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return M(f)->xFetch(Real(f), o, n, out);
  };
  gMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return M(f)->xUnfetch(Real(f), o, p); };
  // The 1 makes this the default layer, which is how a store that names none comes to use it. The
  // saver's exit codes 3 to 6 differ by cause and appear in the parent's failure message.
  if (sqlite3_vfs_register(&gVfs, 1) != SQLITE_OK) ::_exit(6);
}

}  // namespace crash

constexpr int kArmedSave = 5;  // saves that run whole before the one stopped at a crash point

// Saves generation after generation, reporting each counter once saved; the kArmedSave-th save of this
// run stops before its pauseAt-th disk step (when it has that many).
[[noreturn]] void SaveForever(const std::string& folder, int reportFd, int pauseAt) {
  crash::Install(reportFd);
  Preferences prefs(folder);
  // Goes on from what the previous, killed saver left in the file, so counters keep rising across
  // runs.
  int first = prefs.GetInt("counter") + 1;
  for (int counter = first; counter < INT_MAX; ++counter) {
    WriteGeneration(prefs, counter);
    // With first at 1, counters 1 to 4 are saved whole and the save of 5 is the armed one. The
    // step count restarts each time, so it covers that save alone.
    crash::gArmed = counter - first + 1 == kArmedSave;
    crash::gSteps = 0;
    crash::gPauseAt = pauseAt;
    if (!prefs.Save()) ::_exit(3);
    crash::gArmed = false;
    // Sent only after Save has succeeded, so what the parent has read is a lower bound for what
    // the file must hold.
    if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(4);
  }
  ::_exit(0);
}

// A saver is killed before every disk step of one save in turn; once a save has no step left to stop
// at, that last saver runs on freely and is killed after some more saves.
TEST_F(PreferencesTest, KilledAtAnyPointKeepsTheLastSaveWhole) {
  int previous = 0;
  int crashPoints = 0;
  for (int pauseAt = 1; pauseAt < 500; ++pauseAt) {
    SCOPED_TRACE("crash point " + std::to_string(pauseAt));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The parent has no store open here, as prefs below ends with each round; an SQLite connection
    // must not be carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Never returns, so the child cannot run on into the parent's half of the test.
      SaveForever(dir_.path(), fds[1], pauseAt);
    }
    ::close(fds[1]);
    int reported = 0;
    bool paused = false;
    // Reads at most 25 reports. A short read means the pipe closed because the child ended, which
    // the status check below then reports.
    for (int n = 0; n < kArmedSave + 20; ++n) {
      int value = 0;
      if (::read(fds[0], &value, sizeof value) != sizeof value) break;
      if (value == crash::kPaused) {
        paused = true;
        break;
      }
      reported = value;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
    // The four saves before the armed one must all have been reported: starting after counter 10,
    // that is at least 14.
    ASSERT_GE(reported, previous + kArmedSave - 1);

    // Opening the store makes SQLite roll back a journal the killed saver left behind. The parent
    // uses the ordinary file layer, since Install ran only in the child.
    Preferences prefs(dir_.path());
    int counter = prefs.GetInt("counter");
    EXPECT_GE(counter, reported);
    if (paused) {
      // A paused saver may have committed the armed save without reporting it, so one more is
      // allowed. A saver that ran freely may be several saves ahead of the last report read, so it
      // has no upper limit.
      EXPECT_LE(counter, reported + 1);
    }
    ExpectGeneration(prefs, counter);
    if (HasFailure()) return;
    previous = counter;
    // The armed save finished in fewer than pauseAt steps, so every step it has was already tried.
    if (!paused) break;
    ++crashPoints;
  }
  // The layer really stopped saves part way (a journal, its syncs, the page writes, its deletion).
  EXPECT_GE(crashPoints, 5);
}

}  // namespace
