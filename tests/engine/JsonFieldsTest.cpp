/*
 * Exercises a JSON layer driven by per-record tables: a record's static kFields tuple pairs names
 * with member pointers, and that one table serves writing, strict reading, tolerant reading and
 * by-name text access. Text goes through ParseJson into an ordered value and from there into a
 * record with FromJson or FromJsonTolerant; DumpCompact goes the other way. Filled supplies a
 * record with nothing left at its default, and ReadText wraps the two reading steps. The tests
 * build their own records and share no state, so they can run in any order.
 */
#include "engine/json/JsonFields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Field.h"
#include "engine/json/OrderedMap.h"

namespace {

using engine::Field;
using engine::OrderedMap;
using nlohmann::ordered_json;

// Stands in for a nested record directly, in a list, as a map value and inside an optional. A
// default one is {0, ""}, the state in which fresh list elements and newly made optionals start
// being read.
struct Inner {
  std::int32_t id = 0;
  std::string label;

  // The order of the entries is the order of the keys in the written text. The table has to follow
  // the members, because the initialiser of a static member sees just the names declared above it.
  static constexpr auto kFields = std::make_tuple(Field("id", &Inner::id), Field("label", &Inner::label));
  bool operator==(const Inner&) const = default;
};

// Every supported member type, in a non-alphabetical order so that sorting would show.
struct Everything {
  bool flag = false;
  std::int32_t count = 0;
  std::int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  std::string name;
  std::vector<std::int32_t> ids;
  // std::vector<bool> hands out proxies rather than bool references, so code that reads elements
  // through a reference cannot treat it like the other lists.
  std::vector<bool> pieces;
  std::vector<Inner> inners;
  OrderedMap<std::string, std::int32_t> byName;
  // JSON object keys are strings, so integer keys are written as text and parsed back: 30 becomes
  // "30".
  OrderedMap<std::int32_t, Inner> byId;
  std::optional<Inner> maybe;
  // Three states must stay apart here: no map (null), an empty map ({}) and a map with entries.
  std::optional<OrderedMap<std::string, bool>> maybeMap;
  Inner inner;

  static constexpr auto kFields = std::make_tuple(
      Field("flag", &Everything::flag), Field("count", &Everything::count), Field("big", &Everything::big),
      Field("ratio", &Everything::ratio), Field("precise", &Everything::precise),
      Field("name", &Everything::name), Field("ids", &Everything::ids), Field("pieces", &Everything::pieces),
      Field("inners", &Everything::inners), Field("byName", &Everything::byName),
      Field("byId", &Everything::byId), Field("maybe", &Everything::maybe),
      Field("maybeMap", &Everything::maybeMap), Field("inner", &Everything::inner));
  // Compares member by member, floats with ==, so a record holding NaN would not equal itself. The
  // checks that a failed read changed nothing depend on this operator.
  bool operator==(const Everything&) const = default;
};

// Sets each member to something other than its default, so a member that a writer or reader skips
// shows up in a comparison.
Everything Filled() {
  Everything e;
  e.flag = true;
  // The lowest 32-bit value, built by subtraction because the literal 2147483648 does not fit a
  // 32-bit int.
  e.count = -2147483647 - 1;
  e.big = 9007199254740993;  // not representable as a double: must stay an integer
  e.ratio = 0.1f;
  e.precise = 1.0 / 3.0;
  e.name = "Ball 0 \"quoted\" \\ \n tab\t é";
  e.ids = {5, -1, 0};
  e.pieces = {true, false, true};
  e.inners = {{1, "a"}, {2, ""}};
  // The keys go in neither ascending nor descending order, here and in byId, so sorting in either
  // direction would be noticed.
  e.byName["zeta"] = 1;
  e.byName["alpha"] = 2;
  e.byName["mid"] = 3;
  e.byId[30] = {30, "x"};
  e.byId[-2] = {-2, "y"};
  e.byId[11] = {11, "z"};
  e.maybe = Inner{7, "seven"};
  e.maybeMap = OrderedMap<std::string, bool>{{"3", true}, {"1", false}};
  e.inner = {9, "nine"};
  return e;
}

// Takes the starting record by value, so the caller's copy stays as it was and absent members keep
// what start held. A failure is recorded but does not stop the test; start is returned either way.
Everything ReadText(const std::string& text, Everything start = {}) {
  auto json = engine::ParseJson(text);
  EXPECT_TRUE(json.has_value()) << text;
  std::string error;
  // The json check comes first so that text that failed to parse is reported without dereferencing
  // an empty optional.
  EXPECT_TRUE(json && engine::FromJson(*json, start, &error)) << error;
  return start;
}

TEST(JsonFieldsTest, RoundTripKeepsEveryTypeAndOrder) {
  const Everything original = Filled();
  const std::string text = engine::DumpCompact(original);
  Everything back = ReadText(text);
  EXPECT_EQ(back, original);
  // Comparing the text as well as the records pins the order of map entries, whatever the map's
  // own == looks at.
  EXPECT_EQ(engine::DumpCompact(back), text);

  // Keys in table order; map keys in insertion order.
  auto json = *engine::ParseJson(text);
  // The parsed value keeps the order of the text, so these keys show what was written; sorted ones
  // would begin with "big".
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"flag", "count", "big", "ratio", "precise", "name", "ids",
                                            "pieces", "inners", "byName", "byId", "maybe", "maybeMap",
                                            "inner"}));
  EXPECT_NE(text.find(R"("byName":{"zeta":1,"alpha":2,"mid":3})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("byId":{"30":{"id":30,"label":"x"},"-2":)"), std::string::npos) << text;
  // This is 2^53 + 1. A detour through a double would turn the last digit into 2.
  EXPECT_NE(text.find(R"("big":9007199254740993)"), std::string::npos) << text;
}

