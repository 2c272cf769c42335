/*
 * Checks how the command line and the input scripts are parsed, without starting the program.
 * CommandLine reports a refusal in its error text, which is empty on success, while InputScript
 * returns false and fills the caller's string. Parsing a script expands each line into events with
 * frame numbers, and EventsAt gives out those of one frame. The script tests cover that expansion,
 * refused lines, lookups in any order and the end of the frame range.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine cl = CommandLine::Parse({"--headless", "--frames", "5", "--dt", "0.01", "--data-dir", "/tmp/d",
                                       "--input", "in.txt", "--screenshot", "4:shot.png", "--screenshot",
                                       "9:b.png", "--log", "log.txt", "--level", "lv.json", "--dev",
                                       "--services", "services.json", "--frame-times"});
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 5u);
  // Exact equality works because the text and the literal both round to the nearest double.
  EXPECT_EQ(cl.dt, 0.01);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.inputFile, "in.txt");
  // A repeated --screenshot adds a picture and does not replace the one before; each value is
  // split into a frame and a path.
  ASSERT_EQ(cl.screenshots.size(), 2u);
  EXPECT_EQ(cl.screenshots[0].frame, 4u);
  EXPECT_EQ(cl.screenshots[1].path, "b.png");
  EXPECT_EQ(cl.logFile, "log.txt");
  EXPECT_EQ(cl.levelFile, "lv.json");
  EXPECT_TRUE(cl.dev);
  EXPECT_EQ(cl.servicesFile, "services.json");
  EXPECT_TRUE(cl.frameTimes);
}

// The cases cover an unknown option, missing or empty values, numbers that are malformed or out of
// range, and halves missing from a screenshot pair. --headless is refused alone, though the test
// above accepts it beside a frame count.
TEST(CommandLineTest, RejectsBadCommandLines) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--headless"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "x"},
           {"--dt", "0"}, {"--dt", "abc"}, {"--screenshot", "4"}, {"--screenshot", "x:y.png"},
           {"--screenshot", "4:"}, {"--data-dir"}, {"--services"}, {"--services", ""}})
    EXPECT_NE(CommandLine::Parse(args).error, "") << args[0];
}

TEST(InputScriptTest, ExpandsSwipesKeysAndClicks) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("# comment\n\n10 swipe up\n3 key c\n4 click Button Play\n5 touch down 1 2\n", error))
      << error;
  // A swipe takes three frames: the touch at the middle in 10, the move 300 up from 960 to 1260 in
  // 11, and the release in 12.
  auto at10 = script.EventsAt(10), at11 = script.EventsAt(11), at12 = script.EventsAt(12);
  ASSERT_EQ(at10.size(), 1u);
  EXPECT_EQ(at10[0].kind, InputScript::Kind::TouchDown);
  EXPECT_EQ(at10[0].x, 540);
  EXPECT_EQ(at10[0].y, 960);
  ASSERT_EQ(at11.size(), 1u);
  EXPECT_EQ(at11[0].y, 1260) << "up is +y on the device screen";
  EXPECT_EQ(at12[0].kind, InputScript::Kind::TouchUp);
  auto at4 = script.EventsAt(4);
  ASSERT_EQ(at4.size(), 2u);
  EXPECT_EQ(at4[0].kind, InputScript::Kind::KeyUp) << "the key pressed in frame 3 is released in 4";
  EXPECT_EQ(at4[1].kind, InputScript::Kind::ClickDown);
  EXPECT_EQ(at4[1].name, "Button Play");
  EXPECT_EQ(script.EventsAt(5).size(), 2u) << "click release and the touch";
}

TEST(InputScriptTest, MalformedLinesNameTheirLine) {
  // 18446744073709551615 is the largest 64-bit frame number. A swipe ends two frames after its
  // start and a key or click one frame after, so a swipe from ...614 or a key at ...615 would run
  // past it.
  for (const char* text : {"x swipe up", "1 swipe sideways", "1 touch down 1", "1 jump", "1", "1 touch hover 1 2",
                           // frames past the frame counter's range, or events that would end past it
                           "18446744073709551616 touch down 1 2", "18446744073709551615 swipe up",
                           "18446744073709551614 swipe left", "18446744073709551615 key a",
                           "18446744073709551615 click Button Play",
                           // a touch must name a place on (or off) the screen
                           "1 touch down nan 2", "1 touch move 1 inf", "1 touch up -inf -NAN"}) {
    InputScript script;
    std::string error;
    // The good first line proves two things: the error counts lines and names the second, and a
    // failed parse keeps no events, not even those of the valid line.
    EXPECT_FALSE(script.Parse(std::string("5 key a\n") + text, error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_TRUE(script.events().empty());
  }
}

TEST(InputScriptTest, AnyFrameInAnyOrderGetsJustItsEventsInScriptOrder) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("7 key a\n2 swipe left\n3 touch up 1 2\n3 click Play\n9 swipe up\n4 touch down 5 6\n"
                           "10 key b\n",
                           error))
      << error;
  // A plain scan over all events serves as the reference that the lookups are compared with.
  auto expected = [&](uint64_t frame) {
    std::vector<std::pair<InputScript::Kind, float>> out;
    for (const InputScript::Event& e : script.events())
      if (e.frame == frame) out.emplace_back(e.kind, e.x);
    return out;
  };
  // The program's frame after frame, then frames again, backwards, repeated, skipped and past the end.
  std::vector<uint64_t> frames;
  for (uint64_t f = 0; f <= 12; ++f) frames.push_back(f);
  // Going back, repeating and skipping makes sure that EventsAt gives right answers even when the
  // frames asked for do not simply rise.
  for (uint64_t f : {3, 3, 2, 11, 4, 4, 5, 0, 9, 1, 12, 10, 8, 7, 7, 2}) frames.push_back(f);
  for (uint64_t frame : frames) {
    std::vector<std::pair<InputScript::Kind, float>> got;
    for (const InputScript::Event& e : script.EventsAt(frame)) {
      EXPECT_EQ(e.frame, frame);
      got.emplace_back(e.kind, e.x);
    }
    EXPECT_EQ(got, expected(frame)) << "frame " << frame;
  }
  // The swipe begun in frame 2 moves in frame 3, and its line stands before the two lines for
  // frame 3.
  ASSERT_EQ(script.EventsAt(3).size(), 3u) << "the swipe's move, then the touch and the click as written";
  EXPECT_EQ(script.EventsAt(3)[1].kind, InputScript::Kind::TouchUp);
  // A second script read into the same object starts afresh.
  ASSERT_TRUE(script.Parse("1 key z\n", error)) << error;
  // The key goes down in frame 1 and up in frame 2. Frame 7, where the first script pressed a key,
  // must now be empty.
  EXPECT_EQ(script.EventsAt(1).size(), 1u);
  EXPECT_EQ(script.EventsAt(2).size(), 1u);
  EXPECT_TRUE(script.EventsAt(7).empty());
}

TEST(InputScriptTest, EventsEndingAtTheLastFrameNumberStayThere) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("18446744073709551613 swipe up\n18446744073709551614 key a\n"
                           "18446744073709551615 touch down 1 2\n",
                           error))
      << error;
  // Three events from the swipe, two from the key and one from the touch.
  EXPECT_EQ(script.events().size(), 6u);
  EXPECT_TRUE(script.EventsAt(0).empty()) << "nothing wraps to frame 0";
  // The swipe's release, the key's release and the touch all fall on the last frame. Adding one
  // more to that number would wrap to 0, which the check above rules out.
  EXPECT_EQ(script.EventsAt(18446744073709551615u).size(), 3u);
}

}  // namespace
