/*
 * Turns the program's words into a CommandLine, or into one error message. ParseCommandLine first
 * looks for a leading command word, then walks the options: plain switches set their field
 * directly, while options with a value go through a table of setters that check the text and store
 * it. The first bad option ends the walk. Once all options are read, a last group of checks
 * compares them with each other, because those rules must not depend on the order in which the
 * options were typed.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace emberglen::app {
namespace {

// Reads a whole number and accepts it only if the entire text was used. An empty text, "5x", " 5"
// and "+5" fail, as does a value out of range for T; for an unsigned T a minus sign fails too.
// Callers add their own limits.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Smaller windows cannot show a board's row; larger ones are beyond any display.
constexpr int kMinWindowSide = 120;
constexpr int kMaxWindowSide = 8192;

}  // namespace

// The ranges and defaults here are plain text, not taken from the code that applies them. A change
// to a setter's limits, to a default in CommandLine or to the screenshot's default frame count has
// to be repeated here.
std::string UsageText() {
  return "usage: emberglen [options]\n"
         "  --help              show this text\n"
         "  --headless          run without a window or audio device, in fixed frames (1/50 s unless --frame-rate)\n"
         "  --frames N          run N frames, then quit\n"
         "  --data-dir DIR      keep saved data, logs and the device id in DIR\n"
         "  --lang CODE         use CODE (such as ko, ja, zh_TW, th) as the system language\n"
         "  --seed N            seed the random generator with N\n"
         "  --screenshot FILE   write a PNG of the window after --frames frames (default 30), then quit\n"
         "  --scene NAME        open the scene NAME instead of the title (Showcase: the engine's showcase;\n"
         "                      TestSong: the game scene for --chart; TestPreview: the lobby's preview of it)\n"
         "  --chart FILE        the chart file the TestSong and TestPreview scenes and 'play' use\n"
         "  --autoplay          let the bot play the run\n"
         "  --mode MODE         Star or Crown: the tempo the autoplay bot starts (default Star); with 'play'\n"
         "                      also Speed or Versus\n"
         "  --miss-at-row ROW   with --autoplay: leave the first tile of ROW untouched (also --miss-at)\n"
         "  --audio-buffer N    audio buffer of N frames at 48 kHz (default 128; 64 to 8192)\n"
         "  --frame-rate N      hold N frames a second in every scene; in the window, paced on a timer\n"
         "                      (default: the display's refresh, by vsync or a timer); headless: the fixed\n"
         "                      step (default 50; 10 to 480)\n"
         "  --frame-log FILE    at exit, append one JSON line of the intervals between presented frames\n"
         "  --fixed-step        in the window too, every frame advances 1/frame-rate s whatever the clock says,\n"
         "                      and frames follow each other without waiting (headless runs always do);\n"
         "                      a --scene that plays notes opens once its sounds are made\n"
         "  --offline           behave as if the machine had no network\n"
         "  --report-first-frame  print \"first-frame-ns N\" (the steady clock) once the first frame is presented\n"
         "  --window WxH        open a window W by H (such as 1280x720); with --headless, the screen's size\n"
         "                      (default: 540x960, shrunk to fit the desktop)\n"
         "\n"
         "usage: emberglen play --headless --autoplay --chart FILE --mode Star|Crown [--seed N] [--miss-at-row ROW]\n"
         "  plays one run and prints its result as one JSON line\n"
         "usage: emberglen play --headless --autoplay --mode Speed [--seed N] [--miss-after-songs K | --miss-at-row ROW]\n"
         "  plays one speed challenge until its first miss (after 3 songs unless told) and prints one JSON line\n"
         "usage: emberglen play --headless --autoplay --mode Versus [--seed N] [--miss-at-row ROW]\n"
         "  plays one versus match on a song of the versus tier and prints its result as one JSON line\n"
         "usage: emberglen soak --runs N [--seed S]\n"
         "  plays N classic runs from the lobby through its buttons (headless) and prints one JSON line\n"
         "usage: emberglen chart inspect FILE [--seed N]\n"
         "  prints the parsed chart as JSON\n"
         "usage: emberglen chart build SOURCE -o FILE\n"
         "  writes the chart of a score source (tools/scores)\n"
         "usage: emberglen chart lint FILE...\n"
         "  checks charts against every rule the game reads them by\n"
         "usage: emberglen data check [--lang CODE]\n"
         "  loads every data table and chart as the game does and lists the content problems\n";
}

// Returns the options read so far together with the error, so a caller must look at the error
// before it uses them. Main does so before it looks at help or the command.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  // The setters below write through this reference into the result being built. They capture it by
  // reference, so they may not be kept beyond this call.
  CommandLine& o = result.options;
  using Setter = std::function<std::string(const std::string&)>;
  // Shared by both spellings of the option, which is why its message names --miss-at-row for
  // either. Rows count from 0, so 0 is a valid row and only negative numbers are refused.
  const Setter missAtRow = [&](const std::string& v) -> std::string {
    auto n = ParseNumber<int>(v);
    if (!n || *n < 0) return "--miss-at-row needs a row number, not '" + v + "'";
    o.missAt = *n;
    return "";
  };
  // Each setter returns an empty string once it has stored the value, or the message to show, in
  // which case the field stays as it was. A new option with a value needs an entry here and a line
  // in UsageText; the loop below finds it by name.
  const std::map<std::string, Setter> valued = {
      {"--frames",
       [&](const std::string& v) -> std::string {
         auto n = ParseNumber<int>(v);
         if (!n || *n < 1) return "--frames needs a whole number of frames above 0, not '" + v + "'";
         o.frames = *n;
         return "";
       }},
      {"--data-dir",
       [&](const std::string& v) -> std::string {
         if (v.empty()) return "--data-dir needs a folder";
         o.dataDir = v;
         return "";
       }},
      {"--lang",
       [&](const std::string& v) -> std::string {
         // The code is limited to 32 characters and may hold no space or slash of either kind. An
         // empty value is refused, so an empty lang afterwards means that the option was not
         // given.
         if (v.empty() || v.size() > 32 || v.find_first_of(" /\\") != std::string::npos) {
           return "--lang needs a language code such as en, ko or zh_TW, not '" + v + "'";
         }
         o.lang = v;
         return "";
       }},
      {"--seed",
       [&](const std::string& v) -> std::string {
         // The full unsigned 64-bit range is allowed, and 0 is a seed like any other because the
         // field is an optional.
         auto n = ParseNumber<uint64_t>(v);
         if (!n) return "--seed needs a whole number, not '" + v + "'";
         o.seed = *n;
         return "";
       }},
      {"--scene",
       [&](const std::string& v) -> std::string {
         if (v.empty()) return "--scene needs a scene name";
         o.scene = v;
         return "";
       }},
      {"--chart",
       [&](const std::string& v) -> std::string {
         if (v.empty()) return "--chart needs a chart file";
         o.chart = v;
         return "";
       }},
      {"--mode",
       [&](const std::string& v) -> std::string {
         // The names must match in case, as later code compares the same strings. All four pass
         // here whatever the command; the rules that tie a mode to a chart or a miss option wait
         // until everything is read.
         if (v != "Star" && v != "Crown" && v != "Speed" && v != "Versus") {
           return "--mode needs Star, Crown, Speed or Versus, not '" + v + "'";
         }
         o.mode = v;
         return "";
       }},
      {"--miss-at", missAtRow},
      {"--miss-at-row", missAtRow},
      {"--miss-after-songs",
       [&](const std::string& v) -> std::string {
         auto n = ParseNumber<int>(v);
         if (!n || *n < 0) return "--miss-after-songs needs a number of songs, not '" + v + "'";
         o.missAfterSongs = *n;
         return "";
       }},
      {"--audio-buffer",
       [&](const std::string& v) -> std::string {
         auto n = ParseNumber<int>(v);
         // Both ends are allowed: 64 and 8192 pass, 63 and 8193 do not. The number is tested for
         // presence first, since reading an empty optional would be undefined.
         if (!n || *n < 64 || *n > 8192) return "--audio-buffer needs a frame count from 64 to 8192, not '" + v + "'";
         o.audioBufferFrames = *n;
         return "";
       }},
      {"--frame-rate",
       [&](const std::string& v) -> std::string {
         auto n = ParseNumber<int>(v);
         if (!n || *n < 10 || *n > 480) return "--frame-rate needs frames a second from 10 to 480, not '" + v + "'";
         o.frameRate = *n;
         // The rate alone cannot tell "--frame-rate 50" from the default of 50, and Main sets the
         // pacing rate only when the option was really given.
         o.frameRateGiven = true;
         return "";
       }},
      {"--runs",
       [&](const std::string& v) -> std::string {
         auto n = ParseNumber<int>(v);
         // Refusing 0 here lets a run count of 0 mean "not given" in the checks at the end.
         if (!n || *n < 1) return "--runs needs a whole number of runs above 0, not '" + v + "'";
         o.runs = *n;
         return "";
       }},
      {"--window",
       [&](const std::string& v) -> std::string {
         // Splits at the first x: "1280x720" gives 1280 and 720. Without an x both sides stay
         // empty, and "1280x720x2" fails because "720x2" is not a number. The size is stored only
         // when both sides lie within the limits, so "100x720" is refused for its width.
         const size_t x = v.find('x');
         const auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
         const auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
         if (!w || !h || *w < kMinWindowSide || *h < kMinWindowSide || *w > kMaxWindowSide || *h > kMaxWindowSide) {
           return "--window needs a size such as 1280x720, each side from " + std::to_string(kMinWindowSide) + " to " +
                  std::to_string(kMaxWindowSide) + ", not '" + v + "'";
         }
         o.window = WindowSize{*w, *h};
         return "";
       }},
      {"--frame-log",
       [&](const std::string& v) -> std::string {
         if (v.empty()) return "--frame-log needs a file name";
         o.frameLog = v;
         return "";
       }},
      {"--screenshot",
       [&](const std::string& v) -> std::string {
         if (v.empty()) return "--screenshot needs a file name";
         o.screenshot = v;
         return "";
       }},
  };

  size_t first = 0;
  // These tools read their own options, so everything after the word is handed over untouched and
  // the checks below are skipped. Otherwise "chart inspect FILE" would stop at "inspect" as an
  // unknown option.
  if (!args.empty() && (args[0] == "chart" || args[0] == "data")) {
    o.command = args[0];
    o.commandArgs.assign(args.begin() + 1, args.end());
    return result;
  }
  // Both commands share the game's options, so only the word itself is skipped. A command word
  // counts only in first place; after an option it is reported as unknown.
  if (!args.empty() && (args[0] == "play" || args[0] == "soak")) {
    o.command = args[0];
    first = 1;
  }
  for (size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only sets the flag and reads on, so a bad option later in the line still ends in an error.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--fixed-step") {
      o.fixedStep = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--report-first-frame") {
      o.reportFirstFrame = true;
    } else if (auto it = valued.find(arg); it != valued.end()) {
      // Checked before the value is read, as an option at the very end has no word after it.
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return result;
      }
      // Moving the index on here keeps the loop from taking the value for the next option.
      if (std::string error = it->second(args[++i]); !error.empty()) {
        result.error = error;
        return result;
      }
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  // From here on each rule that fails overwrites the message, so the last one that applies is
  // shown. A bare "play" fails both the chart and the mode rule and reports the mode. The order of
  // these lines therefore decides which message wins.
  if (!o.screenshot.empty() && o.headless) result.error = "--screenshot needs the window; drop --headless";
  // Speed and Versus choose their own songs, so "play" asks for a chart only in the other modes,
  // or when no mode is given.
  const bool chartless = o.mode == "Speed" || o.mode == "Versus";
  if (o.command == "play" && o.chart.empty() && !chartless) result.error = "play needs --chart FILE";
  if (o.command == "play" && o.mode.empty()) result.error = "play needs --mode Star, Crown, Speed or Versus";
  if (o.missAfterSongs && o.mode != "Speed") result.error = "--miss-after-songs belongs to --mode Speed";
  // Both are optionals, so an explicit 0 counts as given and conflicts just as any other number
  // does.
  if (o.missAfterSongs && o.missAt) result.error = "--miss-after-songs and --miss-at-row each set the miss; give one";
  if (o.command == "soak" && o.runs == 0) result.error = "soak needs --runs N";
  // Covers the plain game as well as "play", since only "soak" uses the count.
  if (o.command != "soak" && o.runs != 0) result.error = "--runs belongs to 'emberglen soak'";
  if ((o.missAt || o.missAfterSongs) && !o.autoplay) result.error = "the miss options only steer the autoplay bot; add --autoplay";
  return result;
}

}  // namespace emberglen::app