struct Small {
  std::int32_t gold = 0;
  std::string name;
  std::vector<std::int32_t> ids;
  float ratio = 0;
  float whole = 0;
  OrderedMap<std::string, bool> box;
  std::optional<OrderedMap<std::string, bool>> levelPass;

  static constexpr auto kFields =
      std::make_tuple(Field("gold", &Small::gold), Field("name", &Small::name), Field("ids", &Small::ids),
                      Field("ratio", &Small::ratio), Field("whole", &Small::whole), Field("box", &Small::box),
                      Field("levelPass", &Small::levelPass));
};

// Pins the exact bytes, since a reader would accept other spacing, number forms or key orders that
// change the stored text.
TEST(JsonFieldsTest, CompactTextByteForByte) {
  Small s;
  s.gold = 5;
  s.name = "a\"b";
  s.ids = {1, 2};
  s.ratio = 0.1f;
  // A whole float keeps its decimal point and is written 1.0, unlike the integer gold, which is
  // written 5.
  s.whole = 1.0f;
  // "2" goes in before "1", so the expected text fails if the map is sorted.
  s.box["2"] = true;
  s.box["1"] = false;
  EXPECT_EQ(engine::DumpCompact(s),
            R"({"gold":5,"name":"a\"b","ids":[1,2],"ratio":0.1,"whole":1.0,"box":{"2":true,"1":false},)"
            R"("levelPass":null})");

  // Empty containers, and a list of records at the top.
  EXPECT_EQ(engine::DumpCompact(Small{}),
            R"({"gold":0,"name":"","ids":[],"ratio":0.0,"whole":0.0,"box":{},"levelPass":null})");
  // A list needs no record around it: the writer accepts a vector at the top level.
  EXPECT_EQ(engine::DumpCompact(std::vector<Inner>{{1, "a"}, {2, "b"}}),
            R"([{"id":1,"label":"a"},{"id":2,"label":"b"}])");
}

