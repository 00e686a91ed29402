#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "data/Difficulty.h"
#include "data/TagType.h"
#include "data/UnlockType.h"

namespace emberglen {

class Song;

// One song of the catalogue. Its chart is read and parsed on first use and kept for the process.
class SongData {
 public:
  int id = 0;
  std::string songJsonName;  // the chart is the resource "JSON/" + songJsonName
  std::string infoKey;       // the localised "Composer - Title" line
  Difficulty difficulty = Difficulty::Easy;
  TagType tag = TagType::None;
  UnlockType unlock = UnlockType::Free;
  int price = 0;
  int updateVersion = 0;  // the version number the song was added in
  // Set only by developer scenes: the chart is then this file on disk instead of the resource.
  std::filesystem::path chartFile;

  // The parsed chart, or nullptr when it is missing or malformed (logged); a failed load is tried
  // again at the next call.
  std::shared_ptr<const Song> GetSong();
  bool isSongLoaded() const { return song_ != nullptr; }
  // False when the chart is missing or malformed. A chart that failed once is not read again here,
  // so the lobby may ask for every card it shows.
  bool isPlayable();

 private:
  std::shared_ptr<const Song> song_;
  bool chartFailed_ = false;
};

}  // namespace emberglen
