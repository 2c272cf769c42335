/*
 * Feeds JSON text to a sprite library and looks the sprites up by name, covering field values,
 * entries that are dropped, pointers that must stay valid and documents that are refused. Parse
 * adds to what the library already holds, and its result speaks for the document as a whole, not
 * for single entries. The last test reads the shared library from Default instead of a local one.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpriteLibrary;
using engine::SpriteShape;

class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }
};

TEST_F(SpriteLibraryTest, ReadsEveryFieldOfAnEntry) {
  SpriteLibrary library;
  ASSERT_TRUE(library.Parse(R"({"sprites": [
    {"name": "Ball 0", "shape": "roundrect", "fill": "#FF8000", "fill2": "#00000080", "outline": "#ffffff",
     "outlineWidth": 6.5, "cornerRadius": 20, "thickness": 3, "label": "Hi", "labelColor": "#102030",
     "labelSize": 40, "labelBold": false, "size": [200, 100]}]})",
                            "inline"));
  const Sprite* s = library.Find("Ball 0");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, "Ball 0");
  EXPECT_EQ(s->shape, SpriteShape::RoundRect);
  EXPECT_EQ(s->fill, Color::FromRgba8(255, 128, 0));
  ASSERT_TRUE(s->fill2.has_value());
  // With eight hex digits alpha comes last: the 80 at the end of #00000080 is 128.
  EXPECT_EQ(*s->fill2, Color::FromRgba8(0, 0, 0, 128));
  EXPECT_EQ(s->outline, Color::White());
  EXPECT_FLOAT_EQ(s->outlineWidth, 6.5f);
  EXPECT_FLOAT_EQ(s->cornerRadius, 20);
  EXPECT_FLOAT_EQ(s->thickness, 3);
  EXPECT_EQ(s->label, "Hi");
  EXPECT_EQ(s->labelColor, Color::FromRgba8(0x10, 0x20, 0x30));
  EXPECT_FLOAT_EQ(s->labelSize, 40);
  EXPECT_FALSE(s->labelBold);
  EXPECT_EQ(s->width, 200);
  EXPECT_EQ(s->height, 100);
  // Width over height: 200 / 100.
  EXPECT_FLOAT_EQ(s->aspect(), 2);
}

TEST_F(SpriteLibraryTest, SkipsFaultyEntriesAndKeepsTheFirstOfAName) {
  SpriteLibrary library;
  // Parse still returns true, though nine of the eleven entries are dropped.
  ASSERT_TRUE(library.Parse(R"({"sprites": [
    {"name": "Hole 0", "shape": "ring"},
    {"name": "Hole 0", "shape": "rect"},
    {"name": "Bad Shape", "shape": "blob"},
    {"name": "Bad Colour", "shape": "rect", "fill": "red"},
    {"name": "Short Colour", "shape": "rect", "fill": "#FFF"},
    {"name": "Bad Size", "shape": "rect", "size": [0, 10]},
    {"name": "Bad Length", "shape": "rect", "outlineWidth": -1},
    {"shape": "circle"},
    {"name": "", "shape": "circle"},
    42,
    {"name": "Map 0", "shape": "label", "label": "Map"}]})",
                            "inline"));
  EXPECT_EQ(library.size(), 2u);
  ASSERT_NE(library.Find("Hole 0"), nullptr);
  // Ring, not Rect: the second "Hole 0" does not overwrite the first.
  EXPECT_EQ(library.Find("Hole 0")->shape, SpriteShape::Ring);
  ASSERT_NE(library.Find("Map 0"), nullptr);
  EXPECT_EQ(library.Find("Map 0")->shape, SpriteShape::Label);
  // "hole 0" differs from a stored name only in case, so lookups must match case exactly.
  for (const char* name : {"Bad Shape", "Bad Colour", "Short Colour", "Bad Size", "Bad Length", "", "hole 0"})
    EXPECT_EQ(library.Find(name), nullptr) << name;
}

TEST_F(SpriteLibraryTest, LaterFilesAddSpritesWithoutMovingEarlierOnes) {
  SpriteLibrary library;
  ASSERT_TRUE(library.Parse(R"({"sprites": [{"name": "A", "shape": "circle"}]})", "first"));
  const Sprite* a = library.Find("A");
  // A hundred more documents make the storage grow. A container that moves its elements when it
  // grows would leave the pointer in a dangling.
  for (int i = 0; i < 100; ++i)
    library.Parse(R"({"sprites": [{"name": "B)" + std::to_string(i) + R"(", "shape": "star"}]})", "more");
  EXPECT_EQ(library.Find("A"), a);
  EXPECT_EQ(library.size(), 101u);
  EXPECT_EQ(library.Find("B99")->shape, SpriteShape::Star);
}

TEST_F(SpriteLibraryTest, RefusesWhatIsNoSpriteList) {
  SpriteLibrary library;
  // Cut-off JSON, a "sprites" value that is no array, a top level that is no object and a file
  // that does not exist each return false and add nothing.
  EXPECT_FALSE(library.Parse("{", "broken"));
  EXPECT_FALSE(library.Parse(R"({"sprites": {}})", "object"));
  EXPECT_FALSE(library.Parse("[]", "array"));
  EXPECT_FALSE(library.Load("sprites/no-such-file.json"));
  EXPECT_EQ(library.size(), 0u);
}

TEST_F(SpriteLibraryTest, DefaultLibraryHoldsTheDataFile) {
  SpriteLibrary& library = SpriteLibrary::Default();
  // Both calls must give the same instance, so sprites found through it are shared by its users.
  EXPECT_EQ(&library, &SpriteLibrary::Default());
  ASSERT_NE(library.Find("Test Circle"), nullptr);
  EXPECT_EQ(library.Find("Test Circle")->shape, SpriteShape::Circle);
  EXPECT_EQ(library.Find("No Such Sprite"), nullptr);
}

}  // namespace