TEST(JsonFieldsTest, FloatsWriteTheirShortestText) {
  // The library keeps numbers as doubles; a plainly widened float shows its binary tail.
  EXPECT_EQ(ordered_json(static_cast<double>(0.1f)).dump(), "0.10000000149011612");

  struct Case {
    float value;
    const char* text;
  };
  // The values sit where the text changes form: 0.0001 stays plain while 1e-05 takes an exponent
  // of at least two digits. Also here are a negative zero, the largest finite float and the
  // smallest normal one. 100.0f / 3 is written 33.333332 because those digits already lead back to
  // the same float.
  const Case cases[] = {
      {0.1f, "0.1"},        {0.3f, "0.3"},      {1.0f, "1.0"},
      {-2.75f, "-2.75"},    {100.0f / 3, "33.333332"}, {16777216.0f, "16777216.0"},
      {1e-5f, "1e-05"},     {0.0001f, "0.0001"},        {1e20f, "1e+20"},
      {3.4028235e38f, "3.4028235e+38"}, {-0.0f, "-0.0"}, {1.17549435e-38f, "1.1754944e-38"},
      {2.199e-42f, "2.199e-42"},  // subnormal: the library's own digits would be 2.1989999999999998e-42
      {7.038531e-26f, "7.038531e-26"},  // read through a double this would round twice, to a neighbour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::DumpCompact(c.value), c.text);
    // 42 is none of the expected values, so a read that reports success without storing anything
    // is caught below.
    float back = 42;
    ASSERT_TRUE(engine::FromJson(*engine::ParseJson(c.text), back)) << c.text;
    // Compares bits because == holds between -0.0 and 0.0 and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
  }

  // Doubles keep their own shortest text, not a float's.
  EXPECT_EQ(engine::DumpCompact(0.1), "0.1");
  EXPECT_EQ(engine::DumpCompact(1.0 / 3.0), "0.3333333333333333");
  // The static type decides the spelling. Once widened, the value is an ordinary double, and
  // shortening it to 0.1 would name a different number.
  EXPECT_EQ(engine::DumpCompact(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(engine::DumpCompact(2.199e-42), "2.199e-42");
  // Not a number has no JSON form.
  EXPECT_EQ(engine::DumpCompact(std::numeric_limits<float>::quiet_NaN()), "null");
}

// Map entries follow the text, not the key order, for string and integer keys alike.
TEST(JsonFieldsTest, MapsKeepTheOrderOfTheText) {
  Everything e = ReadText(R"({"byName":{"z":1,"a":2,"m":3},"byId":{"7":{"id":7},"-3":{"label":"q"}}})");
  std::vector<std::string> names;
  for (const auto& [key, value] : e.byName) names.push_back(key + "=" + std::to_string(value));
  EXPECT_EQ(names, (std::vector<std::string>{"z=1", "a=2", "m=3"}));
  std::vector<std::int32_t> ids;
  for (const auto& [key, value] : e.byId) ids.push_back(key);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{7, -3}));
  // The entry for -3 names just a label, so its id stays at the default 0; the map key is not
  // copied into the record.
  EXPECT_EQ(e.byId[-3], (Inner{0, "q"}));

  // Reading replaces a map rather than merging into it.
  Everything start;
  // This entry must be gone after the read: the result is {new: 1}, not {old: 9, new: 1}.
  start.byName["old"] = 9;
  EXPECT_EQ(ReadText(R"({"byName":{"new":1}})", start).byName,
            (OrderedMap<std::string, std::int32_t>{{"new", 1}}));
  EXPECT_TRUE(ReadText(R"({"byName":null})", start).byName.empty());
}

TEST(JsonFieldsTest, EmptyOptionalIsNullBothWays) {
  Everything e;
  const std::string text = engine::DumpCompact(e);
  EXPECT_NE(text.find(R"("maybe":null,"maybeMap":null)"), std::string::npos) << text;

  // Null empties an optional that held a value; an empty map is not null.
  Everything start = Filled();
  // start has both optionals filled, so an empty maybe can come only from the null, and an empty
  // maybeMap only from the {}.
  Everything read = ReadText(R"({"maybe":null,"maybeMap":{}})", start);
  EXPECT_FALSE(read.maybe.has_value());
  ASSERT_TRUE(read.maybeMap.has_value());
  EXPECT_TRUE(read.maybeMap->empty());

  // The optional starts out empty here. The object creates an Inner from its defaults and then
  // sets id, which leaves the label "".
  Everything filled = ReadText(R"({"maybe":{"id":4}})");
  ASSERT_TRUE(filled.maybe.has_value());
  EXPECT_EQ(*filled.maybe, (Inner{4, ""}));
}

// The defaults differ from what the types alone would give, so a member that kept its default
// cannot be mistaken for one that was emptied.
struct WithDefaults {
  std::int32_t a = 7;
  std::string s = "keep";
  std::vector<std::int32_t> v{1, 2};
  Inner inner{3, "three"};

  static constexpr auto kFields =
      std::make_tuple(Field("a", &WithDefaults::a), Field("s", &WithDefaults::s),
                      Field("v", &WithDefaults::v), Field("inner", &WithDefaults::inner));
};

