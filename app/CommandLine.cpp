/*
 * Turns the program's argument list into an Options value, or into one error text saying what was
 * wrong, and supplies the help texts to go with it. Parsing runs in two stages. A left-to-right
 * walk fills the options, with numbers going through two strict helpers that check syntax and
 * range together. Rules between options are checked after the walk, so the order on the command
 * line does not matter to them. Nothing is printed here and the process is not ended; the caller
 * gets an empty optional plus the error string and decides.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
// The whole string must be a decimal number within lo..hi, both ends included. On failure out
// keeps its old value.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  // Needed because strtoll on an empty string stops at the terminator at once, which the test
  // below would accept as the number 0. This also turns down a window size like "x720", whose
  // width part is empty.
  if (s.empty()) return false;
  char* end = nullptr;
  // The C library sets errno on overflow but does not clear it on success, so a stale value from
  // an earlier call would reject a good number.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // A character left at end means trailing text: "12abc" stops at 'a' and fails. Overflow is
  // caught through errno, since strtoll then returns the nearest limit, which could lie inside
  // lo..hi.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}
// The same contract for floats. Exponents are accepted, so "1e-3" gives 0.001.
bool ParseFloat(const std::string& s, float lo, float hi, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(s.c_str(), &end);
  // strtof also reads "nan" and "inf". The isfinite test is what stops NaN, because both range
  // comparisons are false for it.
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

std::string UsageText() {
  // A raw string, so line breaks and indentation appear as typed. The defaults and option names in
  // it are plain text: a change to the parser has to be repeated here by hand.
  return R"(Usage: shooter [options]

Starts the game: a window when a display exists, headless otherwise.

  --headless           run without a window even when a display exists
  --scene NAME|FILE    scene to start: a name from content/build.json, a content path
                       (scenes/Hangar.json) or a scene file; default: build index 0
  --env E              start environment E's level scene as if chosen in the menu:
                       0 Dockyard_sample, 1 Hangar (through the loading screen)
  --level L            the level of that environment (or of the --scene level scene, as
                       SoldierGame), counted from 0 (default 0)
  --frames N           run N frames, then exit
  --seconds S          run S seconds of frames, then exit
  --dt SECONDS         fixed real time per frame (default 0.016667)
  --seed N             seed of the random source (default 1)
  --input FILE         replay an input script (see engine/input/InputScript.md)
  --data-dir DIR       folder for preferences and caches
  --settings FILE      deployment settings (ad units, links, debugKeys) over the ones in
                       content/settings/deployment.json
  --remote-config URL  fetch the remote configuration (the ad switches) from this http(s)
                       address instead of content/settings/remote_config.json
  --log FILE           write every log line, with frame number and game time
  --dump FILE          write the final state as JSON when the run ends
  --record FILE        write the session's input as an input script (replay with --input)
  --screenshot FILE    write a PNG of the last frame (with --frames or --seconds; renders
                       offscreen when there is no display)
  --window WxH         window size in pixels (default 1280x720)
  --verbose            echo log lines to standard error
  --touch              play with the on-screen touch controls (the mouse acts as a finger)
  --autoplay           with --env or --scene: the pilot plays the level through keyboard
                       and mouse events and the run ends when the level is won or lost (or when
                       --frames / --seconds run out; default 300 seconds, or real
                       time until the level ends in a window on a display)
  --hash               print "hash: " and the state hash of the last frame (frame, game
                       time, kills, level state, health, ammunition, positions) at the end
  --content DIR        the content folder (build list, scenes, prefabs, settings) to use
                       instead of the one the build was made from
  --reload-loop N      with --env: load the level N times through the loading screen, each
                       after 30 frames of the level and a way back to the main menu through
                       the loading screen; prints "reload I/N: resident K kB" after each
                       level's frames and ends after the last (or when --frames / --seconds
                       run out)
  --stats              print the resident memory after the first frame, after the first
                       tenth of the frames and at the end, and the mean frame time (wall
                       clock) of the first and the last tenth of the frames
  --help               this text

Exit code 0 on a clean run (with --autoplay: a won level); 2 on bad arguments; 1 when the
scene or the --env level fails to load; 3 when an --autoplay level is lost or the time runs
out first.
)";
}

std::string UsageLine() { return "Usage: shooter [options] (shooter --help lists them)";
}

// The list must not include the program name, since parsing starts at index 0 and an unrecognised
// word is an error. The first error ends parsing. A repeated option overwrites the earlier one:
// "--frames 10 --frames 20" leaves 20. After --help parsing goes on, so a later mistake still
// yields an error.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the word after the current option. Words starting with "--" count as the next
    // option, so "--log --hash" reports that --log needs a value. A single dash passes, which lets
    // "-5" reach the range check and its more precise message.
    auto value = [&](std::string& out) {
      // An empty value is never meant: it would quietly stand for the option left out.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index onto the value, so the loop's increment then lands on the next
      // option. For "--seed 5 --hash", i goes from 0 to 1 here and to 2 in the loop.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--touch") {
      o.touch = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--hash") {
      o.hash = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--reload-loop") {
      long long n;
      if (!value(v)) return std::nullopt;
      // The upper limit fits an int, so the cast below loses nothing; the limits for --level and
      // --frames do the same.
      if (!ParseInt(v, 1, 10000000, n)) {
        error = "--reload-loop needs a whole number from 1, got \"" + v + "\"";
        return std::nullopt;
      }
      o.reloadLoop = static_cast<int>(n);
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--env") {
      long long n;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 1, n)) {
        error = "--env needs 0 or 1, got \"" + v + "\"";
        return std::nullopt;
      }
      o.env = static_cast<int>(n);
    } else if (a == "--level") {
      long long n;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 1000000, n)) {
        error = "--level needs a whole number from 0, got \"" + v + "\"";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 100000000, n)) {
        error = "--frames needs a whole number from 0, got \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      // Written straight into the options, as ParseFloat stores a result only when it succeeds.
      if (!ParseFloat(v, 0.0f, 1e7f, o.seconds)) {
        error = "--seconds needs a number from 0, got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      if (!ParseFloat(v, 1e-4f, 1.0f, o.dt)) {
        error = "--dt needs seconds between 0.0001 and 1, got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return std::nullopt;
      // The upper limit is the largest long long, so seeds stay within the signed range although
      // the field is cast to unsigned.
      if (!ParseInt(v, 0, 9223372036854775807LL, n)) {
        error = "--seed needs a whole number from 0, got \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return std::nullopt;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfigUrl)) return std::nullopt;
      if (o.remoteConfigUrl.rfind("https://", 0) != 0 && o.remoteConfigUrl.rfind("http://", 0) != 0) {
        error = "--remote-config needs an http or https address, got \"" + o.remoteConfigUrl + "\"";
        return std::nullopt;
      }
    } else if (a == "--log") {
      if (!value(o.logFile)) return std::nullopt;
    } else if (a == "--dump") {
      if (!value(o.dumpFile)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.recordFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return std::nullopt;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      const size_t x = v.find_first_of("xX");
      long long w = 0, h = 0;
      // The npos test must come first, because x is used as a split position after it. "1280x720"
      // splits at 4 into "1280" and "720"; "1280x720x2" fails because its height part "720x2" has
      // trailing text.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, w) || !ParseInt(v.substr(x + 1), 16, 16384, h)) {
        error = "--window needs a size like 1280x720 (16 to 16384 pixels a side), got \"" + v + "\"";
        return std::nullopt;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // A negative level, env, frames or seconds stands for "not given"; the parsers refuse negative
  // input, so 0 remains a real choice, as in --env 0.
  if (o.level >= 0 && o.env < 0 && o.scene.empty()) {
    error = "--level needs --env or --scene";
    return std::nullopt;
  }
  if (o.env >= 0 && !o.scene.empty()) {
    error = "--env and --scene cannot be used together";
    return std::nullopt;
  }
  if (o.autoplay && o.env < 0 && o.scene.empty()) {
    error = "--autoplay needs --env or --scene (the level to play)";
    return std::nullopt;
  }
  // Zero or less means no loop was asked for, as the parser accepts counts from 1 only.
  if (o.reloadLoop > 0 && o.env < 0) {
    error = "--reload-loop needs --env (the level to load)";
    return std::nullopt;
  }
  if (o.reloadLoop > 0 && o.autoplay) {
    error = "--reload-loop and --autoplay cannot be used together";
    return std::nullopt;
  }
  if (o.autoplay && !o.inputScript.empty()) {
    error = "--autoplay and --input cannot be used together";
    return std::nullopt;
  }
  // Zero counts as given here, so "--frames 0 --seconds 5" is refused too.
  if (o.frames >= 0 && o.seconds >= 0) {
    error = "--frames and --seconds cannot be used together";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
