#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "data/Difficulty.h"

namespace emberglen {

class Song;

// One song of the catalogue. Its chart is read and parsed on first use and kept for the process.
class SongData {
 public:
  int id = 0;
  std::string songJsonName;  // the chart is the resource "JSON/" + songJsonName
  Difficulty difficulty = Difficulty::Easy;
  // Set only by developer scenes: the chart is then this file on disk instead of the resource.
  std::filesystem::path chartFile;

  // The parsed chart, or nullptr when it is missing or malformed (logged); a failed load is tried
  // again at the next call.
  std::shared_ptr<const Song> GetSong();
  bool isSongLoaded() const { return song_ != nullptr; }

 private:
  std::shared_ptr<const Song> song_;
};

}  // namespace emberglen