TEST(JsonFieldsTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  WithDefaults w;
  // The unknown members hold nested values and stand before and after known ones, so skipping them
  // must not disturb the rest. The inner object leaves out its id.
  auto json = engine::ParseJson(R"({"unknown":[1,{"x":null}],"a":3,"inner":{"label":"new"},"extra":"z"})");
  ASSERT_TRUE(json);
  ASSERT_TRUE(engine::FromJson(*json, w));
  EXPECT_EQ(w.a, 3);
  EXPECT_EQ(w.s, "keep");
  EXPECT_EQ(w.v, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(w.inner, (Inner{3, "new"}));  // nested records are read in place

  // Null for a text, list or record means empty, as an absent list of pieces in a level does.
  ASSERT_TRUE(engine::FromJson(*engine::ParseJson(R"({"s":null,"v":null,"inner":null})"), w));
  EXPECT_EQ(w.s, "");
  EXPECT_TRUE(w.v.empty());
  // Null resets the record to the defaults of Inner, {0, ""}, not to the {3, "three"} that
  // WithDefaults gives this member.
  EXPECT_EQ(w.inner, Inner{});
}

// A strict read is all or nothing: one fault makes it return false, name the place and leave the
// target untouched.
TEST(JsonFieldsTest, WrongTypesAreRejectedWithThePath) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The path joins field names, zero-based list positions and map keys with slashes, so
  // /inners/1/id is the id of the second element. A fault at the root has no path, just the
  // message. The range cases use 2^32, and one less than the lowest 32-bit value.
  const Case cases[] = {
      {R"({"count":"5"})", "/count: expected an integer, found string"},
      {R"({"count":1.5})", "/count: expected an integer, found 1.5"},
      {R"({"count":4294967296})", "/count: integer out of range: 4294967296"},
      {R"({"count":-2147483649})", "/count: integer out of range: -2147483649"},
      {R"({"count":null})", "/count: expected an integer, found null"},
      {R"({"big":1e19})", "/big: expected an integer, found 1e+19"},
      {R"({"flag":1})", "/flag: expected a boolean, found number"},
      {R"({"ratio":1e39})", "/ratio: number out of range for a float: 1e+39"},
      {R"({"ratio":"0.5"})", "/ratio: expected a number, found string"},
      {R"({"name":5})", "/name: expected a string, found number"},
      {R"({"ids":[1,"x"]})", "/ids/1: expected an integer, found string"},
      {R"({"ids":{}})", "/ids: expected an array, found object"},
      {R"({"inner":[]})", "/inner: expected an object, found array"},
      {R"({"inners":[{"id":1},{"id":true}]})", "/inners/1/id: expected an integer, found boolean"},
      {R"({"byName":{"a":1,"b":false}})", "/byName/b: expected an integer, found boolean"},
      {R"({"byId":{"1x":{}}})", "/byId/1x: key is not an integer"},
      {R"({"maybe":{"label":0}})", "/maybe/label: expected a string, found number"},
      {R"([1])", "expected an object, found array"},
      // Earlier members read fine before the fault; none of them may stick.
      {R"({"flag":false,"count":5,"byName":{},"inner":[]})", "/inner: expected an object, found array"},
  };
  for (const Case& c : cases) {
    // Starts from a filled record rather than an empty one, so a member that was overwritten or
    // cleared before the fault is visible afterwards.
    Everything e = Filled();
    auto json = engine::ParseJson(c.text);
    ASSERT_TRUE(json) << c.text;
    std::string error;
    EXPECT_FALSE(engine::FromJson(*json, e, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(e, Filled()) << "a failed read must leave the record as it was: " << c.text;
  }

  // A whole number written with a decimal point is still an integer.
  EXPECT_EQ(ReadText(R"({"count":3.0,"big":-4.0})").count, 3);
}

// Here a bad member costs only itself: it keeps what it held, its neighbours are still read, and
// the fault goes on a list instead of ending the read.
TEST(JsonFieldsTest, ATolerantReadKeepsTheValueOfEachBadMemberAndReadsTheRest) {
  struct Case {
    const char* text;
    std::vector<std::string> faults;
    // A plain function pointer is enough, because lambdas without captures convert to one.
    void (*expect)(Everything&);  // from Filled(), what the read changes
  };
  // How much a fault costs depends on what holds it. In ids the text [1,"x"] is refused whole, so
  // the old {5, -1, 0} stays. A list of records is taken, with just the bad member at its default:
  // {1, ""} and {0, "b"}. A bad map key, as in "1x", leaves the whole map as it was. In the last
  // case the text gives inner, count, flag, but the faults come out as flag, count, inner.
  const Case cases[] = {
      {R"({"count":"5","name":"kept"})",
       {"/count: expected an integer, found string"},
       [](Everything& e) { e.name = "kept"; }},
      {R"({"flag":false,"ids":[1,"x"]})",
       {"/ids/1: expected an integer, found string"},
       [](Everything& e) { e.flag = false; }},
      {R"({"inner":[],"count":4})",
       {"/inner: expected an object, found array"},
       [](Everything& e) { e.count = 4; }},
      {R"({"maybe":{"id":8,"label":0}})",
       {"/maybe/label: expected a string, found number"},
       [](Everything& e) { e.maybe->id = 8; }},
      // A list's element starts from its default, a map's entry from the one held under its key.
      {R"({"inners":[{"id":1},{"id":true,"label":"b"}]})",
       {"/inners/1/id: expected an integer, found boolean"},
       [](Everything& e) { e.inners = {{1, ""}, {0, "b"}}; }},
      {R"({"byId":{"30":{"id":"x","label":"new"},"5":{"id":5}}})",
       {"/byId/30/id: expected an integer, found string"},
       [](Everything& e) {
         // The map is still replaced, so -2 and 11 disappear. Key 30 starts from the held {30,
         // "x"}: its bad id leaves 30 and its label becomes "new". Key 5 had no entry, so its
         // label is empty.
         e.byId.clear();
         e.byId[30] = {30, "new"};
         e.byId[5] = {5, ""};
       }},
      {R"({"byId":{"1x":{}}})", {"/byId/1x: key is not an integer"}, [](Everything&) {}},
      // Every fault is named, in the record's field order.
      {R"({"inner":{"id":"z","label":"ok"},"count":null,"flag":1})",
       {"/flag: expected a boolean, found number", "/count: expected an integer, found null",
        "/inner/id: expected an integer, found string"},
       [](Everything& e) { e.inner.label = "ok"; }},
  };
  for (const Case& c : cases) {
    Everything e = Filled();
    auto json = engine::ParseJson(c.text);
    ASSERT_TRUE(json) << c.text;
    std::vector<std::string> faults;
    // The result tells whether the root could be read as a record; it is true here although
    // members were refused.
    EXPECT_TRUE(engine::FromJsonTolerant(*json, e, faults)) << c.text;
    EXPECT_EQ(faults, c.faults) << c.text;
    // Building the expectation from Filled() means that any change the case does not list makes
    // the comparison fail.
    Everything expected = Filled();
    c.expect(expected);
    EXPECT_EQ(e, expected) << c.text;
  }

  // A record that was none stays none when what is stored is not one.
  Everything none = Filled();
  none.maybe.reset();
  std::vector<std::string> faults;
  EXPECT_TRUE(engine::FromJsonTolerant(*engine::ParseJson(R"({"maybe":{"id":[]}})"), none, faults));
  EXPECT_EQ(faults, std::vector<std::string>{"/maybe/id: expected an integer, found array"});
  EXPECT_EQ(none.maybe, (Inner{0, ""})) << "an object: read, its bad member at its default";
  none.maybe.reset();
  // Emptied between reads so that the next comparison sees the faults of one read alone.
  faults.clear();
  EXPECT_TRUE(engine::FromJsonTolerant(*engine::ParseJson(R"({"maybe":5})"), none, faults));
  EXPECT_EQ(faults, std::vector<std::string>{"/maybe: expected an object, found number"});
  EXPECT_FALSE(none.maybe.has_value());

  // Not a record at all: nothing is read.
  Everything whole = Filled();
  faults.clear();
  EXPECT_FALSE(engine::FromJsonTolerant(*engine::ParseJson("[1]"), whole, faults));
  EXPECT_EQ(faults, std::vector<std::string>{"expected an object, found array"});
  EXPECT_EQ(whole, Filled());

  // A well-formed text reads as FromJson reads it, with no faults.
  Everything clean;
  faults.clear();
  EXPECT_TRUE(engine::FromJsonTolerant(*engine::ParseJson(engine::DumpCompact(Filled())), clean, faults));
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(clean, Filled());
}

TEST(JsonFieldsTest, ParseRejectsMalformedTextWithoutThrowing) {
  // These cover bad structure, trailing text, a leading zero, a trailing comma and single quotes.
  // 1e400 is correct JSON grammar but overflows a double, and it is refused as well.
  for (const char* text : {"", "{", R"({"a":1} x)", R"({"a":01})", "[1,]", R"({'a':1})", "1e400", "nul"})
    EXPECT_FALSE(engine::ParseJson(text).has_value()) << text;
  auto json = engine::ParseJson(R"( {"b":[true,null],"a":-0.5} )");
  ASSERT_TRUE(json);
  // DumpCompact also takes a parsed value. The outer spaces are dropped, and b stays ahead of a.
  EXPECT_EQ(engine::DumpCompact(*json), R"({"b":[true,null],"a":-0.5})");
}

TEST(JsonFieldsTest, InvalidUtf8IsReplacedNotThrown) {
  // The literal is split because a hex escape takes in all hex digits that follow, and b is one of
  // them. The byte 0xff cannot occur in valid UTF-8.
  Inner bad{1, std::string("a\xff" "b")};
  // The bad byte becomes EF BF BD, the encoding of the replacement character U+FFFD, and the text
  // on both sides survives.
  EXPECT_EQ(engine::DumpCompact(bad), "{\"id\":1,\"label\":\"a\xEF\xBF\xBD" "b\"}");
}

// A piece record whose table lists inherited members next to its own.
struct Piece {
  std::int32_t x = 0;
  std::int32_t y = 0;
  static constexpr auto kFields = std::make_tuple(Field("x", &Piece::x), Field("y", &Piece::y));
};
// This kFields hides the one in Piece, so x and y have to be listed again or they would be neither
// written nor read.
struct Coin : Piece {
  std::int32_t coin = 0;
  // &Coin::x has the type of a pointer to a member of Piece, not of Coin, so a table entry must
  // accept a base class's member pointer.
  static constexpr auto kFields =
      std::make_tuple(Field("x", &Coin::x), Field("y", &Coin::y), Field("coin", &Coin::coin));
};

TEST(JsonFieldsTest, InheritedMembersInATable) {
  Coin c;
  ASSERT_TRUE(engine::FromJson(*engine::ParseJson(R"({"coin":5,"y":2,"x":1})"), c));
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 2);
  EXPECT_EQ(c.coin, 5);
  EXPECT_EQ(engine::DumpCompact(c), R"({"x":1,"y":2,"coin":5})");
  // The table is chosen by static type: seen as a Piece, the same object is written without its
  // coin.
  EXPECT_EQ(engine::DumpCompact(static_cast<const Piece&>(c)), R"({"x":1,"y":2})");
}

struct Row {
  std::int32_t id = 0;
  std::string name;
  float price = 0;
  bool sale = false;
  std::int64_t stock = 0;
  std::vector<std::int32_t> tags;

  static constexpr auto kFields =
      std::make_tuple(Field("id", &Row::id), Field("name", &Row::name), Field("price", &Row::price),
                      Field("sale", &Row::sale), Field("stock", &Row::stock), Field("tags", &Row::tags));
};

TEST(JsonFieldsTest, FieldNamesInTableOrder) {
  // The names are available at compile time, which lets the next line check them with
  // static_assert.
  constexpr auto names = engine::FieldNames<Row>();
  static_assert(names.size() == 6 && names[0] == "id" && names[5] == "tags");
  EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()),
            (std::vector<std::string_view>{"id", "name", "price", "sale", "stock", "tags"}));
}

