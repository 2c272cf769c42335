/*
 * Reads the argument list in one pass from left to right and fills a CommandLine. The first bad
 * argument ends the pass: the result then carries a message in error beside whatever was read
 * before it, so a caller has to test error before using the rest. Numbers go through two strict
 * helpers that take a string only when the whole of it is a number. The one rule that joins two
 * options is checked after the pass, so their order does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

// from_chars stops at the first character that does not fit, so the end pointer is compared too:
// "12x" yields 12 but stops at the x and is refused. A sign, a leading space or a value past 64
// bits is refused as well.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// from_chars also reads "nan" and "inf", hence the finite test. The range leaves out 0 and takes
// in 1.
bool ParseSeconds(const std::string& text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) &&
         out > 0 && out <= 1;
}

}  // namespace

// The list is kept by hand: a new option needs a branch in Parse and a line here.
const char* CommandLine::Usage() {
  return "usage: knockroll [options]\n"
         "  --headless              run with no window (needs --frames)\n"
         "  --frames N              run frames 0 to N-1, then quit\n"
         "  --dt SECONDS            fixed frame delta of game time; headless, of real time too\n"
         "                          (default: the real frame time, at most 0.1 s; 1/60 s headless)\n"
         "  --data-dir DIR          where the preference store and other saved state live\n"
         "  --input FILE            scripted input, one event a line:\n"
         "                            FRAME swipe left|right|up|down\n"
         "                            FRAME touch down|move|up X Y\n"
         "                            FRAME key KEY\n"
         "                            FRAME click NAME\n"
         "  --screenshot FRAME:PATH a PNG of that frame (repeatable)\n"
         "  --log FILE              the debug log to a file as well, with logging forced on\n"
         "  --level FILE            play this level list from your level on (your stored level is kept)\n"
         "  --services FILE         the online services' settings (default: data/services.json)\n"
         "  --dev                   show the debug aids\n"
         "  --frame-times           log each frame's real and processor time\n"
         "  --help                  this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [&](std::string message) {
    cl.error = std::move(message);
    return cl;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so "--log --dev" names a
    // log file "--dev" and leaves dev off.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--dev") {
      cl.dev = true;
    } else if (a == "--frame-times") {
      cl.frameTimes = true;
    } else if (a == "--frames") {
      uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n)) return fail("--frames needs a whole number");
      cl.frames = n;
    } else if (a == "--dt") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s)) return fail("--dt needs seconds between 0 and 1");
      cl.dt = s;
    } else if (a == "--data-dir") {
      // An empty string in these fields means the option was not given, so an empty argument is
      // refused here instead of being ignored later.
      if (!value(cl.dataDir) || cl.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--input") {
      if (!value(cl.inputFile) || cl.inputFile.empty()) return fail("--input needs a file");
    } else if (a == "--log") {
      if (!value(cl.logFile) || cl.logFile.empty()) return fail("--log needs a file");
    } else if (a == "--level") {
      if (!value(cl.levelFile) || cl.levelFile.empty()) return fail("--level needs a file");
    } else if (a == "--services") {
      if (!value(cl.servicesFile) || cl.servicesFile.empty()) return fail("--services needs a file");
    } else if (a == "--screenshot") {
      if (!value(v)) return fail("--screenshot needs FRAME:PATH");
      // The first colon splits, so the path may hold more of them: "30:a:b.png" is frame 30 and
      // path "a:b.png". "30:" and ":b.png" are both refused.
      size_t colon = v.find(':');
      uint64_t frame = 0;
      if (colon == std::string::npos || !ParseUnsigned(v.substr(0, colon), frame) || colon + 1 >= v.size())
        return fail("--screenshot needs FRAME:PATH, got '" + v + "'");
      cl.screenshots.push_back({frame, v.substr(colon + 1)});
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // This tests whether a count was given, not its value: "--frames 0" passes.
  if (cl.headless && !cl.frames && !cl.help) return fail("--headless needs --frames");
  return cl;
}
