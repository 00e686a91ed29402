#pragma once

namespace emberglen {

enum class ModeType { Star = 0, Crown = 1 };

constexpr const char* ToString(ModeType type) { return type == ModeType::Crown ? "Crown" : "Star"; }

// One play tempo of a song.
struct GameMode {
  GameMode(ModeType type, int bpm, int ppq, int line, int songPlayCount)
      : type(type), bpm(bpm), ppq(ppq), line(line), songPlayCount(songPlayCount) {}

  ModeType type;
  int bpm;            // starting tempo of the board; 120 plays the chart at its own pace
  int ppq;            // added to the goal tempo at every tier upgrade
  int line;           // board columns the mode is laid out for
  int songPlayCount;  // play-throughs of the chart in one run
};

}  // namespace emberglen
