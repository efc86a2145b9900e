/*
 * Turns the command-line words into an Options value, or into one error message that explains the
 * refusal. ParseOptions walks the words once from left to right, and options that take a value
 * consume the following word as well. The helpers ParseNumber and ParseTime accept a value only
 * when the whole word is used up. A rule that spans several options is checked after the walk, so
 * the order of the words does not matter to it.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "core/save/player_data.h"

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars stops at the first character it cannot use, so the end pointer has to be compared
  // too: "12x" parses 12 but leaves ptr on the x and is refused. Leading spaces and a plus sign
  // are refused, an empty word fails, and a number too large for T comes back as an error code.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A finite number, 0 or more ("nan", "inf" and "-1" are refused).
bool ParseTime(const std::string& text, double& out) {
  // stod throws on text with no number ("abc") and on one out of range ("1e999"); both become a
  // plain false. For "3.5s" it reads 3 of 4 characters, so the length check refuses it.
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out) && out >= 0;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string UsageText() {
  // The sizes and limits quoted here are typed by hand, so a changed default in Options or a new
  // branch in ParseOptions needs its line here too.
  return "Usage: hubline [options]\n"
         "  --headless                 no window and no audio device, a fixed step of 1/60 s\n"
         "  --frames N                 run N frames, then exit (status 0 unless something failed)\n"
         "  --data-dir DIR             folder of the save files (default: the per-user folder)\n"
         "  --size WxH                 window or canvas size in pixels (default 540x960)\n"
         "  --screenshot SECONDS:FILE  write a PNG of the frame at that game time, 0 s or more\n"
         "                             (repeatable; a picture not written fails the run)\n"
         "  --seed N                   seed the random generator\n"
         "  --debug                    turn the scene's debug setting on\n"
         "  --battle WORLD             start straight in the battle of world WORLD (0-based)\n"
         "  --report FILE              at exit, write the battle's summary as one JSON object\n"
         "  --until-level-end          headless: stop a second after the level is won or lost;\n"
         "                             shops close and skill choices are taken by themselves\n"
         "                             (headless, it needs --battle or --frames)\n"
         "  --autoplay SEED            the game plays itself with taps and drags, its choices\n"
         "                             drawn from SEED (shops and skill choices wait for it)\n"
         "  --profile-start            print how long each start-up phase took\n"
         "  --help                     show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the result with the options read so far still in it, so a caller has to look
  // at the error before using them.
  auto fail = [&](const std::string& message) {
    r.error = message;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not read again as an option. It returns false
    // when the option is the last word.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--profile-start") {
      o.profileStart = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
        return fail("--frames needs a whole number of frames, 0 or more");
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--size") {
      size_t x = std::string::npos;
      // The order of the tests matters: x is set before substr uses it. "540x960" splits at index
      // 3 into 540 and 960.
      if (!value(v) || (x = v.find('x')) == std::string::npos ||
          !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        return fail("--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192");
    } else if (a == "--screenshot") {
      size_t colon = std::string::npos;
      ScreenshotRequest s;
      // The first colon splits the word, so a file name may contain more of them. "3.5:" is
      // refused for its empty name.
      if (!value(v) || (colon = v.find(':')) == std::string::npos ||
          !ParseTime(v.substr(0, colon), s.seconds) || colon + 1 >= v.size())
        return fail("--screenshot needs SECONDS:FILE with a time of 0 or more, e.g. 3.5:shot.png");
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else if (a == "--seed") {
      // Parsed into a local first, so the optional is filled only by a valid number and 0 still
      // counts as a given seed.
      unsigned long long seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number");
      o.seed = seed;
    } else if (a == "--battle") {
      if (!value(v) || !ParseNumber(v, o.battleWorld) || o.battleWorld < 0 ||
          o.battleWorld > PlayerData::kMaxWorldId)
        return fail("--battle needs a world number from 0 to " +
                    std::to_string(PlayerData::kMaxWorldId));
    } else if (a == "--report") {
      if (!value(v) || v.empty()) return fail("--report needs a file");
      o.reportFile = v;
    } else if (a == "--until-level-end") {
      o.untilLevelEnd = true;
    } else if (a == "--autoplay") {
      unsigned long long seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return fail("--autoplay needs a whole number");
      o.autoplaySeed = seed;
    } else {
      return fail("unknown option: " + a);
    }
  }
  // Headless, nothing else would ever stop a run that waits for a level that never starts.
  if (o.headless && o.untilLevelEnd && o.battleWorld < 0 && o.frames < 0)
    return fail("--until-level-end needs --battle WORLD or --frames N when headless");
  return r;
}

}  // namespace app
