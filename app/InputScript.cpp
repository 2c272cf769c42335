/*
 * Turns a text script into a list of single input events and hands them out by frame. Load reads
 * the file under a size limit and gives its text to Parse, which checks each line, expands swipes,
 * keys and clicks into events on successive frames, and sorts the list at the end. EventsAt
 * depends on that order and on cursor_, which Parse sets back to 0 because a position in the old
 * list means nothing in the new one.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/assets/BoundedFile.h"

namespace {

// A swipe starts at (540, 960) and travels 300: left ends at x 240, right at 840. Y grows upwards,
// so up ends at y 1260.
constexpr float kCentreX = 540, kCentreY = 960, kSwipe = 300;

// The whole word must be the number. The type of out decides the rest: "-1" is refused for an
// unsigned frame but read for a float position.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
  events_.clear();
  cursor_ = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    // Clearing the list means a script with one bad line runs none of its events, not the part
    // before the mistake.
    auto bad = [&](const std::string& why) {
      error = "input line " + std::to_string(number) + ": " + why + ": '" + line + "'";
      events_.clear();
      return false;
    };
    uint64_t frame = 0;
    if (!ParseNumber(w[0], frame)) return bad("expected a frame number");
    if (w.size() < 2) return bad("expected an event");
    const std::string& verb = w[1];
    // A swipe ends two frames on, a key or click one: its last frame must still be a frame number.
    const uint64_t span = verb == "swipe" ? 2 : verb == "key" || verb == "click" ? 1 : 0;
    // Subtracting from the maximum keeps the test itself from overflowing; frame + span could wrap
    // round to a small number and pass.
    if (frame > std::numeric_limits<uint64_t>::max() - span) return bad("the frame number is out of range");
    if (verb == "swipe") {
      if (w.size() != 3) return bad("expected a direction");
      float dx = 0, dy = 0;
      if (w[2] == "left") dx = -kSwipe;
      else if (w[2] == "right") dx = kSwipe;
      else if (w[2] == "up") dy = kSwipe;
      else if (w[2] == "down") dy = -kSwipe;
      else return bad("direction must be left, right, up or down");
      events_.push_back({frame, Kind::TouchDown, kCentreX, kCentreY, {}});
      events_.push_back({frame + 1, Kind::TouchMove, kCentreX + dx, kCentreY + dy, {}});
      events_.push_back({frame + 2, Kind::TouchUp, kCentreX + dx, kCentreY + dy, {}});
    } else if (verb == "touch") {
      float x = 0, y = 0;
      // from_chars reads "nan" and "inf" too; no screen position is either.
      if (w.size() != 5 || !ParseNumber(w[3], x) || !ParseNumber(w[4], y) || !std::isfinite(x) || !std::isfinite(y))
        return bad("expected touch PHASE X Y");
      Kind kind;
      if (w[2] == "down") kind = Kind::TouchDown;
      else if (w[2] == "move") kind = Kind::TouchMove;
      else if (w[2] == "up") kind = Kind::TouchUp;
      else return bad("touch phase must be down, move or up");
      events_.push_back({frame, kind, x, y, {}});
    } else if (verb == "key") {
      if (w.size() != 3) return bad("expected a key name");
      events_.push_back({frame, Kind::KeyDown, 0, 0, w[2]});
      events_.push_back({frame + 1, Kind::KeyUp, 0, 0, w[2]});
    } else if (verb == "click") {
      if (w.size() < 3) return bad("expected a button name");
      // Object names may hold spaces: the rest of the line is the name.
      size_t at = line.find("click") + 5;
      // The first "click" in the line is the verb, since only a number stands before it, and the
      // third word guarantees there is a name to find. Trimming the end also drops the \r of a
      // Windows line ending.
      std::string name = line.substr(line.find_first_not_of(" \t", at));
      name.erase(name.find_last_not_of(" \t\r") + 1);
      events_.push_back({frame, Kind::ClickDown, 0, 0, name});
      events_.push_back({frame + 1, Kind::ClickUp, 0, 0, name});
    } else {
      return bad("unknown event '" + verb + "'");
    }
  }
  // Expanded events can overlap later lines: "5 swipe left" then "6 key A" puts a move and a key
  // press in frame 6. A stable sort keeps them in script order.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  engine::BoundedFile::Result file = engine::BoundedFile::Read(path, kMaxFileBytes);
  if (!file.ok()) {
    error = "the input file '" + path + "' " + file.error;
    return false;
  }
  return Parse(file.text, error);
}

std::vector<InputScript::Event> InputScript::EventsAt(uint64_t frame) const {
  // The events are sorted by frame. A later frame than the last one asked (the program asks each in
  // turn) is looked for from where that one's events ended; an earlier one in the whole script.
  const auto begin = events_.begin(), end = events_.end();
  // The cursor serves only if the event just before it is earlier than the frame asked. With that
  // event in frame 7, asking for 8 goes on from the cursor, while asking for 7 again or for 4
  // starts over.
  auto first = cursor_ <= events_.size() && (cursor_ == 0 || events_[cursor_ - 1].frame < frame) ? begin + cursor_
                                                                                                 : begin;
  // The search runs only after a jump; when frames are asked in turn, the cursor already stands on
  // the right event.
  if (first != end && first->frame < frame)
    first = std::lower_bound(first, end, frame, [](const Event& e, uint64_t f) { return e.frame < f; });
  auto last = first;
  while (last != end && last->frame == frame) ++last;
  cursor_ = static_cast<std::size_t>(last - begin);
  return std::vector<Event>(first, last);
}
