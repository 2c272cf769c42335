// The large-document paths of the JSON helpers: the text written straight from records, the comparison
// with a stored text, the hash-indexed maps, the direct reader. Each must give what the plain paths give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonReader.h"
#include "engine/json/OrderedMap.h"

namespace {

using engine::Field;
using engine::OrderedMap;
using nlohmann::ordered_json;

// Has no operator==, so the tests compare such records by their written text. That also works for
// the NaN weights, which never equal themselves.
struct Entry {
  std::string name;
  float weight = 0;
  double exact = 0;
  std::int64_t big = 0;
  std::vector<bool> flags;
  // An absent list is written as null and an empty one as [], so the two must not be merged.
  std::optional<std::vector<std::int32_t>> ids;

  static constexpr auto kFields =
      std::make_tuple(Field("name", &Entry::name), Field("weight", &Entry::weight), Field("exact", &Entry::exact),
                      Field("big", &Entry::big), Field("flags", &Entry::flags), Field("ids", &Entry::ids));
};

struct Book {
  OrderedMap<std::string, Entry> entries;
  OrderedMap<std::int32_t, std::string> byNumber;
  std::optional<Entry> spare;

  static constexpr auto kFields = std::make_tuple(Field("entries", &Book::entries),
                                                  Field("byNumber", &Book::byNumber), Field("spare", &Book::spare));
};

// Builds the same 200 entries on each call, so two calls give equal starting points for comparing
// two ways of reading.
Book SampleBook() {
  // Names that strain the string writer: quotes, control characters, valid multi-byte text, stray
  // bytes and a sequence cut short. The explicit length 10 keeps the text after the embedded nul,
  // where a plain literal would end.
  const std::vector<std::string> names = {"plain", "quote \" and \\ backslash", "tab\tnew\nline\r\b\f",
                                          std::string("nul \0 byte", 10), "\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x82\xac",
                                          "bad \xff\xfe utf-8", "cut \xe2\x82", "/slash"};
  const std::vector<float> weights = {0.1f, 1.0f, -0.0f, 1e20f, 7.038531e-26f, std::nanf(""),
                                      std::numeric_limits<float>::infinity(), 3.4028235e38f, 1e-45f};
  Book book;
  for (int i = 0; i < 200; ++i) {
    Entry entry;
    // The index makes each name, and so each map key below, unique; no entry overwrites an earlier
    // one.
    entry.name = names[static_cast<size_t>(i) % names.size()] + std::to_string(i);
    entry.weight = weights[static_cast<size_t>(i) % weights.size()];
    entry.exact = i % 3 == 0 ? 0.1 * i : -1.5e300 / (i + 1);
    // Widened before the multiplication because the product soon leaves 32 bits: i = 4 already
    // gives 4000000028.
    entry.big = i % 2 ? std::numeric_limits<std::int64_t>::min() : std::int64_t{i} * 1000000007;
    entry.flags = {i % 2 == 0, i % 3 == 0};
    // Every fourth entry, from i = 0 on, keeps ids empty, so both null and a list are written.
    if (i % 4) entry.ids = std::vector<std::int32_t>{i, -i, std::numeric_limits<std::int32_t>::max()};
    book.entries[entry.name + "/" + std::to_string(i * 7919 % 200)] = entry;
    // 37 and 211 share no factor and i stays below 211, so the 200 keys are distinct. They run
    // from -100 to at most 110 in scattered order: -100, -63, -26 and so on.
    book.byNumber[(i * 37) % 211 - 100] = entry.name;
  }
  // Copies the first entry inserted, i = 0, whose name is "plain0".
  book.spare = book.entries.begin()->second;
  return book;
}

TEST(LargeJsonTest, TextWrittenFromTheRecordIsTheTextOfItsJsonValue) {
  const Book book = SampleBook();
  const std::string text = engine::DumpCompact(book);
  // One side is written straight from the record, the other goes through a JSON value first. Any
  // difference in escaping, number form or order breaks the equality.
  EXPECT_EQ(text, engine::DumpCompact(engine::ToJson(book)));
  EXPECT_EQ(engine::DumpCompact(Entry{}), engine::DumpCompact(engine::ToJson(Entry{})));
  EXPECT_EQ(engine::DumpCompact(Book{}), R"({"entries":{},"byNumber":{},"spare":null})");

  EXPECT_TRUE(engine::MatchesCompact(book, text));
  std::string changed = text;
  // Flips one bit in the middle and keeps the length, so comparing sizes alone would not catch it.
  // The other variants are one byte short, one byte long, empty, and shifted by a space.
  changed[changed.size() / 2] ^= 1;
  for (const std::string& other : {changed, text.substr(0, text.size() - 1), text + " ", std::string(),
                                   std::string(" ") + text})
    EXPECT_FALSE(engine::MatchesCompact(book, other)) << other.size();
}

TEST(LargeJsonTest, LargeMapsKeepTheirOrderAndFindEveryKey) {
  // The same operations on a map and on a plain list of its entries, past the linear limit and back.
  OrderedMap<std::string, int> map;
  std::vector<std::pair<std::string, int>> model;
  // A key that is already there gets its new value in place; the model moves nothing, so the map
  // must not either.
  auto set = [&](const std::string& key, int value) {
    map[key] = value;
    for (auto& entry : model)
      if (entry.first == key) {
        entry.second = value;
        return;
      }
    model.emplace_back(key, value);
  };
  auto erase = [&](const std::string& key) {
    std::size_t removed = 0;
    for (auto it = model.begin(); it != model.end(); ++it)
      if (it->first == key) {
        // The loop has to end after this, since erasing from a vector invalidates the iterator.
        model.erase(it);
        removed = 1;
        break;
      }
    EXPECT_EQ(map.erase(key), removed) << key;
  };
  // Compares the whole order first and then looks up each key, because a map can iterate correctly
  // and still find the wrong entry. A failed ASSERT leaves just this lambda, not the test.
  auto same = [&](const char* when) {
    using Entries = std::vector<std::pair<std::string, int>>;
    ASSERT_EQ(Entries(map.begin(), map.end()), model) << when;
    for (const auto& [key, value] : model) {
      ASSERT_TRUE(map.contains(key)) << when << ' ' << key;
      ASSERT_EQ(map.find(key)->second, value) << when << ' ' << key;
    }
    EXPECT_FALSE(map.contains("absent")) << when;
    EXPECT_EQ(map.find("absent"), map.end()) << when;
  };
  // 7919 shares no factor with 1000, so each key from k0 to k999 comes up once, scattered: k0,
  // k919, k838.
  for (int i = 0; i < 1000; ++i) set("k" + std::to_string(i * 7919 % 1000), i);
  same("filled");
  for (int i = 0; i < 1000; i += 3) set("k" + std::to_string(i), -i);
  same("replaced");
  // Removing every second key shifts the entries that remain, so lookups that relied on old
  // positions would now fail.
  for (int i = 0; i < 1000; i += 2) erase("k" + std::to_string(i));
  erase("absent");
  same("halved");
  // The even keys are already gone, so half of these calls must report 0 removed.
  for (int i = 0; i < 1000; ++i) erase("k" + std::to_string(i));
  same("emptied");
  // Fills the emptied map again, which would expose anything left over from the erased keys.
  for (int i = 0; i < 20; ++i) set("again" + std::to_string(i), i);
  same("refilled");

  const OrderedMap<std::string, int> copy = map;
  EXPECT_EQ(copy, map);
  // The copy has to answer lookups by itself, not just compare equal to its source.
  EXPECT_EQ(copy.find("again19")->second, 19);
  map.clear();
  EXPECT_TRUE(map.empty());
  // Clearing must also drop whatever the lookup uses, or a removed key could still be found.
  EXPECT_FALSE(map.contains("again19"));
}

TEST(LargeJsonTest, TheDirectReaderReadsAsTheOrdinaryReadOrGivesUp) {
  struct Case {
    std::string text;
    // False does not always mean bad JSON: escapes, non-ASCII text and repeated members are
    // refused as well, though they can occur in well-formed text.
    bool direct;  // the direct reader takes it
  };
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  const std::vector<Case> cases = {
      {R"({"entries":{"a":{"name":"a","weight":0.1,"exact":-1.5e-300,"big":-9223372036854775808,)"
       R"("flags":[true,false],"ids":[1,-2,2147483647]}},"byNumber":{"-3":"x","7":"y"},"spare":null})",
       true},
      {" {\n\t\"entries\" : { } , \"unknown\" : [ {\"a\":[1,2.5e3,null,true,\"s\"]} ] }\r\n", true},
      {R"({"spare":{"name":null,"flags":null,"ids":null,"weight":3,"exact":-0}})", true},
      {R"({"spare":{"big":18446744073709551615}})", false},          // out of range
      {R"({"spare":{"big":3.0}})", true},                            // a whole number with a point
      {R"({"spare":{"name":"caf\u00e9"}})", false},                  // an escape
      {"{\"spare\":{\"name\":\"caf\xc3\xa9\"}}", false},             // past ASCII
      {R"({"spare":{"name":"a","name":"b"}})", false},               // a repeated member
      {R"({"byNumber":{"1":"a","01":"b"}})", false},                 // a repeated key
      {R"({"byNumber":{"x":"a"}})", false},                          // not a number
      {R"({"spare":{"weight":null}})", false},                       // null for a number
      {R"({"spare":{"flags":[1]}})", false},                         // a number for a bool
      {R"({"entries":[]})", false},                                  // a list for a map
      {R"({"spare":{}} x)", false},                                  // text after the value
      {R"({"spare":{},})", false},
      {"{\"u\":" + deep + "}", false},                               // nested past the skip bound
      {"", false},
      {"null", true},
  };
  for (const Case& c : cases) {
    // Starts from a full book, so members the text leaves out, and those a given-up read had begun
    // to change, can be checked.
    Book direct = SampleBook();
    const std::string before = engine::DumpCompact(direct);
    const bool read = engine::JsonReader::Read(c.text, direct);
    EXPECT_EQ(read, c.direct) << c.text;
    if (!read) {
      EXPECT_EQ(engine::DumpCompact(direct), before) << "a read given up leaves the record: " << c.text;
      // There is no ordinary result to compare with here, since some of these texts are malformed
      // and would not parse.
      continue;
    }
    Book ordinary = SampleBook();
    std::optional<ordered_json> json = engine::ParseJson(c.text);
    ASSERT_TRUE(json) << c.text;
    ASSERT_TRUE(engine::FromJson(*json, ordinary)) << c.text;
    // Both books began equal, so equal text means that the two readers made the same changes,
    // including to members the text does not mention.
    EXPECT_EQ(engine::DumpCompact(direct), engine::DumpCompact(ordinary)) << c.text;
  }
}

TEST(LargeJsonTest, ATolerantDirectReadStartsMapEntriesFromTheHeldOnes) {
  // "held" names just its flags and "new" just its big, so the other members show where each entry
  // started.
  const std::string text = R"({"entries":{"held":{"flags":[true]},"new":{"big":5}}})";
  Book held;
  held.entries["held"].name = "kept";
  held.entries["held"].big = 42;
  Book direct = held;
  // The flag asks the direct reader for the starting rule of FromJsonTolerant, whose result it is
  // compared with below.
  ASSERT_TRUE(engine::JsonReader::Read(text, direct, /*tolerant=*/true));
  Book ordinary = held;
  std::vector<std::string> faults;
  ASSERT_TRUE(engine::FromJsonTolerant(*engine::ParseJson(text), ordinary, faults));
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(engine::DumpCompact(direct), engine::DumpCompact(ordinary));
  // The name was not in the text, so it can only come from the entry held before the read; "new"
  // had none and stays at the default.
  EXPECT_EQ(direct.entries.find("held")->second.name, "kept");
  EXPECT_EQ(direct.entries.find("new")->second.name, "");
}

}  // namespace
