#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace emberglen::app {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct CommandLine {
  // "" runs the game; "play" plays one run and reports it; "soak" plays runs from the lobby;
  // "chart" and "data" hand the rest to their tools.
  std::string command;
  std::vector<std::string> commandArgs;  // for "chart" and "data": everything after it
  bool help = false;
  bool headless = false;
  std::optional<int> frames;
  std::filesystem::path dataDir;
  std::string lang;
  std::optional<uint64_t> seed;
  std::filesystem::path screenshot;
  std::string scene;             // a scene to open instead of the first one
  std::filesystem::path chart;   // the chart the TestSong scene and "play" use
  bool autoplay = false;
  std::string mode;              // "Star" or "Crown": the start tile the autoplay bot touches; "Speed": play
                                 // the speed challenge
  std::optional<int> missAt;     // the autoplay bot leaves the first tile of this row untouched
  std::optional<int> missAfterSongs;  // speed play: the bot misses once this many songs are done
  int audioBufferFrames = 128;   // frames per audio device buffer: smaller answers touches sooner
  int frameRate = 50;            // frames a second the engine aims for (headless: its fixed step)
  bool frameRateGiven = false;   // --frame-rate was given: the window paces at it, over the scenes' own rates
  std::filesystem::path frameLog;  // where the present intervals are written at exit
  bool fixedStep = false;        // the window steps 1/frameRate a frame too, without pacing
  bool offline = false;          // the connectivity checker reports Offline whatever the network does
  bool reportFirstFrame = false;  // print the steady clock when the first frame has been presented
  int runs = 0;                  // "soak": the classic runs to play
  // The window's size (or the headless screen's), in window coordinates; none: the portrait default.
  std::optional<WindowSize> window;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace emberglen::app