// Reading by name covers plain fields. A list or an unknown name gives nullopt, which keeps "no
// such text" apart from an empty string.
TEST(JsonFieldsTest, ReadsFieldsByName) {
  Row r{42, "Ball 0", 0.1f, true, -5, {1}};
  EXPECT_EQ(engine::FieldAsString(r, "id"), "42");
  EXPECT_EQ(engine::FieldAsString(r, "name"), "Ball 0");
  EXPECT_EQ(engine::FieldAsString(r, "price"), "0.1");
  EXPECT_EQ(engine::FieldAsString(r, "sale"), "true");
  EXPECT_EQ(engine::FieldAsString(r, "stock"), "-5");
  EXPECT_EQ(engine::FieldAsString(r, "tags"), std::nullopt);  // not a plain field
  EXPECT_EQ(engine::FieldAsString(r, "Id"), std::nullopt);    // names match exactly
}

TEST(JsonFieldsTest, SetsFieldsFromText) {
  struct Case {
    const char* field;
    const char* text;
    bool stored;
    const char* after;  // the field's text afterwards
  };
  // Outer spaces are accepted around a number but belong to a string: " -8 " stores -8, while "
  // Box 2 " is kept whole. Integers refuse a leading plus and a decimal point. 2147483648 is one
  // past the 32-bit maximum, so id refuses it and stock takes it. A price of 1e3 reads back as
  // 1000, without the ".0" that DumpCompact gives a whole float.
  const Case cases[] = {
      {"id", "17", true, "17"},
      {"id", " -8 ", true, "-8"},
      {"id", "12x", false, "1"},
      {"id", "", false, "1"},
      {"id", "1.0", false, "1"},
      {"id", "+3", false, "1"},
      {"id", "2147483648", false, "1"},
      {"stock", "2147483648", true, "2147483648"},
      {"price", "2.5", true, "2.5"},
      {"price", "1e3", true, "1000"},
      {"price", "abc", false, "0.5"},
      {"price", "inf", false, "0.5"},
      {"price", "1e39", false, "0.5"},
      {"sale", "false", true, "false"},
      {"sale", "True", false, "true"},
      {"name", " Box 2 ", true, " Box 2 "},
      {"name", "", true, ""},
      {"tags", "[1]", false, ""},
      {"missing", "1", false, ""},
  };
  for (const Case& c : cases) {
    // A fresh row for each case. Its id 1, price 0.5 and sale true are the texts expected after a
    // refused value.
    Row r{1, "old", 0.5f, true, 0, {}};
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
    EXPECT_EQ(engine::SetFieldFromString(r, c.field, c.text), c.stored);
    // tags and missing have no text form, so value_or turns their nullopt into the empty string in
    // the table.
    EXPECT_EQ(engine::FieldAsString(r, c.field).value_or(""), c.after);
  }
}

