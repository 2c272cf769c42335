#include "engine/json/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonFields.h"
#include "engine/support/DeepJson.h"

namespace {

using engine::JsonDepth;
constexpr std::size_t kBound = JsonDepth::kMaxDepth;

TEST(JsonDepthTest, CountsOnlyTheBracketsOutsideStrings) {
  const std::string deepText = "\"" + std::string(300, '[') + "\"";
  const struct {
    std::string text;
    bool within;
  } cases[] = {
      {"", true},
      {"12", true},
      {test::DeepArrays(kBound), true},
      {test::DeepArrays(kBound + 1), false},
      {test::DeepObjects(kBound), true},
      {test::DeepObjects(kBound + 1), false},
      {"[" + test::DeepArrays(kBound) + "]", false},
      // Depth is how deep, not how many: side by side, each at the bound.
      {"[" + test::DeepArrays(kBound - 1) + "," + test::DeepArrays(kBound - 1) + "]", true},
      {"[" + deepText + "]", true},
      {"{" + deepText + ":1}", true},
      // An escaped quote does not end the string; an escaped backslash does not escape the quote.
      {"[\"\\\"" + std::string(300, '[') + "\"]", true},
      {"[\"\\\\\"" + std::string(kBound, '[') + std::string(kBound, ']') + "]", false},
      // A closing bracket too many does not lend depth to what follows.
      {"]]]]" + test::DeepArrays(kBound), true},
      {"]]]]" + test::DeepArrays(kBound + 1), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonDepth::WithinBound(c.text), c.within) << c.text.substr(0, 80) << " (" << c.text.size() << " bytes)";
}

TEST(JsonDepthTest, ATextPastTheBoundIsMalformedToEveryEntryPoint) {
  for (const std::string& text : {test::DeepArrays(kBound), test::DeepObjects(kBound)}) {
    EXPECT_FALSE(JsonDepth::Parse(text).is_discarded());
    EXPECT_FALSE(JsonDepth::ParseOrdered(text).is_discarded());
    EXPECT_TRUE(JsonDepth::Accept(text));
    EXPECT_TRUE(engine::ParseJson(text).has_value());
  }
  for (const std::string& text : {test::DeepArrays(kBound + 1), test::DeepObjects(kBound + 1), std::string("[1,")}) {
    EXPECT_TRUE(JsonDepth::Parse(text).is_discarded());
    EXPECT_TRUE(JsonDepth::ParseOrdered(text).is_discarded());
    EXPECT_FALSE(JsonDepth::Accept(text));
    EXPECT_FALSE(engine::ParseJson(text).has_value());
  }
}

// The ordered object copies its earlier members when it grows: a deep member followed by another key
// was copied recursively and overflowed the stack.
TEST(JsonDepthTest, ADeepMemberFollowedByAnotherKeyIsRefusedNotCopied) {
  for (const std::string& deep : {test::DeepArrays(test::kCrashingDepth), test::DeepObjects(test::kCrashingDepth)}) {
    const std::string text = "{\"deep\":" + deep + ",\"next\":1,\"more\":2}";
    EXPECT_FALSE(engine::ParseJson(text).has_value());
    EXPECT_TRUE(JsonDepth::Parse(text).is_discarded());
    EXPECT_FALSE(JsonDepth::Accept(text));
  }
}

}  // namespace
