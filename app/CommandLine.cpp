#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace emberglen::app {
namespace {

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string UsageText() {
  return "usage: emberglen [options]\n"
         "  --help              show this text\n"
         "  --headless          run without a window or audio device, in fixed 1/50 s frames\n"
         "  --frames N          run N frames, then quit\n"
         "  --data-dir DIR      keep saved data, logs and the device id in DIR\n"
         "  --lang CODE         use CODE (such as ko, ja, zh_TW, th) as the system language\n"
         "  --seed N            seed the random generator with N\n"
         "  --screenshot FILE   write a PNG of the window after --frames frames (default 30), then quit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CommandLine& o = result.options;
  using Setter = std::function<std::string(const std::string&)>;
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
         if (v.empty() || v.size() > 32 || v.find_first_of(" /\\") != std::string::npos) {
           return "--lang needs a language code such as en, ko or zh_TW, not '" + v + "'";
         }
         o.lang = v;
         return "";
       }},
      {"--seed",
       [&](const std::string& v) -> std::string {
         auto n = ParseNumber<uint64_t>(v);
         if (!n) return "--seed needs a whole number, not '" + v + "'";
         o.seed = *n;
         return "";
       }},
      {"--screenshot",
       [&](const std::string& v) -> std::string {
         if (v.empty()) return "--screenshot needs a file name";
         o.screenshot = v;
         return "";
       }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (auto it = valued.find(arg); it != valued.end()) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return result;
      }
      if (std::string error = it->second(args[++i]); !error.empty()) {
        result.error = error;
        return result;
      }
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  if (!o.screenshot.empty() && o.headless) result.error = "--screenshot needs the window; drop --headless";
  return result;
}

}  // namespace emberglen::app