// Table rows keep their values private behind read accessors; the table reaches them all the same.
class PrivateRow {
  std::int32_t id_ = 0;
  std::string name_;

 public:
  std::int32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  // The initialiser is in class scope, so it may name the private members, and the resulting
  // pointers work outside the class without a friend declaration. The table itself has to be
  // public for the helpers to reach it.
  static constexpr auto kFields =
      std::make_tuple(Field("id", &PrivateRow::id_), Field("name", &PrivateRow::name_));
};

TEST(JsonFieldsTest, PrivateFieldsThroughTheirTable) {
  PrivateRow row;
  ASSERT_TRUE(engine::SetFieldFromString(row, "id", "3"));
  ASSERT_TRUE(engine::SetFieldFromString(row, "name", "Spin"));
  EXPECT_EQ(row.Id(), 3);
  EXPECT_EQ(row.Name(), "Spin");
  EXPECT_EQ(engine::DumpCompact(row), R"({"id":3,"name":"Spin"})");
  PrivateRow other;
  ASSERT_TRUE(engine::FromJson(*engine::ParseJson(R"({"id":4})"), other));
  EXPECT_EQ(engine::CompareField(row, other, "id"), -1);
}

TEST(JsonFieldsTest, ComparesFieldsByName) {
  // The two rows disagree on purpose: low comes first by id and sale, high by name and price, so a
  // comparison that used the wrong field would show.
  Row low{1, "Ball 1", 2.0f, false, 0, {}};
  Row high{2, "Ball 0", 1.0f, true, 0, {9}};
  EXPECT_EQ(engine::CompareField(low, high, "id"), -1);
  EXPECT_EQ(engine::CompareField(high, low, "id"), 1);
  EXPECT_EQ(engine::CompareField(low, low, "id"), 0);
  EXPECT_EQ(engine::CompareField(low, high, "name"), 1);
  EXPECT_EQ(engine::CompareField(low, high, "price"), 1);
  EXPECT_EQ(engine::CompareField(low, high, "sale"), -1);
  EXPECT_EQ(engine::CompareField(low, high, "stock"), 0);
  // The tags differ, yet the result is 0, as it is for an unknown name below. A 0 therefore means
  // equal or not comparable, and a caller cannot tell which.
  EXPECT_EQ(engine::CompareField(low, high, "tags"), 0);
  EXPECT_EQ(engine::CompareField(low, high, "nope"), 0);
}

}  // namespace
